/*
 * Serves one shared, read-only settings object, loaded on first demand and held in a
 * function-local static. Changing a value means swapping in a modified copy, so pointers handed
 * out earlier stay valid. Register ties the asset's address to its file and must run before
 * Instance can load it.
 */
#include "framework/core/ProjectSettings.h"

#include "engine/assets/Assets.h"
#include "engine/core/Debug.h"

#include <algorithm>
#include <cctype>

namespace framework {

namespace {

std::shared_ptr<const ProjectSettings>& Cached() {
    static std::shared_ptr<const ProjectSettings> cached;
    return cached;
}

bool& Overridden() {
    static bool overridden = false;
    return overridden;
}

} // namespace

std::string_view BuildEnvironments::Name(BuildEnvironment environment) {
    switch (environment) {
    case BuildEnvironment::Production:
        return "Production";
    case BuildEnvironment::Release:
        return "Release";
    case BuildEnvironment::Debug:
        return "Debug";
    }
    // Reached when the enum holds a number outside its three names, such as one cast from an
    // integer.
    return "Unknown";
}

std::shared_ptr<const ProjectSettings> ProjectSettings::Instance() {
    auto& cached = Cached();
    if (cached || Overridden()) return cached;
    try {
        auto op = engine::Assets::LoadAssetAsync<ProjectSettings>(ResourcePath);
        // The load is waited for in place, so the first caller blocks until it ends and later
        // callers get the cached object.
        cached = op.WaitForCompletion();
    } catch (const std::exception& e) {
        // The loader has logged a failed load; this is the case it could not even start.
        engine::Debug::LogException(e);
        cached = nullptr;
    }
    return cached;
}

void ProjectSettings::Register() {
    engine::AssetRegistry::RegisterDataAsset<ProjectSettings>(std::string(ResourcePath),
                                                              std::string(FileUnderAssets));
}

void ProjectSettings::SetInstanceForTests(std::shared_ptr<const ProjectSettings> settings) {
    // The flag is set first because the move below leaves the argument null.
    Overridden() = settings != nullptr;
    Cached() = std::move(settings);
}

bool ProjectSettings::SetAdsSdkFatalErrorLimit(int32_t limit) {
    const std::shared_ptr<const ProjectSettings> current = Instance();
    if (!current) return false;
    // The limit is written while the copy is still private to this call. A holder that saw 5
    // before a call with 8 still sees 5, and the next Instance gives 8.
    auto replaced = std::make_shared<ProjectSettings>(*current);
    replaced->adsSdkFatalErrorLimit = limit;
    Cached() = std::move(replaced);
    return true;
}

void ProjectSettings::AddManagers(const std::vector<std::string>* guids) {
    if (guids == nullptr) return;
    for (const auto& guid : *guids) {
        // The list is searched again for each GUID, including those just appended, so repeats
        // within the input are dropped too: a, b, a on an empty list gives a, b.
        const auto& list = managerSettings._managers;
        const bool present = std::any_of(
            list.begin(), list.end(), [&](const auto& reference) { return reference.AssetGUID() == guid; });
        if (!present) managerSettings._managers.emplace_back(guid);
    }
}

ProjectSettings ProjectSettings::Create(const std::vector<std::string>& guids) {
    ProjectSettings settings;
    settings.AddManagers(&guids);
    return settings;
}

bool IsBlankText(std::string_view text) {
    // all_of is true for an empty range, so empty text is blank. The cast is needed because
    // isspace is undefined for the negative values a plain char can hold.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

bool IsBlank(const std::optional<std::string>& text) {
    return !text || IsBlankText(*text);
}

} // namespace framework
