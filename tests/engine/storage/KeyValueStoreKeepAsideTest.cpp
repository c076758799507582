// What the store could not load is never overwritten: a save first moves it to a name that says
// so. And what a killed or failed save left behind is cleaned when the store opens.

#include "engine/core/Debug.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryFileSystem.h"
#include "tests/engine/storage/StorageTestUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using engine::FaultKind;
using engine::FsStep;
using engine::KeyValueStore;
using engine::LogType;
using namespace storage_test;

const std::filesystem::path File = "data/savedata.dat";
const std::filesystem::path Bak = "data/savedata.dat.bak";
const std::filesystem::path FileAside = "data/savedata.dat.unreadable";
const std::filesystem::path BakAside = "data/savedata.dat.bak.unreadable";

class KeyValueStoreKeepAsideTest : public ::testing::Test {
protected:
    engine::MemoryFileSystem fs;
    engine::ScopedLogCapture log;
    std::vector<std::byte> bootTwo, bootOne; // the file and the backup after two saves

    // The file holds {"boot": 2}, its backup {"boot": 1}.
    void SetUp() override {
        KeyValueStore store(File, fs);
        store.SetInt("boot", 1);
        ASSERT_TRUE(store.Save());
        store.SetInt("boot", 2);
        ASSERT_TRUE(store.Save());
        bootTwo = *fs.GetFile(File);
        bootOne = *fs.GetFile(Bak);
        log.Clear();
    }

    std::unique_ptr<KeyValueStore> Open() {
        auto store = std::make_unique<KeyValueStore>(File, fs);
        store->Load();
        return store;
    }

    // What the game does at start-up: count one more boot and save.
    static bool CountBoot(KeyValueStore& store) {
        store.SetInt("boot", store.GetInt("boot") + 1);
        return store.Save();
    }
};

TEST_F(KeyValueStoreKeepAsideTest, AnUnreadableFileAndBackupSurviveTheFirstSaves) {
    // Both cannot be read at start-up (permission denied, an I/O error).
    fs.InjectFault(FsStep::Read);
    fs.InjectFault(FsStep::Read, FaultKind::Fail, 1);
    auto store = Open();
    EXPECT_EQ(store->Count(), 0) << "nothing could be loaded";
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("savedata.dat.unreadable")) << "the load says where the file will go";
    log.Clear();

    // The first save moves the file aside, the second the backup it is about to replace.
    ASSERT_TRUE(CountBoot(*store));
    EXPECT_EQ(fs.GetFile(FileAside), bootTwo);
    EXPECT_EQ(fs.GetFile(Bak), bootOne) << "the backup stays until a save can replace it";
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_TRUE(log.Contains("\"data/savedata.dat.unreadable\""));
    ASSERT_TRUE(CountBoot(*store));
    EXPECT_EQ(fs.GetFile(FileAside), bootTwo);
    EXPECT_EQ(fs.GetFile(BakAside), bootOne);
    EXPECT_EQ(log.Count(LogType::Warning), 2);
    EXPECT_TRUE(log.Contains("\"data/savedata.dat.bak.unreadable\""));
    EXPECT_EQ(log.Count(LogType::Error), 0);

    // Later saves keep the store's own files as usual and leave the kept ones alone.
    log.Clear();
    ASSERT_TRUE(CountBoot(*store));
    EXPECT_EQ(fs.GetFile(FileAside), bootTwo);
    EXPECT_EQ(fs.GetFile(BakAside), bootOne);
    EXPECT_EQ(log.Entries().size(), 0U);
    EXPECT_EQ(Open()->GetInt("boot"), 3);
}

TEST_F(KeyValueStoreKeepAsideTest,
       AnUnreadableFileWithAGoodBackupLoadsTheBackupAndKeepsItUntilASaveSucceeds) {
    fs.InjectFault(FsStep::Read); // the file only
    auto store = Open();
    EXPECT_EQ(store->GetInt("boot"), 1) << "the backup's state";

    // A save that fails after the file went aside: the backup is still the backup.
    fs.InjectFault(FsStep::Write);
    EXPECT_FALSE(CountBoot(*store));
    EXPECT_EQ(fs.GetFile(FileAside), bootTwo);
    EXPECT_FALSE(fs.Exists(File));
    EXPECT_EQ(fs.GetFile(Bak), bootOne);
    EXPECT_EQ(Open()->GetInt("boot"), 1) << "a restart here loads the backup again";

    EXPECT_TRUE(store->Save());
    EXPECT_EQ(fs.GetFile(Bak), bootOne);
    EXPECT_EQ(Open()->GetInt("boot"), 2);
    EXPECT_EQ(fs.GetFile(FileAside), bootTwo);
}

TEST_F(KeyValueStoreKeepAsideTest, ADamagedFileIsKeptAsideWithOrWithoutABackup) {
    const std::string damaged = Text(bootTwo).substr(0, bootTwo.size() - 4);
    for (const bool withBackup : {true, false}) {
        SCOPED_TRACE(withBackup ? "with a backup" : "without a backup");
        fs.SetFile(File, damaged);
        if (withBackup)
            fs.SetFile(Bak, bootOne);
        else
            ASSERT_TRUE(fs.Remove(Bak));
        log.Clear();
        auto store = Open();
        EXPECT_EQ(store->GetInt("boot"), withBackup ? 1 : 0);
        ASSERT_TRUE(CountBoot(*store));
        EXPECT_EQ(fs.GetFileText(FileAside), damaged);
        EXPECT_EQ(log.Count(LogType::Warning), 1);
        EXPECT_TRUE(log.Contains("kept as \"data/savedata.dat.unreadable\"")) << log.Entries().back().Message;
        if (withBackup) {
            EXPECT_EQ(fs.GetFile(Bak), bootOne);
        } else {
            EXPECT_FALSE(fs.Exists(Bak)) << "a damaged file never becomes the backup";
        }
        EXPECT_EQ(Open()->GetInt("boot"), withBackup ? 2 : 1);
    }
}

TEST_F(KeyValueStoreKeepAsideTest, OnlyTheNewestKeptFileStays) {
    fs.SetFile(FileAside, "an older file that could not be loaded");
    fs.SetFile(File, "damaged");
    auto store = Open();
    ASSERT_TRUE(CountBoot(*store));
    EXPECT_EQ(fs.GetFileText(FileAside), "damaged");
    EXPECT_EQ(fs.FileNames(), (std::vector<std::string>{"data/savedata.dat", "data/savedata.dat.bak",
                                                        "data/savedata.dat.unreadable"}));
}

TEST_F(KeyValueStoreKeepAsideTest, AFileThatStopsVerifyingOrReadingBeforeASaveIsKeptAside) {
    struct Case {
        const char* Name;
        std::function<void()> Break;
        const char* Reason;
    };
    const std::vector<Case> cases = {
        {"damaged by another program", [&] { fs.SetFile(File, "garbage"); }, "does not verify"},
        {"unreadable", [&] { fs.InjectFault(FsStep::Read); }, "Input/output error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fs.SetFile(File, bootTwo);
        fs.SetFile(Bak, bootOne);
        auto store = Open();
        c.Break();
        const auto before = fs.GetFile(File); // what the file holds, read without faults
        log.Clear();
        ASSERT_TRUE(CountBoot(*store));
        EXPECT_EQ(fs.GetFile(FileAside), before);
        EXPECT_EQ(fs.GetFile(Bak), bootOne) << "the backup is not refreshed from it";
        ASSERT_EQ(log.Count(LogType::Warning), 1) << "a save that could not refresh the backup says so";
        EXPECT_TRUE(log.Contains(c.Reason));
        EXPECT_TRUE(log.Contains("backup was not refreshed"));
        EXPECT_EQ(Open()->GetInt("boot"), 3);
    }
}

// The next run loads the good file and never needs the backup; its first save must still not
// replace a backup it cannot read.
TEST_F(KeyValueStoreKeepAsideTest, ABadBackupBesideAGoodFileIsKeptAsideByTheFirstSaveOfARun) {
    struct Case {
        const char* Name;
        std::function<void()> Break;
        const char* Reason;
    };
    const std::vector<Case> cases = {
        {"damaged", [&] { fs.SetFile(Bak, "garbage"); }, "does not verify"},
        {"unreadable", [&] { fs.InjectFault(FsStep::Read, FaultKind::Fail, 1); }, "Input/output error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fs.SetFile(File, bootTwo);
        fs.SetFile(Bak, bootOne);
        auto store = Open();
        c.Break();
        const auto before = fs.GetFile(Bak);
        log.Clear();
        ASSERT_TRUE(CountBoot(*store));
        EXPECT_EQ(fs.GetFile(BakAside), before);
        EXPECT_EQ(fs.GetFile(Bak), bootTwo) << "the good file becomes the backup";
        ASSERT_EQ(log.Count(LogType::Warning), 1);
        EXPECT_TRUE(log.Contains(c.Reason));
        EXPECT_TRUE(log.Contains("kept as \"data/savedata.dat.bak.unreadable\""));

        // The backup is now the store's own: later saves do not read it again.
        fs.ResetCounts();
        ASSERT_TRUE(CountBoot(*store));
        EXPECT_EQ(fs.CallCount(FsStep::Read), 1) << "the file only";
        EXPECT_EQ(Open()->GetInt("boot"), 4);
    }
}

TEST_F(KeyValueStoreKeepAsideTest, WhenTheFileCannotBeKeptAsideTheSaveFailsAndOverwritesNothing) {
    fs.SetFile(File, "damaged");
    auto store = Open();
    log.Clear();
    fs.InjectFault(FsStep::Rename);
    EXPECT_FALSE(CountBoot(*store));
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("could not keep"));
    EXPECT_EQ(fs.GetFileText(File), "damaged");
    EXPECT_EQ(fs.GetFile(Bak), bootOne);
    EXPECT_FALSE(fs.Exists(FileAside));
    EXPECT_EQ(store->GetInt("boot"), 2) << "memory keeps the value as set";

    // The next save, once the fault has passed, still keeps the damaged file first.
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(fs.GetFileText(FileAside), "damaged");
    EXPECT_EQ(Open()->GetInt("boot"), 2);
}

TEST_F(KeyValueStoreKeepAsideTest, OpeningRemovesTheTemporaryFilesOfAKilledSave) {
    fs.SetFile("data/savedata.dat.tmp", "a torn write");
    ASSERT_TRUE(fs.LinkAtomically(File, "data/savedata.dat.bak.tmp")); // stands for a killed link step
    fs.ResetCounts();
    auto store = Open();
    EXPECT_EQ(store->GetInt("boot"), 2);
    EXPECT_EQ(fs.FileNames(), (std::vector<std::string>{"data/savedata.dat", "data/savedata.dat.bak"}));
    EXPECT_EQ(fs.GetFile(File), bootTwo) << "removing a second name leaves the file";
    EXPECT_EQ(fs.MutationCount(), 2) << "the two removals, nothing written";
    EXPECT_EQ(log.Entries().size(), 0U);

    // One that cannot be removed only warns; the load goes on.
    fs.SetFile("data/savedata.dat.tmp", "a torn write");
    fs.InjectFault(FsStep::Remove);
    EXPECT_EQ(Open()->GetInt("boot"), 2);
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_TRUE(log.Contains("savedata.dat.tmp"));
}

TEST_F(KeyValueStoreKeepAsideTest, UnsavedChangesAreTrackedFromTheLastLoadOrSuccessfulSave) {
    auto store = Open();
    EXPECT_FALSE(store->HasUnsavedChanges()) << "a load is what the file holds";
    store->SetInt("boot", 3);
    EXPECT_TRUE(store->HasUnsavedChanges());
    fs.InjectFault(FsStep::Sync);
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(store->HasUnsavedChanges()) << "a failed save leaves them pending";
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->HasUnsavedChanges());
    for (const auto& [name, change] : std::vector<std::pair<const char*, std::function<void()>>>{
             {"DeleteKey", [&] { store->DeleteKey("boot"); }},
             {"DeleteAll", [&] { store->DeleteAll(); }},
             {"SetString", [&] { store->SetString("s", "x"); }}}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(store->Load());
        change();
        EXPECT_TRUE(store->HasUnsavedChanges());
    }
    ASSERT_TRUE(store->Load());
    store->DeleteKey("absent key");
    EXPECT_FALSE(store->HasUnsavedChanges()) << "deleting nothing changes nothing";
}

} // namespace
