/*
 * Drives UserData through construction, load, change notifications, events, save and dispose, and
 * checks the results in memory and in the save store. Tests that need known talent, collection and
 * town results pass in Neighbours(), whose factories build the fakes and leave pointers to them in
 * parts; the others use the default neighbours. Stored values are written before the user data is
 * constructed or loaded, because that is when it reads them. Persistence is checked by reading
 * store keys directly or by calling Restart() and loading a new UserData. Each test disposes its
 * user data at the end.
 */
#include "game/save/UserData.h"

#include "framework/core/SaveStore.h"
#include "game/data/MasterManagerAccess.h"
#include "game/save/StageInterruptionStore.h"
#include "tests/game/save/SaveFixture.h"
#include "tests/game/save/UserDataFakes.h"

#include <gtest/gtest.h>

#include <limits>
#include <typeinfo>

namespace {

using engine::LogType;
using framework::SaveStore;
using game::STownStatusKind;
using game::TalentKind;
using game::UserData;
using game::UserDataEvent;
using save_test::FakeCollection;
using save_test::FakeTalent;
using save_test::FakeTown;

class UserDataTest : public save_test::SaveFixture {
protected:
    void SetUp() override { LoadMasters(); }

    // What the fakes made for the latest user data.
    struct Parts {
        // These pointers do not own anything: the factories hand the objects over as unique_ptr,
        // so they must not be used once the user data has released its parts. Making another
        // UserData from Neighbours() overwrites them.
        std::map<TalentKind, FakeTalent*> talents;
        FakeCollection* collection = nullptr;
        FakeTown* town = nullptr;
        std::vector<std::string> calls;
        std::map<STownStatusKind, float> rates;
        int32_t townBuildings = game::kSTownBuildingCount;
    };

    // The lambdas capture the fixture, so they write into its parts whenever the user data calls
    // them.
    game::UserDataNeighbours Neighbours() {
        game::UserDataNeighbours n;
        n.MakeTalent = [this](TalentKind kind) {
            auto talent = std::make_unique<FakeTalent>(kind);
            parts.talents[kind] = talent.get();
            return talent;
        };
        n.MakeCollectionProgress = [this] {
            auto collection = std::make_unique<FakeCollection>(game::CollectionCounts::CategoryCount());
            parts.collection = collection.get();
            return collection;
        };
        n.MakeTownData = [this] {
            auto town = std::make_unique<FakeTown>();
            // The rates and the building count are copied when the town is made. A test must fill
            // parts.rates and parts.townBuildings before that; later changes have to go through
            // parts.town.
            town->rates = parts.rates;
            town->buildings = parts.townBuildings;
            parts.town = town.get();
            return town;
        };
        n.TownVisitBuildingMoney = [this](UserData& data) {
            parts.calls.push_back("building money");
            // Integer division drops the part below a hundred before doubling: 1234 gives 12 * 2 =
            // 24.
            return data.MoneyData().GetMoney() / 100 * 2;
        };
        n.LogTownIn = [this](UserData&) { parts.calls.push_back("town in"); };
        n.LogTownOut = [this](UserData&) { parts.calls.push_back("town out"); };
        return n;
    }

    // at() throws if no talent of this kind was made, so a test fails there instead of following a
    // null pointer.
    FakeTalent& Talent(TalentKind kind) { return *parts.talents.at(kind); }

    Parts parts;
};

TEST_F(UserDataTest, ProgressLoadsChangesAndSavesAcrossRuns) {
    {
        UserData data;
        data.Load();
        // The amount is fractional on purpose of the check below: GetMoney() reports 10.2 as 11,
        // so it rounds up.
        data.MoneyData().SetAmount(10.2f);
        data.GemData().AddGems(30);
        data.StageProgressData().OnEvent(UserDataEvent::StageClear);
        // Two steps are needed to persist: the sections write their values to the store, then the
        // store itself is saved. Only after both does Restart() stand for a new run.
        data.Save();
        ASSERT_TRUE(SaveStore::Save());
        data.Dispose();
    }
    Restart();
    UserData next;
    next.Load();
    EXPECT_EQ(next.MoneyData().GetMoney(), 11);
    EXPECT_EQ(next.GemData().GetGems(), 30);
    EXPECT_EQ(next.StageProgressData().StageNo(), 2);
    EXPECT_FALSE(next.InstallData().IsFirstLaunch());

    // AddMoney() has an upper limit and SetAmount() does not: 9999950 + 100 would be 10000050 and
    // is held at 9999999, while 12000000 is accepted as set and survives the reload.
    next.MoneyData().SetAmount(9999950);
    next.MoneyData().AddMoney(100);
    EXPECT_EQ(next.MoneyData().GetMoney(), 9999999);
    next.MoneyData().SetAmount(12000000);
    next.Save();
    ASSERT_TRUE(SaveStore::Save());
    next.Dispose();
    Restart();
    UserData third;
    third.Load();
    EXPECT_EQ(third.MoneyData().GetMoney(), 12000000)
        << "no upper clamp on set, and a finite value loads unchanged";
    third.Dispose();

    // Written straight to the store to bypass the money section, so that the load has to deal with
    // a value that is not a number.
    SaveStore::SetFloat("user.money", std::numeric_limits<float>::quiet_NaN());
    UserData broken;
    broken.Load();
    EXPECT_EQ(broken.MoneyData().GetMoney(), 0) << "a stored value that is not finite loads as 0";
    broken.Dispose();
}

TEST_F(UserDataTest, SectionsAreListedInTheirLoadOrder) {
    UserData data(Neighbours());
    const auto& sections = data.Sections();
    // The size is asserted first because the loops below index up to 15 without further checks.
    ASSERT_EQ(sections.size(), 16u) << "every part but the enemy model is registered";
    const std::vector<const std::type_info*> expected{&typeid(game::PlayModeData),
                                                      &typeid(game::StageProgressData),
                                                      &typeid(game::MoneyData),
                                                      &typeid(game::GemData),
                                                      &typeid(game::DirtTankData),
                                                      &typeid(game::FloorCleanProgress),
                                                      &typeid(game::PlayerAreaState),
                                                      &typeid(game::ConfigData),
                                                      &typeid(game::SkinData),
                                                      &typeid(game::CollectionData),
                                                      &typeid(game::MovementModel),
                                                      &typeid(FakeTalent),
                                                      &typeid(FakeTalent),
                                                      &typeid(FakeTalent),
                                                      &typeid(FakeTalent),
                                                      &typeid(game::BoostData)};
    // typeid on the dereferenced element gives the type of the actual object, not of the section
    // interface. The four talents share one type, so this loop cannot tell them apart.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(typeid(*sections[i]), *expected[i]) << i;
    // The talents sit at positions 11 to 14 in the order they are created, which differs from the
    // order of Talents() checked below. Code that looks a talent up by kind has to use Talents(),
    // not its position among the sections.
    const std::vector<TalentKind> created{TalentKind::BodySize, TalentKind::CleanCapacity,
                                          TalentKind::WalkSpeed, TalentKind::Buddy};
    for (std::size_t i = 0; i < created.size(); ++i)
        EXPECT_EQ(dynamic_cast<FakeTalent&>(*sections[11 + i]).Kind(), created[i]);
    ASSERT_EQ(data.Talents().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(data.Talents()[i]->Kind(), static_cast<TalentKind>(i)) << "talent-kind order";
    data.Dispose();
}

// No Load() is called here: the format check and the clearing happen while UserData is
// constructed.
TEST_F(UserDataTest, AnOutdatedSaveFormatClearsTheStoredInterruptedStage) {
    const std::string flag = game::StageInterruptionStore::FlagKey();
    SaveStore::SetBool(flag, true);
    {
        // No format version is stored yet, which is treated like an outdated one: the flag is
        // cleared and version 3 is written.
        UserData fresh;
        EXPECT_FALSE(SaveStore::GetBool(flag)) << "a fresh install";
        EXPECT_EQ(fresh.InstallData().SaveFormatVersion(), 3);
        EXPECT_EQ(SaveStore::GetInt("user.install.save_format_version"), 3);
        fresh.Dispose();
    }
    SaveStore::SetBool(flag, true);
    {
        UserData current;
        EXPECT_TRUE(SaveStore::GetBool(flag)) << "format 3 keeps it";
        current.Dispose();
    }
    // Puts the stored version one below the current 3, so the next construction clears the flag
    // again.
    SaveStore::SetInt("user.install.save_format_version", 2);
    UserData old;
    EXPECT_FALSE(SaveStore::GetBool(flag));
    old.Dispose();
}

TEST_F(UserDataTest, TheBuddiesStatusIsComputedAtLoadAndFollowsTheTalents) {
    parts.rates = {{STownStatusKind::SlimeSizeUp, 0.5f},
                   {STownStatusKind::SlimeSpeedUp, 0.25f},
                   {STownStatusKind::SlimeCapacityUp, 2},
                   {STownStatusKind::BuddySizeUp, 0.1f},
                   {STownStatusKind::BuddySpeedUp, 0.3f}};
    // Level 9 is chosen so that the target speed, which looks two levels ahead, would reach 11 and
    // has to be clamped to 10.
    SaveStore::SetInt("user.talent.walk_speed.level", 9);
    SaveStore::SetInt("user.talent.clean_capacity.level", 3);
    UserData data(Neighbours());
    auto& buddies = data.BuddySlimeStatus();
    // All four values start at 1 and are computed only by Load(), so nothing should read them as
    // real status before that.
    for (const auto* value :
         {&buddies.Size(), &buddies.MoveSpeed(), &buddies.TargetSpeed(), &buddies.Capacity()})
        EXPECT_EQ(value->Value(), 1.0f) << "before the load";

    data.Load();
    EXPECT_EQ(parts.town->loads, 1);
    EXPECT_FLOAT_EQ(Talent(TalentKind::BodySize).Town(), 0.5f);
    EXPECT_FLOAT_EQ(Talent(TalentKind::WalkSpeed).Town(), 0.25f);
    EXPECT_FLOAT_EQ(Talent(TalentKind::CleanCapacity).Town(), 2.0f);
    // Each value is (talent rate + buddy town rate + collection bonus) times a fixed factor: here
    // 1.1 * 0.35 = 0.385, with no collected items.
    EXPECT_FLOAT_EQ(buddies.Size().Value(), (1 + 0.1f + 0) * 0.35f);
    // The speed takes the level from the walk speed talent but the rate from BuddySpeedUp: 9.3 *
    // 0.4 = 3.72. Using the talent's own published value would bring in SlimeSpeedUp's 0.25
    // instead of 0.3.
    EXPECT_FLOAT_EQ(buddies.MoveSpeed().Value(), (9 + 0.3f) * 0.4f);
    EXPECT_FLOAT_EQ(buddies.TargetSpeed().Value(), (10 + 0.3f) * 0.8f)
        << "two levels ahead, clamped to the table";
    // Capacity uses SlimeCapacityUp, the same rate the talent gets: 5 * 0.2 = 1.
    EXPECT_FLOAT_EQ(buddies.Capacity().Value(), (3 + 2.0f) * 0.2f);
    // This pins an order inside Load(): the tank reads the talent while its value is still 3, so
    // it gets 6. Read after the town rate of 2 is applied, it would be 2 * 5 = 10.
    EXPECT_FLOAT_EQ(data.DirtTankData().GetCapacity(), 2 * 3.0f)
        << "the talent's effective value, taken before the town and collection bonuses";

    // Only the store changes on this line; the talent picks the level up in the Load() that
    // follows.
    SaveStore::SetInt("user.talent.walk_speed.level", 1);
    Talent(TalentKind::WalkSpeed).Load(); // back to level 1: both speeds change in the same call
    EXPECT_FLOAT_EQ(buddies.MoveSpeed().Value(), (1 + 0.3f) * 0.4f);
    // Level 1 looks ahead to level 3, so this time the clamp plays no part: 3.3 * 0.8 = 2.64.
    EXPECT_FLOAT_EQ(buddies.TargetSpeed().Value(), (3 + 0.3f) * 0.8f);
    Talent(TalentKind::CleanCapacity).LevelUp();
    EXPECT_FLOAT_EQ(buddies.Capacity().Value(), (4 + 2.0f) * 0.2f);
    data.Dispose();
}

TEST_F(UserDataTest, BuildingsMissingFromAShortTownListGiveRateZero) {
    // Only SlimeSizeUp and SlimeSpeedUp are saved; everything the load looks up after them is missing.
    parts.townBuildings = 2;
    // All five rates are filled in although only two can be looked up, so a zero below comes from
    // the short list and not from an empty map.
    parts.rates = {{STownStatusKind::SlimeSizeUp, 0.5f},
                   {STownStatusKind::SlimeSpeedUp, 0.25f},
                   {STownStatusKind::SlimeCapacityUp, 2},
                   {STownStatusKind::BuddySizeUp, 0.1f},
                   {STownStatusKind::BuddySpeedUp, 0.3f}};
    SaveStore::SetInt("user.talent.walk_speed.level", 4);
    SaveStore::SetInt("user.talent.clean_capacity.level", 3);
    SaveStore::SetFloat("user.money", 40);
    UserData data(Neighbours());
    // Asserted, because the checks after it need a finished load. A lookup that yields no rate has
    // to count as 0 and must not stop the load.
    ASSERT_NO_THROW(data.Load());
    EXPECT_FLOAT_EQ(Talent(TalentKind::BodySize).Town(), 0.5f);
    EXPECT_FLOAT_EQ(Talent(TalentKind::WalkSpeed).Town(), 0.25f);
    EXPECT_FLOAT_EQ(Talent(TalentKind::CleanCapacity).Town(), 0.0f);
    const auto& buddies = data.BuddySlimeStatus();
    EXPECT_FLOAT_EQ(buddies.Size().Value(), 1 * 0.35f);
    EXPECT_FLOAT_EQ(buddies.MoveSpeed().Value(), 4 * 0.4f);
    EXPECT_FLOAT_EQ(buddies.Capacity().Value(), 3 * 0.2f);
    // The money shows that sections still hold their stored values when some town rates are
    // absent.
    EXPECT_EQ(data.MoneyData().GetMoney(), 40);

    Talent(TalentKind::WalkSpeed).LevelUp(); // the handlers that look the town up again
    // The level goes from 4 to 5 and the absent BuddySpeedUp again counts as 0, giving 5 * 0.4 =
    // 2.
    EXPECT_FLOAT_EQ(buddies.MoveSpeed().Value(), 5 * 0.4f);
    data.Dispose();
}

TEST_F(UserDataTest, CollectingAnItemChangesTheBonusesAndIsSavedBack) {
    // The list is flat with nine cells per category, so entry 0 is cell 0 of card 0 and entry 9 is
    // cell 0 of card 1.
    SaveStore::SetString("user.collection.counts", "2,0,0,0,0,0,0,0,0,1");
    // The number in this key counts from 1, while cards count from 0: the value turns up in
    // Card(0) below.
    SaveStore::SetInt("user.collection.lines.1", 1);
    UserData data(Neighbours());
    data.Load();
    FakeCollection& collection = *parts.collection;
    EXPECT_EQ(collection.Card(0).CellCounts[0], 2);
    EXPECT_EQ(collection.Card(1).CellCounts[0], 1);
    EXPECT_EQ(collection.Card(0).SeenLines, 1);
    EXPECT_GT(collection.refreshes, 0);
    // Card 0 holds two items and serves body size, card 1 holds one and serves walk speed, hence 2
    // / 100 and 1 / 100.
    EXPECT_FLOAT_EQ(Talent(TalentKind::BodySize).Bonus(), 0.02f);
    EXPECT_FLOAT_EQ(Talent(TalentKind::WalkSpeed).Bonus(), 0.01f);

    collection.Collect(3, 4); // a BuddySize card
    // The buddies have no talent bonus of their own in this sum; the collection adds 1 / 100
    // directly, giving 1.01 * 0.35 = 0.3535.
    EXPECT_FLOAT_EQ(data.BuddySlimeStatus().Size().Value(), (1 + 0 + 0.01f) * 0.35f);
    collection.Collect(0, 8);
    EXPECT_FLOAT_EQ(Talent(TalentKind::BodySize).Bonus(), 0.03f) << "in the same call";
    // The counts went into the fake model only, so finding them in CollectionData shows that card
    // changes are copied back to the section that gets saved.
    EXPECT_EQ(data.CollectionData().GetCellCount(0, 8), 1);
    EXPECT_EQ(data.CollectionData().GetCellCount(3, 4), 1);

    // Card 1 had an item in cell 0 when the lines were refreshed, so its achieved mask is 1 and
    // equals the mask shown here. That match lets the seen lines be stored.
    collection.SeeLines(1, 1); // achieved lines are all seen now
    EXPECT_EQ(data.CollectionData().GetSeenLines(1), 1);
    // Card 2 has no items and so an achieved mask of 0, which differs from 5; the stored mask
    // stays 0.
    collection.SeeLines(2, 5); // a card whose achieved lines are not all seen
    EXPECT_EQ(data.CollectionData().GetSeenLines(2), 0);
    data.Dispose();
}

TEST_F(UserDataTest, EventsReachTheSectionsAndTheTown) {
    SaveStore::SetInt("user.talent.body_size.level", 4);
    UserData data(Neighbours());
    data.Load();
    data.MoneyData().AddMoney(50.5f);
    // No separate Save() follows: the stage clear itself writes the sections to the store. Money
    // of 50.5 is stored rounded up, as 51.
    data.OnEvent(UserDataEvent::StageClear);
    EXPECT_EQ(data.StageProgressData().StageNo(), 2);
    EXPECT_EQ(SaveStore::GetInt("user.stage.stage_no"), 2);
    EXPECT_FLOAT_EQ(SaveStore::GetFloat("user.money"), 51);
    EXPECT_EQ(parts.town->stageCleared, 1);

    // The stored levels go back to 1, including body size, which started at 4. The stage number
    // stays and the town's cleared count does not rise, so a world start must not be handled like
    // a stage clear.
    data.OnEvent(UserDataEvent::WorldStart);
    for (int kind = 0; kind < 4; ++kind)
        EXPECT_EQ(SaveStore::GetInt(game::TalentLevelStore::LevelKey(static_cast<TalentKind>(kind))), 1)
            << kind;
    EXPECT_EQ(data.StageProgressData().StageNo(), 2) << "nothing else changes";
    EXPECT_EQ(parts.town->stageCleared, 1);
    data.Dispose();
}

TEST_F(UserDataTest, GoingToTheTownHandsOverTheBuildingMoneyAndLeavingItIsLogged) {
    UserData data(Neighbours());
    data.Load();
    data.MoneyData().SetAmount(1234);
    // Changing the mode is enough to trigger the visit, because the user data follows the play
    // mode section.
    data.PlayModeData().SetPlayMode(game::PlayMode::STown);
    EXPECT_EQ(parts.town->visits, (std::vector<int32_t>{24}));
    data.PlayModeData().SetPlayMode(game::PlayMode::World);
    // The order matters: the building money is worked out before the visit is logged, and leaving
    // the town adds only the last entry.
    EXPECT_EQ(parts.calls, (std::vector<std::string>{"building money", "town in", "town out"}));
    data.Dispose();
}

TEST_F(UserDataTest, ASectionThatFailsToLoadIsNotSavedOverTheStoredProgress) {
    SaveStore::SetInt("user.stage.world_id", 2);
    SaveStore::SetInt("user.stage.stage_no", 3);
    SaveStore::SetString("user.collection.counts", "5,5");
    SaveStore::SetFloat("user.money", 70);
    // SetUp() has already loaded the tables, so they are removed again before the user data is
    // built.
    game::MasterManagerAccess::ResetForTests(); // the stage and collection sections need the tables

    engine::ScopedLogCapture capture;
    UserData data;
    data.Load();
    // A failed section stays registered but is marked as not loaded, and that mark is what keeps
    // later saves away from its keys.
    EXPECT_FALSE(data.IsLoaded(data.StageProgressData()));
    EXPECT_FALSE(data.IsLoaded(data.CollectionData()));
    EXPECT_TRUE(data.IsLoaded(data.MoneyData()));
    EXPECT_EQ(data.MoneyData().GetMoney(), 70) << "the sections after a failure still load";
    EXPECT_GE(capture.Count(LogType::Error), 2);

    data.MoneyData().AddMoney(5);
    data.Save();
    // The event saves too and would also advance the stage, so both routes to the store are tried.
    // Without the mark, the values of sections that never loaded would replace world 2, stage 3
    // and the stored counts.
    data.OnEvent(UserDataEvent::StageClear);
    EXPECT_EQ(SaveStore::GetInt("user.stage.world_id"), 2);
    EXPECT_EQ(SaveStore::GetInt("user.stage.stage_no"), 3);
    EXPECT_EQ(SaveStore::GetString("user.collection.counts"), std::optional<std::string>("5,5"));
    // The loaded section is still saved as usual: 70 + 5.
    EXPECT_FLOAT_EQ(SaveStore::GetFloat("user.money"), 75);
    data.Dispose();
}

TEST_F(UserDataTest, DisposeReleasesEverythingOnce) {
    // Declared before the user data so that the subscription is still held while data is disposed
    // and can receive the completion.
    engine::CompositeDisposable subs;
    UserData data(Neighbours());
    data.Load();
    bool moneyCompleted = false;
    data.MoneyData().Money()->Subscribe([](const float&) {}, [&] { moneyCompleted = true; }).AddTo(subs);
    data.Dispose();
    EXPECT_TRUE(moneyCompleted);
    EXPECT_TRUE(data.Sections().empty());
    EXPECT_TRUE(data.Talents().empty());
    // After disposal the section getters throw, whereas GetSTownData() returns null, so callers
    // have to handle the two differently.
    EXPECT_THROW(data.MoneyData(), engine::NullReferenceError);
    EXPECT_EQ(data.GetSTownData(), nullptr);
    // A second call must do nothing, since owners may dispose more than once.
    EXPECT_NO_THROW(data.Dispose());
}

} // namespace
