// The published remote configuration reaches the saved progress as it loads, and a play
// scene's user data session sends the first-play event and keeps the vibration manager on
// the settings' switch.
#include "game/services/RemoteConfigPublication.h"
#include "game/services/UserDataSession.h"

#include "engine/core/GameObject.h"
#include "framework/core/SaveStore.h"
#include "game/data/MasterManager.h"
#include "game/data/MasterManagerAccess.h"
#include "game/save/RemoteSaveSettings.h"
#include "game/save/StageInterruptionStore.h"
#include "game/save/UserData.h"
#include "game/save/UserDataNeighbours.h"
#include "game/services/AnalyticsEventNames.h"
#include "game/services/EventLogManager.h"
#include "game/services/VibrationManager.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using framework::SaveStore;
using game::AnalyticsEventKind;
using game::AnalyticsEventNames;

// Tests write the stored switch directly under this key, so it must be the one the config data
// reads on loading.
constexpr const char* kVibrationKey = "user.config.vibration";

// Gives each test a save file in its own directory, loaded master tables and an event log that
// records instead of sending. The save store, master access, published settings and stores are
// process-wide, so they are reset both before and after a test.
class RemoteSettingsReachSaveTest : public services_test::ServicesFixture {
protected:
    RemoteSettingsReachSaveTest()
        : eventLog([this](const std::string& name, const game::EventLogManager::ParameterMap& parameters,
                          framework::AnalyticsTargets) {
              sent.push_back(name);
              // Events without a label add nothing here, so labels can be shorter than sent and
              // their indices need not match.
              if (const auto* label = parameters.Find(game::AnalyticsParams::Label()))
                  labels.push_back(*label);
          }) {
        ResetShared();
        SaveStore::InitWithFile(dir / "savedata.dat");
        masters = std::make_shared<game::MasterManager>();
        engine::Task<> task = masters->LoadAsync({});
        // The load completes over frames, so the app is run for it, at most 10. Completion
        // includes failure, which is why the status is checked separately.
        EXPECT_TRUE(App().RunUntil([&] { return task.IsCompleted(); }, 10));
        EXPECT_EQ(task.Status(), engine::TaskStatus::Succeeded);
        game::MasterManagerAccess::Set(masters);
    }
    // Runs before the members are destroyed, so the shared state is reset while the directory and
    // the master tables still exist.
    ~RemoteSettingsReachSaveTest() override { ResetShared(); }
    static void ResetShared() {
        SaveStore::ResetForTests();
        game::MasterManagerAccess::ResetForTests();
        game::RemoteSaveSettings::ResetForTests();
        game::UserDataNeighbours::ResetForTests();
        game::StageInterruptionStore::ResetInstanceForTests();
    }

    // A configuration over these remote values, initialised as the start-up does.
    std::shared_ptr<game::GameRemoteConfig> Remote(std::optional<int64_t> stagesPerWorld,
                                                   std::optional<bool> defaultVibration = std::nullopt) {
        auto source = std::make_shared<services_test::StubRemoteSource>();
        // An empty optional leaves the key out altogether, which makes the configuration fall back
        // to its built-in value; that differs from a remote zero or false.
        if (stagesPerWorld) source->longs["stages_per_world"] = *stagesPerWorld;
        if (defaultVibration) source->bools["default_vibration_enabled"] = *defaultVibration;
        source->strings["analytics_label"] = "label-r";
        return std::shared_ptr<game::GameRemoteConfig>(RemoteConfig(std::move(source)));
    }
    // The store as the next run finds it.
    void Restart() {
        // The reset drops what is held in memory, so only what Save wrote to the file comes back.
        SaveStore::Save();
        SaveStore::ResetForTests();
        SaveStore::InitWithFile(dir / "savedata.dat");
    }
    int Sent(AnalyticsEventKind kind) const {
        return static_cast<int>(std::count(sent.begin(), sent.end(), AnalyticsEventNames::NameOf(kind)));
    }

    testing_support::TempDir dir{"remote-save"};
    std::shared_ptr<game::MasterManager> masters;
    // The event log's callback writes into these two lists, so they are declared before it and
    // outlive it.
    std::vector<std::string> sent;
    std::vector<std::string> labels;
    game::EventLogManager eventLog;
};

// The smaller of the configured count and the world's rows wins: 2 stays 2, 5 becomes 3. For
// vibration a stored value beats the remote default, which beats the built-in on: stored on with
// remote off gives on, nothing stored with remote off gives off.
TEST_F(RemoteSettingsReachSaveTest, TheLoadedProgressReadsThePublishedStageCountAndVibrationSwitch) {
    struct Case {
        const char* name;
        std::optional<int64_t> remoteStages;
        std::optional<bool> remoteDefaultVibration;
        std::optional<bool> storedVibration;
        int32_t worldStageCount;
        bool vibration;
    };
    // World 1 of the shipped tables has 3 stages, which caps a fresh install's count.
    const Case cases[] = {
        {"remote count 2", 2, std::nullopt, std::nullopt, 2, true},
        {"remote count above world 1's rows", 5, std::nullopt, std::nullopt, 3, true},
        {"no remote value: the built-in count", std::nullopt, std::nullopt, std::nullopt, 3, true},
        {"stored switch off", 2, std::nullopt, false, 2, false},
        {"stored switch on beats a remote default off", 2, false, true, 2, true},
        {"remote default off on a fresh install", 2, false, std::nullopt, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveStore::ResetForTests();
        // Each case has its own file, so a switch stored by one cannot reach the next.
        SaveStore::InitWithFile(dir / (std::string(c.name) + ".dat"));
        if (c.storedVibration) SaveStore::SetBool(kVibrationKey, *c.storedVibration);
        // The publication must come before Load, which reads the published settings, and it lasts
        // until the end of this case.
        game::RemoteConfigPublication publication(Remote(c.remoteStages, c.remoteDefaultVibration));
        game::UserData userData;
        userData.Load();
        EXPECT_EQ(userData.StageProgressData().WorldStageCount(), c.worldStageCount);
        EXPECT_EQ(userData.ConfigData().GetVibrationEnabled(), c.vibration);
        userData.Dispose();
    }
}

TEST_F(RemoteSettingsReachSaveTest, APublicationFillsBothSlotsAndWithdrawsOnlyItsOwn) {
    auto first = Remote(2);
    auto second = Remote(4);
    {
        game::RemoteConfigPublication a(first);
        EXPECT_EQ(game::RemoteSaveSettings::Get().get(), first.get());
        EXPECT_EQ(game::AppServices::RemoteConfig(), first.get());
        {
            // Takes both slots over from the first publication, which is still in scope.
            game::RemoteConfigPublication b(second);
            EXPECT_EQ(game::RemoteSaveSettings::Get()->StagesPerWorld(), 4);
        }
        // Withdrawing the later one empties the slots; the earlier configuration is not put back.
        EXPECT_EQ(game::RemoteSaveSettings::Get(), nullptr) << "the later one was published last";
        EXPECT_EQ(game::AppServices::RemoteConfig(), nullptr);
        // Locals are destroyed in reverse order, so this one empties the slots first and the first
        // publication then finds nothing of its own to withdraw.
        game::RemoteConfigPublication c(second);
    }
    EXPECT_EQ(game::RemoteSaveSettings::Get(), nullptr);
    EXPECT_EQ(game::AppServices::RemoteConfig(), nullptr);
    EXPECT_THROW(game::RemoteConfigPublication(nullptr), engine::NullReferenceError);
}

TEST_F(RemoteSettingsReachSaveTest, TheFirstLaunchSendsFirstPlayOnceWithTheRemoteLabel) {
    game::RemoteConfigPublication publication(Remote(2));
    {
        // Opening the session is what sends the event, so the publication has to be in place
        // already for the label to be the remote one.
        game::UserDataSession session(&eventLog, nullptr);
        EXPECT_EQ(Sent(AnalyticsEventKind::FirstPlay), 1);
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0], "label-r");
        // A run that ends before its first save is a first launch again; this one saved.
        session.Data().Save();
    }
    // The first session has closed by now, and its saved data is what tells the next session that
    // this is no first launch.
    Restart();
    game::UserDataSession next(&eventLog, nullptr);
    EXPECT_EQ(Sent(AnalyticsEventKind::FirstPlay), 1);
    // Nothing else was sent either, by the first session or the second.
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(RemoteSettingsReachSaveTest, TheVibrationManagerFollowsTheSwitchUntilTheSessionCloses) {
    SaveStore::SetBool(kVibrationKey, false);
    game::RemoteConfigPublication publication(Remote(2));
    auto* vibration = engine::GameObject::Create("Vibration")->AddComponent<game::VibrationManager>();
    vibration->Initialize();
    // The manager starts enabled, so the off seen after the session opens can only come from the
    // stored switch.
    ASSERT_TRUE(vibration->IsEnabled());

    game::UserDataSession session(nullptr, vibration);
    EXPECT_FALSE(vibration->IsEnabled()) << "the stored off is applied at once";
    // The stored value is off, so the first toggle turns it on and the second turns it off again;
    // the manager has to follow both without a reload.
    session.Data().ConfigData().ToggleVibration();
    EXPECT_TRUE(vibration->IsEnabled()) << "switched on in the settings panel";
    session.Data().ConfigData().ToggleVibration();
    EXPECT_FALSE(vibration->IsEnabled());
    EXPECT_TRUE(sent.empty()) << "no event log manager, no event";

    session.Close();
    EXPECT_FALSE(session.IsOpen());
    // The manager was off at closing. Setting it directly shows that the closed session no longer
    // holds it to the stored switch.
    vibration->UpdateEnable(true);
    EXPECT_THROW(session.Data(), engine::NullReferenceError);
    EXPECT_TRUE(vibration->IsEnabled());
}

TEST_F(RemoteSettingsReachSaveTest, AVibrationManagerDestroyedFirstIsLeftAlone) {
    game::RemoteConfigPublication publication(Remote(2));
    auto* object = engine::GameObject::Create("Vibration");
    auto* vibration = object->AddComponent<game::VibrationManager>();
    vibration->Initialize();
    game::UserDataSession session(nullptr, vibration);
    engine::Object::Destroy(object);
    // The step lets the destruction finish while the session is still open. The toggle and the
    // close after it must both cope with a manager that is gone, without logging an error.
    Step();
    session.Data().ConfigData().ToggleVibration();
    session.Close();
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

} // namespace
