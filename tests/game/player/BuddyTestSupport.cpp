/*
 * Answers the buddies' stage queries from plain vectors that a test fills, and builds the scene
 * those answers are measured in. The fixture names the ground and wall layers before a test builds
 * anything, because the relay search picks its obstacles by layer name. Relay points made through
 * the fixture join the stage's list, and each movement component it makes is handed that same
 * stage, so a test steers the buddies by editing the stage.
 */
#include "tests/game/player/BuddyTestSupport.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/base/GameClock.h"
#include "game/common/RouteRelayPoint.h"
#include "game/player/BuddySlimeMovement.h"
#include "game/player/SlimeMovementController.h"

#include <limits>

namespace player_test {

bool BuddyTestStage::FindBuddyDirt(engine::Vector3 position, int& areaIndex, int& floorIndex,
                                   engine::Vector3& nearest) {
    ++searches;
    // An index that is still in range is kept even when another point is closer, and areaIndex is
    // left alone. With three points, index 1 returns dirt[1], while -1 or 3 falls through to the
    // search.
    if (floorIndex >= 0 && floorIndex < static_cast<int>(dirt.size())) {
        nearest = dirt[static_cast<std::size_t>(floorIndex)];
        return true;
    }
    float best = std::numeric_limits<float>::max();
    int chosen = -1;
    for (int i = 0; i < static_cast<int>(dirt.size()); ++i) {
        const float d = engine::Vector3::Distance(position, dirt[static_cast<std::size_t>(i)]);
        if (d < best) {
            best = d;
            chosen = i;
        }
    }
    // Reached with an empty list: the outputs keep the caller's values, yet the call has already
    // been counted in searches.
    if (chosen < 0) return false;
    areaIndex = 0;
    floorIndex = chosen;
    nearest = dirt[static_cast<std::size_t>(chosen)];
    return true;
}

game::RouteRelayPoint* BuddyTestStage::FindNearestRelayPoint(engine::Vector3 position) const {
    const engine::LayerMask walls = engine::LayerMask::GetMask(
        game::BuddySlimeMovement::ObstacleLayerNames()[0], game::BuddySlimeMovement::ObstacleLayerNames()[1]);
    game::RouteRelayPoint* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (game::RouteRelayPoint* point : relayPoints) {
        const engine::Vector3 target = point->Position();
        const float distance = engine::Vector3::Distance(target, position);
        // Closer points only, and within 0.6 in height: one 0.5 above passes, one 0.7 above does
        // not. Both tests come before the raycast, so it is spent on real candidates.
        if (distance >= bestDistance || engine::Mathf::Abs(target.y - position.y) > 0.6f) continue;
        const engine::Vector3 offset(target.x - position.x, 0.0f, target.z - position.z);
        // The ray runs level at y = 0.1, just above the ground's top, and stops at the target: an
        // offset of (3, 0, 4) gives a length of 5, so a wall behind the point does not hide it.
        const engine::Vector3 origin(position.x, 0.1f, position.z);
        if (engine::Physics::Raycast(origin, offset, offset.Magnitude(), walls)) continue;
        best = point;
        bestDistance = distance;
    }
    return best;
}

void BuddyTestStage::ReleaseBuddyFloor(int areaIndex, int floorIndex) {
    released.emplace_back(areaIndex, floorIndex);
}

BuddyFixture::BuddyFixture() {
    game::GameClock::ResetPause();
    engine::Physics::SetLayerName(kGroundLayer, game::SlimeMovementController::GroundLayerName());
    engine::Physics::SetLayerName(kWallLayer, game::BuddySlimeMovement::ObstacleLayerNames()[0]);
    LoadMasters();
}

BuddyFixture::~BuddyFixture() {
    game::GameClock::ResetPause();
}

engine::GameObject* BuddyFixture::MakeGround() {
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(kGroundLayer);
    // The box is 1 high, so a centre at -0.5 puts its top at -0.5 + 0.5 = 0.
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({400, 1, 400});
    return ground;
}

engine::GameObject* BuddyFixture::MakeWall(engine::Vector3 centre, engine::Vector3 size) {
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->SetLayer(kWallLayer);
    wall->GetTransform().SetPosition(centre);
    wall->AddComponent<engine::BoxCollider>()->SetSize(size);
    return wall;
}

game::RouteRelayPoint* BuddyFixture::MakeRelayPoint(engine::Vector3 position) {
    engine::GameObject* go = engine::GameObject::Create("Relay");
    go->GetTransform().SetPosition(position);
    auto* point = go->AddComponent<game::RouteRelayPoint>();
    stage.relayPoints.push_back(point);
    return point;
}

void BuddyFixture::Link(game::RouteRelayPoint* a, game::RouteRelayPoint* b) {
    a->AddNearbyPoint(b);
    b->AddNearbyPoint(a);
}

game::BuddySlimeMovement& BuddyFixture::MakeMovement(engine::Vector3 position) {
    engine::GameObject* go = engine::GameObject::Create("Buddy");
    go->GetTransform().SetPosition(position);
    auto* movement = go->AddComponent<game::BuddySlimeMovement>();
    // The component keeps using the fixture's own stage, so edits a test makes afterwards still
    // reach it.
    movement->SetStage(&stage);
    return *movement;
}

} // namespace player_test
