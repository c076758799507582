// FileSystem::Default(): the device's file system through POSIX calls.

#include "engine/storage/FileSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

// Takes the error number as an argument instead of reading errno, so a caller can save it first.
// The text holds the last path component without its folders, for example "open save.dat: "
// followed by the system's message.
std::string Describe(std::string_view op, const std::filesystem::path& path, int error) {
    std::string text(op);
    text += ' ';
    text += path.filename().string();
    text += ": ";
    text += std::generic_category().message(error);
    return text;
}

// Reads errno, so it has to run straight after the failing call, before another call can overwrite
// the value.
IoStatus Fail(std::string_view op, const std::filesystem::path& path) {
    return IoStatus::Failure(Describe(op, path, errno));
}

class PosixFileSystem final : public FileSystem {
public:
    ReadResult ReadFile(const Path& path) override {
        ReadResult result;
        int fd = -1;
        do {
            // A signal may interrupt open before it finishes, which is no failure of the file, so
            // EINTR tries again. O_CLOEXEC keeps the descriptor out of programs started through
            // exec.
            fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0) {
            if (errno == ENOENT) return result; // NotFound
            result.Status = ReadStatus::Error;
            result.Error = Describe("open", path, errno);
            return result;
        }
        struct stat info {};
        // The size is just a hint that saves reallocations. The loop below reads until end of
        // file, so a failed fstat or a file that grows meanwhile still gives the right bytes.
        if (::fstat(fd, &info) == 0 && info.st_size > 0)
            result.Bytes.reserve(static_cast<std::size_t>(info.st_size));
        std::byte buffer[16384];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0) {
                if (errno == EINTR) continue;
                result.Status = ReadStatus::Error;
                // The message is built before close, which may change errno. The bytes read so far
                // are dropped, so an Error result carries no partial file.
                result.Error = Describe("read", path, errno);
                result.Bytes.clear();
                ::close(fd);
                return result;
            }
            if (n == 0) break;
            result.Bytes.insert(result.Bytes.end(), buffer, buffer + n);
        }
        ::close(fd);
        result.Status = ReadStatus::Ok;
        return result;
    }

    bool Exists(const Path& path) override {
        struct stat info {};
        // Every stat failure gives false, a folder without search permission included. A directory
        // counts as existing, a dangling symbolic link does not.
        return ::stat(path.c_str(), &info) == 0;
    }

    IoStatus Remove(const Path& path) override {
        // A file that is already gone counts as removed, so a cleanup can be repeated.
        if (::unlink(path.c_str()) == 0 || errno == ENOENT) return IoStatus::Success();
        return Fail("remove", path);
    }

    IoStatus CreateDirectories(const Path& dir) override {
        std::error_code ec;
        // The error_code overload reports failure through ec instead of an exception. A folder
        // that already exists leaves ec clear and so succeeds.
        std::filesystem::create_directories(dir, ec);
        if (ec) return IoStatus::Failure("create folder " + dir.string() + ": " + ec.message());
        return IoStatus::Success();
    }

protected:
    // Owns the descriptor: the destructor closes it if Close was not called, and the result of
    // that close is lost.
    class File final : public WritableFile {
    public:
        File(int fd, Path path) : _fd(fd), _path(std::move(path)) {}
        ~File() override {
            if (_fd >= 0) ::close(_fd);
        }

        // Makes one successful write call, which may accept fewer bytes than offered. Of 10000
        // bytes it can take 4096 and return Success with written = 4096, so the caller has to go
        // on with the rest.
        IoStatus Write(std::span<const std::byte> bytes, std::size_t& written) override {
            ssize_t n = 0;
            do {
                n = ::write(_fd, bytes.data(), bytes.size());
            } while (n < 0 && errno == EINTR);
            if (n < 0) {
                written = 0;
                return Fail("write", _path);
            }
            written = static_cast<std::size_t>(n);
            return IoStatus::Success();
        }

        IoStatus Sync() override {
            int r = 0;
            do {
                r = ::fsync(_fd);
            } while (r < 0 && errno == EINTR);
            return r == 0 ? IoStatus::Success() : Fail("fsync", _path);
        }

        IoStatus Close() override {
            const int fd = _fd;
            // Cleared before the close, whatever its result. Otherwise the destructor would close
            // the same number again, and by then it could belong to another open file.
            _fd = -1;
            // No retry on EINTR: on Linux the descriptor is released either way.
            return ::close(fd) == 0 ? IoStatus::Success() : Fail("close", _path);
        }

    private:
        int _fd;
        Path _path;
    };

    std::unique_ptr<WritableFile> CreateFile(const Path& path, IoStatus& status) override {
        int fd = -1;
        do {
            // O_TRUNC empties an existing file here, before the first Write. The process umask may
            // take bits away from 0644.
            fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0) {
            status = Fail("create", path);
            return nullptr;
        }
        status = IoStatus::Success();
        return std::make_unique<File>(fd, path);
    }

    IoStatus Rename(const Path& from, const Path& to) override {
        // An existing target is replaced in one step, so other processes see either the old file
        // or the new one under that name.
        return ::rename(from.c_str(), to.c_str()) == 0 ? IoStatus::Success() : Fail("rename", from);
    }

    IoStatus SyncDirectory(const Path& dir) override {
        // The parent path of a bare file name is empty, and open would reject an empty string, so
        // it becomes the current folder.
        const Path folder = dir.empty() ? Path(".") : dir;
        int fd = -1;
        do {
            fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0) return Fail("open folder", folder);
        int r = 0;
        do {
            r = ::fsync(fd);
        } while (r < 0 && errno == EINTR);
        // Saved now because close may overwrite errno; it has meaning only when r is not 0.
        const int error = errno;
        ::close(fd);
        // Some file systems cannot fsync a folder (EINVAL): nothing more can be done there, and
        // failing every save for it would only hide real failures.
        if (r == 0 || error == EINVAL) return IoStatus::Success();
        return IoStatus::Failure(Describe("fsync folder", folder, error));
    }

    IoStatus HardLink(const Path& existing, const Path& newPath) override {
        // Unlike rename, link fails with EEXIST when newPath is already there, so it cannot
        // overwrite a file.
        return ::link(existing.c_str(), newPath.c_str()) == 0 ? IoStatus::Success() : Fail("link", newPath);
    }
};

} // namespace

FileSystem& FileSystem::Default() {
    // Built on the first call, with thread-safe initialisation, and shared by all callers.
    static PosixFileSystem instance;
    return instance;
}

} // namespace engine
