// Treasure boxes and their generator: the appear and gold rolls, the town bonus, the resume, the
// opening (scale, spin, timing while paused), and taking the box off the stage and the record.

#include "game/stage/MapTreasureBox.h"

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/math/Random.h"
#include "game/base/GameClock.h"
#include "tests/game/stage/MapItemTestSupport.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;
using game::MapTreasureBox;
using game::MapTreasureBoxGenerator;
using game::TreasureBoxKind;

// Helpers to place a generator, find the box it made, and read the stage record, which maps a
// box's UId to its kind stored as an integer.
class TreasureBoxTest : public stage_test::MapItemFixture {
protected:
    // Only places the generator; no box exists until a test runs its setup. The UId is the key in
    // the record, so generators within one test need different ones.
    MapTreasureBoxGenerator& Generator(uint32_t uid, int32_t percent, float x = 0) {
        engine::GameObject* root = engine::GameObject::Create("Stage");
        game::TreasureBoxPlacement p;
        p.UId = uid;
        p.Position = {x, 0, 0};
        p.AppearPercent = percent;
        return game::StageMapObjects::CreateTreasureBoxGenerator(root->GetTransform(), p);
    }
    // Looks at direct children only and returns null when there is no box. A box being opened
    // moves under its target, so it is no longer found here.
    static MapTreasureBox* BoxOf(MapTreasureBoxGenerator& g) {
        for (int i = 0; i < g.GetTransform().ChildCount(); ++i)
            if (auto* box = g.GetTransform().GetChild(i)->GetGameObject().GetComponent<MapTreasureBox>())
                return box;
        return nullptr;
    }
    const game::InterruptionStageData::IdDictionary& Record() {
        return Store().GetStageData().TreasureBoxDict();
    }
};

// Gold needs draw <= the bonus cut to a whole number: 10.5 becomes 10, so a draw of 10 is gold and
// 11 is not. A bonus of 0 still wins on a draw of 0, and one above 100 wins at the highest draw
// too.
TEST_F(TreasureBoxTest, GoldNeedsTheTruncatedBonusToReachTheDraw) {
    struct Case {
        float value;
        int32_t draw;
        TreasureBoxKind kind;
    };
    const Case cases[] = {
        {0.0f, 0, TreasureBoxKind::Gold},     {0.0f, 1, TreasureBoxKind::Sliver},
        {10.0f, 10, TreasureBoxKind::Gold},   {10.0f, 11, TreasureBoxKind::Sliver},
        {10.5f, 10, TreasureBoxKind::Gold},   {10.5f, 11, TreasureBoxKind::Sliver},
        {100.0f, 100, TreasureBoxKind::Gold}, {250.0f, 100, TreasureBoxKind::Gold},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapTreasureBoxGenerator::RankFor(c.value, c.draw), c.kind) << c.value << " / " << c.draw;
}

TEST_F(TreasureBoxTest, TownBonusComesBackAsTheWholePercent) {
    EXPECT_EQ(MapTreasureBoxGenerator::RankStatusValue(&Items()), 0.0f) << "no building: 0";
    for (float percent : {7.0f, 10.0f, 10.5f, 70.0f, 100.0f}) {
        Town().treasureRate = percent / 100.0f;
        // The comparison is exact on purpose: RankFor cuts the fraction off, so a 7 that came back
        // as 6.9999995 would count as 6.
        EXPECT_EQ(MapTreasureBoxGenerator::RankStatusValue(&Items()), percent);
    }
    // Without an item context there is no bonus, and the call returns 0 instead of failing.
    EXPECT_EQ(MapTreasureBoxGenerator::RankStatusValue(nullptr), 0.0f);
}

TEST_F(TreasureBoxTest, AppearPercentDecidesWhetherABoxIsMade) {
    struct Case {
        int32_t percent;
        // For 0 percent the expected number in 60 tries is 60 / 101, about 0.6, so an upper limit
        // of 5 leaves ample room for chance.
        int expectedOf60Min;
        int expectedOf60Max;
    };
    // 100 always, a negative value never; 0 only on a draw of 0 (1 in 101).
    const Case cases[] = {{100, 60, 60}, {-1, 0, 0}, {0, 0, 5}};
    // Runs on across all cases, so no generator meets a record entry left by an earlier one.
    uint32_t uid = 1;
    for (const Case& c : cases) {
        int made = 0;
        for (int i = 0; i < 60; ++i) {
            MapTreasureBoxGenerator& g = Generator(uid++, c.percent);
            // Invalid means that no kind is given, so the generator makes its own appear and gold
            // rolls.
            g.SetupAsync(&Items(), TreasureBoxKind::Invalid);
            // Gives the asynchronous setup time to finish before the child is looked for.
            Step(2);
            if (BoxOf(g) != nullptr) ++made;
        }
        EXPECT_GE(made, c.expectedOf60Min) << c.percent;
        EXPECT_LE(made, c.expectedOf60Max) << c.percent;
    }
}

TEST_F(TreasureBoxTest, NewStageRollsAndRecordsTheKind) {
    Town().treasureRate = 1.0f; // 100: always gold
    MapTreasureBoxGenerator& g = Generator(31, 100);
    g.SetupAsync(&Items(), TreasureBoxKind::Invalid);
    Step(2);
    MapTreasureBox* box = BoxOf(g);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Rank(), TreasureBoxKind::Gold);
    EXPECT_EQ(box->UId(), 31u);
    EXPECT_EQ(box->GetTransform().LocalPosition(), Vector3::Zero());
    // Starts at a value that is no stored kind, so a failed lookup can't pass for gold, which is
    // stored as 1.
    int32_t stored = -1;
    EXPECT_TRUE(Record().TryGetValue(31, stored));
    EXPECT_EQ(stored, 1);
}

// On a resume the record alone decides. Box 1 has 100 percent but no entry, so it stays away; box
// 2 has an entry and appears although its percent is -1.
TEST_F(TreasureBoxTest, ResumeMakesTheStoredKindWithoutARollAndNothingElsewhere) {
    Store().GetStageData().TreasureBoxDict().AddIfAbsent(2, static_cast<int32_t>(TreasureBoxKind::Gold));
    // The mark makes SetupAll restore from the record instead of rolling, so it has to be set
    // before that call.
    Store().MarkInterrupted();
    std::vector<engine::Ref<MapTreasureBoxGenerator>> gens{&Generator(1, 100), &Generator(2, -1)};
    // Taken after the generators are placed, so the comparison covers the setup alone; a single
    // draw would change the state.
    const engine::RandomState before = engine::Random::State();
    MapTreasureBoxGenerator::SetupAll(gens, &Items());
    Step(2);
    EXPECT_EQ(engine::Random::State(), before) << "no roll";
    EXPECT_EQ(BoxOf(*gens[0]), nullptr);
    EXPECT_TRUE(gens[0]->IsCreationProhibited());
    ASSERT_NE(BoxOf(*gens[1]), nullptr) << "made even with a negative percent";
    EXPECT_EQ(BoxOf(*gens[1])->Rank(), TreasureBoxKind::Gold);
    EXPECT_FALSE(Record().ContainsKey(1));
}

// The first argument is the parent's scale. A parent at 0.5 gives 1.5, not the full reciprocal 2,
// so the box ends at 0.75 in the world; a parent larger than 1 doesn't shrink it.
TEST_F(TreasureBoxTest, OpenScaleMakesUpForASmallerParent) {
    EXPECT_FLOAT_EQ(MapTreasureBox::OpenScale(0.5f, 1.0f), 1.5f);
    EXPECT_FLOAT_EQ(MapTreasureBox::OpenScale(2.0f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(MapTreasureBox::OpenScale(1.0f, 1.0f), 1.0f);
}

TEST_F(TreasureBoxTest, OpeningSpinsScalesAndCallsBackAfterNineTenthsOfASecondEvenWhilePaused) {
    MapTreasureBoxGenerator& g = Generator(8, 100);
    g.SetupAsync(&Items(), TreasureBoxKind::Sliver);
    Step(3);
    MapTreasureBox* box = BoxOf(g);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->AppearScale(), Vector3::One());
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->GetTransform().SetPosition({0, 1, 0});
    // With this parent scale, OpenScale gives the 1.5 that is expected of the finished box.
    target->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});

    // Set before the opening starts, so an animation or timer that ran on paused game time would
    // never reach the callback.
    game::GameClock::SetPause(true);
    MapTreasureBox* opened = nullptr;
    const float start = Seconds();
    float at = -1.0f;
    engine::Task<> opening = box->OpenAsync(&target->GetTransform(), [&](MapTreasureBox& b) {
        opened = &b;
        at = Seconds() - start;
    });
    // The move under the target happens in the call itself, before any frame has run.
    EXPECT_EQ(box->GetTransform().Parent(), &target->GetTransform());
    ASSERT_TRUE(StepUntil([&] { return opened != nullptr; }, 120));
    EXPECT_EQ(opened, box);
    // The callback can only come on a frame, so the time may lie a little past 0.9 s; the small
    // tolerance below it is for float rounding.
    EXPECT_GE(at, 0.9f - 1e-4f);
    EXPECT_LE(at, 0.96f);
    EXPECT_NEAR(box->GetTransform().LocalScale().x, 1.5f, 1e-4f);
    EXPECT_EQ(box->GetTransform().LocalPosition(), Vector3::Zero());
    // The spin has to end facing the way it began, in the target's own space.
    EXPECT_EQ(box->GetTransform().LocalRotation(), engine::Quaternion::Identity());
    auto* animator = box->GetGameObject().GetComponent<engine::Animator>();
    EXPECT_TRUE(animator->IsInState(0, "Opened")) << "the open trigger was fired";
}

// Removal needs both the interrupted mark and a playing application, and the test adds them one at
// a time.
TEST_F(TreasureBoxTest, TakenBoxLeavesTheRecordAndTheStageOnlyDuringPlay) {
    MapTreasureBoxGenerator& g = Generator(5, 100);
    g.SetupAsync(&Items(), TreasureBoxKind::Sliver);
    Step(2);
    MapTreasureBox* box = BoxOf(g);
    ASSERT_NE(box, nullptr);
    // Reads null once the box is destroyed, where the raw pointer would dangle.
    const engine::Ref<MapTreasureBox> ref(box);
    box->DestroyTreasureBox(); // not yet marked: nothing
    Step();
    ASSERT_NE(ref.Get(), nullptr);
    EXPECT_TRUE(Record().ContainsKey(5));

    Store().MarkInterrupted();
    engine::Application::SetPlaying(false);
    box->DestroyTreasureBox(); // in the editor: nothing
    engine::Application::SetPlaying(true);
    EXPECT_TRUE(Record().ContainsKey(5));
    box->DestroyTreasureBox();
    EXPECT_FALSE(Record().ContainsKey(5));
    // The record entry goes at once, but the object is only checked after a frame, when its
    // destruction has taken effect.
    Step();
    EXPECT_EQ(ref.Get(), nullptr);
}

// Being caught switches the box's collider off, so it can't be caught again, yet it doesn't use up
// one of the catcher's places.
TEST_F(TreasureBoxTest, CaughtBoxIsNotHeldByTheCatcher) {
    stage_test::Slime slime = MakeSlime(0, 0);
    MapTreasureBoxGenerator& g = Generator(6, 100, 0.2f);
    g.SetupAsync(&Items(), TreasureBoxKind::Sliver);
    // The box may not exist in the first frames, so the null check has to come before IsCaught().
    ASSERT_TRUE(StepUntil([&] { return BoxOf(g) != nullptr && BoxOf(g)->IsCaught(); }, 10));
    EXPECT_EQ(slime.catcher->CaughtCount(), 0);
    EXPECT_FALSE(BoxOf(g)->IsColliderActive());
}

// Only the silver and gold kinds have an address; other values throw instead of falling back to
// one of them.
TEST_F(TreasureBoxTest, BoxAddressOfAKindThatIsNoStageBoxFails) {
    EXPECT_THROW(MapTreasureBoxGenerator::BoxAddress(TreasureBoxKind::Invalid), engine::IndexOutOfRangeError);
    EXPECT_THROW(MapTreasureBoxGenerator::BoxAddress(TreasureBoxKind::STown), engine::IndexOutOfRangeError);
    EXPECT_NE(MapTreasureBoxGenerator::BoxAddress(TreasureBoxKind::Sliver),
              MapTreasureBoxGenerator::BoxAddress(TreasureBoxKind::Gold));
}

} // namespace
