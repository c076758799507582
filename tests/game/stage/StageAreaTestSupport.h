#pragma once
// What the tests of the stage areas and the money pieces share: the stage fixture with the piece
// templates registered, the areas' sounds recorded, the game clock unpaused, and a player slime
// (floor cleaner, trigger sphere, kinematic body, the player tag) whose controller stand-in
// answers the areas, the pickup sphere and the payments.

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/player/FloorCleaner.h"
#include "game/player/SlimeContacts.h"
#include "game/services/SoundId.h"
#include "game/stage/StageAreas.h"
#include "game/stage/ValuableItem.h"
#include "tests/game/stage/StageTestSupport.h"

#include <string>
#include <utility>
#include <vector>

namespace stage_test {

// The player controller as the areas, the collector and the tracker see it.
class FakeAreaPlayer final : public engine::Behaviour,
                             public game::ITradeAreaPlayer,
                             public game::IAreaSlimeMovement,
                             public game::IValuableItemPlayer {
public:
    engine::Ref<game::FloorCleaner> cleaner;
    game::UserData* userData = nullptr;
    float stoppingTime = 0.0f;
    std::vector<int32_t> tradedAreas;

    bool CanTradeAtArea() const override { return cleaner && cleaner->CanTrade(); }
    void OnTradeArea(int32_t areaId) override {
        tradedAreas.push_back(areaId);
        cleaner->OnTradeArea(areaId);
    }
    float StoppingTime() const override { return stoppingTime; }
    bool IsMoving() const override { return stoppingTime < 0.3f; }
    void OnValuableItemGeted(game::CurrencyKind kind, float value) override {
        game::GrantValuable(*userData, kind, value);
    }
};

// A buddy whose tank the test fills; each trade step takes a fixed amount.
class FakeAreaBuddy final : public engine::Behaviour, public game::ITradeAreaBuddy {
public:
    float load = 0.0f;
    std::vector<int32_t> tradedAreas;
    bool CanTrade() const override { return load > 0.0f; }
    void OnTradeArea(int32_t areaId) override {
        tradedAreas.push_back(areaId);
        load = std::max(0.0f, load - 1.0f);
    }
};

struct SoundCall {
    std::string what; // "play" or "stop"
    game::SoundId id;
    float fade;
    bool operator==(const SoundCall&) const = default;
};

class StageAreaFixture : public StageFixture {
protected:
    StageAreaFixture();
    ~StageAreaFixture() override;

    // A player at position with a trigger sphere of radius 0.5 and a tank of capacity and load.
    FakeAreaPlayer& MakePlayer(engine::Vector3 position, float capacity = 100.0f, float load = 100.0f);
    // A buddy at position on a kinematic body with a trigger sphere.
    FakeAreaBuddy& MakeBuddy(const std::string& name, engine::Vector3 position, float load);

    int CountSound(const std::string& what, game::SoundId id) const;

    std::vector<SoundCall> sounds;
};

} // namespace stage_test
