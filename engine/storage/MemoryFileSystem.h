#pragma once
// An in-memory FileSystem with faults injected at chosen steps, for tests of the storage
// layer and of anything that saves through it. Files are shared contents behind names, so
// hard links, renames and truncation behave as on POSIX. Nothing here is durable: a
// "crash" is modelled as a SimulatedCrash thrown out of the step, leaving the files exactly
// as the steps before it (and a torn half of a write) left them; a fresh store on the same
// MemoryFileSystem then plays the restarted process.

#include "engine/storage/FileSystem.h"

#include <map>
#include <optional>
#include <string_view>

namespace engine {

// One step of a file operation, as seen by fault injection.
enum class FsStep { Read, Remove, Create, Write, Sync, Close, Rename, SyncDirectory, HardLink };

enum class FaultKind {
    Fail,       // the step fails with an I/O error and has no effect
    ShortWrite, // (Write) half of the bytes land, then the disk is full: the next Write fails
    Crash,      // the process dies in the step: SimulatedCrash is thrown; a Write lands half first
};

// Thrown by a Crash fault. Not a std::exception, so that no handler of the code under test
// that catches std::exception can swallow the "kill".
struct SimulatedCrash {
    FsStep Step;
};

class MemoryFileSystem final : public FileSystem {
public:
    MemoryFileSystem() = default;

    // The (skip+1)-th call of step from now on gets the fault; earlier ones run normally.
    // Each injected fault fires once. Several may be pending.
    void InjectFault(FsStep step, FaultKind kind = FaultKind::Fail, int skip = 0);
    // The (n+1)-th mutating step from now on (every step but Read) crashes: iterating n from 0
    // until a save completes kills the save at each of its steps in turn.
    void CrashAtMutation(int n);
    void ClearFaults();
    // While false, HardLink fails as on a file system without hard links (e.g. FAT).
    void SetHardLinksSupported(bool supported) { _hardLinks = supported; }

    // Calls of a step since construction or ResetCounts (faulted calls count too).
    int CallCount(FsStep step) const;
    int MutationCount() const { return _mutations; }
    void ResetCounts();

    // Direct access for tests: no faults, no counts.
    void SetFile(const Path& path, std::span<const std::byte> bytes);
    void SetFile(const Path& path, std::string_view text);
    std::optional<std::vector<std::byte>> GetFile(const Path& path) const;
    std::optional<std::string> GetFileText(const Path& path) const;
    std::vector<std::string> FileNames() const; // sorted
    // True when both names are links to one content.
    bool SameFile(const Path& a, const Path& b) const;

    ReadResult ReadFile(const Path& path) override;
    bool Exists(const Path& path) override;
    IoStatus Remove(const Path& path) override;
    IoStatus CreateDirectories(const Path& dir) override;

protected:
    std::unique_ptr<WritableFile> CreateFile(const Path& path, IoStatus& status) override;
    IoStatus Rename(const Path& from, const Path& to) override;
    IoStatus SyncDirectory(const Path& dir) override;
    IoStatus HardLink(const Path& existing, const Path& newPath) override;

private:
    using Content = std::shared_ptr<std::vector<std::byte>>;
    class File;
    struct Fault {
        FsStep Step;
        FaultKind Kind;
        int Skip;
    };

    static std::string Key(const Path& path);
    // Counts the call and returns the fault that fires on it, if any. Throws on a
    // CrashAtMutation hit (except for Write, which lands half its bytes first).
    std::optional<FaultKind> Enter(FsStep step);
    static IoStatus IoError(std::string_view op, const Path& path, std::string_view reason);

    std::map<std::string, Content> _files;
    std::vector<Fault> _faults;
    std::map<FsStep, int> _calls;
    int _mutations = 0;
    int _crashAtMutation = -1; // absolute mutation index, or -1
    bool _hardLinks = true;
};

} // namespace engine
