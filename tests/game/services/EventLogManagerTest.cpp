/*
 * Drives the event log manager with real user data and master tables, but with fake talents and a
 * fake town, and compares the events it hands to its sink. In the fixture the sink is a lambda
 * that stores name, ordered parameters and targets in a list; one test also sends through a real
 * mediation manager to the back ends. The ad tests start the ads service and forward the ad
 * manager's revenue events, from which a second event with a placement may be derived. The shared
 * state is cleared first, then remote configuration, masters and neighbours are set, and only then
 * is the user data loaded.
 */
#include "game/services/EventLogManager.h"

#include "framework/core/CloudAppManager.h"
#include "framework/core/MediationManager.h"
#include "framework/core/PerformanceMonitor.h"
#include "game/data/MasterManager.h"
#include "game/data/MasterManagerAccess.h"
#include "game/save/RemoteSaveSettings.h"
#include "game/save/StageInterruptionStore.h"
#include "game/save/UserData.h"
#include "game/save/UserDataNeighbours.h"
#include "game/services/AnalyticsEventNames.h"
#include "game/services/STownEventSource.h"
#include "tests/game/services/AdsFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using framework::AnalyticsTargets;
using game::AnalyticsEventKind;
using game::AnalyticsEventNames;
using game::AnalyticsParams;
using game::EventLogManager;

namespace {

// A talent with a fixed level and a neutral value of 1, so the level an event should carry follows
// from the kind alone.
class FakeTalent final : public game::ITalent {
public:
    FakeTalent(game::TalentKind kind, int32_t level) : _kind(kind), _level(level) {}
    void Load() override {}
    void Save() override {}
    void OnEvent(game::UserDataEvent) override {}
    void Dispose() override {}
    game::TalentKind Kind() const override { return _kind; }
    int32_t GetLevel() const override { return _level; }
    float GetValue() const override { return 1; }
    const engine::ReadOnlyReactiveProperty<float>& Value() const override { return _value; }
    void SetTownStatusRate(float) override {}
    void SetBonus(float) override {}
    float ComputeValueWithBonus(int32_t, float) const override { return 1; }
    float ComputeValueWithBonuses(int32_t, float, float) const override { return 1; }
    float ComputeValueAt(int32_t) const override { return 1; }

private:
    game::TalentKind _kind;
    int32_t _level;
    // Value() returns a reference, so the property has to live as long as the talent itself.
    engine::ReactiveProperty<float> _value{1.0f};
};

// Serves both as the town's saved data and as the source of the values in town events. The
// constants 77, 12 and 45 all differ, so a value sent under another's name can be told apart.
class FakeTown final : public game::ITownSaveData, public game::ISTownEventSource {
public:
    void Load() override {}
    void Save() override {}
    void Dispose() override {}
    std::optional<float> StatusValueRate(game::STownStatusKind) const override { return 0.0f; }
    void AddStageCleared() override {}
    void OnVisit(int32_t) override {}
    int32_t VisitedCount() const override { return 0; }
    int32_t OwnBuildingMoney() const override { return 77; }
    int32_t GetTotalBuildingLevel() const override { return 12; }
    int32_t StayingSecond() const override { return 45; }
    // Buildings 0 to 19 exist, each at level index + 2, so building 2 is at level 4. Any other
    // index has no level, which is how a test reaches a building that does not exist with 25.
    std::optional<int32_t> BuildingLevel(int32_t index) const override {
        return index >= 0 && index < 20 ? std::optional<int32_t>(index + 2) : std::nullopt;
    }
};

// One event as the sink received it. The parameters are copied into a vector of pairs, which keeps
// the sending order for comparison after the original map has gone.
struct Sent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;
    AnalyticsTargets targets;

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& p : parameters)
            names.push_back(p.first);
        return names;
    }
    // An absent name gives a marker text and not an empty string, because empty is a value an
    // event can really send, such as the error message without a remote configuration.
    std::string Value(const std::string& name) const {
        for (const auto& p : parameters)
            if (p.first == name) return p.second;
        return "<missing>";
    }
};

// These four open every event in the catalogue test except the first play, the login and the
// invalid remote configuration, which have lists of their own.
std::vector<std::string> Common() {
    return {AnalyticsParams::Label(), AnalyticsParams::Fixed(), AnalyticsParams::FirstVersion(),
            AnalyticsParams::CurrentVersion()};
}
// Talent texts serve as parameter names, in the order in which the stage start, stage clear and
// world clear send them. The fake level is the kind's number plus 3, so entry 0 carries 3 and
// entry 3 carries 6.
std::vector<std::string> Talents() {
    return {AnalyticsEventNames::TalentKindText(game::TalentKind::BodySize),
            AnalyticsEventNames::TalentKindText(game::TalentKind::WalkSpeed),
            AnalyticsEventNames::TalentKindText(game::TalentKind::CleanCapacity),
            AnalyticsEventNames::TalentKindText(game::TalentKind::Buddy)};
}
// The first list is taken by value, so appending leaves the caller's list alone and calls can be
// nested.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class EventLogManagerTest : public services_test::AdsFixture {
protected:
    EventLogManagerTest()
        : events([this](const std::string& name, const EventLogManager::ParameterMap& parameters,
                        AnalyticsTargets targets) {
              sent.push_back({name, {parameters.begin(), parameters.end()}, targets});
          }) {
        // Masters, neighbours and the other stores are shared by the whole process, so anything
        // left in them is dropped before this fixture sets its own.
        ResetShared();
        auto source = std::make_shared<services_test::StubRemoteSource>();
        // Events take their label parameter from the remote configuration, so this is the value
        // the tests expect to find there.
        source->strings["analytics_label"] = "label-b";
        UseRemoteValues(source);
        LoadMasters();
        game::UserDataNeighbours neighbours;
        // The factories must be registered before the user data is created and loaded, since its
        // talents and town come from them.
        neighbours.MakeTalent = [](game::TalentKind kind) {
            return std::make_unique<FakeTalent>(kind, static_cast<int32_t>(kind) + 3);
        };
        neighbours.MakeTownData = [] { return std::make_unique<FakeTown>(); };
        neighbours.TownVisitBuildingMoney = [](game::UserData&) { return 640; };
        game::UserDataNeighbours::Register(std::move(neighbours));
        userData = std::make_unique<game::UserData>();
        userData->Load();
        userData->StageProgressData().SelectWorld(1);
        // The fraction makes the rounding visible: a balance of 1234.25 is sent as 1235.
        userData->MoneyData().AddMoney(1234.25f);
        userData->GemData().AddGems(56);
    }
    ~EventLogManagerTest() override {
        // The user data is disposed and dropped while the masters and neighbours it works with are
        // still in place; the reset below takes them away.
        if (userData) userData->Dispose();
        userData.reset();
        ResetShared();
    }
    static void ResetShared() {
        game::MasterManagerAccess::ResetForTests();
        game::RemoteSaveSettings::ResetForTests();
        game::UserDataNeighbours::ResetForTests();
        game::StageInterruptionStore::ResetInstanceForTests();
    }
    // The assertions return from the function they stand in, which a constructor does not allow,
    // so loading has a method of its own. If one fails, no masters are published.
    void LoadMasters() {
        masters = std::make_shared<game::MasterManager>();
        engine::Task<> task = masters->LoadAsync({});
        ASSERT_TRUE(App().RunUntil([&] { return task.IsCompleted(); }, 10));
        ASSERT_EQ(task.Status(), engine::TaskStatus::Succeeded);
        game::MasterManagerAccess::Set(masters);
    }
    const std::string& Name(AnalyticsEventKind kind) const { return AnalyticsEventNames::NameOf(kind); }
    // Calls the given getter at the moment of the comparison and formats it as the decimal text an
    // event carries.
    std::string Progress(int32_t (game::StageProgressData::*read)() const) const {
        return std::to_string((userData->StageProgressData().*read)());
    }

    // Declared before the manager whose sink writes to it, so the list is constructed earlier and
    // destroyed later than that manager.
    std::vector<Sent> sent;
    EventLogManager events;
    std::shared_ptr<game::MasterManager> masters;
    std::unique_ptr<game::UserData> userData;
};

TEST_F(EventLogManagerTest, AStageStartSendsItsParametersInOrderToAllTargets) {
    events.LogStageStart(*userData);
    ASSERT_EQ(sent.size(), 1u);
    const Sent& e = sent[0];
    EXPECT_EQ(e.name, Name(AnalyticsEventKind::StageStart_V2));
    EXPECT_EQ(e.targets, AnalyticsTargets::All);
    // Four common parameters, four for place and balances and four talents give the 12 counted
    // below. The comparison covers the order as well as the names.
    EXPECT_EQ(e.Names(), Join(Join(Common(), {AnalyticsParams::WorldId(), AnalyticsParams::Stage(),
                                              AnalyticsParams::Money(), AnalyticsParams::Gems()}),
                              Talents()));
    EXPECT_EQ(e.parameters.size(), 12u);
    const auto& install = userData->InstallData();
    EXPECT_EQ(e.Value(AnalyticsParams::Label()), "label-b");
    EXPECT_EQ(e.Value(AnalyticsParams::Fixed()), EventLogManager::GetFixedText());
    EXPECT_EQ(e.Value(AnalyticsParams::FirstVersion()), install.FirstVersion().Text());
    EXPECT_EQ(e.Value(AnalyticsParams::CurrentVersion()), install.CurrentVersion().Text());
    EXPECT_EQ(e.Value(AnalyticsParams::WorldId()), Progress(&game::StageProgressData::WorldId));
    EXPECT_EQ(e.Value(AnalyticsParams::Stage()), Progress(&game::StageProgressData::GetStageNoCapped));
    EXPECT_EQ(e.Value(AnalyticsParams::Money()), "1235"); // the balance rounded up
    EXPECT_EQ(e.Value(AnalyticsParams::Gems()), std::to_string(userData->GemData().GetGems()));
    EXPECT_EQ(e.Value(Talents()[0]), "3");
    EXPECT_EQ(e.Value(Talents()[3]), "6");
}

TEST_F(EventLogManagerTest, ThroughTheMediationManagerTheStageStartReachesEachBackEndInOrder) {
    auto cloud = std::make_shared<framework::CloudAppManager>();
    cloud->Initialize();
    framework::MediationSettings settings;
    settings.enabledLog = false;
    settings.attributionAppToken = "test-app-token";
    framework::MediationManager mediation(std::move(settings));
    framework::MediationContext context;
    context.cloudApp = cloud;
    // The factory yields a null monitor, so the mediation runs without performance monitoring.
    context.performanceMonitor = [] { return std::shared_ptr<framework::PerformanceMonitor>(); };
    mediation.Initialize(std::move(context));
    ASSERT_TRUE(App().RunUntil([&] { return mediation.IsExistsCMPRequest(); }, 30));
    // Starting up may record events of its own. They are dropped here so that the first two
    // records belong to the stage start.
    engine::platform::Platform::Events().Clear();

    EventLogManager transport(mediation);
    transport.LogStageStart(*userData);
    events.LogStageStart(*userData); // the same event, recorded as sent
    const auto& recorded = AllEvents();
    ASSERT_GE(recorded.size(), 2u);
    // Both records must carry the same name and the same parameter order as the copy in the
    // fixture's list, so the expected names need not be spelled out again. The trace tells which
    // back end differed.
    for (int i : {0, 1}) {
        SCOPED_TRACE(engine::platform::ToString(recorded[i].Backend));
        EXPECT_EQ(recorded[i].Name, Name(AnalyticsEventKind::StageStart_V2));
        EXPECT_EQ(sdk_testing::ParameterNames(recorded[i]), sent.back().Names());
    }
}

// Each row pairs a kind with the call that logs it and the complete list of parameter names. A new
// or moved parameter in one of these events has to be entered in its row.
TEST_F(EventLogManagerTest, EveryCatalogueEventHasItsParametersInOrder) {
    using P = AnalyticsParams;
    const std::vector<std::string> place{P::WorldId(), P::Stage()};
    struct Case {
        AnalyticsEventKind kind;
        std::function<void()> log;
        std::vector<std::string> names;
    };
    // The place does not always follow the common part: the town entry event ends with it, and the
    // town exit event has it just before the staying time. The calls are stored as lambdas and run
    // in the loop below, one case at a time.
    const Case cases[] = {
        {AnalyticsEventKind::FirstPlay,
         [&] { events.LogFirstPlay(*userData); },
         {P::Label(), P::CurrentVersion(), P::Fixed(), P::UserId()}},
        {AnalyticsEventKind::Login, [&] { events.LogLogin(); }, {P::Label(), P::Fixed()}},
        {AnalyticsEventKind::RemoteConfigInvalid,
         [&] { events.LogRemoteConfigInvalid(); },
         {P::StatusCode(), P::ErrorMessage()}},
        {AnalyticsEventKind::StageClean, [&] { events.LogStageClean(*userData, 25); },
         Join(Join(Common(), place), {P::Milestone(), P::StageClears(), P::WorldClears(),
                                      P::TotalStageClears(), P::TotalWorldClears()})},
        {AnalyticsEventKind::StageCleanSweep, [&] { events.LogStageCleanSweep(*userData); },
         Join(Join(Common(), place), {P::CleanPercent()})},
        {AnalyticsEventKind::StageClear_V2, [&] { events.LogStageClear(*userData); },
         Join(Join(Join(Common(), place), {P::Money(), P::Gems(), P::TotalPlayTime(), P::TotalMoveTime(),
                                           P::StagePlayTime(), P::StageMoveTime(), P::StageClears(),
                                           P::WorldClears(), P::TotalStageClears(), P::TotalWorldClears()}),
              Talents())},
        {AnalyticsEventKind::WorldClear_V2, [&] { events.LogWorldClear(*userData); },
         Join(Join(Join(Common(), place), {P::Money(), P::WorldClears(), P::TotalWorldClears()}), Talents())},
        {AnalyticsEventKind::TalentLevelUp,
         [&] { events.LogTalentLevelUp(*userData, game::TalentKind::Buddy, 4); },
         Join(Join(Common(), place), {P::Talent(), P::Level()})},
        {AnalyticsEventKind::TreasureBox, [&] { events.LogTreasureBox(*userData, true); },
         Join(Join(Common(), place), {P::WithAd()})},
        {AnalyticsEventKind::Boost, [&] { events.LogBoost(*userData); },
         Join(Join(Common(), place), {P::BoostCount()})},
        {AnalyticsEventKind::Review, [&] { events.LogReview(*userData); },
         Join(Join(Common(), place), {P::ReviewRating()})},
        {AnalyticsEventKind::WorldTransitionStart, [&] { events.LogWorldTransitionStart(*userData); },
         Common()},
        {AnalyticsEventKind::STownIn, [&] { events.LogSTownIn(*userData); },
         Join(Join(Common(), {P::OwnBuildingMoney(), P::ConversionBuildingMoney(), P::TotalBuildingLevel()}),
              place)},
        {AnalyticsEventKind::STownOut, [&] { events.LogSTownOut(*userData); },
         Join(Join(Join(Common(), {P::OwnBuildingMoney(), P::TotalBuildingLevel()}), place),
              {P::StayingSeconds()})},
        {AnalyticsEventKind::STownStart, [&] { events.LogSTownStart(*userData); },
         Join(Common(), {P::OwnBuildingMoney(), P::TotalBuildingLevel(), P::StayingSeconds()})},
        {AnalyticsEventKind::STownBuildingLevelUp, [&] { events.LogSTownBuildingLevelUp(*userData, 2); },
         Join(Common(),
              {P::OwnBuildingMoney(), P::BuildingCode(), P::BuildingLevel(), P::TotalBuildingLevel()})},
        {AnalyticsEventKind::STownTreasureBox, [&] { events.LogSTownTreasureBox(*userData, 300, false); },
         Join(Common(), {P::OwnBuildingMoney(), P::Amount(), P::WithAd()})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.kind));
        // Emptied for each case, so the size check counts the events of this call alone.
        sent.clear();
        c.log();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].name, Name(c.kind));
        EXPECT_EQ(sent[0].targets, AnalyticsTargets::All);
        EXPECT_EQ(sent[0].Names(), c.names);
    }
    // A repeated parameter name logs an error, so a clean log also shows that none of these events
    // adds the same name twice.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(EventLogManagerTest, EventValuesComeFromTheirSources) {
    using P = AnalyticsParams;
    auto& progress = userData->StageProgressData();
    events.LogStageClear(*userData);
    // The event includes the clear it reports: with 0 stage clears stored it sends 1. The world
    // count goes out as stored here and gets its own increment in the world clear event below.
    EXPECT_EQ(sent.back().Value(P::StageClears()), std::to_string(progress.GetCurrentStageClearCount() + 1));
    EXPECT_EQ(sent.back().Value(P::WorldClears()), std::to_string(progress.GetCurrentWorldClearCount()));
    EXPECT_EQ(sent.back().Value(P::TotalStageClears()), std::to_string(progress.TotalStageClears() + 1));
    events.LogWorldClear(*userData);
    EXPECT_EQ(sent.back().Value(P::WorldClears()), std::to_string(progress.GetCurrentWorldClearCount() + 1));
    EXPECT_EQ(sent.back().Value(P::TotalWorldClears()), std::to_string(progress.TotalWorldClears() + 1));
    events.LogStageClean(*userData, 25);
    EXPECT_EQ(sent.back().Value(P::Milestone()), "25");
    events.LogTalentLevelUp(*userData, game::TalentKind::WalkSpeed, 9);
    EXPECT_EQ(sent.back().Value(P::Talent()),
              AnalyticsEventNames::TalentKindText(game::TalentKind::WalkSpeed));
    EXPECT_EQ(sent.back().Value(P::Level()), "9");
    events.LogTreasureBox(*userData, false);
    // Flags are sent as capitalised words, so the text is False and not false or 0.
    EXPECT_EQ(sent.back().Value(P::WithAd()), "False");
    events.LogFirstPlay(*userData);
    EXPECT_EQ(sent.back().Value(P::UserId()), userData->InstallData().UserId());
    events.LogSTownIn(*userData);
    // This amount comes from the visit function registered with the neighbours, while the 77 below
    // is the fake town's own money.
    EXPECT_EQ(sent.back().Value(P::ConversionBuildingMoney()), "640");
    EXPECT_EQ(sent.back().Value(P::OwnBuildingMoney()), "77");
    events.LogSTownBuildingLevelUp(*userData, 2);
    EXPECT_EQ(sent.back().Value(P::BuildingCode()), masters->STownBuilding()->GetRow(2)->Code);
    // The level is the fake town's index + 2, here 2 + 2.
    EXPECT_EQ(sent.back().Value(P::BuildingLevel()), "4");
    // Without a building row the table logs and the default code is sent.
    const int32_t pastRows = masters->STownBuilding()->Count();
    ASSERT_LT(pastRows, 20);
    // Emptied so that the single error counted below is the one from this call.
    log.Clear();
    events.LogSTownBuildingLevelUp(*userData, pastRows);
    EXPECT_EQ(sent.back().Value(P::BuildingCode()), EventLogManager::DefaultBuildingCode());
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    // A building that does not exist fails with a named error.
    EXPECT_THROW(events.LogSTownBuildingLevelUp(*userData, 25), engine::NullReferenceError);
}

TEST_F(EventLogManagerTest, WithoutARemoteConfigurationTheInvalidEventSendsZeroAndEmpty) {
    // Both parameters are still sent without a configuration: had the message been left out, Value
    // would return its marker and not the empty text.
    game::AppServices::SetRemoteConfig(nullptr);
    events.LogRemoteConfigInvalid();
    EXPECT_EQ(sent.back().Value(AnalyticsParams::StatusCode()), "0");
    EXPECT_EQ(sent.back().Value(AnalyticsParams::ErrorMessage()), "");
}

TEST_F(EventLogManagerTest, ALastStageClearAlsoSendsTheWorldClear) {
    auto& progress = userData->StageProgressData();
    const int32_t last = progress.WorldStageCount();
    // With a single stage, 1 and the last stage would be the same and the case without a world
    // clear would go untested.
    ASSERT_GT(last, 1);
    for (int32_t stage : {1, last}) {
        SCOPED_TRACE(stage);
        sent.clear();
        // The place is set before logging because the manager compares the current stage with the
        // world's last one. Stage 1 yields the stage clear alone; the last stage yields the stage
        // clear and then the world clear.
        progress.SetWorldAndStage(progress.WorldId(), stage);
        events.LogStageClearEvents(*userData);
        std::vector<std::string> names;
        for (const auto& e : sent)
            names.push_back(e.name);
        std::vector<std::string> expected{Name(AnalyticsEventKind::StageClear_V2)};
        if (stage == last) expected.push_back(Name(AnalyticsEventKind::WorldClear_V2));
        EXPECT_EQ(names, expected);
    }
}

// The map does not take a second entry under a known name: 1 stays, 2 is dropped, and the error is
// the one sign that a value was lost.
TEST_F(EventLogManagerTest, ARepeatedParameterNameLogsAnErrorAndKeepsTheFirstValue) {
    EventLogManager::ParameterMap map;
    EventLogManager::AddParameter(map, "a", "1");
    EventLogManager::AddParameter(map, "a", "2");
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(*map.Find("a"), "1");
    EXPECT_EQ(log.CountWithPrefix(engine::LogType::Error, "EventLogManager:"), 1);
}

TEST_F(EventLogManagerTest, EveryKindHasItsOwnNameAndTheTalentTextsAreDistinct) {
    const auto& names = AnalyticsEventNames::EventNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_FALSE(names[i].empty());
        // Starting at i + 1 compares each pair once and never a name with itself.
        for (std::size_t j = i + 1; j < names.size(); ++j)
            EXPECT_NE(names[i], names[j]);
    }
    const auto talents = Talents();
    for (std::size_t i = 0; i < talents.size(); ++i) {
        EXPECT_FALSE(talents[i].empty());
        for (std::size_t j = i + 1; j < talents.size(); ++j)
            EXPECT_NE(talents[i], talents[j]);
        // Talent texts are sent as parameter names beside the world id, so an equal text would be
        // refused as a repeat and its level lost.
        EXPECT_NE(talents[i], AnalyticsParams::WorldId());
    }
    EXPECT_THROW(AnalyticsEventNames::NameOf(AnalyticsEventKind::Count), engine::IndexOutOfRangeError);
}

// Revenue events through the ad manager and the scripted ads service.
class AdRevenueLoggingTest : public EventLogManagerTest {
protected:
    AdRevenueLoggingTest() {
        // This creates the ad manager that the subscription below needs, so it has to come first.
        StartAds();
        // As the application manager wires it.
        _forward = ads->OnEventLogging.Add(
            [this](const std::string& name, game::AdManager::ParameterMap& parameters) {
                // The targets given here must come back on the forwarded event and on the one
                // derived from it; the tests check both.
                events.LogAdManagerEvent(name, parameters, static_cast<AnalyticsTargets>(13));
            });
    }
    std::vector<std::string> SentNames() const {
        std::vector<std::string> names;
        for (const auto& e : sent)
            names.push_back(e.name);
        return names;
    }

private:
    // Belongs to the derived fixture and is therefore released before the base destroys the
    // manager and the list that the handler uses.
    engine::ScopedSubscription _forward;
};

TEST_F(AdRevenueLoggingTest,
       AnInterstitialImpressionDuringAStageYieldsTheForwardedEventAndTheStagePlacement) {
    // Set before the ad is shown, so that its impression reports this amount; the derived event
    // carries it as the text 0.004.
    Ads().SetRevenue(0.004);
    events.SetInterstitialPlacement("stage_world");
    ads->ShowInterstitial();
    // The impression is reported while frames run, not within the show call, so the list is read
    // only after these steps.
    Step(4);
    // The forwarded event comes first and the derived one second; the index accesses below rely on
    // that order.
    ASSERT_EQ(SentNames(), (std::vector<std::string>{game::AdManager::InterstitialRevenueEventName(),
                                                     Name(AnalyticsEventKind::AdInterstitial)}));
    const Sent& forwarded = sent[0];
    EXPECT_EQ(forwarded.targets, static_cast<AnalyticsTargets>(13));
    // The ad manager's six parameters keep their order and the label stands behind them.
    EXPECT_EQ(forwarded.Names(),
              (std::vector<std::string>{game::AdManager::RevenueSourceKey(),
                                        game::AdManager::NetworkNameKey(), game::AdManager::AdUnitIdKey(),
                                        game::AdManager::AdFormatKey(), game::AdManager::RevenueKey(),
                                        game::AdManager::CurrencyKey(), AnalyticsParams::Label()}));
    EXPECT_EQ(forwarded.Value(AnalyticsParams::Label()), "label-b");
    const Sent& derived = sent[1];
    EXPECT_EQ(derived.targets, static_cast<AnalyticsTargets>(13));
    EXPECT_EQ(derived.Names(), Join(Common(), {AnalyticsParams::AdNetwork(), AnalyticsParams::AdUnit(),
                                               AnalyticsParams::AdFormat(), AnalyticsParams::AdRevenue(),
                                               AnalyticsParams::Placement()}));
    EXPECT_EQ(derived.Value(AnalyticsParams::AdRevenue()), "0.004");
    EXPECT_EQ(derived.Value(AnalyticsParams::AdUnit()), services_test::kInterstitialUnit);
    EXPECT_EQ(derived.Value(AnalyticsParams::Placement()), "stage_world");

    // After the scene has gone the default placement applies.
    events.ClearInterstitialPlacement();
    // Without this the two events of the first ad would still be counted below.
    sent.clear();
    ads->ShowInterstitial();
    Step(4);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].Value(AnalyticsParams::Placement()), EventLogManager::DefaultInterstitialPlacement());
}

TEST_F(AdRevenueLoggingTest, ARewardedImpressionTakesThePendingRewardsPlacement) {
    game::RewardAdState state;
    state.SetKind(game::RewardedAdPlacement::Boost);
    // The lambda refers to the local state, so it must not be called once this test has returned;
    // it is removed further down. Until then the placement follows whatever kind the state holds.
    events.SetRewardPlacementProvider([&state] { return state.GetPlacementName(); });
    ads->ShowRewardAd();
    Step(5);
    ASSERT_EQ(SentNames(), (std::vector<std::string>{game::AdManager::RewardedRevenueEventName(),
                                                     Name(AnalyticsEventKind::AdReward)}));
    EXPECT_EQ(sent[1].Value(AnalyticsParams::Placement()), state.GetPlacementName());

    events.ClearRewardAdPlacementProvider();
    sent.clear();
    ads->ShowRewardAd();
    Step(5);
    // Without a provider the derived event is still sent, and its placement falls back to the
    // default.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].Value(AnalyticsParams::Placement()), EventLogManager::DefaultRewardPlacement());
}

TEST_F(AdRevenueLoggingTest, ABannerImpressionYieldsOnlyTheForwardedEvent) {
    ads->ShowBanner();
    Step(4);
    // Banners have no placement event of their own, so a single name is expected where the other
    // two formats give two.
    EXPECT_EQ(SentNames(), std::vector<std::string>{game::AdManager::BannerRevenueEventName()});
}

TEST_F(AdRevenueLoggingTest, AFormatNamingBothMarkersCountsAsAnInterstitial) {
    // An empty format means that the map has no format parameter at all. An empty derived kind
    // means that the forwarded event is the only one expected.
    struct Case {
        std::optional<std::string> format;
        std::optional<AnalyticsEventKind> derived;
    };
    const Case cases[] = {
        {"Interstitial+Rewarded", AnalyticsEventKind::AdInterstitial},
        {"Rewarded", AnalyticsEventKind::AdReward},
        {"AppOpen", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    // A format with both markers gives the interstitial event and no rewarded one, so the list
    // holds 2 events and not 3. AppOpen matches neither marker and ends like a missing format,
    // with 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format.value_or("<no marker>"));
        sent.clear();
        EventLogManager::ParameterMap map;
        if (c.format) map.Add(game::AdManager::AdFormatKey(), *c.format);
        events.LogAdManagerEvent("revenue", map, AnalyticsTargets::All);
        ASSERT_EQ(sent.size(), c.derived ? 2u : 1u);
        if (c.derived) {
            EXPECT_EQ(sent[1].name, Name(*c.derived));
        }
    }
}

} // namespace
