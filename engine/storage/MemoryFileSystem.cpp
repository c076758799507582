/*
 * Keeps whole files in memory as a map from normalized path to shared byte content, and can make
 * chosen steps fail or stop as if the process had been killed. Reads and the steps that change or
 * sync files first pass through Enter, which counts the call and picks the fault, if one is due;
 * the caller then turns it into an error status or a thrown SimulatedCrash. Two names that share
 * one content object act as hard links. Writes land in that content at once, so after a crash the
 * map holds exactly what the completed steps left behind.
 */
#include "engine/storage/MemoryFileSystem.h"

#include <algorithm>
#include <cstring>

namespace engine {

// Shares ownership of the content, so an open file keeps writing to the same bytes after its name
// is renamed or removed. It holds the file system by reference and must not outlive it.
class MemoryFileSystem::File final : public WritableFile {
public:
    File(MemoryFileSystem& fs, Content content, Path path)
        : _fs(fs), _content(std::move(content)), _path(std::move(path)) {}

    IoStatus Write(std::span<const std::byte> bytes, std::size_t& written) override {
        const auto fault = _fs.Enter(FsStep::Write);
        written = 0;
        // The full disk lasts as long as this open file: after a short write, later writes fail
        // without needing another fault. A file opened by a new CreateFile starts without it.
        if (_diskFull || fault == FaultKind::Fail) return IoError("write", _path, "No space left on device");
        if (fault == FaultKind::Crash) {
            Append(bytes.first(bytes.size() / 2)); // a torn write
            throw SimulatedCrash{FsStep::Write};
        }
        // A short write still reports success, so the caller must compare written with what it
        // asked for: of 10 bytes, 5 are stored and written is 5.
        const std::size_t n = fault == FaultKind::ShortWrite ? bytes.size() / 2 : bytes.size();
        Append(bytes.first(n));
        written = n;
        if (fault == FaultKind::ShortWrite) _diskFull = true;
        return IoStatus::Success();
    }

    IoStatus Sync() override {
        const auto fault = _fs.Enter(FsStep::Sync);
        if (fault == FaultKind::Crash) throw SimulatedCrash{FsStep::Sync};
        if (fault) return IoError("fsync", _path, "Input/output error");
        return IoStatus::Success();
    }

    IoStatus Close() override {
        const auto fault = _fs.Enter(FsStep::Close);
        if (fault == FaultKind::Crash) throw SimulatedCrash{FsStep::Close};
        if (fault) return IoError("close", _path, "Input/output error");
        return IoStatus::Success();
    }

private:
    void Append(std::span<const std::byte> bytes) {
        _content->insert(_content->end(), bytes.begin(), bytes.end());
    }

    MemoryFileSystem& _fs;
    Content _content;
    Path _path;
    bool _diskFull = false;
};

// Purely lexical, so "a/./b" and "a/x/../b" both become "a/b", but a relative and an absolute path
// to one place stay different keys.
std::string MemoryFileSystem::Key(const Path& path) {
    return path.lexically_normal().generic_string();
}

IoStatus MemoryFileSystem::IoError(std::string_view op, const Path& path, std::string_view reason) {
    std::string text(op);
    text += ' ';
    text += path.filename().string();
    text += ": ";
    text += reason;
    return IoStatus::Failure(std::move(text));
}

void MemoryFileSystem::InjectFault(FsStep step, FaultKind kind, int skip) {
    _faults.push_back({step, kind, skip});
}

// Counts from the next mutation: with 5 done, n = 2 sets index 7, so two more pass and the third
// crashes. n = 0 hits the very next one.
void MemoryFileSystem::CrashAtMutation(int n) {
    _crashAtMutation = _mutations + n;
}

void MemoryFileSystem::ClearFaults() {
    _faults.clear();
    _crashAtMutation = -1;
}

int MemoryFileSystem::CallCount(FsStep step) const {
    const auto it = _calls.find(step);
    return it == _calls.end() ? 0 : it->second;
}

void MemoryFileSystem::ResetCounts() {
    _calls.clear();
    // Rebases the pending crash so that it stays equally far away: index 7 after 5 mutations
    // becomes 2 once the count restarts at 0.
    _crashAtMutation = _crashAtMutation < 0 ? -1 : _crashAtMutation - _mutations;
    _mutations = 0;
}

// A crash set by CrashAtMutation comes first and returns before the fault list is looked at, so no
// skip is used up by that call.
std::optional<FaultKind> MemoryFileSystem::Enter(FsStep step) {
    ++_calls[step];
    if (step != FsStep::Read) {
        const int index = _mutations++;
        if (index == _crashAtMutation) {
            // Disarmed once it fires, so recovery code can run on the same instance afterwards.
            _crashAtMutation = -1;
            return FaultKind::Crash;
        }
    }
    std::optional<FaultKind> fired;
    for (auto it = _faults.begin(); it != _faults.end();) {
        if (it->Step != step) {
            ++it;
        } else if (it->Skip > 0) {
            // Every waiting fault of this step counts down on the call, even when an earlier one
            // fires. Two Write faults with skips 0 and 1 therefore hit the first and the second
            // write.
            --it->Skip;
            ++it;
        } else if (!fired) {
            fired = it->Kind;
            it = _faults.erase(it);
        } else {
            ++it; // a second due fault on the same step fires on the next call
        }
    }
    return fired;
}

void MemoryFileSystem::SetFile(const Path& path, std::span<const std::byte> bytes) {
    // Installs a new content object, so other names linked to the old one keep their old bytes,
    // unlike CreateFile. Bypasses Enter, so test setup neither counts as a step nor triggers
    // faults.
    _files[Key(path)] = std::make_shared<std::vector<std::byte>>(bytes.begin(), bytes.end());
}

void MemoryFileSystem::SetFile(const Path& path, std::string_view text) {
    SetFile(path, std::as_bytes(std::span(text.data(), text.size())));
}

std::optional<std::vector<std::byte>> MemoryFileSystem::GetFile(const Path& path) const {
    const auto it = _files.find(Key(path));
    if (it == _files.end()) return std::nullopt;
    return *it->second;
}

std::optional<std::string> MemoryFileSystem::GetFileText(const Path& path) const {
    auto bytes = GetFile(path);
    if (!bytes) return std::nullopt;
    std::string text(bytes->size(), '\0');
    if (!bytes->empty()) std::memcpy(text.data(), bytes->data(), bytes->size());
    return text;
}

std::vector<std::string> MemoryFileSystem::FileNames() const {
    std::vector<std::string> names;
    names.reserve(_files.size());
    for (const auto& [name, content] : _files)
        names.push_back(name);
    return names;
}

// Compares identity, not bytes: equal copies are different files, and a missing name matches
// nothing.
bool MemoryFileSystem::SameFile(const Path& a, const Path& b) const {
    const auto ia = _files.find(Key(a));
    const auto ib = _files.find(Key(b));
    return ia != _files.end() && ib != _files.end() && ia->second == ib->second;
}

ReadResult MemoryFileSystem::ReadFile(const Path& path) {
    const auto fault = Enter(FsStep::Read);
    if (fault == FaultKind::Crash) throw SimulatedCrash{FsStep::Read};
    ReadResult result;
    if (fault) {
        result.Status = ReadStatus::Error;
        result.Error = IoError("read", path, "Input/output error").Error;
        return result;
    }
    const auto it = _files.find(Key(path));
    // A missing file is not an error here: the result goes back with its default status and no
    // Error text.
    if (it == _files.end()) return result;
    result.Status = ReadStatus::Ok;
    result.Bytes = *it->second;
    return result;
}

bool MemoryFileSystem::Exists(const Path& path) {
    return _files.contains(Key(path));
}

IoStatus MemoryFileSystem::Remove(const Path& path) {
    const auto fault = Enter(FsStep::Remove);
    if (fault == FaultKind::Crash) throw SimulatedCrash{FsStep::Remove};
    if (fault) return IoError("remove", path, "Input/output error");
    // Drops just this name; the bytes live on under other links or in an open File. Removing a
    // missing name succeeds.
    _files.erase(Key(path));
    return IoStatus::Success();
}

IoStatus MemoryFileSystem::CreateDirectories(const Path&) {
    return IoStatus::Success();
}

std::unique_ptr<FileSystem::WritableFile> MemoryFileSystem::CreateFile(const Path& path, IoStatus& status) {
    const auto fault = Enter(FsStep::Create);
    if (fault == FaultKind::Crash) throw SimulatedCrash{FsStep::Create};
    if (fault) {
        status = IoError("create", path, "No space left on device");
        return nullptr;
    }
    // Inserts a null content for a new name, which the else branch below must fill before File
    // uses it.
    Content& content = _files[Key(path)];
    if (content) {
        content->clear(); // O_TRUNC: every name of the file sees the truncation
    } else {
        content = std::make_shared<std::vector<std::byte>>();
    }
    status = IoStatus::Success();
    return std::make_unique<File>(*this, content, path);
}

IoStatus MemoryFileSystem::Rename(const Path& from, const Path& to) {
    const auto fault = Enter(FsStep::Rename);
    if (fault == FaultKind::Crash) throw SimulatedCrash{FsStep::Rename};
    if (fault) return IoError("rename", from, "Input/output error");
    const auto it = _files.find(Key(from));
    if (it == _files.end()) return IoError("rename", from, "No such file or directory");
    // rename(2) onto another name of the same file does nothing: both names remain.
    if (const auto target = _files.find(Key(to)); target != _files.end() && target->second == it->second)
        return IoStatus::Success();
    // Holds the content across the erase, which invalidates the iterator. A target that already
    // exists is replaced, while other links to its old content keep it.
    Content content = it->second;
    _files.erase(it);
    _files[Key(to)] = std::move(content);
    return IoStatus::Success();
}

IoStatus MemoryFileSystem::SyncDirectory(const Path& dir) {
    const auto fault = Enter(FsStep::SyncDirectory);
    if (fault == FaultKind::Crash) throw SimulatedCrash{FsStep::SyncDirectory};
    // The parent path of a bare file name is empty, so "." stands in to give the message a name.
    if (fault) return IoError("fsync folder", dir.empty() ? Path(".") : dir, "Input/output error");
    return IoStatus::Success();
}

// Unlike Rename, refuses a name that is already taken. With links switched off the call still
// counts as a mutation and may use up a fault.
IoStatus MemoryFileSystem::HardLink(const Path& existing, const Path& newPath) {
    const auto fault = Enter(FsStep::HardLink);
    if (fault == FaultKind::Crash) throw SimulatedCrash{FsStep::HardLink};
    if (fault || !_hardLinks) return IoError("link", newPath, "Operation not permitted");
    const auto it = _files.find(Key(existing));
    if (it == _files.end()) return IoError("link", newPath, "No such file or directory");
    if (_files.contains(Key(newPath))) return IoError("link", newPath, "File exists");
    Content content = it->second;
    _files[Key(newPath)] = std::move(content);
    return IoStatus::Success();
}

} // namespace engine
