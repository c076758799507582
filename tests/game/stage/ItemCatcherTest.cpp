// The item catcher with catchable items: when an item may be caught, what the catcher holds and
// hides, the order and arguments of a release, the end of catching at the clean sweep, and the
// release itself: circle positions, timing, scale, hand-over into the collection and removal.

#include "game/player/ItemCatcher.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "game/base/GameClock.h"
#include "game/player/MapCollectionItemData.h"
#include "game/services/AppServices.h"
#include "game/stage/DirtyItem.h"
#include "tests/game/stage/MapItemTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vector3;
using game::DirtyItem;
using game::ItemCatcher;
using stage_test::RecordingItem;

// Supplies two kinds of item: recording ones that only note the calls they get, for the catcher's
// bookkeeping, and access to the real item component for the release itself.
class ItemCatcherTest : public stage_test::MapItemFixture {
protected:
    // The flag tells the catcher whether the item joins its list. It is set before the item is
    // handed out, so it is in force at the first Catch.
    RecordingItem& Recording(bool held = true) {
        auto* item = engine::GameObject::Create("Item")->AddComponent<RecordingItem>();
        item->held = held;
        return *item;
    }
    // The object must carry an item component, since the result is dereferenced without a check.
    DirtyItem& ItemOf(engine::GameObject& g) { return *g.GetComponent<DirtyItem>(); }
};

TEST_F(ItemCatcherTest, HeldItemHidesTheOlderOneAndEveryItemFiresTheEvent) {
    stage_test::Slime slime = MakeSlime(0, 0);
    ItemCatcher& catcher = *slime.catcher;
    std::vector<game::CatchableItem*> told;
    // The subscription is tied to a component on the slime. The listener notes addresses in call
    // order, so the final comparison checks the sequence as well as the number of events.
    catcher.OnUpdateCatchedItemEvent.Add(*slime.root->GetComponent<stage_test::FakeSlimeView>(),
                                         [&](game::CatchableItem& item) { told.push_back(&item); });
    RecordingItem& first = Recording();
    RecordingItem& passing = Recording(false);
    RecordingItem& second = Recording();
    catcher.Catch(first);
    catcher.Catch(passing);
    EXPECT_EQ(catcher.CaughtCount(), 1) << "an item that is not held does not join";
    EXPECT_EQ(first.hides, 0) << "nor does it hide the current one";
    EXPECT_EQ(catcher.CurrentItem(), &first);
    catcher.Catch(second);
    EXPECT_EQ(first.hides, 1);
    EXPECT_EQ(second.hides, 0);
    EXPECT_EQ(catcher.CaughtCount(), 2);
    EXPECT_EQ(catcher.CurrentItem(), &second);
    // Three events against a count of two: the passing item is announced although it never joins
    // the list.
    EXPECT_EQ(told, (std::vector<game::CatchableItem*>{&first, &passing, &second}));
}

TEST_F(ItemCatcherTest, ReleaseAllGoesNewestFirstAndSkipsDestroyedItems) {
    stage_test::Slime slime = MakeSlime(0, 0);
    ItemCatcher& catcher = *slime.catcher;
    RecordingItem& oldest = Recording();
    RecordingItem& gone = Recording();
    RecordingItem& newest = Recording();
    catcher.Catch(oldest);
    catcher.Catch(gone);
    catcher.Catch(newest);
    engine::Object::Destroy(&gone.GetGameObject());
    // Destruction is given a frame to take effect, so the catcher meets a reference to an object
    // that is already gone.
    Step();
    catcher.ReleaseAll();
    ASSERT_EQ(newest.releases.size(), 1u);
    ASSERT_EQ(oldest.releases.size(), 1u);
    // Indexes run from the newest item: newest 0, destroyed 1, oldest 2. The total stays 3, so the
    // survivors keep the places they would have had among three.
    EXPECT_EQ(newest.releases[0].index, 0);
    EXPECT_EQ(oldest.releases[0].index, 2) << "the destroyed one still used up index 1";
    EXPECT_EQ(newest.releases[0].total, 3);
    EXPECT_EQ(oldest.releases[0].total, 3);
    EXPECT_TRUE(newest.releases[0].animation);
    EXPECT_EQ(newest.releases[0].parent, slime.caughtRoot);
    EXPECT_EQ(newest.releases[0].offset, Vector3(0, 2, 0));
    // The destroyed item is reported once and skipped; it does not stop the older item from being
    // released.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_EQ(catcher.CaughtCount(), 0);
    EXPECT_EQ(catcher.CurrentItem(), nullptr);
}

TEST_F(ItemCatcherTest, ReleaseAllOnAnEmptyListKeepsTheCurrentItem) {
    stage_test::Slime slime = MakeSlime(0, 0);
    RecordingItem& item = Recording();
    slime.catcher->Catch(item);
    slime.catcher->ReleaseAll();
    // The list is empty by now, so this second call must not release the item again.
    slime.catcher->ReleaseAll();
    EXPECT_EQ(item.releases.size(), 1u);
    // A direct release never touches the list.
    RecordingItem& direct = Recording();
    slime.catcher->Catch(item);
    // A direct release uses index 0 of a total of 1 whatever the list holds, and leaves both the
    // list and the current item as they were.
    slime.catcher->DirectRelease(direct);
    ASSERT_EQ(direct.releases.size(), 1u);
    EXPECT_EQ(direct.releases[0].index, 0);
    EXPECT_EQ(direct.releases[0].total, 1);
    EXPECT_EQ(slime.catcher->CaughtCount(), 1);
    EXPECT_EQ(slime.catcher->CurrentItem(), &item);
}

TEST_F(ItemCatcherTest, CleanSweepStopsCatchingForGoodAndReleasesWithoutAnimation) {
    for (game::GamePhase phase :
         {game::GamePhase::CleanSweep, game::GamePhase::AdCleanSweep, game::GamePhase::StageClear}) {
        // Every round begins in Playing, before the new slime is made, because a catcher that has
        // seen an end phase stays disabled.
        Items().StageProgressData().SetPhase(game::GamePhase::Playing);
        stage_test::Slime slime = MakeSlime(0, 0);
        RecordingItem& item = Recording();
        // Caught while catching is still enabled, so there is something in the list to release
        // after the phase has changed.
        slime.catcher->Catch(item);
        Items().StageProgressData().SetPhase(phase);
        EXPECT_FALSE(slime.catcher->IsCatchingEnabled());
        EXPECT_FALSE(slime.catcher->SphereCollider()->Enabled());
        Items().StageProgressData().SetPhase(game::GamePhase::Playing);
        EXPECT_FALSE(slime.catcher->IsCatchingEnabled()) << "nothing enables it again";
        slime.catcher->ReleaseAll();
        ASSERT_EQ(item.releases.size(), 1u);
        // Items already held can still be released after the end phase, but they are told to skip
        // the animation.
        EXPECT_FALSE(item.releases[0].animation);
    }
}

TEST_F(ItemCatcherTest, CatchableAndMovingFollowThePlayer) {
    stage_test::Slime slime = MakeSlime(0, 0);
    EXPECT_TRUE(slime.catcher->IsCatchable());
    EXPECT_FALSE(slime.catcher->IsSlimeMoving());
    slime.player->moving = true;
    EXPECT_TRUE(slime.catcher->IsSlimeMoving());
    Items().DirtTankData().AddLoad(5000.0f);
    EXPECT_FALSE(slime.catcher->IsCatchable()) << "a full tank catches nothing";
    slime.catcher->SetSphereRadius(1.6f);
    EXPECT_EQ(slime.catcher->SphereCollider()->Radius(), 1.6f);

    // An object with neither player nor sphere: both queries answer false instead of failing.
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    auto* lonely = bare->AddComponent<ItemCatcher>();
    EXPECT_FALSE(lonely->IsCatchable());
    EXPECT_FALSE(lonely->IsSlimeMoving());
    lonely->SetSphereRadius(2.0f); // no sphere: nothing happens
}

TEST_F(ItemCatcherTest, ItemIsCatchableOnlyAfterItsAppearanceStep) {
    // Keeps the item's appearance step from finishing, although the slime and the item already
    // overlap.
    game::AppServices::SetInitialized(false);
    stage_test::Slime slime = MakeSlime(0, 0);
    engine::GameObject& g = MakeCollectionItem(1, 0.2f, 0);
    DirtyItem& item = ItemOf(g);
    // Thirty steps give a collider that is enabled too early ample time to be noticed and caught.
    Step(30);
    EXPECT_FALSE(item.IsColliderActive());
    EXPECT_FALSE(item.IsCaught()) << "the slime rests on it, yet it cannot be caught";
    game::AppServices::SetInitialized(true);
    // Once the services count as initialized, the item must finish appearing and be caught within
    // ten steps, with no further movement of the slime.
    EXPECT_TRUE(StepUntil([&] { return item.IsCaught(); }, 10));
    EXPECT_EQ(slime.catcher->CaughtCount(), 1);
    EXPECT_FALSE(item.IsColliderActive()) << "a caught item's collider is off";
    EXPECT_GE(g.GetTransform().ChildCount(), 1) << "the appear effect under the item";
}

TEST_F(ItemCatcherTest, FailedAppearEffectLeavesTheItemUncatchable) {
    // Armed before the item exists, so that it strikes the load the item makes for its own effect.
    engine::AssetRegistry::FailNextLoad(game::MapCollectionItem::AppearEffectAddress());
    stage_test::Slime slime = MakeSlime(0, 0);
    DirtyItem& item = ItemOf(MakeCollectionItem(1, 0.2f, 0));
    Step(30);
    EXPECT_FALSE(item.IsColliderActive());
    EXPECT_EQ(slime.catcher->CaughtCount(), 0);
}

TEST_F(ItemCatcherTest, NothingIsCaughtWhilePausedAndCatchingResumesAfter) {
    stage_test::Slime slime = MakeSlime(0, 0);
    game::GameClock::SetPause(true);
    DirtyItem& item = ItemOf(MakeCollectionItem(1, 0.2f, 0));
    Step(30);
    // The pause holds back the catch, not the appearance: the collider is already on, and this is
    // why a single step after the pause suffices.
    EXPECT_TRUE(item.IsColliderActive());
    EXPECT_FALSE(item.IsCaught());
    game::GameClock::SetPause(false);
    Step(1);
    EXPECT_TRUE(item.IsCaught());
    EXPECT_EQ(slime.catcher->CaughtCount(), 1);
}

TEST_F(ItemCatcherTest, ReleaseAnglesAndCircle) {
    struct Case {
        int total;
        std::vector<float> degrees;
    };
    // Spots are spaced 360 / total apart from a starting angle that depends on the total: 0 for 3
    // and 5, 30 for 4, 15 for 6 and 8. For total 4, index 1 lies at 30 + 90 = 120 degrees, so with
    // radius 0.75 x is -0.375 and z about 0.65.
    const Case cases[] = {{3, {0, 120, 240}},
                          {4, {30, 120, 210, 300}},
                          {5, {0, 72, 144, 216, 288}},
                          {6, {15, 75, 135, 195, 255, 315}},
                          {8, {15, 60, 105, 150, 195, 240, 285, 330}}};
    const Vector3 offset(0, 2, 0);
    for (const Case& c : cases) {
        for (int i = 0; i < c.total; ++i) {
            const Vector3 p = DirtyItem::ReleaseTargetPosition(i, c.total, offset);
            const float rad = c.degrees[static_cast<std::size_t>(i)] * engine::Mathf::Deg2Rad;
            EXPECT_NEAR(p.x, 0.75f * std::cos(rad), 1e-5f) << c.total << " / " << i;
            EXPECT_NEAR(p.y, 2.0f, 1e-6f);
            EXPECT_NEAR(p.z, 0.75f * std::sin(rad), 1e-5f) << c.total << " / " << i;
        }
    }
    // A lone item has no circle to stand on and goes to the offset itself.
    EXPECT_EQ(DirtyItem::ReleaseTargetPosition(0, 1, offset), offset);
    // A total of 7 gets no starting angle, so its first spot would lie at 0 degrees.
    EXPECT_EQ(DirtyItem::ReleaseAngleOffset(7), 0.0f);
}

TEST_F(ItemCatcherTest, EmptyingTheTankReleasesFourItemsOnTheCircleAndCountsEachOnce) {
    Items().StageProgressData().SetPhase(game::GamePhase::Playing);
    stage_test::Slime slime = MakeSlime(0, 0);
    // Raises the root off the slime's origin; the positions compared below are all local to this
    // root.
    slime.caughtRoot->SetLocalPosition({0, 0.5f, 0});
    std::vector<engine::GameObject*> items;
    std::vector<engine::Ref<engine::GameObject>> refs;
    // IDs 1 to 4 sit at x = 0.1 to 0.4 with uids 41 to 44. The same uids are entered in the stage
    // record below, so that each hand-over has an entry to remove.
    for (int id = 1; id <= 4; ++id) {
        items.push_back(
            &MakeCollectionItem(id, 0.1f * static_cast<float>(id), 0, 40u + static_cast<uint32_t>(id)));
        refs.emplace_back(items.back());
    }
    Store().MarkInterrupted();
    for (int id = 1; id <= 4; ++id)
        Store().GetStageData().CollectionDict().AddIfAbsent(40u + static_cast<uint32_t>(id), id);
    // All four must be held before the release, since the total fixes both the angles and the
    // indexes.
    ASSERT_TRUE(StepUntil([&] { return slime.catcher->CaughtCount() == 4; }, 30));
    for (int k = 0; k < 3; ++k)
        EXPECT_FALSE(items[static_cast<std::size_t>(k)]->ActiveSelf()) << "only the newest is shown";

    slime.catcher->ReleaseAll();
    // Taken with no step since the release, so the times measured below count from the release
    // itself.
    const float start = Seconds();
    // Leaving times: newest (index 0) at 1.0 s, then every 0.2 s.
    std::vector<float> left(4, -1.0f);
    // Zero means that no waiting position has been noted yet. The first nonzero local position
    // seen under the root is stored as the resting place, and the first later position that
    // differs from it marks the moment of leaving.
    std::vector<Vector3> rest(4);
    for (int frame = 0; frame < 300; ++frame) {
        Step();
        for (int k = 0; k < 4; ++k) {
            // Items were stored oldest first while release indexes start at the newest, so index 0
            // is items[3] and index 3 is items[0].
            engine::GameObject* g = items[static_cast<std::size_t>(3 - k)];
            if (left[static_cast<std::size_t>(k)] < 0 &&
                g->GetTransform().LocalPosition() != Vector3::Zero() &&
                g->GetTransform().Parent() == slime.caughtRoot &&
                g->GetTransform().LocalPosition() != rest[static_cast<std::size_t>(k)]) {
                if (rest[static_cast<std::size_t>(k)] == Vector3::Zero())
                    rest[static_cast<std::size_t>(k)] = g->GetTransform().LocalPosition();
                else
                    left[static_cast<std::size_t>(k)] = Seconds() - start;
            }
        }
        // The last item leaves at about 1.6 s, so 1.9 s covers all four departures and still ends
        // before the 2.5 s mark used next.
        if (Seconds() - start > 1.9f) break;
    }
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(left[static_cast<std::size_t>(k)], 1.0f + 0.2f * static_cast<float>(k), 0.05f) << k;
    // Between the last arrival (1.6 + 0.75 s) and the first return (1.0 + 0.75 + 1.2 s) all four
    // stand on their spots of the circle around (0, 2, 0).
    ASSERT_TRUE(StepUntil([&] { return Seconds() - start >= 2.5f; }));
    const float degrees[] = {30, 120, 210, 300};
    for (int k = 0; k < 4; ++k) {
        engine::GameObject* g = items[static_cast<std::size_t>(3 - k)];
        const float rad = degrees[k] * engine::Mathf::Deg2Rad;
        EXPECT_NEAR(g->GetTransform().LocalPosition().x, 0.75f * std::cos(rad), 1e-3f) << k;
        EXPECT_NEAR(g->GetTransform().LocalPosition().y, 2.0f, 1e-3f) << k;
        EXPECT_NEAR(g->GetTransform().LocalPosition().z, 0.75f * std::sin(rad), 1e-3f) << k;
    }
    // Hand-over happens only after the stay on the circle and the return, hence the generous
    // limit.
    ASSERT_TRUE(StepUntil([&] { return Collection().added.size() == 4; }, 300));
    // Keeps running well past the fourth hand-over, so that a second count would show up and the
    // removal of the objects has time to finish.
    Step(120);
    EXPECT_EQ(Collection().added.size(), 4u) << "each counted once";
    std::vector<int32_t> ids;
    for (const auto& [id, count] : Collection().added) {
        ids.push_back(id);
        EXPECT_EQ(count, 1);
    }
    // The release order carries through to the collection: the newest item, ID 4, leaves first and
    // is counted first.
    EXPECT_EQ(ids, (std::vector<int32_t>{4, 3, 2, 1}));
    EXPECT_TRUE(Store().GetStageData().CollectionDict().Dictionary().empty()) << "each took its spot out";
    for (const auto& ref : refs)
        EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(ItemCatcherTest, ReleaseWithNoTotalOrANegativeIndexDoesNothing) {
    // The slime stands at (5, 5), away from the item at the origin, so no catch interferes with
    // the direct calls to Release.
    stage_test::Slime slime = MakeSlime(5, 5);
    engine::GameObject& g = MakeCollectionItem(1, 0, 0);
    DirtyItem& item = ItemOf(g);
    const engine::Ref<engine::GameObject> ref(&g);
    Step(2);
    // Hidden first, so that a release which wrongly began would give itself away by showing the
    // item.
    item.HideFromWorld();
    int completions = 0;
    item.Release(0, 0, true, slime.caughtRoot, {0, 2, 0}, {},
                 [&](game::MapCollectionItemData*) { ++completions; });
    item.Release(-1, 3, true, slime.caughtRoot, {0, 2, 0}, {},
                 [&](game::MapCollectionItemData*) { ++completions; });
    // 200 steps are more than three seconds, longer than the wait, flight and stay of a normal
    // release, so a delayed completion would be seen.
    Step(200);
    EXPECT_EQ(completions, 0);
    ASSERT_NE(ref.Get(), nullptr);
    EXPECT_FALSE(g.ActiveSelf()) << "not shown";
    EXPECT_EQ(g.GetTransform().Parent(), nullptr);
}

TEST_F(ItemCatcherTest, UnanimatedOrLateReleaseHandsOverAtOnce) {
    stage_test::Slime slime = MakeSlime(5, 5);
    // The first pair is not animated. The second asks for animation but has index 8 of 9, and such
    // a late place is handed over at once just the same.
    for (const auto& [index, animated] : {std::pair{0, false}, std::pair{8, true}}) {
        engine::GameObject& g = MakeCollectionItem(2, 0, 0);
        game::MapCollectionItemData* seen = nullptr;
        int completions = 0;
        ItemOf(g).Release(index, 9, animated, slime.caughtRoot, {0, 2, 0}, {},
                          [&](game::MapCollectionItemData* data) {
                              seen = data;
                              ++completions;
                          });
        // No step lies between the release and this check, so the callback must have run inside
        // the call itself.
        EXPECT_EQ(completions, 1) << index;
        EXPECT_EQ(seen, g.GetComponent<game::MapCollectionItemData>());
        EXPECT_FALSE(g.ActiveSelf());
        EXPECT_EQ(g.GetTransform().Parent(), nullptr) << "it never went to the circle";
    }
}

TEST_F(ItemCatcherTest, ItemWithoutCollectionDataIsDestroyedOneSecondAfterTheHandOver) {
    stage_test::Slime slime = MakeSlime(5, 5);
    engine::GameObject& g = MakeCollectionItem(3, 0, 0);
    // Only the data component is removed; the item stays and must report null instead of a data
    // pointer.
    engine::Object::Destroy(g.GetComponent<game::MapCollectionItemData>());
    Step();
    bool handedNone = false;
    ItemOf(g).Release(0, 1, false, slime.caughtRoot, {0, 2, 0}, {},
                      [&](game::MapCollectionItemData* data) { handedNone = data == nullptr; });
    EXPECT_TRUE(handedNone);
    engine::Ref<engine::GameObject> ref(&g);
    // 45 steps are 0.75 s, still short of the one-second delay; the 20 after them bring the total
    // to 65 steps, about 1.08 s, just past it.
    Step(45);
    EXPECT_NE(ref.Get(), nullptr);
    Step(20);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(ItemCatcherTest, ReleaseShowsTheItemWithItsLargestSideAtHalfAUnit) {
    stage_test::Slime slime = MakeSlime(5, 5);
    engine::GameObject& g = MakeCollectionItem(4, 0, 0);
    // The ball of radius 0.3 has a largest side of 0.6; a renderer scale of 2 less than... make it 2.
    DirtyItem& item = ItemOf(g);
    EXPECT_NEAR(item.maxBoundSize(), 0.6f, 1e-6f);
    g.GetTransform().SetLocalScale({1, 1, 1});
    // An empty completion callback is passed, so the release has to work without one.
    item.Release(0, 1, true, slime.caughtRoot, {0, 2, 0}, {}, {});
    Step(60 + 45); // the wait and the pop-out
    // The scale is 0.5 divided by the largest side: 0.5 / 0.6 is about 0.833, which makes that
    // side half a unit long.
    EXPECT_NEAR(g.GetTransform().LocalScale().x, 0.5f / 0.6f, 1e-3f);
    EXPECT_EQ(g.GetTransform().LocalPosition(), Vector3(0, 2, 0)) << "total 1 goes to the offset itself";
}

TEST_F(ItemCatcherTest, ItemWithoutBoundsLogsAndKeepsItsScale) {
    stage_test::Slime slime = MakeSlime(5, 5);
    // With no mesh there is no size to divide by, so the release logs an error and must leave the
    // scale alone.
    engine::GameObject* g = engine::GameObject::Create("NoMesh");
    auto* item = g->AddComponent<game::MapCollectionItem>();
    g->GetTransform().SetLocalScale({0.7f, 0.7f, 0.7f});
    item->Release(0, 1, true, slime.caughtRoot, {0, 2, 0}, {}, {});
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    // 120 steps are 2 s, beyond the 1 s wait and the 0.75 s pop-out, so a change of scale during
    // the flight would have happened by now.
    Step(120);
    EXPECT_NEAR(g->GetTransform().LocalScale().x, 0.7f, 1e-5f);
}

} // namespace
