#pragma once
// The game's scenes as far as they are built: the start-up scene, which waits until the
// application manager has initialised and then opens the world scene; the world scene,
// which loads the saved progress, sends the first-play event on a first launch, leaves for
// the town when the saved play mode says so, and otherwise builds the stage that comes next;
// and the town scene, which shows that the town was reached. Each play scene hides the
// start-up logo and uncovers the screen once it is built. Each says in the log that it was
// reached ("startup scene reached: Startup", "world scene shown: world 1 stage 1", "town
// scene shown").

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "game/data/WorldServiceMasters.h"

#include <cstdint>

#include <memory>

namespace engine {
class Camera;
}

namespace game {

class UserData;
class UserDataSession;
struct StageHud;

class StartupSceneController final : public engine::Behaviour {
public:
protected:
    void Start() override;

private:
    engine::Task<> RunAsync();
};

// Stands in for the stage's game manager until it is built: its start-up up to the choice
// between the stage and the town; then the stage of the saved world and stage loaded by address,
// its floors and map objects set up, the survey camera over it, the player slime with its
// stand-in pilot (StandInPilot) on the slime's start point and the stage's interface.
class WorldSceneStandIn final : public engine::Behaviour {
public:
protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<> RunAsync();
    engine::Task<> BuildStageAsync(int32_t world, int32_t stage, engine::Camera* camera);

    std::unique_ptr<UserDataSession> _session;
    std::unique_ptr<WorldMasterRow> _worldRow;
    std::unique_ptr<StageHud> _hud;
};

class STownSceneStandIn final : public engine::Behaviour {
public:
protected:
    void Start() override;

private:
    engine::Task<> RunAsync();
};

// Registers the start-up scene (in place of the framework's stand-in), the world scene and
// the town scene under their names.
void RegisterGameScenes();

} // namespace game
