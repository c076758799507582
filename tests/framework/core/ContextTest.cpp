// The context's start-up: managers built in list order and filed by the types they declare, the
// saved switches applied at their points, publication, and a failed start-up.

#include "framework/core/Context.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "framework/core/AudioManagerBase.h"
#include "framework/core/ManagerRegistry.h"
#include "framework/core/SaveStore.h"
#include "framework/core/SimpleAudioManager.h"
#include "tests/framework/core/BootFixture.h"

#include <gtest/gtest.h>

namespace {

using framework::Context;
using framework::ManagerBase;
using framework::ManagerType;

// Records what it saw when it was initialised.
class ProbeA : public ManagerBase {
public:
    std::vector<ManagerType> GetInstanceTypes() override { return {ManagerType::Of<ProbeA>(this)}; }
    void Initialize(Context& context) override {
        // Both facts are copied during Initialize because later start-up steps may change them,
        // and the test needs the state at this moment.
        vibrationOnAtInitialize = framework::PlatformServices::Vibrator().Enabled();
        sawAudioManager = context.GetManager<framework::AudioManagerBase>() != nullptr;
    }
    std::string GetName() const override { return "Probe A"; }
    // Starts as true, so the false a test expects can come only from Initialize having seen the
    // switch already off.
    bool vibrationOnAtInitialize = true;
    bool sawAudioManager = false;
};

// Declares ProbeA again, then its own type.
class ProbeB : public ManagerBase {
public:
    // The ProbeA entry carries no instance and serves only to collide with a ProbeA listed
    // earlier. The ProbeB entry must still be filed after that collision.
    std::vector<ManagerType> GetInstanceTypes() override {
        return {ManagerType::Of<ProbeA>(nullptr), ManagerType::Of<ProbeB>(this)};
    }
    void Initialize(Context&) override {}
};

class FailingManager : public ManagerBase {
public:
    std::vector<ManagerType> GetInstanceTypes() override { return {ManagerType::Of<FailingManager>(this)}; }
    // Throwing here fails the start-up after the manager's object has been built, with the rest of
    // the list still to come.
    void Initialize(Context&) override { throw engine::InvalidOperationError("cannot start"); }
};

template <class M> void RegisterProbe(const std::string& address) {
    // The address is captured by value because the registry calls the lambda later, when the
    // reference parameter is no longer valid. It also becomes the object's name, which tests look
    // for in the log.
    engine::AssetRegistry::RegisterPrefab(address, [address](engine::Transform* parent) {
        auto* object = engine::GameObject::Create(address, parent);
        object->AddComponent<M>();
        return object;
    });
}

class ContextTest : public boot_testing::BootFixture {
protected:
    ContextTest() {
        // These addresses are the strings that tests put in their manager lists, so they must be
        // registered before Boot looks them up.
        RegisterProbe<ProbeA>("ProbeA");
        RegisterProbe<ProbeB>("ProbeB");
        RegisterProbe<FailingManager>("Failing");
    }
    // Saved values as an earlier run left them in the data folder.
    void SaveEarlier(std::optional<bool> vibration, std::optional<float> volume) {
        framework::SaveStore::InitWithFile(temp.Path() / "savedata.dat");
        // An empty optional leaves its key out of the file, which lets a test tell a missing
        // switch from one saved as off.
        if (vibration) framework::SaveStore::SetBool(Context::VibrationSwitchKey, *vibration);
        if (volume) framework::SaveStore::SetFloat(Context::MasterVolumeKey, *volume);
        ASSERT_TRUE(framework::SaveStore::Save());
        // Dropping the values in memory forces the start-up to read them back from the file.
        framework::SaveStore::ResetForTests();
    }
};

TEST_F(ContextTest, ATypeDeclaredTwiceLogsOneErrorNamingTheSecondManagerAndKeepsTheFirst) {
    Use(MakeSettings({"ProbeA", "ProbeB"}, std::nullopt, std::nullopt));
    Boot();
    auto* context = Published();
    ASSERT_NE(context, nullptr);
    ASSERT_EQ(CountLogStartingWith(framework::ManagerRegistry::DuplicatePrefix), 1);
    for (const auto& e : log.Entries()) {
        // Searching backwards from position 0 can match only at the start, so this is a
        // starts-with test.
        if (e.Message.rfind(framework::ManagerRegistry::DuplicatePrefix, 0) == 0) {
            EXPECT_EQ(e.Type, engine::LogType::Error);
            EXPECT_NE(e.Message.find("ProbeB"), std::string::npos) << e.Message;
        }
    }
    auto* first = context->GetManager<ProbeA>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetGameObject().Name(), "Probe A"); // GetName renames its object
    auto* second = context->GetManager<ProbeB>();
    ASSERT_NE(second, nullptr); // still reachable under its other type
    // ProbeB does not override GetName, and its object keeps the name it was created with.
    EXPECT_EQ(second->GetGameObject().Name(), "ProbeB");
    // Manager objects are direct children of the context's object.
    EXPECT_EQ(&second->GetGameObject().GetTransform().Parent()->GetGameObject(), &context->GetGameObject());
}

TEST_F(ContextTest, SavedSwitchesApplyBeforeAndAfterTheManagers) {
    // The two values test two different points: vibration must be off before the first manager
    // initialises, while the volume can be applied only once an audio manager exists.
    SaveEarlier(false, 0.5f);
    Use(MakeSettings({"ProbeA", std::string(framework::ManagerTemplates::SimpleAudioManager)}, std::nullopt,
                     std::nullopt));
    Boot();
    auto* context = Published();
    ASSERT_NE(context, nullptr);
    auto* probe = context->GetManager<ProbeA>();
    ASSERT_NE(probe, nullptr);
    EXPECT_FALSE(probe->vibrationOnAtInitialize);
    EXPECT_FALSE(probe->sawAudioManager); // listed after it
    auto* simple = context->GetManager<framework::SimpleAudioManager>();
    ASSERT_NE(simple, nullptr);
    // Casting both sides to ManagerBase compares them as one type, showing that the base and the
    // concrete type lead to the same object.
    EXPECT_EQ(static_cast<ManagerBase*>(context->GetManager<framework::AudioManagerBase>()),
              static_cast<ManagerBase*>(simple));
    EXPECT_EQ(context->AudioManager(), simple);
    EXPECT_FLOAT_EQ(simple->MasterVolume(), 0.5f);
    float db = 0;
    ASSERT_TRUE(simple->Mixer()->GetFloat(framework::AudioManagerBase::MasterVolumeParameter, db));
    // The mixer works in decibels: 20 * log10(0.5) = -6.0206.
    EXPECT_NEAR(db, -6.0206f, 1e-3f);
}

TEST_F(ContextTest, AnEmptyListPublishesAContextThatFindsNothingAndEmptyEntriesAreSkippedSilently) {
    // A saved volume with no audio manager to receive it must be passed over without a log line.
    SaveEarlier(std::nullopt, 0.25f);
    Use(MakeSettings({"", ""}, std::nullopt, std::nullopt));
    Boot();
    auto* context = Published();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->GetManager<framework::AudioManagerBase>(), nullptr);
    EXPECT_EQ(context->SceneManager(), nullptr);
    EXPECT_EQ(context->MediationManager(), nullptr);
    EXPECT_TRUE(framework::PlatformServices::Vibrator().Enabled()); // no saved switch: default on
    // Counts entries of every type, so even an informational line about a skipped entry would
    // fail.
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(ContextTest, GetContextAsyncWaitsForPublicationAndThenCompletesAtOnce) {
    auto early = Context::GetContextAsync();
    Step(2);
    EXPECT_FALSE(early.IsCompleted());
    Use(MakeSettings({"ProbeA"}, std::nullopt, std::nullopt));
    Boot();
    EXPECT_FALSE(early.IsCompleted()); // resumes in the next update phase
    Step();
    ASSERT_TRUE(early.IsCompleted());
    EXPECT_EQ(early.GetResult(), Published());
    auto late = Context::GetContextAsync();
    // With the context already published no Step is needed; the task is complete when returned.
    ASSERT_TRUE(late.IsCompleted());
    EXPECT_EQ(late.GetResult(), Published());
}

TEST_F(ContextTest, AManagerWhoseObjectIsDestroyedIsNoLongerFound) {
    Use(MakeSettings({"ProbeA"}, std::nullopt, std::nullopt));
    Boot();
    auto* probe = Published()->GetManager<ProbeA>();
    ASSERT_NE(probe, nullptr);
    engine::Object::Destroy(&probe->GetGameObject());
    // The object is gone after this frame, so the probe pointer must not be used again; only the
    // context is asked.
    Step();
    EXPECT_EQ(Published()->GetManager<ProbeA>(), nullptr);
}

TEST_F(ContextTest, AFailedStartUpIsLoggedKeepsEarlierManagersAndEndsTheRunWithAnError) {
    Use(MakeSettings({"ProbeA", "Failing", "ProbeB"}, std::nullopt, std::nullopt));
    // Requested before the start-up so that there is a waiter whose fate can be checked after the
    // failure.
    auto pending = Context::GetContextAsync();
    auto& boot = Boot();
    EXPECT_EQ(Published(), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(engine::Application::QuitRequested());
    EXPECT_EQ(engine::Application::ExitCode(), Context::StartupFailureExitCode);
    // Nothing was published, so the context is reached through the system object instead.
    auto* context = boot.GetGameObject().GetComponent<Context>();
    EXPECT_NE(context->GetManager<ProbeA>(), nullptr);
    // ProbeB comes after the failing entry in the list and must never be filed, while ProbeA,
    // initialised before it, stays.
    EXPECT_EQ(context->GetManager<ProbeB>(), nullptr);
    Step(3);
    // A failed start-up leaves the waiter pending and does not complete it with a null context.
    EXPECT_FALSE(pending.IsCompleted());
}

} // namespace
