/*
 * Keeps the process-wide table of assets by address, together with the load latencies, injected
 * outcomes, assets root and file reader that loading depends on. Registering stores only a recipe,
 * either a parse function with a file path or a make function; the asset itself is produced when
 * LoadRegisteredAsset runs that recipe. Addresses and data paths pass the key rules on the way in,
 * so lookups need not check them again.
 */
#include "engine/assets/AssetRegistry.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Prefab.h"

#include <cstdlib>
#include <cxxabi.h>
#include <fstream>
#include <map>
#include <sstream>

namespace engine {
namespace {

// The std::less<> comparators let the maps be searched with a string_view without building a
// string first.
struct RegistryState {
    std::map<std::string, detail::AssetRegistration, std::less<>> assets;
    std::map<std::string, int, std::less<>> latency;
    std::map<std::string, detail::InjectedOutcome, std::less<>> injected;
    std::optional<std::filesystem::path> root;
    AssetRegistry::FileReader reader;
};

// Built on first use, so registrations made by static initialisers in other source files find it
// ready.
RegistryState& State() {
    static RegistryState s;
    return s;
}

void RequireKey(std::string_view what, std::string_view key) {
    std::string reason;
    if (!IsValidAssetKey(key, &reason)) {
        throw ArgumentError(std::string(what) + ": '" + std::string(key) + "' is not a valid asset key (" +
                            reason + ")");
    }
}

} // namespace

namespace detail {

// The demangled name is allocated with malloc, so it is copied and then released with free, which
// accepts the null of a failed call. On failure the raw name is returned.
std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name != nullptr ? name : type.name();
    std::free(name);
    return out;
}

void RegisterAsset(std::string address, AssetRegistration registration) {
    RequireKey("Asset address", address);
    // A parse function marks a data asset; other registrations are made in memory and have no path
    // to check.
    if (registration.parse) RequireKey("Data asset path", registration.path.string());
    auto& assets = State().assets;
    auto it = assets.find(address);
    if (it != assets.end()) {
        Debug::LogWarning("Asset address '" + address +
                          "' was registered again; the new registration replaces it");
        it->second = std::move(registration);
        return;
    }
    assets.emplace(std::move(address), std::move(registration));
}

// Returns a copy, so the caller's registration stays usable if the address is registered again
// meanwhile.
std::optional<AssetRegistration> FindRegistration(std::string_view address) {
    auto& assets = State().assets;
    auto it = assets.find(address);
    if (it == assets.end()) return std::nullopt;
    return it->second;
}

// Parse takes precedence over make. An unreadable file, a null result and a registration with
// neither function all end in InvalidOperationError, so a returned asset is not null.
std::shared_ptr<const void> LoadRegisteredAsset(const AssetRegistration& r) {
    std::shared_ptr<const void> asset;
    if (r.parse) {
        const std::filesystem::path file = AssetRegistry::AssetsRoot() / r.path;
        auto& reader = State().reader;
        std::optional<std::string> text = reader ? reader(file) : AssetRegistry::ReadFile(file);
        if (!text)
            throw InvalidOperationError("cannot read the file '" + r.path.string() +
                                        "' under the assets root");
        asset = r.parse(*text);
    } else if (r.make) {
        asset = r.make();
    }
    if (!asset) throw InvalidOperationError("its factory produced nothing");
    return asset;
}

// An address without a set latency takes one frame; an explicit 0 is kept as 0.
int LatencyFramesFor(std::string_view address) {
    auto& latency = State().latency;
    auto it = latency.find(address);
    return it == latency.end() ? 1 : it->second;
}

// Erases the outcome as it is read, so an injected failure or cancellation affects one load and
// the next proceeds normally.
InjectedOutcome TakeInjectedOutcome(std::string_view address) {
    auto& injected = State().injected;
    auto it = injected.find(address);
    if (it == injected.end()) return InjectedOutcome::None;
    const InjectedOutcome outcome = it->second;
    injected.erase(it);
    return outcome;
}

} // namespace detail

void AssetRegistry::RegisterPrefab(std::string address, PrefabFactory build) {
    if (!build) throw ArgumentError("RegisterPrefab: the factory is empty");
    detail::AssetRegistration r;
    r.type = typeid(Prefab);
    r.typeName = "engine::Prefab";
    // The lambda takes its own copy of the address, since the original is moved away below. Each
    // call makes a new Prefab.
    r.make = [address, build = std::move(build)]() -> std::shared_ptr<const void> {
        return std::make_shared<const Prefab>(address, build);
    };
    detail::RegisterAsset(std::move(address), std::move(r));
}

bool AssetRegistry::IsRegistered(std::string_view address) {
    return State().assets.contains(address);
}

void AssetRegistry::SetAssetsRoot(std::filesystem::path root) {
    State().root = std::move(root);
}

// Tries the explicitly set root, then the environment variable, where empty counts as unset, then
// the folders around the executable. The last resort is relative to the working directory. Nothing
// is cached, so a changed root applies to the next load.
std::filesystem::path AssetRegistry::AssetsRoot() {
    if (State().root) return *State().root;
    if (const char* env = std::getenv("SLIME_ASSETS_DIR"); env != nullptr && *env != '\0') return env;
    // Found from the executable, not the working directory, so that it starts from any folder:
    // beside it when installed, or at the top of the source tree it was built in.
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && exe.is_absolute()) {
        // Climbs one folder at a time: for /x/build/app it tries /x/build/assets, /x/assets and
        // /assets. The root is its own parent, so without the check at the end the loop would not
        // finish.
        for (std::filesystem::path dir = exe.parent_path();; dir = dir.parent_path()) {
            std::filesystem::path candidate = dir / "assets";
            if (std::filesystem::is_directory(candidate, ec)) return candidate;
            if (dir == dir.root_path()) break;
        }
    }
    return "assets";
}

void AssetRegistry::SetLatencyFrames(std::string_view address, int frames) {
    RequireKey("SetLatencyFrames", address);
    if (frames < 0) throw ArgumentOutOfRangeError("SetLatencyFrames: frames must not be negative");
    State().latency[std::string(address)] = frames;
}

// Shares one entry per address with CancelNextLoad, so the later call of the two wins, and
// repeated calls still affect a single load.
void AssetRegistry::FailNextLoad(std::string_view address) {
    RequireKey("FailNextLoad", address);
    State().injected[std::string(address)] = detail::InjectedOutcome::Fail;
}

void AssetRegistry::CancelNextLoad(std::string_view address) {
    RequireKey("CancelNextLoad", address);
    State().injected[std::string(address)] = detail::InjectedOutcome::Cancel;
}

void AssetRegistry::SetFileReader(FileReader reader) {
    State().reader = std::move(reader);
}

// Binary mode keeps the bytes as they are. An empty file yields an empty string, distinct from the
// nullopt of a file that cannot be opened or read.
std::optional<std::string> AssetRegistry::ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

// Also clears the root and the file reader, not just the registrations, so a test must set those
// again afterwards.
void AssetRegistry::ResetForTests() {
    State() = RegistryState{};
}

} // namespace engine
