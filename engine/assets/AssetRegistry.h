#pragma once
// What can be loaded by address: prefab factories and data assets, registered by game and
// framework code at start-up. Registrations are per process (every engine of the process
// sees them); tests clear them with ResetForTests. Scenes are registered with
// SceneRegistry. Sprites, audio clips and materials are not registered here yet.
//
// Addresses, and the paths of data files under the assets root, are keys checked by
// IsValidAssetKey: registering an unsafe one throws ArgumentError. Registering an address
// again replaces the registration (with a warning); an engine keeps what it already loaded.

#include "engine/assets/AssetKey.h"
#include "engine/serial/JsonSerializer.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace engine {

class GameObject;
class Transform;

namespace detail {

// One registration, type-erased.
struct AssetRegistration {
    std::type_index type = typeid(void);
    std::string typeName;
    std::filesystem::path path;                                         // data read from a file
    std::function<std::shared_ptr<const void>(std::string_view)> parse; // file text -> asset
    std::function<std::shared_ptr<const void>()> make;                  // prefabs and data made in code
};

void RegisterAsset(std::string address, AssetRegistration registration);
std::string TypeName(const std::type_info& type);

} // namespace detail

class AssetRegistry {
public:
    using PrefabFactory = std::function<GameObject*(Transform* parent)>;
    // Reads a whole file; nullopt when it cannot be read.
    using FileReader = std::function<std::optional<std::string>(const std::filesystem::path&)>;

    // A prefab: instantiated with Assets::InstantiateAsync, or loaded as a Prefab.
    static void RegisterPrefab(std::string address, PrefabFactory build);
    // A record read from JSON (through JsonSerializer) at <AssetsRoot()>/<jsonUnderAssets>.
    template <Serializable T>
    static void RegisterDataAsset(std::string address, std::filesystem::path jsonUnderAssets);
    // Data made in code. The factory runs once per load; returning null fails the load.
    template <class T>
    static void RegisterDataAssetFactory(std::string address, std::function<std::shared_ptr<const T>()> make);
    static bool IsRegistered(std::string_view address);

    // The folder data files are read from: the one set here, else the SLIME_ASSETS_DIR
    // environment variable when set and not empty, else the first "assets" folder in the
    // executable's folder or a folder above it (nearest first), else ./assets (relative to the
    // working directory).
    static void SetAssetsRoot(std::filesystem::path root);
    static std::filesystem::path AssetsRoot();

    // Tests. Frames a first load of the address takes (default 1; 0 completes within the call).
    static void SetLatencyFrames(std::string_view address, int frames);
    // The next request of the address fails (or ends cancelled) when it would have completed,
    // even when the asset is already loaded. Nothing is read, built or cached for it.
    static void FailNextLoad(std::string_view address);
    static void CancelNextLoad(std::string_view address);
    // Replaces how data files are read (to count reads or inject I/O faults); null restores
    // ReadFile.
    static void SetFileReader(FileReader reader);
    static std::optional<std::string> ReadFile(const std::filesystem::path& path);
    // Clears registrations, latencies, injected outcomes, the root and the file reader.
    static void ResetForTests();
};

template <Serializable T>
void AssetRegistry::RegisterDataAsset(std::string address, std::filesystem::path jsonUnderAssets) {
    detail::AssetRegistration r;
    r.type = typeid(T);
    r.typeName = detail::TypeName(typeid(T));
    r.path = std::move(jsonUnderAssets);
    r.parse = [](std::string_view text) -> std::shared_ptr<const void> {
        return std::make_shared<const T>(JsonSerializer::FromJson<T>(text));
    };
    detail::RegisterAsset(std::move(address), std::move(r));
}

template <class T>
void AssetRegistry::RegisterDataAssetFactory(std::string address,
                                             std::function<std::shared_ptr<const T>()> make) {
    if (!make) throw ArgumentError("RegisterDataAssetFactory: the factory is empty");
    detail::AssetRegistration r;
    r.type = typeid(T);
    r.typeName = detail::TypeName(typeid(T));
    r.make = [make = std::move(make)]() -> std::shared_ptr<const void> { return make(); };
    detail::RegisterAsset(std::move(address), std::move(r));
}

namespace detail {

// Engine-internal lookups for the loader.
std::optional<AssetRegistration> FindRegistration(std::string_view address);
// Reads or makes the asset; throws on any failure (never returns null).
std::shared_ptr<const void> LoadRegisteredAsset(const AssetRegistration& r);
int LatencyFramesFor(std::string_view address);
enum class InjectedOutcome { None, Fail, Cancel };
InjectedOutcome TakeInjectedOutcome(std::string_view address);

} // namespace detail

} // namespace engine
