// Scraps (their record set, what they are worth, never held) and boost items with their
// generator (the world row's column for the remote pattern, one item per new stage, the resume,
// the re-pop after a boost, the spin).

#include "game/stage/MapBoostItem.h"
#include "game/stage/ScrapObject.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Object.h"
#include "game/base/GameClock.h"
#include "game/services/AppServices.h"
#include "game/services/GameRemoteConfig.h"
#include "tests/game/stage/MapItemTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using engine::Vector3;
using game::MapBoostItem;
using game::MapBoostItemGenerator;
using game::ScrapObject;

// A remote configuration that answers one boost-item pattern.
class PatternSource final : public game::IRemoteValueSource {
public:
    // The pattern is fixed at construction, so a test that needs another value builds a new
    // source, which is what UsePattern does on each call.
    explicit PatternSource(int64_t pattern) : _pattern(pattern) {}
    // Only the one key exists here. Any other key is reported as absent, and the getters return
    // nullopt for it.
    bool HasKey(std::string_view key) const override { return key == "boost_item_pattern"; }
    std::optional<bool> GetBool(std::string_view) const override { return std::nullopt; }
    std::optional<int64_t> GetLong(std::string_view key) const override {
        if (key == "boost_item_pattern") return _pattern;
        return std::nullopt;
    }
    // Gives the same number as text, so 2 reads as "2" here and as the integer 2 through GetLong.
    std::optional<std::string> GetString(std::string_view key) const override {
        if (key == "boost_item_pattern") return std::to_string(_pattern);
        return std::nullopt;
    }
    bool IsReady() const override { return true; }
    bool IsValid() const override { return true; }
    int32_t GetErrorCode() const override { return 0; }
    std::optional<std::string> GetErrorMessage() const override { return std::nullopt; }

private:
    int64_t _pattern;
};

class ScrapAndBoostItemTest : public stage_test::MapItemFixture {
protected:
    // The services are given a raw pointer to the config that this fixture owns. The destructor
    // body runs before the members are destroyed, so the pointer is cleared while the config still
    // exists.
    ~ScrapAndBoostItemTest() override { game::AppServices::SetRemoteConfig(nullptr); }

    // Puts a new config in force and may be called repeatedly in one test. The services let go of
    // the old config first, because assigning _config can destroy the object they point at. The
    // new one is published only after two steps have given its asynchronous initialization time to
    // run.
    void UsePattern(int64_t pattern) {
        game::AppServices::SetRemoteConfig(nullptr);
        _config = std::make_shared<game::GameRemoteConfig>();
        engine::Task<> init = _config->InitializeAsync({}, std::make_shared<PatternSource>(pattern));
        Step(2);
        game::AppServices::SetRemoteConfig(_config.get());
    }
    // Each call makes its own root, so scraps never share a parent. A scrap can be destroyed by a
    // catch, a collection or a resume, so tests that look at it afterwards keep an engine::Ref
    // instead of this reference.
    ScrapObject& Scrap(uint32_t uid, float x = 0, float z = 0) {
        engine::GameObject* root = engine::GameObject::Create("Stage");
        game::MapObjectPlacement p;
        p.UId = uid;
        p.Position = {x, 0, z};
        return game::StageMapObjects::CreateScrap(root->GetTransform(), p);
    }
    MapBoostItemGenerator& Generator(uint32_t uid, float x = 0) {
        engine::GameObject* root = engine::GameObject::Create("Stage");
        game::MapObjectPlacement p;
        p.UId = uid;
        p.Position = {x, 0, 0};
        return game::StageMapObjects::CreateBoostItemGenerator(root->GetTransform(), p);
    }
    // Looks at the first child only and returns null when there is no child or it carries no
    // MapBoostItem. Callers step a few frames after set-up before asking, since the item is made
    // asynchronously.
    static MapBoostItem* ItemOf(MapBoostItemGenerator& g) {
        return g.GetTransform().ChildCount() > 0
                   ? g.GetTransform().GetChild(0)->GetGameObject().GetComponent<MapBoostItem>()
                   : nullptr;
    }

    std::shared_ptr<game::GameRemoteConfig> _config;
};

// The percentage is taken first and then split: 10 % of 90000 is 9000, and 9000 / 6 gives 1500. A
// count of zero must give 0 and not a division by zero.
TEST_F(ScrapAndBoostItemTest, ScrapWorthSharesThePercentOfTheFloorDirt) {
    EXPECT_FLOAT_EQ(ScrapObject::DirtCountPerScrap(10, 90000, 6), 1500.0f);
    EXPECT_FLOAT_EQ(ScrapObject::DirtCountPerScrap(5, 1000, 3), 50.0f / 3.0f);
    EXPECT_EQ(ScrapObject::DirtCountPerScrap(10, 90000, 0), 0.0f) << "no scraps, nothing to share";
}

TEST_F(ScrapAndBoostItemTest, ResumeDestroysExactlyTheTakenScraps) {
    std::vector<ScrapObject*> scraps;
    for (uint32_t uid : {11u, 12u, 13u}) {
        scraps.push_back(&Scrap(uid));
        scraps.back()->Setup(25.0f);
        scraps.back()->ApplyInterruptionData();
    }
    // Bound by reference, so the later check sees the record as the catch has changed it.
    const auto& set = Store().GetStageData().ScrapHashSet();
    EXPECT_TRUE(set.Contains(11) && set.Contains(12) && set.Contains(13));
    EXPECT_EQ(scraps[1]->DirtCount(), 25.0f);
    const engine::Ref<ScrapObject> taken(scraps[1]);
    // The uid leaves the record at once, before any step. The object itself is checked for only
    // after the next step.
    scraps[1]->OnCatchCompleted();
    EXPECT_FALSE(set.Contains(12));
    Step();
    EXPECT_EQ(taken.Get(), nullptr);

    // The next start resumes with the record as it was saved.
    Store().MarkInterrupted();
    // Held as Refs because resuming destroys scrap 12, and a raw pointer to it would dangle by the
    // time it is checked.
    std::map<uint32_t, engine::Ref<ScrapObject>> resumed;
    for (uint32_t uid : {11u, 12u, 13u}) {
        ScrapObject& s = Scrap(uid);
        s.ApplyInterruptionData();
        resumed[uid] = &s;
    }
    Step();
    EXPECT_NE(resumed[11].Get(), nullptr);
    EXPECT_EQ(resumed[12].Get(), nullptr);
    EXPECT_NE(resumed[13].Get(), nullptr);
}

TEST_F(ScrapAndBoostItemTest, StageSetUpSharesTheDirtAndTheRestAreCollectedIntoTheTank) {
    std::vector<engine::Ref<ScrapObject>> scraps;
    for (uint32_t uid = 1; uid <= 6; ++uid)
        scraps.emplace_back(&Scrap(uid));
    scraps.emplace_back(); // a missing entry counts for nothing
    // The empty entry must stay out of the divisor: six scraps get 9000 / 6 = 1500 each, where
    // seven would get about 1286.
    ScrapObject::SetupAll(scraps, 10, 90000);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(scraps[i]->DirtCount(), 1500.0f);
    EXPECT_EQ(Store().GetStageData().ScrapHashSet().HashSet().size(), 6u);
    const float before = Items().DirtTankData().GetLoad();
    // Two scraps of 1500 make 3000, and the rate of 0.5 puts 1500 into the tank. The load is
    // compared as a difference, so whatever the tank held before does not matter.
    ScrapObject::CollectAll({scraps[0], scraps[1]}, Items().DirtTankData(), 0.5f);
    EXPECT_FLOAT_EQ(Items().DirtTankData().GetLoad() - before, 1500.0f);
    Step();
    EXPECT_EQ(scraps[0].Get(), nullptr);
    EXPECT_NE(scraps[2].Get(), nullptr);
}

TEST_F(ScrapAndBoostItemTest, ScrapIsCatchableAtOnceAndNeverHeld) {
    stage_test::Slime slime = MakeSlime(0, 0);
    ScrapObject& s = Scrap(21, 0.2f, 0);
    s.ApplyInterruptionData();
    const engine::Ref<ScrapObject> ref(&s);
    int told = 0;
    // Counts the catcher's notifications: the scrap must be announced once although it never
    // enters the caught list.
    slime.catcher->OnUpdateCatchedItemEvent.Add(*slime.player, [&](game::CatchableItem&) { ++told; });
    Step(2);
    EXPECT_TRUE(s.IsCaught());
    EXPECT_EQ(told, 1);
    EXPECT_EQ(slime.catcher->CaughtCount(), 0);
    // Since the scrap is not held, releasing everything must leave it in existence.
    slime.catcher->ReleaseAll();
    EXPECT_NE(ref.Get(), nullptr);
}

TEST_F(ScrapAndBoostItemTest, WorldRowColumnOfTheRemotePatternDecides) {
    struct Case {
        int64_t pattern;
        bool column1;
        bool column2;
        bool creates;
    };
    // Pattern 1 reads only the first column and pattern 2 only the second. In the first case,
    // pattern 1 with columns off and on creates nothing, because the second column is not
    // consulted. Patterns 3 and 0 create even with both columns off.
    const Case cases[] = {{1, false, true, false}, {1, true, false, true},  {2, true, false, false},
                          {2, false, true, true},  {3, false, false, true}, {0, false, false, true}};
    MapBoostItemGenerator& g = Generator(1);
    for (const Case& c : cases) {
        UsePattern(c.pattern);
        game::WorldMasterRow row;
        row.BoostItemPattern1 = c.column1;
        row.BoostItemPattern2 = c.column2;
        EXPECT_EQ(g.CanCreate(&row), c.creates) << c.pattern << c.column1 << c.column2;
    }
    EXPECT_TRUE(g.CanCreate(nullptr));
    // Comes last because the same generator serves all the cases above and the prohibition
    // outranks both an open row and a missing one.
    g.ProhibitCreation();
    game::WorldMasterRow open;
    open.BoostItemPattern1 = open.BoostItemPattern2 = true;
    EXPECT_FALSE(g.CanCreate(&open));
    EXPECT_FALSE(g.CanCreate(nullptr));
}

TEST_F(ScrapAndBoostItemTest, PatternOneWithTheColumnOffMakesNoItemOnTheStage) {
    UsePattern(1);
    game::WorldMasterRow row;
    row.BoostItemPattern1 = false;
    // The other column is on to show that pattern 1 does not fall back to it.
    row.BoostItemPattern2 = true;
    MapBoostItemGenerator& g = Generator(5);
    g.SetupAsync(&Items(), &row);
    Step(5);
    EXPECT_EQ(ItemOf(g), nullptr);
    EXPECT_FALSE(Store().GetStageData().BoostItemHashSet().Contains(5));
}

TEST_F(ScrapAndBoostItemTest, NewStageWithFourGeneratorsMakesExactlyOneAndResumeMakesItAgain) {
    std::vector<engine::Ref<MapBoostItemGenerator>> generators;
    for (uint32_t uid = 1; uid <= 4; ++uid)
        generators.emplace_back(&Generator(uid, static_cast<float>(uid) * 3.0f));
    // Authored leftovers under a generator are removed at wake-up.
    EXPECT_EQ(generators[0]->GetTransform().ChildCount(), 0);
    MapBoostItemGenerator::SetupAll(generators, &Items(), nullptr);
    Step(5);
    int made = 0;
    // Which of the four generators gets the item is not assumed, so the loop finds it and keeps
    // its uid for the resume.
    uint32_t madeId = 0;
    for (const auto& g : generators) {
        if (MapBoostItem* item = ItemOf(*g)) {
            ++made;
            madeId = g->UId();
            EXPECT_EQ(item->UId(), g->UId());
            EXPECT_EQ(item->GetTransform().LocalPosition(), Vector3::Zero());
        }
    }
    EXPECT_EQ(made, 1);
    const auto& record = Store().GetStageData().BoostItemHashSet();
    EXPECT_TRUE(record.Contains(madeId));
    EXPECT_EQ(record.HashSet().size(), 1u);

    // A resumed stage makes exactly that one again.
    Store().MarkInterrupted();
    // These generators reuse uids 1 to 4, since the record identifies a generator by uid and not
    // by object.
    std::vector<engine::Ref<MapBoostItemGenerator>> again;
    for (uint32_t uid = 1; uid <= 4; ++uid)
        again.emplace_back(&Generator(uid));
    MapBoostItemGenerator::SetupAll(again, &Items(), nullptr);
    Step(5);
    for (const auto& g : again) {
        EXPECT_EQ(ItemOf(*g) != nullptr, g->UId() == madeId) << g->UId();
        // On a resume the generators missing from the record are prohibited, not merely left
        // empty.
        EXPECT_EQ(g->IsCreationProhibited(), g->UId() != madeId);
    }
    MapBoostItemGenerator::SetupAll({}, &Items(), nullptr); // no generators: nothing
}

TEST_F(ScrapAndBoostItemTest, DeclinedBoostRePopsTheItemCatchableFiveSecondsLaterEvenWhilePaused) {
    stage_test::Slime slime = MakeSlime(0, 0);
    // Moved away before the generator is set up, so the item appears at the origin without being
    // caught at once.
    slime.root->GetTransform().SetPosition({20, 0, 0});
    MapBoostItemGenerator& g = Generator(9);
    g.SetupAsync(&Items(), nullptr);
    Step(5);
    MapBoostItem* item = ItemOf(g);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsColliderActive());
    // The slime comes by and takes it; the view pulls it in and hides it.
    slime.root->GetTransform().SetPosition({0.1f, 0, 0});
    Step(2);
    ASSERT_TRUE(item->IsCaught());
    EXPECT_EQ(slime.catcher->CaughtCount(), 0) << "the catcher does not hold a boost item";
    // Stands in for the view: the item ends up under the slime, off its origin and hidden, so the
    // re-pop has to undo all three.
    item->GetTransform().SetParent(slime.caughtRoot, true);
    item->GetTransform().SetLocalPosition({0, 0.3f, 0});
    item->HideFromWorld();
    // Out of reach again, otherwise the slime could take the item as soon as its collider returns.
    slime.root->GetTransform().SetPosition({20, 0, 0});

    Items().BoostData().StartBoost(10.0f, {});
    EXPECT_FALSE(item->GetGameObject().ActiveSelf()) << "a start leaves it hidden";
    // The cancel works without a step: the item is visible and back under its generator
    // immediately, but its collider stays off until the delay has passed.
    Items().BoostData().PublishCancel();
    EXPECT_TRUE(item->GetGameObject().ActiveSelf());
    EXPECT_EQ(item->GetTransform().Parent(), &g.GetTransform());
    EXPECT_EQ(item->GetTransform().LocalPosition(), Vector3::Zero());
    EXPECT_FALSE(item->IsColliderActive());
    // Paused before any of the delay has run, so the whole wait has to elapse on time that the
    // pause does not stop.
    game::GameClock::SetPause(true);
    Step(240); // 4.8 s
    EXPECT_TRUE(item->IsCaught());
    EXPECT_FALSE(item->IsColliderActive());
    // A step is 0.02 s, so 240 + 12 steps make 5.04 s, just past the five seconds.
    Step(12);
    EXPECT_FALSE(item->IsCaught());
    EXPECT_TRUE(item->IsColliderActive());
}

TEST_F(ScrapAndBoostItemTest, ItemPlacedByHandIgnoresBoostEventsAndSpinsOnGameTime) {
    MapBoostItemGenerator& g = Generator(3);
    // Without user data the item is still created, but it has no boost events to listen to.
    g.SetupAsync(nullptr, nullptr);
    Step(5);
    MapBoostItem* item = ItemOf(g);
    ASSERT_NE(item, nullptr);
    item->HideFromWorld();
    Items().BoostData().PublishCancel();
    EXPECT_FALSE(item->GetGameObject().ActiveSelf()) << "no user data, no subscription";
    item->GetGameObject().SetActive(true);
    const float before = item->GetTransform().EulerAngles().y;
    Step(50); // 1 s
    // The spin is 45 degrees a second. The modulo covers a turn past 360: from 330 the item ends
    // at 15, not 375.
    EXPECT_NEAR(item->GetTransform().EulerAngles().y, std::fmod(before + 45.0f, 360.0f), 0.05f);
    game::GameClock::SetPause(true);
    Step(50);
    EXPECT_NEAR(item->GetTransform().EulerAngles().y, std::fmod(before + 45.0f, 360.0f), 0.05f);
}

TEST_F(ScrapAndBoostItemTest, FailedTemplateLoadRecordsNothing) {
    // Armed before the set-up, because it is the next load that fails.
    engine::AssetRegistry::FailNextLoad(MapBoostItemGenerator::ItemAddress());
    MapBoostItemGenerator& g = Generator(4);
    g.SetupAsync(&Items(), nullptr);
    Step(5);
    EXPECT_EQ(ItemOf(g), nullptr);
    // The uid is recorded only along with an item that was really made, so a failed load leaves no
    // entry behind for a resume.
    EXPECT_FALSE(Store().GetStageData().BoostItemHashSet().Contains(4));
}

} // namespace
