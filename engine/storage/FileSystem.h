#pragma once
// The file operations the storage layer needs, behind an interface so that tests can
// run the same code on an in-memory file system with faults injected at each step
// (MemoryFileSystem). FileSystem::Default() is the real (POSIX) one.
//
// Only the building blocks (create, write, fsync, close, rename, link, folder fsync) are
// virtual; the crash-safe sequences that combine them (WriteAtomically, LinkAtomically) are
// written once, here, so the fault-injection tests exercise the code that runs on a device.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// The outcome of a file operation: success, or a failure with a reason for the log
// ("fsync savedata.dat.tmp: Input/output error"). A reason never holds file contents.
struct IoStatus {
    bool Ok = true;
    std::string Error;

    static IoStatus Success() { return {}; }
    static IoStatus Failure(std::string error) { return {false, std::move(error)}; }
    explicit operator bool() const { return Ok; }
};

enum class ReadStatus { Ok, NotFound, Error };

struct ReadResult {
    ReadStatus Status = ReadStatus::NotFound;
    std::vector<std::byte> Bytes; // the whole file when Status is Ok
    std::string Error;            // the reason when Status is Error
};

class FileSystem {
public:
    using Path = std::filesystem::path;

    FileSystem() = default;
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;
    virtual ~FileSystem() = default;

    // The real file system of the device (POSIX calls). Lives for the whole program.
    static FileSystem& Default();

    // "<path>.tmp": the temporary sibling a replacement is written to.
    static Path TempPathFor(const Path& path);

    // The whole file. NotFound when it does not exist; Error when it cannot be read.
    virtual ReadResult ReadFile(const Path& path) = 0;
    virtual bool Exists(const Path& path) = 0;
    // Removes a file; a file that does not exist is a success.
    virtual IoStatus Remove(const Path& path) = 0;
    virtual IoStatus CreateDirectories(const Path& dir) = 0;

    // Replaces the content of path by bytes, so that at every instant, including after a
    // SIGKILL at any point, path names either its complete old file or the complete new one:
    //   1. remove a stale "<path>.tmp" (left by an earlier kill);
    //   2. create "<path>.tmp" in the same folder, write all bytes (continuing after short
    //      writes), fsync, close;
    //   3. rename "<path>.tmp" over path (atomic);
    //   4. fsync path's folder, so the rename survives a power loss.
    // A failure in 1-3 leaves path untouched, removes the temp file where possible and returns
    // the reason. A failure in 4 is returned too, but path already names the new file (it may
    // not survive a power loss; a kill cannot undo it).
    IoStatus WriteAtomically(const Path& path, std::span<const std::byte> bytes);

    // Makes linkPath a second name (a hard link) of the file existing names, replacing any old
    // linkPath atomically: remove a stale "<linkPath>.tmp", link existing there, rename it over
    // linkPath, remove "<linkPath>.tmp" (still there when linkPath already named that file, as
    // rename(2) then does nothing). No data is copied and nothing is fsynced: the new entry becomes durable
    // with the next fsync of the folder (the store's WriteAtomically that follows). It fails on file systems
    // without hard links; callers then copy the bytes with WriteAtomically. A failure leaves
    // linkPath as it was.
    IoStatus LinkAtomically(const Path& existing, const Path& linkPath);

    // Gives the file (or folder) from the name to, atomically replacing a file already named to.
    // Not fsynced: the new name becomes durable with the next fsync of the folder.
    IoStatus Move(const Path& from, const Path& to);

protected:
    // An open file being written. Destroying it closes it (ignoring errors) when still open.
    class WritableFile {
    public:
        virtual ~WritableFile() = default;
        // Writes a prefix of bytes and sets written to its length, which may be short.
        virtual IoStatus Write(std::span<const std::byte> bytes, std::size_t& written) = 0;
        virtual IoStatus Sync() = 0;  // fsync
        virtual IoStatus Close() = 0; // called at most once
    };

    // The building blocks, one system call each.
    // Creates path, or truncates it when it exists; null with status set on failure.
    virtual std::unique_ptr<WritableFile> CreateFile(const Path& path, IoStatus& status) = 0;
    // Renames from to to, atomically replacing an existing to. As rename(2): when both names
    // already name the same file, it succeeds and does nothing (both names remain).
    virtual IoStatus Rename(const Path& from, const Path& to) = 0;
    // fsync of a folder (an empty path is the current folder).
    virtual IoStatus SyncDirectory(const Path& dir) = 0;
    // Creates newPath as another name of existing's file; fails when newPath exists.
    virtual IoStatus HardLink(const Path& existing, const Path& newPath) = 0;
};

} // namespace engine
