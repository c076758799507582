// Save under injected faults and simulated kills: the file always holds the old or the new
// state, complete, and a failed save says so.

#include "engine/core/Debug.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryFileSystem.h"
#include "tests/engine/storage/StorageTestUtil.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::FaultKind;
using engine::FsStep;
using engine::KeyValueStore;
using engine::LogType;
using namespace storage_test;

const std::filesystem::path File = "data/savedata.dat";
const std::filesystem::path Bak = "data/savedata.dat.bak";
const std::filesystem::path Tmp = "data/savedata.dat.tmp";
const std::filesystem::path BakTmp = "data/savedata.dat.bak.tmp";
const std::filesystem::path KeptAside = "data/savedata.dat.unreadable";

enum class State { None, Older, Old, New };

// The entries of each state: several types, so that a mix would show.
void Fill(KeyValueStore& store, State state) {
    const int n = static_cast<int>(state);
    store.SetInt("gems", 100 * n);
    store.SetFloat("money", 10.5F * static_cast<float>(n));
    store.SetString("stage", std::string(200, static_cast<char>('a' + n)));
    store.SetInt64("id", int64_t{1} << (30 + n));
    store.SetBool("odd", n % 2 == 1);
}

// Which state a freshly loaded store holds; fails the test on a mix.
State Classify(const KeyValueStore& store) {
    if (store.Count() == 0) return State::None;
    for (State s : {State::Older, State::Old, State::New}) {
        const int n = static_cast<int>(s);
        if (store.GetInt("gems", -1) != 100 * n) continue;
        EXPECT_EQ(store.Count(), 5);
        EXPECT_EQ(store.GetFloat("money"), 10.5F * static_cast<float>(n));
        EXPECT_EQ(store.GetString("stage"), std::string(200, static_cast<char>('a' + n)));
        EXPECT_EQ(store.GetInt64("id"), int64_t{1} << (30 + n));
        EXPECT_EQ(store.GetBool("odd"), n % 2 == 1);
        return s;
    }
    ADD_FAILURE() << "the loaded entries are no saved state";
    return State::None;
}

std::unique_ptr<KeyValueStore> Reload(engine::MemoryFileSystem& fs) {
    auto store = std::make_unique<KeyValueStore>(File, fs);
    store->Load();
    return store;
}

// A store whose file holds Old and whose backup holds Older, with New set in memory.
struct Scenario {
    engine::MemoryFileSystem fs;
    KeyValueStore store{File, fs};
    std::vector<std::byte> oldFile, olderFile;

    explicit Scenario(bool hardLinks = true) {
        fs.SetHardLinksSupported(hardLinks);
        Fill(store, State::Older);
        EXPECT_TRUE(store.Save());
        olderFile = *fs.GetFile(File);
        Fill(store, State::Old);
        EXPECT_TRUE(store.Save());
        oldFile = *fs.GetFile(File);
        Fill(store, State::New);
        fs.ResetCounts();
    }
};

struct FaultCase {
    const char* Name;
    std::vector<std::tuple<FsStep, FaultKind, int>> Faults; // step, kind, calls of that step to let pass
    bool Saved;
    State FileAfter;
    bool OldFileKeptAside = false; // with one warning saying where
};

// The steps of a save over a verified file: Read F; Remove F.bak.tmp; HardLink F -> F.bak.tmp;
// Rename F.bak.tmp -> F.bak; Remove F.bak.tmp; Remove F.tmp; Create F.tmp; Write; Sync; Close;
// Rename F.tmp -> F; SyncDirectory.
const std::vector<FaultCase>& FaultCases() {
    static const std::vector<FaultCase> cases = {
        {"creating the temp file fails", {{FsStep::Create, FaultKind::Fail, 0}}, false, State::Old},
        {"writing fails (disk full)", {{FsStep::Write, FaultKind::Fail, 0}}, false, State::Old},
        {"a short write, then the disk is full",
         {{FsStep::Write, FaultKind::ShortWrite, 0}},
         false,
         State::Old},
        {"fsync fails", {{FsStep::Sync, FaultKind::Fail, 0}}, false, State::Old},
        {"close fails", {{FsStep::Close, FaultKind::Fail, 0}}, false, State::Old},
        {"the rename over the file fails", {{FsStep::Rename, FaultKind::Fail, 1}}, false, State::Old},
        {"removing a stale temp file fails", {{FsStep::Remove, FaultKind::Fail, 2}}, false, State::Old},
        // The leftover link name is removed again by the next save or load.
        {"removing the backup's link name fails", {{FsStep::Remove, FaultKind::Fail, 1}}, true, State::New},
        // The rename has happened: the new file is in place, though maybe not durable.
        {"the folder fsync fails", {{FsStep::SyncDirectory, FaultKind::Fail, 0}}, false, State::New},
        // Keeping the backup falls back to a copy, and the save goes on.
        {"hard-linking the backup fails", {{FsStep::HardLink, FaultKind::Fail, 0}}, true, State::New},
        {"renaming the backup link fails", {{FsStep::Rename, FaultKind::Fail, 0}}, true, State::New},
        // A file it cannot read is not overwritten but kept aside; the backup stays as it is.
        {"reading the current file fails", {{FsStep::Read, FaultKind::Fail, 0}}, true, State::New, true},
        {"linking and copying the backup both fail",
         {{FsStep::HardLink, FaultKind::Fail, 0}, {FsStep::Create, FaultKind::Fail, 0}},
         false,
         State::Old},
    };
    return cases;
}

TEST(KeyValueStoreFaultTest, AFaultAtEachStepLeavesTheOldOrTheNewFile) {
    for (const auto& c : FaultCases()) {
        SCOPED_TRACE(c.Name);
        Scenario s;
        for (const auto& [step, kind, skip] : c.Faults)
            s.fs.InjectFault(step, kind, skip);
        engine::ScopedLogCapture log;

        EXPECT_EQ(s.store.Save(), c.Saved);
        EXPECT_EQ(log.Count(LogType::Error), c.Saved ? 0 : 1);
        EXPECT_EQ(log.Count(LogType::Warning), c.OldFileKeptAside ? 1 : 0);
        EXPECT_EQ(log.Entries().size(), (c.Saved ? 0U : 1U) + (c.OldFileKeptAside ? 1U : 0U));
        if (c.FileAfter == State::Old) {
            EXPECT_EQ(s.fs.GetFile(File), s.oldFile) << "the old file is untouched";
        }
        if (c.OldFileKeptAside) {
            EXPECT_EQ(s.fs.GetFile(KeptAside), s.oldFile);
            EXPECT_TRUE(log.Contains("savedata.dat.unreadable")) << "the log says where it went";
            EXPECT_TRUE(log.Contains("Input/output error"));
        } else {
            EXPECT_FALSE(s.fs.Exists(KeptAside));
        }
        // The backup is always a complete earlier file.
        const auto bak = s.fs.GetFile(Bak);
        EXPECT_TRUE(bak == s.oldFile || bak == s.olderFile);
        EXPECT_FALSE(s.fs.Exists(Tmp)) << "the temp file is removed";
        EXPECT_FALSE(s.fs.Exists(BakTmp));
        EXPECT_EQ(Classify(s.store), State::New) << "memory keeps the values as set";

        log.Clear();
        EXPECT_EQ(Classify(*Reload(s.fs)), c.FileAfter);
        EXPECT_EQ(log.Count(LogType::Error), 0) << "the next load finds a good file";
        EXPECT_FALSE(s.fs.Exists(BakTmp)) << "the load removes a leftover link name";

        // Once the fault is gone, the same store saves, and a good save leaves no temporary
        // name behind either (the backup may already name the file, making its rename a no-op).
        s.fs.ClearFaults();
        EXPECT_TRUE(s.store.Save());
        EXPECT_EQ(Classify(*Reload(s.fs)), State::New);
        EXPECT_TRUE(s.store.Save());
        EXPECT_FALSE(s.fs.Exists(Tmp));
        EXPECT_FALSE(s.fs.Exists(BakTmp));
    }
}

TEST(KeyValueStoreFaultTest, AFailedSaveLogsWhatFailedButNoValues) {
    Scenario s;
    s.store.SetString("secret-key", "secret-value");
    s.fs.InjectFault(FsStep::Sync);
    engine::ScopedLogCapture log;
    EXPECT_FALSE(s.store.Save());
    ASSERT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("fsync savedata.dat.tmp"));
    EXPECT_TRUE(log.Contains("savedata.dat"));
    EXPECT_FALSE(log.Contains("secret"));
}

TEST(KeyValueStoreFaultTest, ATornTempFileNeverAffectsTheFile) {
    Scenario s;
    s.fs.InjectFault(FsStep::Write, FaultKind::Crash); // killed half-way through the write
    EXPECT_THROW(s.store.Save(), engine::SimulatedCrash);
    const auto torn = s.fs.GetFile(Tmp);
    ASSERT_TRUE(torn.has_value());
    EXPECT_GT(torn->size(), 0U);
    EXPECT_LT(torn->size(), s.oldFile.size());
    EXPECT_EQ(s.fs.GetFile(File), s.oldFile);

    engine::ScopedLogCapture log;
    auto restarted = Reload(s.fs);
    EXPECT_EQ(Classify(*restarted), State::Old);
    EXPECT_EQ(log.Entries().size(), 0U);

    // The next save replaces the torn temp file.
    Fill(*restarted, State::New);
    EXPECT_TRUE(restarted->Save());
    EXPECT_FALSE(s.fs.Exists(Tmp));
    EXPECT_EQ(Classify(*Reload(s.fs)), State::New);
}

// A kill at every step of a save, in turn: the restarted program loads the old state before the
// rename over the file and the new one after it, never a mix and never with an error.
void KillAtEveryStep(bool existingFile, bool hardLinks) {
    bool completed = false;
    int kills = 0;
    for (int step = 0; !completed; ++step) {
        ASSERT_LT(step, 100) << "a save has fewer steps";
        SCOPED_TRACE("killed at mutation " + std::to_string(step));
        std::unique_ptr<Scenario> s = std::make_unique<Scenario>(hardLinks);
        if (!existingFile) {
            for (const auto& name : s->fs.FileNames())
                ASSERT_TRUE(s->fs.Remove(name));
        }
        s->fs.CrashAtMutation(step);
        try {
            EXPECT_TRUE(s->store.Save());
            completed = true;
        } catch (const engine::SimulatedCrash&) {
            ++kills;
        }
        s->fs.ClearFaults(); // the restarted program runs without faults
        engine::ScopedLogCapture log;
        auto restarted = Reload(s->fs);
        const State loaded = Classify(*restarted);
        EXPECT_EQ(log.Count(LogType::Error), 0);
        EXPECT_FALSE(s->fs.Exists(Tmp)) << "the load removes what the kill left";
        EXPECT_FALSE(s->fs.Exists(BakTmp));
        if (existingFile) {
            EXPECT_TRUE(loaded == State::Old || loaded == State::New);
        } else {
            EXPECT_TRUE(loaded == State::None || loaded == State::New);
        }
        if (completed) {
            EXPECT_EQ(loaded, State::New);
        }
        // The backup, when there is one, is a complete file.
        if (s->fs.Exists(Bak)) {
            const auto bak = s->fs.GetFile(Bak);
            EXPECT_TRUE(bak == s->oldFile || bak == s->olderFile);
        }
        // And the restarted program saves, whatever the kill left behind.
        Fill(*restarted, State::New);
        EXPECT_TRUE(restarted->Save());
        EXPECT_EQ(Classify(*Reload(s->fs)), State::New);
    }
    EXPECT_GE(kills, existingFile ? 9 : 6);
}

TEST(KeyValueStoreFaultTest, AKillAtAnyStepLeavesTheOldOrTheNewState) {
    KillAtEveryStep(true, true);
}
TEST(KeyValueStoreFaultTest, AKillAtAnyStepOfAFirstSaveLeavesNothingOrTheNewState) {
    KillAtEveryStep(false, true);
}
TEST(KeyValueStoreFaultTest, AKillAtAnyStepWithoutHardLinksLeavesTheOldOrTheNewState) {
    KillAtEveryStep(true, false);
}

} // namespace
