// A stage interrupted and resumed through the stored record: what the player cleaned, took and
// left on the map comes back as it was, after the record has gone through its saved text.

#include "engine/core/Object.h"
#include "game/stage/DirtyObject.h"
#include "game/stage/MapBoostItem.h"
#include "game/stage/MapTreasureBox.h"
#include "game/stage/ScrapObject.h"
#include "tests/game/stage/MapItemTestSupport.h"

#include <gtest/gtest.h>

namespace {

using game::DirtyObject;

// Plays a small stage part-way, saves it, destroys it, loads the record and builds the same stage
// again, then compares the two. Build creates the objects with fixed ids and applies what the
// store holds, so the same call serves for a fresh stage and a resumed one. The ids tie the two
// together: changing them between builds would cut objects off from their stored state. The order
// in the test matters, since the record must be saved after play and loaded before the second
// build.
class StageResumeTest : public stage_test::MapItemFixture {
protected:
    struct Stage {
        engine::GameObject* root = nullptr;
        // References rather than pointers, because a taken object disappears and its reference
        // then reads as null. The root is a plain pointer and must not be used once the stage is
        // destroyed.
        engine::Ref<DirtyObject> dirty;
        std::vector<engine::Ref<game::ScrapObject>> scraps;
        std::vector<engine::Ref<game::MapBoostItemGenerator>> boosts;
        std::vector<engine::Ref<game::MapTreasureBoxGenerator>> boxes;
    };
    // The same authored stage every time: one dirty object, three scraps, two boost places, two
    // box places; set up as the stage manager does.
    Stage Build() {
        Stage s;
        s.root = engine::GameObject::Create("Stage");
        engine::Transform& t = s.root->GetTransform();
        game::DirtyObjectPlacement d;
        d.UId = 1;
        d.Size = {2, 1, 2};
        s.dirty = &game::StageMapObjects::CreateDirtyObject(t, d);
        // Ids start again at 1 for each kind, so scrap 1, boost place 1 and box place 1 are
        // different things.
        for (uint32_t uid = 1; uid <= 3; ++uid) {
            game::MapObjectPlacement p;
            p.UId = uid;
            p.Position = {static_cast<float>(uid) * 5.0f, 0, 10};
            s.scraps.emplace_back(&game::StageMapObjects::CreateScrap(t, p));
        }
        for (uint32_t uid = 1; uid <= 2; ++uid) {
            game::MapObjectPlacement p;
            p.UId = uid;
            p.Position = {static_cast<float>(uid) * 5.0f, 0, 20};
            s.boosts.emplace_back(&game::StageMapObjects::CreateBoostItemGenerator(t, p));
            game::TreasureBoxPlacement b;
            b.UId = uid;
            b.Position = {static_cast<float>(uid) * 5.0f, 0, 30};
            // Takes chance out of whether a box appears, as the test needs both.
            b.AppearPercent = 100;
            s.boxes.emplace_back(&game::StageMapObjects::CreateTreasureBoxGenerator(t, b));
        }
        s.dirty->ApplyInterruptionData();
        game::ScrapObject::SetupAll(s.scraps, 10, 3000);
        game::MapBoostItemGenerator::SetupAll(s.boosts, &Items(), nullptr);
        game::MapTreasureBoxGenerator::SetupAll(s.boxes, &Items());
        Step(3);
        return s;
    }
    static bool HasChildWith(engine::Component& place, bool box) {
        for (int i = 0; i < place.GetTransform().ChildCount(); ++i) {
            engine::GameObject& g = place.GetTransform().GetChild(i)->GetGameObject();
            if (box ? g.GetComponent<game::MapTreasureBox>() != nullptr
                    : g.GetComponent<game::MapBoostItem>() != nullptr)
                return true;
        }
        return false;
    }
};

TEST_F(StageResumeTest, ResumedStageKeepsWhatWasCleanedAndTaken) {
    Town().treasureRate = 1.0f; // every box gold
    Stage first = Build();
    Store().MarkInterrupted(); // play begins
    // Play: half the object cleaned, scrap 2 taken, box 1 opened and its reward taken.
    first.dirty->CleanAround(1.0f, {-1, 0});
    const int32_t dirtyLeft = first.dirty->DirtyCount();
    // Both bounds are strict: an untouched or fully cleaned object could match after resuming
    // without showing that a partly cleaned state survives.
    ASSERT_GT(dirtyLeft, 0);
    ASSERT_LT(dirtyLeft, static_cast<int32_t>(first.dirty->Vertices().size()));
    const std::vector<engine::Color> colors = first.dirty->Colors();
    first.scraps[1]->OnCatchCompleted();
    // The test does not assume which place offers its boost; it finds out and remembers the id for
    // the comparison.
    int boostsMade = 0;
    uint32_t boostId = 0;
    for (const auto& g : first.boosts) {
        if (HasChildWith(*g, false)) {
            ++boostsMade;
            boostId = g->UId();
        }
    }
    ASSERT_EQ(boostsMade, 1);
    for (int i = 0; i < first.boxes[0]->GetTransform().ChildCount(); ++i)
        if (auto* box = first.boxes[0]
                            ->GetTransform()
                            .GetChild(i)
                            ->GetGameObject()
                            .GetComponent<game::MapTreasureBox>())
            box->DestroyTreasureBox();
    Store().Save();
    engine::Object::Destroy(first.root);
    Step();

    // The next start loads the stored record and builds the same stage.
    game::StageInterruptionStore::CreateInstance().Load();
    // Without the interrupted state the second Build would count as a fresh start, and the
    // comparisons below would mean nothing.
    ASSERT_TRUE(Store().IsInterrupted());
    Stage again = Build();
    EXPECT_EQ(again.dirty->DirtyCount(), dirtyLeft);
    // Compares the colours one by one, so the dirt has to be in the same places and not just equal
    // in amount.
    EXPECT_EQ(again.dirty->Colors(), colors);
    EXPECT_NE(again.scraps[0].Get(), nullptr);
    EXPECT_EQ(again.scraps[1].Get(), nullptr) << "the taken scrap is gone";
    EXPECT_NE(again.scraps[2].Get(), nullptr);
    for (const auto& g : again.boosts)
        EXPECT_EQ(HasChildWith(*g, false), g->UId() == boostId) << g->UId();
    EXPECT_FALSE(HasChildWith(*again.boxes[0], true)) << "its reward was taken";
    ASSERT_TRUE(HasChildWith(*again.boxes[1], true));
    // Id 2 is the unopened box, whose kind is kept in the record; with the rate at 1 it has to be
    // Gold.
    int32_t kind = -1;
    EXPECT_TRUE(Store().GetStageData().TreasureBoxDict().TryGetValue(2, kind));
    EXPECT_EQ(kind, static_cast<int32_t>(game::TreasureBoxKind::Gold));
}

} // namespace
