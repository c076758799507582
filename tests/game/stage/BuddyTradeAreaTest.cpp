// A trade area and a buddy with several colliders: every collider of the buddy stays in the
// trigger, and the area trades through the one the buddy names, so one physics step is one trade.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/player/SlimeContacts.h"
#include "game/stage/StageAreas.h"
#include "tests/game/stage/StageAreaTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class TwoSphereBuddy final : public engine::Behaviour, public game::ITradeAreaBuddy {
public:
    const engine::Collider* tradeSphere = nullptr;
    bool anyCollider = false;
    std::vector<int32_t> tradedAreas;
    bool CanTrade() const override { return true; }
    void OnTradeArea(int32_t areaId) override { tradedAreas.push_back(areaId); }
    bool TradesThrough(const engine::Collider& c) const override { return anyCollider || &c == tradeSphere; }
};

class BuddyTradeAreaTest : public stage_test::StageAreaFixture {
protected:
    TwoSphereBuddy& MakeTwoSphereBuddy() {
        engine::GameObject* go = engine::GameObject::Create("Buddy");
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        auto* first = go->AddComponent<engine::SphereCollider>();
        first->SetIsTrigger(true);
        first->SetRadius(0.3f);
        auto* second = go->AddComponent<engine::SphereCollider>();
        second->SetIsTrigger(true);
        second->SetRadius(0.2f);
        auto* buddy = go->AddComponent<TwoSphereBuddy>();
        buddy->tradeSphere = first;
        return *buddy;
    }
};

TEST_F(BuddyTradeAreaTest, OneTradeStepPerPhysicsStepThroughTheNamedCollider) {
    game::TradeArea* area = game::CreateTradeArea(nullptr, "Shower", {0, 0, 0}, 1.5f);
    area->Setup(3);
    TwoSphereBuddy& buddy = MakeTwoSphereBuddy();
    Step(1); // enter
    buddy.tradedAreas.clear();
    Step(4);
    EXPECT_EQ(buddy.tradedAreas, (std::vector<int32_t>{3, 3, 3, 3}));
    // Without the choice both spheres trade: twice as fast.
    buddy.anyCollider = true;
    buddy.tradedAreas.clear();
    Step(2);
    EXPECT_EQ(buddy.tradedAreas.size(), 4u);
}

} // namespace
