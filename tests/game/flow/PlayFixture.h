#pragma once
// The real game booted headless (the shipped settings without the logo scene) and stepped into
// play on the first stage of a fresh save: the stage built by the stage builder, the game and
// stage managers, the player slime, its buddy manager and the enemy, with helpers that hold or
// release the move keys, clean the floor as the slime's cleaner would, and step until something
// holds.

#include "engine/math/Vector2.h"
#include "game/save/StageEnums.h"
#include "tests/framework/core/BootFixture.h"

#include <functional>

namespace game {
class GameManager;
class PlayerController;
class UserData;
class WorldSceneController;
} // namespace game

namespace play_testing {

class PlayFixture : public boot_testing::BootFixture {
protected:
    PlayFixture();
    ~PlayFixture() override;

    // Boots and steps until the world scene's start-up is complete (the stage in play).
    void BootToPlay();
    // The stick and the move keys at rest: the slime stands still, whatever steered it.
    void HandsOff();
    // The move keys held in a direction (x right, y forward along the camera's ground axes).
    static void HoldKeys(engine::Vector2 direction);
    // The frame (from 1) at which the condition first held, or -1.
    int StepUntil(const std::function<bool()>& condition, int maxFrames = 900);
    // Every point of every floor tile cleaned and counted into the progress, as the tiles do for
    // the player's cleaner: the display rate reaches 1.
    void CleanWholeFloor();

    game::GamePhase Phase() const;
    game::PlayerController& Player() const;

    game::WorldSceneController* controller = nullptr;
    game::GameManager* manager = nullptr;
    game::UserData* data = nullptr;
};

} // namespace play_testing
