// The stage manager: ids that stay with the objects across a Reset, the gathering of a stage's
// objects, and the set-up at stage start: areas numbered and placed, one boost place on a fresh
// stage and the recorded ones on a resumed one, the scraps' share of the floor's dirt, whether
// the enemies appear, shower unlocks that reopen trade areas; and every shipped stage built, set
// up and started without an error.

#include "game/flow/StageManager.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Random.h"
#include "engine/storage/MemoryFileSystem.h"
#include "framework/core/SaveStore.h"
#include "game/data/MasterManager.h"
#include "game/data/MasterManagerAccess.h"
#include "game/data/MasterQueries.h"
#include "game/base/GameClock.h"
#include "game/player/SlimeSkinTemplates.h"
#include "game/save/StageInterruptionStore.h"
#include "game/save/UserData.h"
#include "game/save/UserDataNeighbours.h"
#include "game/services/AppServices.h"
#include "game/services/AssetLoader.h"
#include "game/services/GameRemoteConfig.h"
#include "game/stage/DirtyFloorArea.h"
#include "game/stage/DirtyFloorManager.h"
#include "game/stage/DirtyObject.h"
#include "game/stage/EnemyController.h"
#include "game/stage/Human.h"
#include "game/stage/MapBoostItem.h"
#include "game/stage/MapTreasureBox.h"
#include "game/stage/ScrapObject.h"
#include "game/stage/ShowerUnlock.h"
#include "game/stage/StageAreas.h"
#include "game/stage/StageBuilder.h"
#include "game/stage/StageCatalogue.h"
#include "game/stage/StageCharacters.h"
#include "game/stage/StageItemTemplates.h"
#include "game/stage/StagePlaceMarker.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

using game::MapObject;
using game::StageManager;

// A remote source that answers from two maps the test fills. A key missing from its map gives
// nullopt, so "the remote has no such value" stays distinct from false or 0. It reports itself
// ready, valid and free of errors from the start.
class ScriptedRemote final : public game::IRemoteValueSource {
public:
    std::map<std::string, bool> bools;
    std::map<std::string, int64_t> longs;
    // A key counts as present when either map holds it. Strings are left out here because
    // GetString has none to give for any key.
    bool HasKey(std::string_view key) const override {
        return bools.count(std::string(key)) + longs.count(std::string(key)) > 0;
    }
    std::optional<bool> GetBool(std::string_view key) const override {
        const auto it = bools.find(std::string(key));
        return it != bools.end() ? std::optional<bool>(it->second) : std::nullopt;
    }
    std::optional<int64_t> GetLong(std::string_view key) const override {
        const auto it = longs.find(std::string(key));
        return it != longs.end() ? std::optional<int64_t>(it->second) : std::nullopt;
    }
    std::optional<std::string> GetString(std::string_view) const override { return std::nullopt; }
    bool IsReady() const override { return true; }
    bool IsValid() const override { return true; }
    int32_t GetErrorCode() const override { return 0; }
    std::optional<std::string> GetErrorMessage() const override { return std::nullopt; }
};

// Most of what the stage manager works with is reached through static accessors, so the fixture
// resets that state both before and after each test. A test adds its objects under Root(), calls
// Manager() to gather them, then calls Setup.
class StageManagerTest : public testing_support::EngineFixture {
protected:
    // The order matters: the save store is opened on the in-memory file system before the
    // interruption store is loaded and the user data is constructed. The item and character
    // templates are registered before a test can build a stage.
    StageManagerTest() : EngineFixture(0.02) {
        framework::SaveStore::ResetForTests();
        framework::SaveStore::InitWithFile("data/savedata.dat", _fs);
        engine::AssetRegistry::ResetForTests();
        game::UserDataNeighbours::ResetForTests();
        game::AppServices::ResetForTests();
        game::AppServices::SetInitialized(true);
        game::GameClock::ResetPause();
        game::MasterManagerAccess::ResetForTests();
        game::StageInterruptionStore::ResetInstanceForTests();
        game::StageInterruptionStore::CreateInstance().Load();
        game::RegisterStageItemTemplates();
        game::RegisterStageCharacters();
        _user = std::make_unique<game::UserData>();
    }
    // Shutdown comes first, so the engine is taken down while the user data and services handed to
    // the scene's objects still exist. The body runs before any member is destroyed, so
    // AppServices is reset while the remote config it points to is still alive.
    ~StageManagerTest() override {
        Shutdown();
        _user.reset();
        game::MasterManagerAccess::ResetForTests();
        game::AppServices::ResetForTests();
        game::StageInterruptionStore::ResetInstanceForTests();
        game::UserDataNeighbours::ResetForTests();
        engine::AssetRegistry::ResetForTests();
        framework::SaveStore::ResetForTests();
    }

    game::UserData& User() { return *_user; }
    // Looks the instance up at each call, because some tests call CreateInstance again partway
    // through. Don't keep the reference across such a call.
    game::StageInterruptionStore& Store() { return *game::StageInterruptionStore::Instance(); }

    // A store flagged as interrupted, its stage record holding what the test puts in.
    void Resume() {
        Store().MarkInterrupted();
        // A failed ASSERT here returns from this helper only; the calling test goes on.
        ASSERT_TRUE(Store().IsInterrupted());
    }

    // The remote settings the enemies read; AppServices keeps the pointer.
    void UseRemote(std::optional<bool> enabled, std::optional<int64_t> pattern) {
        auto source = std::make_shared<ScriptedRemote>();
        // A setting passed as nullopt is left out of the map, so the config meets an absent key
        // and not a false or a zero.
        if (enabled) source->bools["is_enemy_enabled"] = *enabled;
        if (pattern) source->longs["enemy_spawn_pattern"] = *pattern;
        _remote = std::make_unique<game::GameRemoteConfig>();
        engine::Task<> init = _remote->InitializeAsync({}, source);
        // Initialization is asynchronous, so the app is run until the task ends. The status is
        // checked separately because a task can also complete by failing.
        App().RunUntil([&] { return init.IsCompleted(); }, 20);
        ASSERT_EQ(init.Status(), engine::TaskStatus::Succeeded);
        game::AppServices::SetRemoteConfig(_remote.get());
    }

    // Created on first use and then shared, so the objects a test adds and its StageManager belong
    // to one hierarchy. The pointer is not cleared when the object is destroyed; see ForgetRoot.
    engine::GameObject& Root() {
        if (_root == nullptr) _root = engine::GameObject::Create("Stage");
        return *_root;
    }
    // Creates a child of the root with one component. The position is set before the component is
    // added, so the component is already in its place when it comes to life.
    template <class T> T& Add(const char* name, uint32_t id = MapObject::kNoUId, engine::Vector3 at = {}) {
        engine::GameObject* object = engine::GameObject::Create(name, &Root().GetTransform());
        object->GetTransform().SetPosition(at);
        T* c = object->AddComponent<T>();
        // Types that are not a MapObject have no id to set; for them the branch is not compiled
        // and the id argument is ignored.
        if constexpr (std::is_base_of_v<MapObject, T>) c->SetUId(id);
        return *c;
    }
    // A floor manager over one area counting dirt points (not set up).
    game::DirtyFloorManager& Floors(int32_t dirt) {
        engine::GameObject* object = engine::GameObject::Create("Floors", &Root().GetTransform());
        engine::GameObject* areaObject = engine::GameObject::Create("Area", &object->GetTransform());
        auto* area = areaObject->AddComponent<game::DirtyFloorArea>();
        // The total is written straight into the area, which gives the scrap tests a known amount
        // of dirt without running the floor's asynchronous set-up.
        area->SetTotalDirtCount(dirt);
        auto* manager = object->AddComponent<game::DirtyFloorManager>();
        manager->SetAreas({engine::Ref<game::DirtyFloorArea>(area)});
        return *manager;
    }
    // Call this after destroying the root. Otherwise the next Root() would hand out the destroyed
    // object instead of creating a new one.
    void ForgetRoot() { _root = nullptr; }
    // Call this once the stage's objects are in place, since Reset gathers what exists at that
    // moment. Each call adds another StageManager to the root, so a test that needs it again keeps
    // the reference.
    StageManager& Manager() {
        auto* manager = Root().AddComponent<StageManager>();
        manager->Reset();
        return *manager;
    }
    static game::WorldEnemyMasterRow EnemyRow(bool type1, bool type2) {
        game::WorldEnemyMasterRow row;
        row.EnemySpawnType1 = type1;
        row.EnemySpawnType2 = type2;
        return row;
    }

    std::unique_ptr<game::GameRemoteConfig> _remote;

private:
    // The save store works on this file system, so it has to outlive the store. As a member it is
    // destroyed only after the destructor's body has reset the store.
    engine::MemoryFileSystem _fs;
    std::unique_ptr<game::UserData> _user;
    engine::GameObject* _root = nullptr;
};

// The smallest concrete MapObject. AssignIds needs only pointers and ids, so these objects are
// made without a scene or a GameObject.
class Ids final : public MapObject {};

TEST_F(StageManagerTest, IdsStayWithTheirObjectsAndNewOnesAndDuplicatesGoAboveTheHighestKept) {
    struct Case {
        const char* name;
        std::vector<uint32_t> before; // ids of the objects, kNoUId for none
        std::vector<int> previous;    // which of them were listed before
        std::vector<uint32_t> after;
    };
    constexpr uint32_t none = MapObject::kNoUId;
    // In the first case A keeps 3. B was listed before too, but its 3 is now taken, so it gets 4,
    // and the newcomer C gets 5. In the third the highest kept id is 5, so the new object gets 6
    // and the gap at 3 and 4 stays open. In the fourth the newcomer's own 9 is ignored and it gets
    // 1 + 1 = 2.
    const std::vector<Case> cases{
        {"(A 3, B 3, C new) after (A, B)", {3, 3, none}, {0, 1}, {3, 4, 5}},
        {"a first gathering numbers in list order", {7, none, 2}, {}, {1, 2, 3}},
        {"kept ids with a gap", {5, 2, none}, {0, 1}, {5, 2, 6}},
        {"a new object's own id is not trusted", {1, 9}, {0}, {1, 2}},
        {"all kept", {4, 1}, {0, 1}, {4, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Owns the objects for one case. The raw pointers in the two lists stay valid while this
        // vector grows, because each object has its own heap allocation.
        std::vector<std::unique_ptr<Ids>> objects;
        std::vector<MapObject*> next;
        std::vector<MapObject*> previous;
        for (uint32_t id : c.before) {
            objects.push_back(std::make_unique<Ids>());
            objects.back()->SetUId(id);
            next.push_back(objects.back().get());
        }
        // The previous list holds the same pointers as the next one: an object counts as known by
        // its identity, not by the id it carries.
        for (int i : c.previous)
            previous.push_back(next[static_cast<std::size_t>(i)]);
        StageManager::AssignIds(previous, next);
        for (std::size_t i = 0; i < next.size(); ++i)
            EXPECT_EQ(next[i]->UId(), c.after[i]) << "object " << i;
    }
}

// The first Reset differs from AssignIds with an empty previous list, which would number these two
// scraps 1 and 2. Here the authored 3 and 8 have to survive.
TEST_F(StageManagerTest, AFirstResetKeepsTheAuthoredIdsAndALaterOneNumbersTheNewcomers) {
    Floors(10);
    auto& a = Add<game::ScrapObject>("A", 3);
    auto& b = Add<game::ScrapObject>("B", 8);
    auto& start = Add<game::StagePlaceMarker>("Start", MapObject::kNoUId, {2, 0, 5});
    start.Set("SlimeStart", 1, {});
    StageManager& manager = Manager();
    EXPECT_EQ(a.UId(), 3u);
    EXPECT_EQ(b.UId(), 8u);
    ASSERT_EQ(manager.ScrapObjects().size(), 2u);
    engine::Vector3 at;
    EXPECT_TRUE(manager.GetSlimeInitPosition(at));
    EXPECT_EQ(at, engine::Vector3(2, 0, 5));
    EXPECT_NE(manager.FloorManager(), nullptr);

    // C arrives with A's id. A and B were gathered by the first Reset and keep 3 and 8, so C is
    // numbered 8 + 1 = 9.
    auto& c = Add<game::ScrapObject>("C", 3);
    manager.Reset();
    EXPECT_EQ(a.UId(), 3u);
    EXPECT_EQ(b.UId(), 8u);
    EXPECT_EQ(c.UId(), 9u) << "a newcomer with a taken id gets the next above the highest";
    EXPECT_EQ(manager.ScrapObjects().size(), 3u);
}

TEST_F(StageManagerTest, WithoutAStartPointTheSlimeKeepsItsPlaceAndLooseAreasGetAFloorManager) {
    engine::GameObject* group = engine::GameObject::Create("Group", &Root().GetTransform());
    // This sibling takes index 0 and puts the area at index 1. The test can then tell that the new
    // floor manager takes the area's own slot and is not just appended or put first.
    engine::GameObject::Create("Before", &group->GetTransform());
    engine::GameObject* areaObject = engine::GameObject::Create("Area", &group->GetTransform());
    areaObject->GetTransform().SetPosition({4, 0, 1});
    auto* area = areaObject->AddComponent<game::DirtyFloorArea>();
    StageManager& manager = Manager();
    // Starts away from zero to show that the call overwrites its output even when it returns
    // false. A caller must go by the result and not use the vector in that case.
    engine::Vector3 at{1, 1, 1};
    EXPECT_FALSE(manager.GetSlimeInitPosition(at));
    EXPECT_EQ(at, engine::Vector3::Zero());
    game::DirtyFloorManager* floors = manager.FloorManager();
    ASSERT_NE(floors, nullptr);
    EXPECT_EQ(floors->GetTransform().Parent(), &group->GetTransform());
    EXPECT_EQ(floors->GetTransform().GetSiblingIndex(), 1);
    EXPECT_EQ(area->GetTransform().Parent(), &floors->GetTransform());
    // The area now has a new parent, but its world position must not move.
    EXPECT_EQ(area->GetTransform().Position(), engine::Vector3(4, 0, 1));
    ASSERT_EQ(floors->Areas().size(), 1u);
}

TEST_F(StageManagerTest, AFreshStageSetsUpOneOfThreeBoostPlacesAndAResumedOneAllWithOnlyTheRecordedMaking) {
    // Both rounds run in one fixture, so the resumed round needs its own store instance, and each
    // round removes its root at the end.
    for (const bool resumed : {false, true}) {
        SCOPED_TRACE(resumed ? "resumed" : "fresh");
        if (resumed) {
            game::StageInterruptionStore::CreateInstance().Load();
            Store().GetStageData().BoostItemHashSet().Add(11);
            Store().GetStageData().BoostItemHashSet().Add(13);
            Resume();
        }
        std::vector<game::MapBoostItemGenerator*> places;
        // The first Reset keeps authored ids, which is what lets the recorded 11 and 13 match the
        // first and third places.
        for (uint32_t id : {11u, 12u, 13u})
            places.push_back(&Add<game::MapBoostItemGenerator>("Boost", id));
        StageManager& manager = Manager();
        game::WorldMasterRow row;
        // Both pattern flags are set so that the world's row is no reason for a place to stay
        // empty.
        row.BoostItemPattern1 = true;
        row.BoostItemPattern2 = true;
        manager.Setup(&User(), row, {});
        Step(5);
        int offering = 0;
        // A place counts as offering a boost when it has a child object after the steps.
        for (auto* place : places)
            offering += place->GetTransform().ChildCount() > 0 ? 1 : 0;
        // The two places not chosen stay empty without being prohibited. Prohibition is expected
        // only on a resumed stage, for a place that is not in the record.
        if (!resumed) {
            EXPECT_EQ(offering, 1) << "a stage offers one boost place";
            for (auto* place : places)
                EXPECT_FALSE(place->IsCreationProhibited());
        } else {
            EXPECT_EQ(offering, 2);
            EXPECT_FALSE(places[0]->IsCreationProhibited());
            EXPECT_TRUE(places[1]->IsCreationProhibited());
            EXPECT_FALSE(places[2]->IsCreationProhibited());
        }
        // Immediate destruction, so that this round's places are gone before the next round
        // creates three more with the same ids.
        engine::Object::DestroyImmediate(&Root());
        ForgetRoot();
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(StageManagerTest, AResumedStageBringsBackAPartlyCleanedDirtyObjectWithNoInvariantError) {
    game::StageInterruptionStore::CreateInstance().Load();
    game::DirtyObjectPlacement placement;
    placement.UId = 4;
    placement.Size = {2, 1, 2};
    game::DirtyObject& object = game::StageMapObjects::CreateDirtyObject(Root().GetTransform(), placement);
    Step(1);
    const int32_t authored = object.DirtyCount();
    // Six points are about to be recorded as clean, so the object needs more than six for some
    // dirt to be left.
    ASSERT_GT(authored, 6);
    // One flag for each dirt point, so the set has to be as long as the authored count. Flags 0 to
    // 5 are set, which should lower the count by exactly 6.
    auto cleaned = std::make_shared<game::ChangeableBitFlag>(static_cast<int>(authored));
    for (int i = 0; i < 6; ++i)
        cleaned->SetFlag(i, true);
    // The key is the placement's UId, by which the object finds its own flags again.
    Store().GetStageData().DirtyObjectCleanFlagsDict().AddIfAbsent(4, cleaned);
    Resume();
    Manager().Setup(&User(), game::WorldMasterRow{}, {});
    Step(2);
    // What was cleaned before the stage was left is clean again; the object as authored holds.
    EXPECT_EQ(object.DirtyCount(), authored - 6);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(StageManagerTest, ScrapsShareThePercentOfTheFloorsDirt) {
    // 20 percent of 1000 is 200, and shared among 4 scraps that makes 50 each.
    EXPECT_FLOAT_EQ(game::ScrapObject::DirtCountPerScrap(20, 1000, 4), 50.0f);
    auto masters = std::make_shared<game::MasterManager>();
    engine::Task<> load = masters->LoadAsync({});
    App().RunUntil([&] { return load.IsCompleted(); }, 10);
    ASSERT_EQ(load.Status(), engine::TaskStatus::Succeeded);
    // The masters have to be in place before Setup, which takes the scrap percentage from them.
    game::MasterManagerAccess::Set(masters);
    // Read from the loaded data instead of written as a number, so the test still holds when the
    // setting is changed.
    const int32_t percent = masters->Settings()->GetRow(0)->StageScrapPercent;

    Floors(1000);
    std::vector<game::ScrapObject*> scraps;
    for (uint32_t id = 1; id <= 4; ++id)
        scraps.push_back(&Add<game::ScrapObject>("Scrap", id));
    Manager().Setup(&User(), {}, {});
    for (auto* scrap : scraps) {
        EXPECT_FLOAT_EQ(scrap->DirtCount(), static_cast<float>(percent) / 100.0f * 1000.0f / 4.0f);
        // Setup also enters each scrap of a fresh stage in the stage record.
        EXPECT_TRUE(Store().GetStageData().ScrapHashSet().Contains(scrap->UId()));
    }
}

TEST_F(StageManagerTest, WhetherEnemiesAppearFollowsTheSwitchThePatternAndTheRecord) {
    struct Case {
        const char* name;
        std::optional<bool> enabled;
        std::optional<int64_t> pattern;
        bool type1, type2, resumed;
        // The enemy level in the stage record; -1 means that no enemy was recorded, while 0 is a
        // real level.
        int32_t level;
        bool appear;
    };
    // Pattern 1 needs the first flag, pattern 2 the second, and pattern 3 neither. The switch
    // overrides them all. The recorded level counts only on a resumed stage, so the last case
    // expects an enemy in spite of its -1.
    const std::vector<Case> cases{
        {"defaults", std::nullopt, std::nullopt, false, false, false, 0, true},
        {"switched off", false, 3, true, true, false, 0, false},
        {"pattern 1 without its flag", true, 1, false, true, false, 0, false},
        {"pattern 1 with its flag", true, 1, true, false, false, 0, true},
        {"pattern 2 without its flag", true, 2, true, false, false, 0, false},
        {"pattern 2 with its flag", true, 2, false, true, false, 0, true},
        {"pattern 3 ignores both flags", true, 3, false, false, false, 0, true},
        {"resumed without an enemy", true, 3, true, true, true, -1, false},
        {"resumed with an enemy at level 0", true, 3, true, true, true, 0, true},
        {"a fresh stage ignores the record", true, 3, true, true, false, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseRemote(c.enabled, c.pattern);
        EXPECT_EQ(
            StageManager::ShouldEnemiesAppear(_remote.get(), EnemyRow(c.type1, c.type2), c.resumed, c.level),
            c.appear);
    }
    // With no remote config at all the enemies appear, even though both flags are off.
    EXPECT_TRUE(StageManager::ShouldEnemiesAppear(nullptr, EnemyRow(false, false), false, 0));
}

TEST_F(StageManagerTest, WithTheEnemySwitchOffEveryEnemyIsDestroyedAndThePhaseCallsReachNone) {
    UseRemote(false, 3);
    // Engine references test false once their object is destroyed, so they can be checked at the
    // end, where raw pointers would dangle.
    std::vector<engine::Ref<game::EnemyController>> enemies;
    for (float x : {0.0f, 5.0f}) {
        auto* marker = engine::GameObject::Create("Marker")->AddComponent<game::StagePlaceMarker>();
        marker->Set("Enemy", 12, {});
        marker->GetTransform().SetPosition({x, 0, 0});
        enemies.emplace_back(game::StageCharacters::MakeEnemy(*marker, 0, &Root().GetTransform()));
        ASSERT_TRUE(enemies.back());
    }
    StageManager& manager = Manager();
    ASSERT_EQ(manager.Enemies().size(), 2u);
    // Both spawn flags are on, which leaves the remote switch as the only reason for the enemies
    // to go.
    manager.Setup(&User(), {}, EnemyRow(true, true));
    // The manager's list is empty as soon as Setup returns. The objects themselves are checked
    // only after a Step, which gives a deferred destruction time to happen.
    EXPECT_TRUE(manager.Enemies().empty());
    manager.OnStageStart();
    manager.OnCleanSweep();
    manager.OnStageClear();
    Step();
    for (const auto& enemy : enemies)
        EXPECT_FALSE(enemy) << "destroyed";
    EXPECT_TRUE(log.Contains("at most one enemy")) << "two enemies on one stage are reported";
}

// Ids are counted separately for each kind of area, so the powerup area starts at 0 again beside
// trade areas 0 and 1. A locked trade area is still numbered and listed among all positions, but
// left out of the unlocked ones.
TEST_F(StageManagerTest, AreasAreNumberedAndPlacedAndAShowerUnlockReopensItsTradeArea) {
    auto* open = game::CreateTradeArea(&Root().GetTransform(), "Open", {1, 0, 0}, 1.0f);
    auto* locked = game::CreateTradeArea(&Root().GetTransform(), "Locked", {9, 0, 0}, 1.0f);
    auto* powerup = game::CreatePowerupArea(&Root().GetTransform(), "Powerup", {4, 0, 4}, 1.0f);
    auto& unlock = Add<game::ShowerUnlock>("Unlock", 16, {9, 0, 2});
    unlock.AddLockTarget(&locked->GetGameObject());
    StageManager& manager = Manager();
    manager.Setup(&User(), {}, {});

    EXPECT_EQ(open->AreaId(), 0);
    EXPECT_EQ(locked->AreaId(), 1);
    EXPECT_EQ(powerup->AreaId(), 0);
    EXPECT_EQ(manager.TradeAreaPositions(), (std::vector<engine::Vector3>{{1, 0, 0}, {9, 0, 0}}));
    EXPECT_EQ(manager.PowerUpAreaPositions(), (std::vector<engine::Vector3>{{4, 0, 4}}));
    EXPECT_TRUE(locked->IsLocked());
    EXPECT_EQ(manager.UnlockTradeAreaPositions(), (std::vector<engine::Vector3>{{1, 0, 0}}));
    const game::IBuddyStage& buddies = manager;
    // The addresses are compared, not the contents: the interface has to return the manager's own
    // list and not a copy of it.
    EXPECT_EQ(&buddies.UnlockTradeAreaPositions(), &manager.UnlockTradeAreaPositions());

    // An unlock for an id no shower has changes nothing but is still recomputed.
    User().StageProgressData().NotifyOnArea(99, game::PowerupAreaKind::Shower);
    User().StageProgressData().NotifyShowerUnlocked();
    EXPECT_TRUE(locked->IsLocked());
    EXPECT_EQ(manager.UnlockTradeAreaPositions().size(), 1u);

    // NotifyShowerUnlocked carries no id, so the area notification has to come first to say which
    // shower is meant.
    User().StageProgressData().NotifyOnArea(16, game::PowerupAreaKind::Shower);
    User().StageProgressData().NotifyShowerUnlocked();
    EXPECT_FALSE(locked->IsLocked());
    EXPECT_EQ(manager.UnlockTradeAreaPositions(), (std::vector<engine::Vector3>{{1, 0, 0}, {9, 0, 0}}));
    // The unlock also goes into the stage record under the shower's id.
    EXPECT_TRUE(Store().GetStageData().ShowerUnlockHashSet().Contains(16));
}

TEST_F(StageManagerTest, AStageCharacterThatIsGoneEndsTheSetUpWithANamedError) {
    auto& human = Add<game::Human>("Human", 7);
    StageManager& manager = Manager();
    // Destroyed after Manager() has gathered it, so the manager still lists a character that no
    // longer exists. Setup must throw on it and not pass over it.
    engine::Object::DestroyImmediate(&human.GetGameObject());
    EXPECT_THROW(manager.Setup(&User(), {}, {}), engine::NullReferenceError);
}

TEST_F(StageManagerTest, CollectingAllScrapsFillsTheTankAtTheWorldsDirtRate) {
    auto masters = std::make_shared<game::MasterManager>();
    engine::Task<> load = masters->LoadAsync({});
    App().RunUntil([&] { return load.IsCompleted(); }, 10);
    game::MasterManagerAccess::Set(masters);
    Floors(1000);
    std::vector<engine::Ref<game::ScrapObject>> scraps;
    for (uint32_t id = 1; id <= 2; ++id)
        scraps.emplace_back(&Add<game::ScrapObject>("Scrap", id));
    // Far more room than the two scraps can fill, so the tank's limit does not cut the measured
    // gain.
    User().DirtTankData().SetCapacity(100000.0f);
    StageManager& manager = Manager();
    game::WorldMasterRow row;
    row.DirtRate = 2.0f;
    manager.Setup(&User(), row, {});
    // Read before the collection, because the scraps are destroyed by it.
    const float each = scraps[0]->DirtCount();
    ASSERT_GT(each, 0.0f);
    const float before = User().DirtTankData().GetLoad();
    manager.CollectAllScrapObject();
    Step();
    // Two scraps, each worth its dirt times the rate of 2: at 50 dirt apiece the load would rise
    // by 2 * 50 * 2 = 200.
    EXPECT_FLOAT_EQ(User().DirtTankData().GetLoad() - before, 2 * each * 2.0f);
    for (const auto& scrap : scraps)
        EXPECT_FALSE(scrap);
}

TEST_F(StageManagerTest, EveryShippedStageIsBuiltSetUpAndStartedWithoutAnError) {
    game::StageCatalogue::Register();
    game::SlimeSkinTemplates::EnsureRegistered();
    auto masters = std::make_shared<game::MasterManager>();
    engine::Task<> load = masters->LoadAsync({});
    App().RunUntil([&] { return load.IsCompleted(); }, 10);
    ASSERT_EQ(load.Status(), engine::TaskStatus::Succeeded);
    game::MasterManagerAccess::Set(masters);
    const int32_t percent = masters->Settings()->GetRow(0)->StageScrapPercent;
    const std::vector<std::string> names = game::StageCatalogue::ShippedStageNames();
    // Without this check an empty list would skip every row and the test would pass having built
    // nothing.
    ASSERT_FALSE(names.empty());
    for (const game::WorldMasterRow& row : masters->World()->Rows()) {
        // World rows whose stage is not among the shipped ones are skipped.
        if (std::find(names.begin(), names.end(), row.StageAddressName) == names.end()) continue;
        SCOPED_TRACE(row.StageAddressName);
        // Each stage starts with its own store instance and user data, so that no record or
        // progress from the stage before makes it look resumed.
        game::StageInterruptionStore::CreateInstance().Load();
        auto user = std::make_unique<game::UserData>();
        game::AssetLoader::Instantiate(game::StageCatalogue::StageAddress(row.StageAddressName), {}, nullptr);
        // The stage is found through its floor manager, which is unambiguous only because the
        // previous stage's root is destroyed at the end of each round.
        auto* stage = engine::Object::FindFirstObjectByType<game::DirtyFloorManager>();
        ASSERT_NE(stage, nullptr);
        engine::GameObject& root = stage->GetTransform().Root()->GetGameObject();
        auto* manager = root.AddComponent<StageManager>();
        manager->Reset();
        game::DirtyFloorManager& floors = *manager->FloorManager();
        // The floor's set-up has to finish before the manager's, because the scraps' share is
        // worked out from the floor's total dirt.
        engine::Task<> floorSetup = floors.SetupAsync(user.get(), row.FloorMaterialAddressName, {});
        App().RunUntil([&] { return floorSetup.IsCompleted(); }, 50);
        ASSERT_EQ(floorSetup.Status(), engine::TaskStatus::Succeeded);
        manager->Setup(
            user.get(), row,
            game::MasterQueries::GetWorldEnemyRow(masters->WorldEnemy(), row.WorldId, row.StageNo));
        manager->OnStageStart();
        Step(10);

        engine::Vector3 start;
        EXPECT_TRUE(manager->GetSlimeInitPosition(start));
        EXPECT_FALSE(manager->TradeAreas().empty());
        EXPECT_FALSE(manager->PowerUpAreas().empty());
        EXPECT_FALSE(manager->Humans().empty());
        EXPECT_FALSE(manager->UnlockTradeAreaPositions().empty());
        EXPECT_EQ(manager->Enemies().size(), 1u) << "the shipped settings let the enemy appear";
        for (const auto& enemy : manager->Enemies())
            EXPECT_TRUE(enemy && enemy->IsSetUp());
        // A fresh stage gives each dirty object an entry in the record, under its UId, while the
        // object is still dirty.
        for (const auto& dirty : manager->DirtyObjects()) {
            EXPECT_TRUE(Store().GetStageData().DirtyObjectCleanFlagsDict().ContainsKey(dirty->UId()));
            EXPECT_TRUE(dirty->IsExistsDirty());
        }
        for (const auto& scrap : manager->ScrapObjects()) {
            EXPECT_FLOAT_EQ(scrap->DirtCount(), static_cast<float>(percent) / 100.0f *
                                                    static_cast<float>(floors.CalcTotalDirtCount()) /
                                                    static_cast<float>(manager->ScrapObjects().size()));
            EXPECT_TRUE(Store().GetStageData().ScrapHashSet().Contains(scrap->UId()));
        }
        int offering = 0;
        for (const auto& place : manager->BoostItemGenerators())
            offering += place->GetTransform().ChildCount() > 0 ? 1 : 0;
        // One place offers a boost where the world's row lets the remote pattern make one.
        ASSERT_FALSE(manager->BoostItemGenerators().empty());
        // The expected number is 1 or 0, never one for each place: the first generator's answer
        // for this row stands for the whole stage.
        EXPECT_EQ(offering, manager->BoostItemGenerators()[0]->CanCreate(&row) ? 1 : 0);
        // Each shower unlock of a shipped layout must have something to lock.
        for (const auto& unlock : manager->ShowerUnlocks())
            EXPECT_GT(unlock->LockableCount(), 0);
        // The ids are the layout's place ids.
        for (const auto& human : manager->Humans())
            EXPECT_NE(human->UId(), MapObject::kNoUId);
        // The root goes before the user data, because the floor and the manager were set up with a
        // raw pointer to it.
        engine::Object::DestroyImmediate(&root);
        user.reset();
        Step();
    }
    // Checked once after the loop, so a message logged by any of the stages fails the test.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

} // namespace
