#pragma once
// A small stage for the buddy slimes: a wide ground, walls, relay points and a list of dirt
// points that a stand-in of the stage manager answers the buddies' searches from, the closest
// first, like the floor manager does.

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "game/player/BuddyStage.h"
#include "tests/game/player/SlimeTestSupport.h"

#include <utility>
#include <vector>

namespace game {
class RouteRelayPoint;
class BuddySlimeMovement;
} // namespace game

namespace player_test {

class BuddyTestStage final : public game::IBuddyStage {
public:
    std::vector<engine::Vector3> tradeAreas;
    // Dirt point i is floor i of area 0; a cleared point is removed by the test.
    std::vector<engine::Vector3> dirt;
    std::vector<game::RouteRelayPoint*> relayPoints;
    std::vector<std::pair<int, int>> released;
    int searches = 0;

    const std::vector<engine::Vector3>& UnlockTradeAreaPositions() const override { return tradeAreas; }
    bool FindBuddyDirt(engine::Vector3 position, int& areaIndex, int& floorIndex,
                       engine::Vector3& nearest) override;
    game::RouteRelayPoint* FindNearestRelayPoint(engine::Vector3 position) const override;
    void ReleaseBuddyFloor(int areaIndex, int floorIndex) override;
};

class BuddyFixture : public SlimeFixture {
protected:
    static constexpr int kGroundLayer = 9;
    static constexpr int kWallLayer = 10;
    static constexpr float kDt = 1.0f / 64.0f;

    BuddyFixture();
    ~BuddyFixture() override;

    // A wide flat ground whose top is y = 0.
    static engine::GameObject* MakeGround();
    // A wall box centred at centre (on the wall layer).
    static engine::GameObject* MakeWall(engine::Vector3 centre, engine::Vector3 size);
    game::RouteRelayPoint* MakeRelayPoint(engine::Vector3 position);
    static void Link(game::RouteRelayPoint* a, game::RouteRelayPoint* b);
    // A bare movement component on an object at position, awake, for the geometry questions.
    game::BuddySlimeMovement& MakeMovement(engine::Vector3 position = engine::Vector3::Zero());

    BuddyTestStage stage;
};

} // namespace player_test
