#include "engine/storage/FileSystem.h"

namespace engine {

FileSystem::Path FileSystem::TempPathFor(const Path& path) {
    Path tmp = path;
    tmp += ".tmp";
    return tmp;
}

IoStatus FileSystem::WriteAtomically(const Path& path, std::span<const std::byte> bytes) {
    const Path tmp = TempPathFor(path);
    // A kill during an earlier write may have left a torn temp file. Removing it (rather than
    // truncating it in place) also keeps a temp that is a hard link from truncating another name.
    if (IoStatus removed = Remove(tmp); !removed) return removed;

    IoStatus status;
    std::unique_ptr<WritableFile> file = CreateFile(tmp, status);
    if (!file) {
        Remove(tmp);
        return status;
    }
    auto abandon = [&](IoStatus failure) {
        file.reset(); // closes, ignoring errors
        Remove(tmp);  // best effort: the reason reported is the first failure
        return failure;
    };

    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t written = 0;
        status = file->Write(bytes.subspan(done), written);
        if (!status) return abandon(std::move(status));
        if (written == 0) {
            return abandon(IoStatus::Failure("write " + tmp.filename().string() + ": short write (" +
                                             std::to_string(done) + " of " + std::to_string(bytes.size()) +
                                             " bytes)"));
        }
        done += written;
    }
    if (status = file->Sync(); !status) return abandon(std::move(status));
    status = file->Close();
    file.reset();
    if (!status) return abandon(std::move(status));
    if (status = Rename(tmp, path); !status) return abandon(std::move(status));
    // From here path names the new file; the temp name is gone.
    return SyncDirectory(path.parent_path());
}

IoStatus FileSystem::LinkAtomically(const Path& existing, const Path& linkPath) {
    const Path tmp = TempPathFor(linkPath);
    if (IoStatus removed = Remove(tmp); !removed) return removed;
    if (IoStatus linked = HardLink(existing, tmp); !linked) return linked;
    if (IoStatus renamed = Rename(tmp, linkPath); !renamed) {
        Remove(tmp);
        return renamed;
    }
    // When linkPath already named existing's file, the rename did nothing and tmp is still there.
    // Best effort: a leftover is harmless and removed by the next call or the store's next load.
    Remove(tmp);
    return IoStatus::Success();
}

IoStatus FileSystem::Move(const Path& from, const Path& to) {
    return Rename(from, to);
}

} // namespace engine
