/*
 * Checks what reaches the save file when the engine is shut down. Each test opens the store, calls
 * ShutDownAndSave and then looks at the file in the temporary folder, through a second
 * KeyValueStore or by its mere existence, so values still held in memory by SaveStore cannot hide
 * a missing write.
 */
#include "framework/core/QuitPath.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/framework/core/SdkFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using framework::SaveStore;

// Sets values the way a game does at the very end of a run, without saving them.
class LastWords final : public engine::Behaviour {
public:
    void OnApplicationQuit() override { SaveStore::SetInt("set at quit", 2); }

protected:
    // Runs later than OnApplicationQuit, so this value is saved only if the write comes after the
    // objects are destroyed.
    void OnDestroy() override { SaveStore::SetInt("set when destroyed", 3); }
};

class QuitPathTest : public sdk_testing::SdkFixture {
protected:
    std::unique_ptr<engine::KeyValueStore> OnDisk() const {
        auto store = std::make_unique<engine::KeyValueStore>(temp / "savedata.dat");
        store->Load();
        return store;
    }
};

TEST_F(QuitPathTest, ValuesSetButNotSavedAreWrittenAtQuitIncludingThoseSetWhileQuitting) {
    OpenSaveStore();
    SaveStore::SetInt("set during play", 1);
    engine::GameObject::Create("Game")->AddComponent<LastWords>();
    // Lets the new component take part in a frame before the shutdown.
    Step();

    framework::ShutDownAndSave(App().GetEngine());
    const auto saved = OnDisk();
    EXPECT_EQ(saved->GetInt("set during play"), 1);
    EXPECT_EQ(saved->GetInt("set at quit"), 2);
    EXPECT_EQ(saved->GetInt("set when destroyed"), 3);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(QuitPathTest, WithNothingPendingTheQuitWritesNothing) {
    OpenSaveStore();
    framework::ShutDownAndSave(App().GetEngine());
    EXPECT_FALSE(std::filesystem::exists(temp / "savedata.dat"));

    // Nor does a run that never opened the store fail at quit.
    SaveStore::ResetForTests();
    // Now the store is closed, and the shutdown has to cope with that without logging an error.
    framework::ShutDownAndSave(App().GetEngine());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

} // namespace
