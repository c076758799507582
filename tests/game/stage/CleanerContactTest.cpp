// Cleaners on a floor tile through the physics steps: a knocked-back slime or buddy takes up no
// dirt and hears nothing until the knock-back is over, also with a sphere grown by the clean sweep;
// the step that takes the last point hides the tile.

#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "game/data/WorldServiceMasters.h"
#include "game/player/CleanerObject.h"
#include "game/player/FloorCleaner.h"
#include "tests/game/stage/StageTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using game::DirtyFloorParam;

class CleanerContactTest : public stage_test::StageFixture {
protected:
    // A slime over the origin whose trigger sphere sits on a child of its character controller.
    engine::GameObject& MakeSlimeBody(float radius) {
        engine::GameObject* slime = engine::GameObject::Create("Slime");
        slime->AddComponent<engine::CharacterController>();
        engine::GameObject* child = engine::GameObject::Create("CleanerSphere", &slime->GetTransform());
        auto* sphere = child->AddComponent<engine::SphereCollider>();
        sphere->SetIsTrigger(true);
        sphere->SetRadius(radius);
        return *child;
    }
    game::FloorCleaner& MakePlayer(float radius, float dirtRate) {
        engine::GameObject& body = MakeSlimeBody(radius);
        auto* cleaner = body.AddComponent<game::FloorCleaner>();
        cleaner->SetSphereCollider(body.GetComponent<engine::SphereCollider>());
        game::WorldMasterRow row;
        row.DirtRate = dirtRate;
        cleaner->Setup(User(), row);
        return *cleaner;
    }
};

TEST_F(CleanerContactTest, AKnockedBackSlimeTakesUpNoDirtUntilTheKnockBackEndsAndTheLastPointHidesTheTile) {
    DirtyFloorParam param = FreshParam(0, 0);
    Store().GetStageData().GetFloorCleanFlags(0).Resize({900});
    game::DirtyFloor& tile = MakeTile(param);
    User().FloorCleanProgress().Setup(0.0f, 900.0f);
    game::FloorCleaner& cleaner = MakePlayer(0.5f, 2.0f);
    std::vector<float> cleaned;
    auto s =
        User().FloorCleanProgress().PlayerCleaned().Subscribe([&](const float& v) { cleaned.push_back(v); });

    User().MovementModel().SetBoundTime(1.0f); // an enemy contact
    Step(10);
    // The clean sweep grows the sphere; the bound slime still takes nothing.
    cleaner.AddSphereRadius(1.5f);
    Step(10);
    EXPECT_EQ(param._totalCleanCount, 0);
    EXPECT_TRUE(cleaned.empty());
    EXPECT_EQ(User().DirtTankData().GetLoad(), 0.0f);
    EXPECT_FALSE(cleaner.IsOnFloor()) << "a cleaner that cannot collect is not on the floor";

    User().MovementModel().SetBoundTime(0.0f);
    Step(1);
    EXPECT_EQ(param._totalCleanCount, 900) << "radius 2 reaches every corner of the tile";
    EXPECT_EQ(cleaned, std::vector<float>{900.0f});
    EXPECT_FLOAT_EQ(User().DirtTankData().GetLoad(), 1800.0f);
    EXPECT_FLOAT_EQ(User().FloorCleanProgress().CleanRate().Value(), 1.0f);
    EXPECT_FALSE(tile.MeshRenderer()->Enabled()) << "the step that cleans the last point hides the tile";
    EXPECT_TRUE(cleaner.IsOnFloor());

    Step(5);
    EXPECT_EQ(cleaned.size(), 1u);
    EXPECT_TRUE(cleaner.IsOnFloor()) << "a cleaned tile still reports the floor under the slime";
    s.Dispose();
}

TEST_F(CleanerContactTest, AKnockedBackBuddyCleansNothingAndItsCallbackHearsNothingUntilFreeAgain) {
    DirtyFloorParam param = FreshParam(0, 0);
    Store().GetStageData().GetFloorCleanFlags(0).Resize({900});
    MakeTile(param);
    engine::GameObject& body = MakeSlimeBody(0.5f);
    auto* marker = body.AddComponent<game::CleanerObject>();
    marker->SetSphereCollider(body.GetComponent<engine::SphereCollider>());
    std::vector<int> counts;
    marker->SetOnCleanCallback([&](int n) { counts.push_back(n); });
    std::vector<float> other;
    auto s =
        User().FloorCleanProgress().OtherCleaned().Subscribe([&](const float& v) { other.push_back(v); });

    marker->SetBoundMoveTime(1.0f);
    Step(10);
    EXPECT_EQ(param._totalCleanCount, 0);
    EXPECT_TRUE(counts.empty());
    marker->SetBoundMoveTime(0.0f);
    Step(1);
    EXPECT_EQ(param._totalCleanCount, 300);
    EXPECT_EQ(counts, std::vector<int>{300});
    EXPECT_EQ(other, std::vector<float>{300.0f});
    EXPECT_EQ(User().DirtTankData().GetLoad(), 0.0f) << "a buddy's dirt does not enter the player's tank";
    marker->SetCanClean(false); // its own tank is full
    marker->GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
    Step(3);
    EXPECT_EQ(param._totalCleanCount, 300);
    s.Dispose();
}

} // namespace
