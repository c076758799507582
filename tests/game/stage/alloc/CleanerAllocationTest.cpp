// A floor cleaning contact allocates nothing of its own: a binary of its own, since it counts every
// allocation of the process.

#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "game/data/WorldServiceMasters.h"
#include "game/player/FloorCleaner.h"
#include "tests/game/stage/StageTestSupport.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace {

using game::DirtyFloorParam;

class CleanerAllocationTest : public stage_test::StageFixture {
protected:
    game::FloorCleaner& MakePlayer(float radius, float dirtRate) {
        engine::GameObject* slime = engine::GameObject::Create("Slime");
        slime->AddComponent<engine::CharacterController>();
        engine::GameObject* body = engine::GameObject::Create("CleanerSphere", &slime->GetTransform());
        auto* sphere = body->AddComponent<engine::SphereCollider>();
        sphere->SetIsTrigger(true);
        sphere->SetRadius(radius);
        auto* cleaner = body->AddComponent<game::FloorCleaner>();
        cleaner->SetSphereCollider(sphere);
        game::WorldMasterRow row;
        row.DirtRate = dirtRate;
        cleaner->Setup(User(), row);
        return *cleaner;
    }
};

// The tile's own part of a contact allocates nothing: a contact that cleans nothing allocates
// nothing, and one that cleans 300 points allocates no more than one that cleans a single point.
TEST_F(CleanerAllocationTest, ACleaningContactAllocatesNothingPerPoint) {
    Store().GetStageData().GetFloorCleanFlags(0).Resize({900, 900, 900});
    DirtyFloorParam warm = FreshParam(0, 0);
    DirtyFloorParam one = FreshParam(0, 1); // one dirty point, near the centre
    DirtyFloorParam many = FreshParam(0, 2);
    for (int i = 0; i < 900; ++i)
        if (i != 14 + 14 * 30) one._cleanedFlag.SetFlag(i, true);
    one._totalCleanCount = 899;
    game::DirtyFloor& warmTile = MakeTile(warm);
    game::DirtyFloor& oneTile = MakeTile(one);
    game::DirtyFloor& manyTile = MakeTile(many);
    User().FloorCleanProgress().Setup(0.0f, 2700.0f);
    game::FloorCleaner& cleaner = MakePlayer(0.5f, 1.0f);
    auto& sphere = *cleaner.GetGameObject().GetComponent<engine::SphereCollider>();
    warmTile.OnTriggerStay(sphere); // first uses of the property ids and the like

    long at = testing_support::AllocationCount();
    warmTile.OnTriggerStay(sphere); // nothing left there
    EXPECT_EQ(testing_support::AllocationCount() - at, 0) << "a contact that cleans nothing";
    at = testing_support::AllocationCount();
    oneTile.OnTriggerStay(sphere);
    const long forOne = testing_support::AllocationCount() - at;
    at = testing_support::AllocationCount();
    manyTile.OnTriggerStay(sphere);
    const long forMany = testing_support::AllocationCount() - at;
    EXPECT_EQ(one._totalCleanCount, 900);
    EXPECT_EQ(many._totalCleanCount, 300);
    EXPECT_EQ(forMany, forOne) << "nothing is allocated per cleaned point";
}

} // namespace
