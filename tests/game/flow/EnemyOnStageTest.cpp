// The enemy on a shipped stage in play: it stands on the floor, its feeler meets the floor tiles
// in front of it, so clean floor ahead turns it back (each time at its bound damage) before it
// walks onto it, and the line it logs when its walk ends counts those turn-backs.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/core/Transform.h"
#include "game/stage/DirtyFloor.h"
#include "game/stage/DirtyFloorManager.h"
#include "game/stage/EnemyController.h"
#include "game/stage/EnemyModel.h"
#include "game/stage/EnemyMovement.h"
#include "tests/game/flow/WorldStageFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using engine::Vector3;

// The clean patch: centred this far ahead of the enemy, so the feeler (about 1.35 ahead, reaching
// about 0.45 round) is at its edge.
constexpr float kPatchAhead = 2.2f;
constexpr float kPatchRadius = 0.75f;
constexpr float kMargin = 0.2f;

class EnemyOnStageTest : public flow_test::WorldStageFixture {
protected:
    static float DistanceXZ(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

    // Every tile's points within radius of the point cleaned (not counted: the enemy alone
    // reads them here).
    static void CleanPatch(Vector3 centre, float radius) {
        for (game::DirtyFloor* tile : engine::Object::FindObjectsByType<game::DirtyFloor>()) {
            int count = 0;
            tile->CleanAround(radius, centre.x, centre.z, count);
        }
    }
};

TEST_F(EnemyOnStageTest, CleanFloorAheadTurnsTheEnemyBackBeforeItWalksOntoIt) {
    BootToPlay();
    HoldStill();
    auto* enemy = engine::Object::FindFirstObjectByType<game::EnemyController>();
    ASSERT_NE(enemy, nullptr);
    game::EnemyMovement& movement = *enemy->Movement();
    ASSERT_GT(StepUntil([&] { return movement.State() == game::EnemyMoveState::Searching; }, 120), 0);
    game::EnemyModel& model = *game::EnemyModel::Of(*data);
    const game::DirtyFloorManager& floors = *game::DirtyFloorManager::Instance();

    // Just after a new wander target, well inside its area both ahead and behind (a feeler
    // turned round past the area's edge would send it back at once).
    Vector3 patch;
    const int found = StepUntil(
        [&] {
            if (movement.RetargetTimer() < game::EnemyMovement::kRetargetInterval - 0.05f) return false;
            const Vector3 p = enemy->GetTransform().Position();
            const Vector3 d = movement.MoveDirection();
            patch = p + d * kPatchAhead;
            const int area = enemy->FloorAreaIndex();
            return floors.IsInFloorArea(area, p + d * (kPatchAhead + kPatchRadius + kMargin)) &&
                   floors.IsInFloorArea(area, p - d * kPatchAhead);
        },
        6000);
    ASSERT_GT(found, 0) << "the enemy never headed for the inside of its area";
    CleanPatch(patch, kPatchRadius);
    int hpDrops = 0;
    auto lastHp = std::make_shared<float>(model.GetHp());
    engine::Subscription watch = model.ObserveHp().Subscribe([&hpDrops, lastHp](const float& hp) {
        if (hp < *lastHp) ++hpDrops;
        *lastHp = hp;
    });

    float nearest = DistanceXZ(enemy->GetTransform().Position(), patch);
    bool turnedAway = false;
    for (int frame = 0; frame < 60; ++frame) {
        const int before = movement.TurnBacks(game::EnemyBoundCause::CleanFloor);
        Step();
        const Vector3 p = enemy->GetTransform().Position();
        nearest = std::min(nearest, DistanceXZ(p, patch));
        EXPECT_NEAR(p.y, 0.0f, 1e-4f) << "the enemy stands on the floor";
        if (movement.TurnBacks(game::EnemyBoundCause::CleanFloor) > before && !turnedAway) {
            // From the clean point toward the dirt beside the enemy: away from the patch.
            const Vector3 toPatch = patch - p;
            EXPECT_LT(movement.MoveDirection().x * toPatch.x + movement.MoveDirection().z * toPatch.z, 0.0f);
            turnedAway = true;
        }
    }
    EXPECT_TRUE(turnedAway) << "the feeler never met the clean floor ahead";
    EXPECT_GT(nearest, kPatchRadius) << "the enemy walked onto the clean floor";
    const int turns = movement.TurnBacks(game::EnemyBoundCause::CleanFloor);
    EXPECT_GE(turns, 1);
    EXPECT_GE(hpDrops, 1) << "turning back costs HP";
    watch.Dispose();

    // The walk's end counts them (the enemy may turn once more in the frame it goes).
    engine::Object::Destroy(&enemy->GetGameObject());
    Step();
    int logged = -1;
    for (const auto& entry : log.Entries()) {
        const std::string& line = entry.Message;
        if (line.rfind("enemy: walk ended (gone)", 0) != 0) continue;
        const std::size_t colon = line.find(": ", line.find(") after"));
        if (colon != std::string::npos && line.find(" turn-backs at clean floor", colon) != std::string::npos)
            logged = std::stoi(line.substr(colon + 2));
    }
    EXPECT_GE(logged, turns);
    EXPECT_LE(logged, turns + 1);
}

} // namespace
