// Writes handed to the store's writer thread: they land in order, a newer snapshot replaces one
// still waiting, a failed or killed write is reported on the caller's thread, and every write
// keeps the old-or-new guarantee.

#include "engine/core/Debug.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::FsStep;
using engine::KeyValueStore;
using engine::LogType;

const std::filesystem::path File = "data/savedata.dat";

std::unique_ptr<KeyValueStore> Reload(engine::MemoryFileSystem& fs) {
    auto store = std::make_unique<KeyValueStore>(File, fs);
    store->Load();
    return store;
}

TEST(KeyValueStoreBackgroundTest, WritesLandInTheOrderTheyWereAskedFor) {
    engine::MemoryFileSystem fs;
    KeyValueStore store(File, fs);
    for (int i = 1; i <= 50; ++i) {
        store.SetInt("tick", i);
        store.SetString("floor", std::string(static_cast<std::size_t>(i) * 40, 'x'));
        store.SaveInBackground();
        EXPECT_FALSE(store.HasUnsavedChanges());
    }
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(Reload(fs)->GetInt("tick"), 50);

    // A synchronous save after background ones is the last word, and a background one after it.
    store.SetInt("tick", 51);
    store.SaveInBackground();
    store.SetInt("tick", 52);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(Reload(fs)->GetInt("tick"), 52);
    store.SetInt("tick", 53);
    store.SaveInBackground();
    // Load waits for the writer: it reads what was handed over.
    store.SetInt("tick", 99);
    ASSERT_TRUE(store.Load());
    EXPECT_EQ(store.GetInt("tick"), 53);
}

TEST(KeyValueStoreBackgroundTest, AFailedWriteIsLoggedHereAndCountsAsUnsaved) {
    engine::MemoryFileSystem fs;
    KeyValueStore store(File, fs);
    store.SetInt("gems", 1);
    ASSERT_TRUE(store.Save());

    fs.InjectFault(FsStep::Sync);
    store.SetInt("gems", 2);
    engine::ScopedLogCapture log;
    store.SaveInBackground();
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(Reload(fs)->GetInt("gems"), 1) << "the file keeps its old content";

    fs.ClearFaults();
    EXPECT_TRUE(store.Flush()) << "a failure is reported once";
    store.SaveInBackground();
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(Reload(fs)->GetInt("gems"), 2);
}

TEST(KeyValueStoreBackgroundTest, AKillDuringABackgroundWriteLeavesTheOldOrTheNewState) {
    int kills = 0;
    for (int step = 0; step <= 12; ++step) {
        SCOPED_TRACE(step);
        engine::MemoryFileSystem fs;
        KeyValueStore store(File, fs);
        store.SetInt("gems", 1);
        store.SetString("floor", std::string(300, 'a'));
        ASSERT_TRUE(store.Save());
        store.SetInt("gems", 2);
        store.SetString("floor", std::string(300, 'b'));
        fs.CrashAtMutation(step);
        bool killed = false;
        store.SaveInBackground();
        try {
            store.Flush();
        } catch (const engine::SimulatedCrash&) {
            killed = true;
            ++kills;
        }
        fs.ClearFaults();
        engine::ScopedLogCapture log;
        auto restarted = Reload(fs);
        EXPECT_EQ(log.Count(LogType::Error), 0);
        const int gems = restarted->GetInt("gems");
        ASSERT_TRUE(gems == 1 || gems == 2);
        EXPECT_EQ(restarted->GetString("floor"), std::string(300, gems == 1 ? 'a' : 'b')) << "never a mix";
        if (!killed) {
            EXPECT_EQ(gems, 2);
        }
    }
    EXPECT_GE(kills, 5) << "the kill reached the write's steps";
}

} // namespace
