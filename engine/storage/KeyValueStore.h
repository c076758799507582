#pragma once
// The device's key-value file: typed entries (int32, int64, float, bool, string) kept in
// memory in insertion order and written as a whole by Save. The framework's SaveStore
// wraps one instance. Main thread only; SaveInBackground hands the file work to a writer
// thread of the store's own, which touches nothing the caller sees.
//
// File format (version 1), all integers little-endian:
//   bytes 0-3   magic "SLKV"
//   bytes 4-7   format version (1)
//   bytes 8-11  payload length in bytes; the file is exactly 16 + length bytes long
//   bytes 12-15 CRC-32 (IEEE) of the payload
//   payload     one JSON object of typed entries in insertion order, without white space:
//               {"gems":{"t":"i","v":3},"money":{"t":"f","v":10.5},"name":{"t":"s","v":"Sora"}}
//               t: "i" int32, "l" int64, "f" float, "b" bool, "s" string.
// Floats are written as their shortest round-trip text (std::to_chars(float)) and read back
// from that text with std::from_chars(float), so every finite float comes back bit for bit
// (checked once over all of them); -0 is written as -0.0;
// NaN, +inf and -inf as the strings "NaN", "Infinity" and "-Infinity" (NaN loses its payload).
// Strings that are valid UTF-8 are JSON strings ("v"). Any other byte string is stored
// exactly, as hex digits under "x" ({"t":"s","x":"ff00"}), so every string round-trips byte
// for byte. Keys are texts of the program and must be valid UTF-8; a setter given another
// key logs an error and stores nothing.
//
// Errors: a read with another type than the entry's returns the default and logs a warning
//. Nothing logged here ever holds a key or a value.

#include "engine/storage/FileSystem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class KeyValueStore {
public:
    explicit KeyValueStore(std::filesystem::path file, FileSystem& fs = FileSystem::Default());
    // Waits for a background write still running.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Replaces the entries in memory by the saved ones: the file if it verifies (header,
    // length, CRC-32, and every entry well-formed), else "<file>.bak", else none (defaults).
    // A file that does not verify, or a backup used in place of a missing file, logs exactly
    // one error for the whole load, naming the reasons. No file and no backup is a first run
    // and logs nothing. Stray "<file>.tmp" and "<file>.bak.tmp" files, left by a killed or
    // failed save, are never read (they were not committed) and are removed here.
    // A file or backup that exists but could not be loaded (unreadable or damaged) is never
    // overwritten: the save that would replace it first renames it to KeptAsidePath(it) and
    // logs a warning naming both. (The first save of a run also checks a backup the load did
    // not need to read.) Returns false only when saved data existed but none of it
    // could be loaded (the store then starts from defaults); true when a file or the backup
    // loaded, or on a first run.
    bool Load();

    bool HasKey(std::string_view key) const;
    int32_t GetInt(std::string_view key, int32_t def = 0) const;
    int64_t GetInt64(std::string_view key, int64_t def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    bool GetBool(std::string_view key, bool def = false) const;
    std::optional<std::string> GetString(std::string_view key) const; // none when absent

    // Setters change memory only; getters see the value at once. Setting an existing key
    // keeps its place in the order, also when the type changes.
    void SetInt(std::string_view key, int32_t value);
    void SetInt64(std::string_view key, int64_t value);
    void SetFloat(std::string_view key, float value);
    void SetBool(std::string_view key, bool value);
    void SetString(std::string_view key, std::string value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every entry; the only write to the file. Crash-safe (see KeyValueStore.cpp):
    // after a kill at any instant the file holds the old or the new entries, complete. On a
    // failure it logs one error and returns false; the file keeps its old content (except
    // when only the final folder fsync failed: the new file is in place but maybe not durable)
    // and the entries in memory stay as set.
    // Waits for the background writer first, so writes land in the order they were asked for.
    bool Save();
    // The same write, off the caller's thread: the entries are encoded now and the file work
    // (the backup, the temporary file, its fsyncs, the rename) runs on the store's writer
    // thread, so a frame does not wait on the disk. Writes keep their order; a snapshot still
    // waiting is replaced by a newer one, which holds every change of the older. Each write
    // keeps Save's guarantees after a kill. What a write logs is logged on the caller's thread
    // at the next SaveInBackground, Flush, Save or Load; a failed write counts as unsaved.
    void SaveInBackground();
    // Waits until every write handed to the writer is done; false when one of them failed
    // since the last Flush (its error is logged here).
    bool Flush();
    // Whether a setter or a delete ran since the last load or successful save.
    bool HasUnsavedChanges() const { return _unsaved; }

    int Count() const { return static_cast<int>(_entries.size()); }
    const std::filesystem::path& File() const { return _file; }
    std::filesystem::path BackupFile() const;
    // "<path>.unreadable": where a file that could not be loaded is kept before a save would
    // replace it. One per name: a newer one replaces the older.
    static std::filesystem::path KeptAsidePath(const std::filesystem::path& path);

    // The bytes Save writes for the current entries (header and payload).
    std::vector<std::byte> Encode() const;

private:
    using Value = std::variant<int32_t, int64_t, float, bool, std::string>;
    struct Entry {
        std::string Key;
        Value Data;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct LoadOutcome;
    class PayloadReader;

    // Reads a whole file into entries; returns why it does not verify, or "" when it does.
    static std::string Decode(std::span<const std::byte> bytes, std::vector<Entry>& entries);
    static void WarnWrongType(std::size_t requested, const Value& stored);
    // Whether file is what Load accepts.
    bool Verifies(const std::vector<std::byte>& file) const;
    const Value* Find(std::string_view key) const;
    template <class T> T Get(std::string_view key, T def) const;
    void Set(std::string_view key, Value value);
    LoadOutcome LoadFile(const std::filesystem::path& path);
    void RemoveStrayTemporaries();
    // Renames path (when it exists) to KeptAsidePath(path) and logs where it went, saying why;
    // false, with an error logged, when it could not.
    bool KeepAside(const std::filesystem::path& path, std::string_view why);
    // Before the backup is replaced: keeps it aside when it cannot be read or does not verify.
    bool KeepBadBackupAside();
    // Save's file steps for bytes (steps 1 and 2).
    bool Commit(std::vector<std::byte> bytes);

    class Writer;

    std::filesystem::path _file;
    FileSystem& _fs;
    std::vector<Entry> _entries; // insertion order
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> _index;
    // The bytes of _file when this store last loaded or wrote it: a file equal to them verifies
    // without decoding it again, which keeps the check in Save cheap.
    std::vector<std::byte> _verifiedFile;
    // The last load could not load the file (or the backup) that exists: keep it aside before
    // replacing it, even when it reads well by then (a passing fault).
    bool _fileFailed = false;
    bool _backupFailed = false;
    bool _backupVerified = false; // the backup is known good (loaded, or written by this store)
    bool _unsaved = false;
    std::unique_ptr<Writer> _writer; // started by the first SaveInBackground
};

} // namespace engine
