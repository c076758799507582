// FileSystem::Default() and the store on the real file system, in a temporary folder.

#include "engine/core/Debug.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/engine/storage/StorageTestUtil.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace {

using engine::FileSystem;
using engine::ReadStatus;
using namespace storage_test;

// GoogleTest builds a new fixture object for each test, so every test starts with its own dir,
// while fs refers to the one default file system they all share. Tests reach files only through
// paths under dir, which keeps them independent of each other.
class PosixFileSystemTest : public ::testing::Test {
protected:
    testing_support::TempDir dir{"storage"};
    FileSystem& fs = FileSystem::Default();

    // Setup goes through a plain stream and not through fs, so a test's starting files don't
    // depend on the code it checks. The temporary stream closes at the end of the statement, so
    // the file is complete before the next line reads it.
    static void WriteRaw(const std::filesystem::path& path, std::string_view text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // Two names in one file system with the same inode number are the same file, which comparing
    // contents can't show. A failed stat is reported and yields 0, as info starts zeroed.
    static ino_t Inode(const std::filesystem::path& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        return info.st_ino;
    }
};

TEST_F(PosixFileSystemTest, ReadsAMissingFileAsNotFound) {
    const auto result = fs.ReadFile(dir / "absent");
    EXPECT_EQ(result.Status, ReadStatus::NotFound);
    EXPECT_FALSE(fs.Exists(dir / "absent"));
}

TEST_F(PosixFileSystemTest, ReadingAFolderIsAnError) {
    const auto result = fs.ReadFile(dir.Path());
    // The folder exists, so the answer must differ from NotFound: callers can tell "nothing there"
    // from "there but unreadable".
    EXPECT_EQ(result.Status, ReadStatus::Error);
    EXPECT_FALSE(result.Error.empty());
}

TEST_F(PosixFileSystemTest, WriteAtomicallyReplacesTheFileAndLeavesNoTempFile) {
    const auto path = dir / "f.dat";
    ASSERT_TRUE(fs.WriteAtomically(path, Bytes("first")));
    ASSERT_TRUE(fs.WriteAtomically(path, Bytes("second, longer")));
    const auto result = fs.ReadFile(path);
    ASSERT_EQ(result.Status, ReadStatus::Ok);
    EXPECT_EQ(Text(result.Bytes), "second, longer");
    EXPECT_FALSE(fs.Exists(dir / "f.dat.tmp"));
}

TEST_F(PosixFileSystemTest, WriteAtomicallyWritesLargeAndEmptyFiles) {
    // 3 MiB whose bytes step by 7 modulo 256. As 7 is odd, all 256 values occur, including zero
    // and newline bytes that text handling would damage.
    std::string big(3 << 20, '\0');
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    ASSERT_TRUE(fs.WriteAtomically(dir / "big", Bytes(big)));
    EXPECT_EQ(Text(fs.ReadFile(dir / "big").Bytes), big);
    ASSERT_TRUE(fs.WriteAtomically(dir / "empty", {}));
    // An empty file must read as Ok with no bytes, not as NotFound.
    const auto empty = fs.ReadFile(dir / "empty");
    EXPECT_EQ(empty.Status, ReadStatus::Ok);
    EXPECT_TRUE(empty.Bytes.empty());
}

TEST_F(PosixFileSystemTest, WriteAtomicallyReplacesAStaleTempFileWithoutTouchingItsOtherNames) {
    const auto path = dir / "f.dat";
    WriteRaw(dir / "other", "keep me");
    // The hard link makes the leftover temp name and "other" one file. Truncating and refilling
    // that temp file would turn "other" into "new" as well, so the write has to start from a fresh
    // file.
    ASSERT_EQ(::link((dir / "other").c_str(), (dir / "f.dat.tmp").c_str()), 0);
    ASSERT_TRUE(fs.WriteAtomically(path, Bytes("new")));
    EXPECT_EQ(Text(fs.ReadFile(path).Bytes), "new");
    EXPECT_EQ(Text(fs.ReadFile(dir / "other").Bytes), "keep me");
}

TEST_F(PosixFileSystemTest, WriteAtomicallyIntoAMissingFolderFailsWithAReason) {
    const auto status = fs.WriteAtomically(dir / "no" / "such" / "f.dat", Bytes("x"));
    EXPECT_FALSE(status);
    EXPECT_NE(status.Error.find("No such file or directory"), std::string::npos) << status.Error;
}

TEST_F(PosixFileSystemTest, LinkAtomicallyGivesTheFileASecondName) {
    WriteRaw(dir / "a", "content");
    WriteRaw(dir / "b", "old b");
    // link() refuses a name that already exists, so both the old "b" and the leftover "b.tmp"
    // would stop a plain call.
    WriteRaw(dir / "b.tmp", "stale");
    ASSERT_TRUE(fs.LinkAtomically(dir / "a", dir / "b"));
    EXPECT_EQ(Inode(dir / "a"), Inode(dir / "b"));
    EXPECT_EQ(Text(fs.ReadFile(dir / "b").Bytes), "content");
    EXPECT_FALSE(fs.Exists(dir / "b.tmp"));
}

TEST_F(PosixFileSystemTest, RemoveOfAMissingFileSucceeds) {
    // The wanted state, no such file, already holds, so this counts as success.
    EXPECT_TRUE(fs.Remove(dir / "absent"));
    WriteRaw(dir / "present", "x");
    EXPECT_TRUE(fs.Remove(dir / "present"));
    EXPECT_FALSE(fs.Exists(dir / "present"));
}

TEST_F(PosixFileSystemTest, CreateDirectoriesMakesNestedFolders) {
    EXPECT_TRUE(fs.CreateDirectories(dir / "x" / "y"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "x" / "y"));
    EXPECT_TRUE(fs.CreateDirectories(dir / "x" / "y")) << "an existing folder is fine";
    WriteRaw(dir / "file", "x");
    // A plain file in the middle of the path can't hold a folder.
    EXPECT_FALSE(fs.CreateDirectories(dir / "file" / "sub"));
}

TEST_F(PosixFileSystemTest, TheStoreKeepsThePreviousFileAsAHardLinkedBackup) {
    engine::ScopedLogCapture log;
    const auto path = dir / "savedata.dat";
    engine::KeyValueStore store(path);
    store.SetInt("v", 1);
    ASSERT_TRUE(store.Save());
    // Taken before the second save, because afterwards the path names a different file.
    const ino_t firstInode = Inode(path);
    const auto firstBytes = fs.ReadFile(path).Bytes;
    store.SetInt("v", 2);
    ASSERT_TRUE(store.Save());
    // A copied backup would have equal bytes but a new inode, so this check proves a link. The
    // main file needs a new inode in turn: writing in place would change the backup too.
    EXPECT_EQ(Inode(dir / "savedata.dat.bak"), firstInode);
    EXPECT_EQ(fs.ReadFile(dir / "savedata.dat.bak").Bytes, firstBytes);
    EXPECT_NE(Inode(path), firstInode);

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        names.push_back(entry.path().filename());
    // Directory iteration has no defined order. Comparing the whole sorted list also shows that no
    // temp file stays behind.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"savedata.dat", "savedata.dat.bak"}));

    engine::KeyValueStore loaded(path);
    EXPECT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.GetInt("v"), 2);
    EXPECT_EQ(log.Entries().size(), 0U);
}

} // namespace
