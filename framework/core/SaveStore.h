#pragma once
// The one persistent key-value store of the program: every saved player value goes through
// it. A class-wide facade over one engine::KeyValueStore kept in "savedata.dat" in
// engine::Application::PersistentDataPath(). Main thread only.
//
// Init comes first. Any other operation before Init throws engine::InvalidOperationError: the
// start-up calls Init before anything reads a saved value, so a call before it is an ordering
// bug. Opening the store lazily instead could read the wrong folder (the data path may not be
// set yet) or, once Init ran, drop values set in between; the exception surfaces the bug where
// it happens, and the engine logs it at the callback boundary.
//
// Getters return the type's default (0, 0, false, none) for an absent key, and also, with a
// warning, for a key stored with another type. Setters change memory only; Save writes
// every entry set so far and is the only write to the file. A failed save is logged; the
// values stay in memory and the next Save writes them.

#include "engine/storage/FileSystem.h"

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class KeyValueStore;
}

namespace framework {

// The types an entry of the store holds.
template <class T>
concept SaveStoreValue = std::same_as<T, int32_t> || std::same_as<T, int64_t> || std::same_as<T, float> ||
    std::same_as<T, bool> || std::same_as<T, std::string>;

class SaveStore {
public:
    static constexpr std::string_view FileName = "savedata.dat";

    // Opens the store on PersistentDataPath()/savedata.dat (creating the folder if needed) and
    // loads it. A second Init while the store is open keeps it (unsaved values included) and
    // logs a warning.
    static void Init();
    // Tests: opens the store on any file and file system (a temporary folder, or an in-memory
    // file system with faults). The same rules as Init.
    static void InitWithFile(std::filesystem::path file,
                             engine::FileSystem& fs = engine::FileSystem::Default());
    static bool IsInitialized();

    static bool HasKey(std::string_view key);
    static int32_t GetInt(std::string_view key);
    static float GetFloat(std::string_view key);
    static bool GetBool(std::string_view key);
    static std::optional<std::string> GetString(std::string_view key);
    static int64_t GetInt64(std::string_view key);
    // The value under key, or def when the key is absent; also def (with the warning above) for
    // a key stored with another type. def's type picks the read: GetOr(k, 1.0f) reads a float,
    // GetOr(k, std::string()) a string.
    template <SaveStoreValue T> static T GetOr(std::string_view key, T def);

    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetBool(std::string_view key, bool value);
    static void SetString(std::string_view key, std::string value);
    static void SetInt64(std::string_view key, int64_t value);
    static void DeleteKey(std::string_view key);

    // Writes every entry to the file. Returns false (and has logged an error) when the write
    // failed; callers of the game ignore it.
    static bool Save();
    // The same write with the file work on the store's writer thread (see
    // KeyValueStore::SaveInBackground): for saves made during play, which must not hold up a frame.
    static void SaveInBackground();
    // Waits for the background writes; false when one failed. Nothing to do when the store is
    // not open.
    static bool Flush();
    // The quit path: waits for the background writes, then saves when a value was set or deleted
    // since the last load or successful save, as the application ends. True when nothing was
    // pending, the store is not open, or the save succeeded.
    static bool SavePending();

    // The file the store is open on (empty before Init).
    static std::filesystem::path File();

    // Keeps bytes the game refused to load from an entry (a damaged record) beside the store's
    // file, as the store keeps a file it cannot load: written atomically to
    // "<the store's folder>/<name>.unreadable", a newer one replacing the older. Returns that
    // path, or an empty one (with an error logged) when it could not be written.
    static std::filesystem::path KeepAside(std::string_view name, std::string_view bytes);

    // Closes the store without saving; the next operation needs Init again.
    static void ResetForTests();

private:
    static engine::KeyValueStore& Store();
};

} // namespace framework
