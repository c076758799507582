/*
 * Tests the static SaveStore through its public calls, from opening and typed reads to damaged
 * files, failed writes and a process killed while saving. The store is one per process, so tests
 * close it with ResetForTests before they open it again, which also stands for a restart of the
 * game. Most tests use a real file in a temporary folder; those that need a write to fail use a
 * MemoryFileSystem with injected faults. The crash test at the end forks a child that saves
 * without pause, kills it and checks that the file holds one whole iteration.
 */
#include "framework/core/SaveStore.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/storage/MemoryFileSystem.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <functional>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using engine::LogType;
using framework::SaveStore;

// Each test starts with a closed store and the data folder in a temporary folder.
class SaveStoreTest : public ::testing::Test {
protected:
    testing_support::TempDir dir{"savestore"};
    std::filesystem::path previousDataPath;
    // Collects the log for the whole test. Many tests check the total number of entries, so an
    // extra message of any type makes them fail.
    engine::ScopedLogCapture log;

    void SetUp() override {
        // The store is static and may still be open from an earlier test, so it is closed before
        // the data path changes.
        SaveStore::ResetForTests();
        previousDataPath = engine::Application::PersistentDataPath();
        // Only the path is set. The folder does not exist yet, which lets the tests see whether
        // Init creates it.
        engine::Application::SetPersistentDataPath(dir / "data");
    }
    void TearDown() override {
        SaveStore::ResetForTests();
        // The path is global to the process, so the old one is put back for tests of other
        // fixtures.
        engine::Application::SetPersistentDataPath(previousDataPath);
    }

    std::filesystem::path SaveFile() const { return dir / "data" / "savedata.dat"; }

    // Closes and opens the store again: what the next run of the game sees.
    static void Restart() {
        // Closing does not save: values set since the last Save are lost here, as they would be in
        // a crash.
        SaveStore::ResetForTests();
        SaveStore::Init();
    }

    // Writes past the store, to plant damaged content. The stream is a temporary, so the file is
    // flushed and closed when the statement ends.
    static void WriteRaw(const std::filesystem::path& path, std::string_view bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
};

TEST_F(SaveStoreTest, InitOpensSavedataDatInThePersistentDataFolderAndCreatesIt) {
    ASSERT_FALSE(std::filesystem::exists(dir / "data"));
    SaveStore::Init();
    EXPECT_TRUE(SaveStore::IsInitialized());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data"));
    EXPECT_EQ(SaveStore::File(), SaveFile());
    // The folder is created at once, the file only by the first save.
    EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "Init does not write";
    EXPECT_EQ(log.Entries().size(), 0U) << "a first run logs nothing";
}

TEST_F(SaveStoreTest, AbsentKeysGiveZeroFalseAndNone) {
    SaveStore::Init();
    EXPECT_FALSE(SaveStore::HasKey("gem"));
    EXPECT_EQ(SaveStore::GetInt("gem"), 0);
    EXPECT_EQ(SaveStore::GetFloat("money"), 0.0F);
    EXPECT_FALSE(SaveStore::GetBool("PrivacyPolicyAgreed"));
    EXPECT_EQ(SaveStore::GetString("town"), std::nullopt);
    EXPECT_EQ(SaveStore::GetInt64("id"), 0);
}

TEST_F(SaveStoreTest, SavedValuesAreReadBackAfterARestart) {
    SaveStore::Init();
    SaveStore::SetInt("gem", -12);
    // 0.1F is not exact in binary, so the exact comparison after the restart shows that no digits
    // were lost on the way through the file.
    SaveStore::SetFloat("money", 0.1F);
    SaveStore::SetBool("PrivacyPolicyAgreed", true);
    SaveStore::SetString("town", R"({"houses":[1,2,3]})");
    SaveStore::SetString("empty", "");
    // 12884901885, which does not fit in 32 bits.
    SaveStore::SetInt64("id", 4294967295LL * 3);
    EXPECT_TRUE(SaveStore::Save());

    Restart();
    EXPECT_TRUE(SaveStore::HasKey("gem"));
    EXPECT_EQ(SaveStore::GetInt("gem"), -12);
    EXPECT_EQ(SaveStore::GetFloat("money"), 0.1F);
    EXPECT_TRUE(SaveStore::GetBool("PrivacyPolicyAgreed"));
    EXPECT_EQ(SaveStore::GetString("town"), R"({"houses":[1,2,3]})");
    EXPECT_EQ(SaveStore::GetString("empty"), "");
    EXPECT_EQ(SaveStore::GetInt64("id"), 4294967295LL * 3);
    EXPECT_EQ(log.Entries().size(), 0U);
}

TEST_F(SaveStoreTest, SettersAreVisibleAtOnceButReachTheFileOnlyWithSave) {
    SaveStore::Init();
    SaveStore::SetBool("PrivacyPolicyAgreed", true);
    EXPECT_TRUE(SaveStore::GetBool("PrivacyPolicyAgreed"));
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    Restart();
    EXPECT_FALSE(SaveStore::HasKey("PrivacyPolicyAgreed")) << "set without a save: lost";
}

TEST_F(SaveStoreTest, DeleteKeyRemovesTheValue) {
    SaveStore::Init();
    SaveStore::SetInt("gem", 3);
    SaveStore::DeleteKey("gem");
    EXPECT_FALSE(SaveStore::HasKey("gem"));
    EXPECT_TRUE(SaveStore::Save());
    Restart();
    EXPECT_FALSE(SaveStore::HasKey("gem"));
}

TEST_F(SaveStoreTest, AReadWithAnotherTypeReturnsTheDefaultAndLogsOneWarning) {
    SaveStore::Init();
    // A float, asked for as an int below. The store does not convert between types: 10.5 gives the
    // default 0 and not 10, and the stored value stays.
    SaveStore::SetFloat("money", 10.5F);
    EXPECT_EQ(SaveStore::GetInt("money"), 0);
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_EQ(SaveStore::GetFloat("money"), 10.5F);
}

TEST_F(SaveStoreTest, GetOrGivesTheStoredValueElseTheDefault) {
    SaveStore::Init();
    // Stored values equal to the types' zeros, so a default that wins over them shows.
    SaveStore::SetInt("gem", 0);
    SaveStore::SetInt64("id", 0);
    // Negative zero equals 0.0F in a comparison, so the check below looks at the sign bit. Both a
    // plain zero and the default 2.5F would have it clear.
    SaveStore::SetFloat("money", -0.0F);
    SaveStore::SetBool("agreed", false);
    SaveStore::SetString("town", "");
    EXPECT_EQ(SaveStore::GetOr("gem", 7), 0);
    // The type of the default selects the type that is read. 1 << 40 needs the 64-bit form, which
    // matches how "id" was stored.
    EXPECT_EQ(SaveStore::GetOr("id", int64_t{1} << 40), 0);
    EXPECT_TRUE(std::signbit(SaveStore::GetOr("money", 2.5F)));
    EXPECT_FALSE(SaveStore::GetOr("agreed", true));
    EXPECT_EQ(SaveStore::GetOr("town", std::string("default")), "");

    EXPECT_EQ(SaveStore::GetOr("absent", -1), -1);
    EXPECT_EQ(SaveStore::GetOr("absent", int64_t{1} << 40), int64_t{1} << 40);
    EXPECT_EQ(SaveStore::GetOr("absent", 2.5F), 2.5F);
    EXPECT_TRUE(SaveStore::GetOr("absent", true));
    EXPECT_EQ(SaveStore::GetOr("absent", std::string("default")), "default");
    EXPECT_EQ(log.Entries().size(), 0U);

    // Another type than the stored one reads as absent, with the getters' warning.
    EXPECT_EQ(SaveStore::GetOr("money", 9), 9);
    // An int is not read as a bool either, although 0 would have an obvious meaning as one.
    EXPECT_TRUE(SaveStore::GetOr("gem", true));
    EXPECT_EQ(SaveStore::GetOr("agreed", std::string("default")), "default");
    // One warning for each of the three mismatched reads. The absent keys above gave none.
    EXPECT_EQ(log.Count(LogType::Warning), 3);
    EXPECT_FALSE(SaveStore::HasKey("absent")) << "reading stores nothing";
}

TEST_F(SaveStoreTest, EveryOperationBeforeInitThrowsInvalidOperation) {
    // The calls are wrapped in lambdas, so each runs inside its own EXPECT_THROW and one that does
    // not throw fails without stopping the others. A new operation that needs an open store
    // belongs in this table.
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"HasKey", [] { SaveStore::HasKey("k"); }},
        {"GetInt", [] { SaveStore::GetInt("k"); }},
        {"GetFloat", [] { SaveStore::GetFloat("k"); }},
        {"GetBool", [] { SaveStore::GetBool("k"); }},
        {"GetString", [] { SaveStore::GetString("k"); }},
        {"GetInt64", [] { SaveStore::GetInt64("k"); }},
        {"GetOr", [] { SaveStore::GetOr("k", 1); }},
        {"SetInt", [] { SaveStore::SetInt("k", 1); }},
        {"SetFloat", [] { SaveStore::SetFloat("k", 1); }},
        {"SetBool", [] { SaveStore::SetBool("k", true); }},
        {"SetString", [] { SaveStore::SetString("k", "v"); }},
        {"SetInt64", [] { SaveStore::SetInt64("k", 1); }},
        {"DeleteKey", [] { SaveStore::DeleteKey("k"); }},
        {"Save", [] { SaveStore::Save(); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        EXPECT_THROW(operation(), engine::InvalidOperationError);
    }
    EXPECT_FALSE(SaveStore::IsInitialized());
    EXPECT_FALSE(std::filesystem::exists(dir / "data")) << "nothing was opened lazily";
}

TEST_F(SaveStoreTest, ASecondInitKeepsTheOpenStoreAndWarns) {
    SaveStore::Init();
    SaveStore::SetInt("unsaved", 7);
    SaveStore::Init();
    // The unsaved value is the proof: had the second Init opened the file again, 7 would be gone,
    // because nothing was saved.
    EXPECT_EQ(SaveStore::GetInt("unsaved"), 7);
    EXPECT_EQ(log.Count(LogType::Warning), 1);
}

// One way to spoil a save file: a name for the trace and the full content to write in place of the
// good one.
struct DamagedSave {
    const char* Name;
    std::string Bytes;
};

// Takes the bytes of a valid save, which must be at least three long. With fewer, the subtraction
// would wrap around and substr would return the text uncut. In the garbage case the escape \x02
// ends before the g, which is not a hex digit.
std::vector<DamagedSave> DamagedSaves(const std::string& good) {
    return {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() - 3)},
        {"garbage", "\x01\x02garbage that is no save file at all"},
    };
}

TEST_F(SaveStoreTest, ADamagedSaveFileLoadsTheBackupWithOneError) {
    SaveStore::Init();
    SaveStore::SetInt("gem", 1);
    ASSERT_TRUE(SaveStore::Save()); // becomes the backup
    SaveStore::SetInt("gem", 2);
    // Two saves are needed: the second one turns the file with 1 into the backup and leaves 2 in
    // the main file. Reading 1 later therefore proves that the backup was loaded.
    ASSERT_TRUE(SaveStore::Save());
    std::ifstream in(SaveFile(), std::ios::binary);
    // Reads the whole file. The extra parentheses around the first iterator keep the compiler from
    // taking the line for a function declaration.
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // concat appends to the name without a separator, giving savedata.dat.bak, where the /
    // operator would make a path inside it.
    const auto backup = std::filesystem::path(SaveFile()).concat(".bak");

    for (const auto& damage : DamagedSaves(good)) {
        SCOPED_TRACE(damage.Name);
        // The save later in this round can replace the backup, so a copy is kept for restoring it.
        std::filesystem::copy_file(backup, dir / "backup-copy",
                                   std::filesystem::copy_options::overwrite_existing);
        WriteRaw(SaveFile(), damage.Bytes);
        // Cleared right before the restart, so the counts below cover the loading alone.
        log.Clear();
        Restart();
        EXPECT_EQ(SaveStore::GetInt("gem"), 1) << "the backup's value";
        EXPECT_EQ(log.Count(LogType::Error), 1);
        // Together with the count above: the one error is also the only message.
        EXPECT_EQ(log.Entries().size(), 1U);

        // Usable afterwards: set and save work, and the next start loads cleanly.
        SaveStore::SetInt("gem", 3);
        EXPECT_TRUE(SaveStore::Save());
        log.Clear();
        Restart();
        EXPECT_EQ(SaveStore::GetInt("gem"), 3);
        EXPECT_EQ(log.Entries().size(), 0U);
        // Put the two files back as they were for the next case.
        WriteRaw(SaveFile(), good);
        std::filesystem::copy_file(dir / "backup-copy", backup,
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

TEST_F(SaveStoreTest, ADamagedSaveFileWithoutBackupLoadsDefaultsWithOneError) {
    SaveStore::Init();
    SaveStore::SetInt("gem", 1);
    ASSERT_TRUE(SaveStore::Save());
    std::ifstream in(SaveFile(), std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    for (const auto& damage : DamagedSaves(good)) {
        SCOPED_TRACE(damage.Name);
        // The save at the end of the previous round may have left a backup, which would be loaded
        // instead of the defaults. remove does not complain when there is none.
        std::filesystem::remove(std::filesystem::path(SaveFile()).concat(".bak"));
        WriteRaw(SaveFile(), damage.Bytes);
        log.Clear();
        Restart();
        EXPECT_FALSE(SaveStore::HasKey("gem"));
        EXPECT_EQ(log.Count(LogType::Error), 1);
        EXPECT_EQ(log.Entries().size(), 1U);

        SaveStore::SetInt("gem", 4);
        EXPECT_TRUE(SaveStore::Save());
        log.Clear();
        Restart();
        // The failed load leaves a store that can be used and saved at once, without deleting the
        // damaged file first.
        EXPECT_EQ(SaveStore::GetInt("gem"), 4);
        EXPECT_EQ(log.Entries().size(), 0U);
    }
}

TEST_F(SaveStoreTest, AFailedSaveReturnsFalseLogsOneErrorAndKeepsTheValues) {
    engine::MemoryFileSystem fs;
    SaveStore::InitWithFile("savedata.dat", fs);
    SaveStore::SetInt("gem", 1);
    ASSERT_TRUE(SaveStore::Save());
    // The content after the good save, to compare with what the failed one leaves.
    const auto before = fs.GetFile("savedata.dat");
    SaveStore::SetInt("gem", 2);
    // The fault hits one save only: the Save at the end succeeds without it being taken back.
    fs.InjectFault(engine::FsStep::Write, engine::FaultKind::ShortWrite);
    EXPECT_FALSE(SaveStore::Save());
    EXPECT_EQ(log.Count(LogType::Error), 1);
    // The short write must not touch the real file. Memory keeps 2 while the file still holds 1,
    // so the value is not lost and can be saved again.
    EXPECT_EQ(fs.GetFile("savedata.dat"), before);
    EXPECT_EQ(SaveStore::GetInt("gem"), 2);
    EXPECT_TRUE(SaveStore::Save()) << "the next save writes the values";
}

TEST_F(SaveStoreTest, SavePendingWritesOnlyWhatWasSetSinceTheLastSave) {
    EXPECT_TRUE(SaveStore::SavePending()) << "a store that is not open has nothing pending";
    engine::MemoryFileSystem fs;
    SaveStore::InitWithFile("savedata.dat", fs);
    SaveStore::SetInt("gem", 1);
    EXPECT_TRUE(SaveStore::SavePending());
    // Sets the counter to zero after the real write, so it shows only what the second SavePending
    // does.
    fs.ResetCounts();
    EXPECT_TRUE(SaveStore::SavePending());
    EXPECT_EQ(fs.MutationCount(), 0) << "nothing pending: nothing is written";

    // A value a failed save could not write is pending still, and written at quit.
    SaveStore::SetInt("gem", 2);
    fs.InjectFault(engine::FsStep::Sync);
    EXPECT_FALSE(SaveStore::Save());
    // Reports success because it wrote the value the failed Save left pending. The reopening
    // below, from the same file system, confirms that 2 is in the file and not just in memory.
    EXPECT_TRUE(SaveStore::SavePending());
    SaveStore::ResetForTests();
    SaveStore::InitWithFile("savedata.dat", fs);
    EXPECT_EQ(SaveStore::GetInt("gem"), 2);

    SaveStore::SetInt("gem", 3);
    fs.InjectFault(engine::FsStep::Sync);
    EXPECT_FALSE(SaveStore::SavePending()) << "a failed save at quit says so";
}

// ---- crash test: SIGKILL at random moments of a saving loop ------------------------------

constexpr int CrashKeys = 40;

// Every key carries the iteration k, in the key's type.
void SetIteration(int k) {
    // Forty keys over five types make eight of each. For k = 7, key0 holds 7, key1 7000000049,
    // key2 7.5, key3 true and key4 "iteration 7" with fifty dots. LoadedIteration repeats these
    // formulas, so both must change together.
    for (int i = 0; i < CrashKeys; ++i) {
        const std::string key = "key" + std::to_string(i);
        switch (i % 5) {
        case 0:
            SaveStore::SetInt(key, k);
            break;
        case 1:
            // k is widened before the multiplication; as an int the product would overflow from k
            // = 3 on.
            SaveStore::SetInt64(key, int64_t{k} * 1'000'000'007);
            break;
        case 2:
            SaveStore::SetFloat(key, static_cast<float>(k) + 0.5F);
            break;
        case 3:
            // A bool tells only odd from even, which is enough to tell neighbouring iterations
            // apart.
            SaveStore::SetBool(key, k % 2 == 1);
            break;
        case 4:
            SaveStore::SetString(key, "iteration " + std::to_string(k) + std::string(50, '.'));
            break;
        }
    }
}

// The iteration all keys carry; 0 for an empty store. Fails the test on a mix.
int LoadedIteration() {
    // key0 decides whether the store counts as empty. If it is missing, no other key may be there,
    // or part of a save was loaded.
    if (!SaveStore::HasKey("key0")) {
        for (int i = 0; i < CrashKeys; ++i)
            EXPECT_FALSE(SaveStore::HasKey("key" + std::to_string(i)));
        return 0;
    }
    // Takes key0 as the reference and holds every other key against it. With key0 at 7 and key1 at
    // 6000000042, the file would be a mix of iterations 7 and 6, and the test fails.
    const int k = SaveStore::GetInt("key0");
    for (int i = 0; i < CrashKeys; ++i) {
        const std::string key = "key" + std::to_string(i);
        SCOPED_TRACE(key);
        switch (i % 5) {
        case 0:
            EXPECT_EQ(SaveStore::GetInt(key), k);
            break;
        case 1:
            EXPECT_EQ(SaveStore::GetInt64(key), int64_t{k} * 1'000'000'007);
            break;
        case 2:
            EXPECT_EQ(SaveStore::GetFloat(key), static_cast<float>(k) + 0.5F);
            break;
        case 3:
            EXPECT_EQ(SaveStore::GetBool(key), k % 2 == 1);
            break;
        case 4:
            EXPECT_EQ(SaveStore::GetString(key), "iteration " + std::to_string(k) + std::string(50, '.'));
            break;
        }
    }
    return k;
}

// The child: opens the store, then saves iterations k+1, k+2, ... until it is killed,
// reporting each completed save on the pipe. Only store work, then _exit.
[[noreturn]] void RunSaver(const std::filesystem::path& file, int reportFd) {
    // No exception may leave this function, since the child would then go on running the parent's
    // test code. _exit ends it without exit handlers and without flushing stream buffers copied
    // from the parent. The codes tell the cause: 3 a failed save, 4 a failed report, 5 an
    // exception.
    try {
        // The child starts with a copy of the parent's memory, including the static store, so that
        // is closed first.
        SaveStore::ResetForTests();
        SaveStore::InitWithFile(file);
        // Goes on from what is on disk. An empty store gives 0 for key0, so the very first
        // iteration is 1. The loop has no end of its own; the kill stops it.
        for (int k = SaveStore::GetInt("key0") + 1;; ++k) {
            SetIteration(k);
            if (!SaveStore::Save()) ::_exit(3);
            // Sent only after Save has returned, so a number the parent reads stands for a
            // finished save. A write this small to a pipe is not split.
            if (::write(reportFd, &k, sizeof k) != static_cast<ssize_t>(sizeof k)) ::_exit(4);
        }
    } catch (...) {
        ::_exit(5);
    }
}

bool ReadInt(int fd, int& value) {
    for (;;) {
        const ssize_t n = ::read(fd, &value, sizeof value);
        if (n == static_cast<ssize_t>(sizeof value)) return true;
        // A signal interrupted the read before any data came, which is no end of file, so it is
        // tried again.
        if (n < 0 && errno == EINTR) continue;
        return false; // end of file: the writer is gone (reports are written whole)
    }
}

TEST(SaveStoreCrashTest, KillAtRandomMomentsKeepsOldOrNewState) {
    testing_support::TempDir dir("savecrash");
    const auto file = dir / "savedata.dat";
    constexpr int Kills = 200;
    // Only the delays repeat. Where in a save the kill lands still depends on the scheduling of
    // the two processes.
    std::mt19937 rng(20240611); // fixed seed: the same delays on every run
    // Delays spread over a few saves, so the kill lands in every step of one.
    std::uniform_int_distribution<int> delayMicros(0, 3000);

    // The folder is new, so the first round starts from an empty store.
    int before = 0; // the iteration on disk before this round
    for (int round = 0; round < Kills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            // Does not return, so the child never reaches the parent's code below.
            RunSaver(file, fds[1]);
        }
        ::close(fds[1]);

        // The random timer starts once the child's first save of this round completed.
        int completed = 0;
        // Waits for the first report. It gives false if the child ends without one, which the pipe
        // can show only because the parent has closed its own copy of the write end.
        const bool started = ReadInt(fds[0], completed);
        // Drawn in every round, started or not, so the sequence of delays stays the same.
        const int delay = delayMicros(rng);
        if (started) std::this_thread::sleep_for(std::chrono::microseconds(delay));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so nothing writes to the file while it is checked.
        // This also comes before the assertions on its behaviour, so a failure there leaves no
        // process behind.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(started) << "the child ended before its first save, status " << status;
        // Any other end, such as one of the child's own exit codes, means it failed before the
        // kill.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child failed, status " << status;
        // The first save of the round must follow directly on what the parent loaded last, which
        // shows that the child read the same state.
        EXPECT_EQ(completed, before + 1);
        // Reads the reports still waiting in the pipe. They outlive the child, and the loop ends
        // when they run out because no writer is left. The separate k keeps a failed read away
        // from the result.
        for (int k = 0; ReadInt(fds[0], k);)
            completed = k; // the last save reported before the kill
        ::close(fds[0]);

        // Created after the kill, so it sees only the messages of the loading below.
        engine::ScopedLogCapture log;
        SaveStore::ResetForTests();
        SaveStore::InitWithFile(file);
        // If the last report was 12, the file may hold 12 or 13. 13 is possible even when its save
        // had finished, because the kill can fall between Save and the report.
        const int loaded = LoadedIteration();
        // The save in progress at the kill may or may not have reached its rename.
        EXPECT_TRUE(loaded == completed || loaded == completed + 1)
            << "loaded " << loaded << " after the save of " << completed << " completed";
        EXPECT_EQ(log.Count(LogType::Error), 0) << "the file itself is always complete";
        SaveStore::ResetForTests();
        // The loaded iteration and not the reported one, since the next child continues from the
        // file.
        before = loaded;
        // Stops after the first bad round, including failures found inside LoadedIteration,
        // because later rounds build on the same file.
        if (::testing::Test::HasFailure()) break;
    }
}

} // namespace
