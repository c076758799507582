/*
 * Forwards each operation to one process-wide key-value store, which opening creates and loads.
 * Reads, setters, Save and KeepAside reach it through Store(), which throws while nothing is open.
 * Flush, SavePending and File look at the shared pointer themselves and give a neutral answer
 * instead, so shutdown code can call them at any time. The file system used for opening is
 * remembered beside the store, and the two are set and cleared together.
 */
#include "framework/core/SaveStore.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/storage/KeyValueStore.h"

#include <memory>

namespace framework {
namespace {

// A null pointer means the store is closed. It is returned by reference so that Open and
// ResetForTests can replace it, and the function-local static is built on first use, whatever the
// order of other statics.
std::unique_ptr<engine::KeyValueStore>& Instance() {
    static std::unique_ptr<engine::KeyValueStore> store;
    return store;
}

// The file system the open store works on: what it keeps aside goes through the same one.
engine::FileSystem*& StoreFileSystem() {
    // Not owned: the file system given to InitWithFile must live as long as the store is open.
    static engine::FileSystem* fs = nullptr;
    return fs;
}

// A second Init keeps the open store: reopening would drop the values set since.
bool AlreadyOpen() {
    if (!Instance()) return false;
    engine::Debug::LogWarning("SaveStore: Init was called again; the open store is kept");
    return true;
}

// The store is installed before it loads, so from then on AlreadyOpen turns a further Init away.
void Open(std::filesystem::path file, engine::FileSystem& fs) {
    Instance() = std::make_unique<engine::KeyValueStore>(std::move(file), fs);
    StoreFileSystem() = &fs;
    Instance()->Load();
}

} // namespace

void SaveStore::Init() {
    if (AlreadyOpen()) return;
    const std::filesystem::path& folder = engine::Application::PersistentDataPath();
    engine::FileSystem& fs = engine::FileSystem::Default();
    // Without the folder the load finds nothing and every Save fails and logs; the game runs on.
    if (engine::IoStatus created = fs.CreateDirectories(folder); !created) {
        engine::Debug::LogError("SaveStore: cannot create the data folder (" + created.Error + ")");
    }
    // Reached even when the folder could not be created, so the store counts as open and later
    // calls do not throw.
    Open(folder / FileName, fs);
}

void SaveStore::InitWithFile(std::filesystem::path file, engine::FileSystem& fs) {
    if (AlreadyOpen()) return;
    Open(std::move(file), fs);
}

bool SaveStore::IsInitialized() {
    return Instance() != nullptr;
}

engine::KeyValueStore& SaveStore::Store() {
    auto& store = Instance();
    if (!store) throw engine::InvalidOperationError("SaveStore is used before SaveStore::Init");
    return *store;
}

bool SaveStore::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
int32_t SaveStore::GetInt(std::string_view key) {
    return Store().GetInt(key);
}
float SaveStore::GetFloat(std::string_view key) {
    return Store().GetFloat(key);
}
bool SaveStore::GetBool(std::string_view key) {
    return Store().GetBool(key);
}
std::optional<std::string> SaveStore::GetString(std::string_view key) {
    return Store().GetString(key);
}
int64_t SaveStore::GetInt64(std::string_view key) {
    return Store().GetInt64(key);
}

// The branch is chosen at compile time, so each instantiation contains just the read for its own
// type: GetOr(key, int64_t{5}) becomes GetInt64(key, 5).
template <SaveStoreValue T> T SaveStore::GetOr(std::string_view key, T def) {
    const engine::KeyValueStore& store = Store();
    if constexpr (std::same_as<T, int32_t>) {
        return store.GetInt(key, def);
    } else if constexpr (std::same_as<T, int64_t>) {
        return store.GetInt64(key, def);
    } else if constexpr (std::same_as<T, float>) {
        return store.GetFloat(key, def);
    } else if constexpr (std::same_as<T, bool>) {
        return store.GetBool(key, def);
    } else {
        // The test is for presence, not for content: an optional holding an empty string still
        // wins over def.
        std::optional<std::string> text = store.GetString(key);
        return text.has_value() ? std::move(*text) : std::move(def);
    }
}

// The template's body is visible in this file alone, so other files link against these five
// instantiations. A type added to SaveStoreValue needs a line here and its own branch above, since
// the last branch treats whatever is left as a string.
template int32_t SaveStore::GetOr<int32_t>(std::string_view, int32_t);
template int64_t SaveStore::GetOr<int64_t>(std::string_view, int64_t);
template float SaveStore::GetOr<float>(std::string_view, float);
template bool SaveStore::GetOr<bool>(std::string_view, bool);
template std::string SaveStore::GetOr<std::string>(std::string_view, std::string);

void SaveStore::SetInt(std::string_view key, int32_t value) {
    Store().SetInt(key, value);
}
void SaveStore::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
void SaveStore::SetBool(std::string_view key, bool value) {
    Store().SetBool(key, value);
}
void SaveStore::SetString(std::string_view key, std::string value) {
    Store().SetString(key, std::move(value));
}
void SaveStore::SetInt64(std::string_view key, int64_t value) {
    Store().SetInt64(key, value);
}
void SaveStore::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}

bool SaveStore::Save() {
    return Store().Save();
}

void SaveStore::SaveInBackground() {
    Store().SaveInBackground();
}

bool SaveStore::Flush() {
    const auto& store = Instance();
    return !store || store->Flush();
}

bool SaveStore::SavePending() {
    const auto& store = Instance();
    if (!store) return true;
    // Waiting comes first, so that the question about unsaved changes is asked once the background
    // writes have ended.
    const bool written = store->Flush();
    // With nothing left unsaved, the answer is that of the background writes. Otherwise the final
    // Save decides alone: a failed background write followed by a successful Save gives true.
    if (!store->HasUnsavedChanges()) return written;
    return store->Save();
}

std::filesystem::path SaveStore::File() {
    const auto& store = Instance();
    return store ? store->File() : std::filesystem::path();
}

std::filesystem::path SaveStore::KeepAside(std::string_view name, std::string_view bytes) {
    // Going through Store() makes a call before Init throw, and so also ensures that the file
    // system pointer used below is set.
    const std::filesystem::path file = Store().File();
    std::filesystem::path aside = engine::KeyValueStore::KeptAsidePath(file.parent_path() / name);
    // The bytes are viewed in place with an explicit size, so zero bytes inside the data are kept.
    const auto* data = reinterpret_cast<const std::byte*>(bytes.data());
    if (engine::IoStatus written = StoreFileSystem()->WriteAtomically(aside, {data, bytes.size()});
        !written) {
        engine::Debug::LogError("SaveStore: could not keep refused data as \"" + aside.string() + "\" (" +
                                written.Error + ")");
        return {};
    }
    return aside;
}

// Both pointers go together; a leftover file system pointer could outlive the test's own file
// system.
void SaveStore::ResetForTests() {
    Instance().reset();
    StoreFileSystem() = nullptr;
}

} // namespace framework
