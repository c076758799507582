// The in-memory file system the fault tests run on does what the disk does: the same steps on
// both leave the same names with the same contents.

#include "engine/storage/FileSystem.h"
#include "engine/storage/MemoryFileSystem.h"
#include "tests/engine/storage/StorageTestUtil.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::FileSystem;
using engine::IoStatus;
using namespace storage_test;

// Calls the building blocks, which are protected, on any file system.
struct Steps : FileSystem {
    static IoStatus CallRename(FileSystem& fs, const Path& from, const Path& to) {
        return (fs.*(&Steps::Rename))(from, to);
    }
};

// Each step's outcome, then every name present with its content.
std::vector<std::string> RunSteps(FileSystem& fs, const std::filesystem::path& root) {
    const std::vector<std::string> names = {"a", "b", "c", "b.tmp"};
    std::vector<std::string> trace;
    auto step = [&](const std::string& what, const IoStatus& status) {
        std::string line = what + (status ? ": ok" : ": failed");
        for (const auto& name : names) {
            const auto read = fs.ReadFile(root / name);
            if (read.Status == engine::ReadStatus::Ok) line += " " + name + "=" + Text(read.Bytes);
        }
        trace.push_back(line);
    };
    step("write a", fs.WriteAtomically(root / "a", Bytes("A")));
    step("link b to a", fs.LinkAtomically(root / "a", root / "b"));
    step("link b to a again", fs.LinkAtomically(root / "a", root / "b"));
    step("rename b over a, its other name", Steps::CallRename(fs, root / "b", root / "a"));
    step("rename a over itself", Steps::CallRename(fs, root / "a", root / "a"));
    step("write c", fs.WriteAtomically(root / "c", Bytes("C")));
    step("rename c over a", Steps::CallRename(fs, root / "c", root / "a"));
    step("rename a missing name", Steps::CallRename(fs, root / "c", root / "b"));
    step("move b to c", fs.Move(root / "b", root / "c"));
    return trace;
}

TEST(FileSystemParityTest, TheInMemoryFileSystemRenamesAndLinksAsTheDiskDoes) {
    testing_support::TempDir dir("parity");
    const auto disk = RunSteps(FileSystem::Default(), dir.Path());
    engine::MemoryFileSystem memory;
    const auto inMemory = RunSteps(memory, "root");
    EXPECT_EQ(inMemory, disk);
    // What the disk does, spelled out: a rename between two names of one file does nothing.
    ASSERT_EQ(disk.size(), 9U);
    EXPECT_EQ(disk[3], "rename b over a, its other name: ok a=A b=A");
    EXPECT_EQ(disk[2], "link b to a again: ok a=A b=A") << "no temporary name is left";
}

} // namespace
