/*
 * Collects the text keys and sound names found under the assets root and answers whether a given
 * name is among them. FromAssets builds both sets by listing one folder each: string tables are
 * parsed and reduced to the keys that all locales share, while sounds need just their file names.
 * Has then looks a name up under its kind.
 */
#include "game/data/ShippedNames.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Debug.h"
#include "engine/serial/Json.h"
#include "game/base/HiddenText.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <vector>

namespace game {
namespace {

constexpr auto kTextsFolder = Hide("texts");
constexpr auto kAudioFolder = Hide("audio");
constexpr auto kLocaleField = Hide("Locale");
constexpr auto kEntriesField = Hide("Entries");
constexpr auto kUnreadableTable = Hide("Shipped names: string table skipped, ");

// The regular files of the folder with the extension, in name order.
std::vector<std::filesystem::path> FilesOf(const std::filesystem::path& folder, std::string_view extension) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // The error-code overloads keep a missing or unreadable folder from throwing: the loop ends
    // and the files found so far, possibly none, are returned. Subfolders are not entered.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error) && it->path().extension() == extension) files.push_back(it->path());
    // Directory iteration has no defined order, so sorting keeps the order of reading and of
    // logged errors the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// Locale -> its keys, from one table file; false when the file does not hold a table.
bool ReadTable(const std::filesystem::path& file, std::map<std::string, std::set<std::string>>& locales) {
    const auto text = engine::AssetRegistry::ReadFile(file);
    engine::Json json;
    if (!text || !engine::TryParseJson(*text, json) || !json.is_object()) return false;
    const auto locale = json.find(kLocaleField.Reveal());
    const auto entries = json.find(kEntriesField.Reveal());
    if (locale == json.end() || !locale->is_string() || entries == json.end() || !entries->is_object())
        return false;
    // Reached after all checks, so a rejected file adds no locale; an empty entry for it would
    // wipe out the common keys in TextKeys. Several files of one locale add to the same set.
    std::set<std::string>& keys = locales[locale->get<std::string>()];
    for (auto it = entries->begin(); it != entries->end(); ++it)
        if (it.value().is_string()) keys.insert(it.key());
    return true;
}

std::set<std::string> TextKeys(const std::filesystem::path& folder) {
    std::map<std::string, std::set<std::string>> locales;
    for (const auto& file : FilesOf(folder, ".json")) {
        if (!ReadTable(file, locales))
            engine::Debug::LogError(kUnreadableTable.Reveal() + file.filename().string());
    }
    // The next line reads the first locale, which needs at least one to exist.
    if (locales.empty()) return {};
    // Starts from one locale and narrows by each in turn: {a, b, c} and {b, c, d} leave {b, c}.
    // Meeting the first locale again changes nothing.
    std::set<std::string> common = locales.begin()->second;
    for (const auto& [locale, keys] : locales) {
        std::set<std::string> both;
        std::set_intersection(common.begin(), common.end(), keys.begin(), keys.end(),
                              std::inserter(both, both.end()));
        common = std::move(both);
    }
    return common;
}

std::set<std::string> SoundNames(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& file : FilesOf(folder, ".wav"))
        names.insert(file.stem().string());
    return names;
}

} // namespace

std::string NameKindText(NameKind kind) {
    switch (kind) {
    case NameKind::Text:
        return Hide("text").Reveal();
    case NameKind::Sound:
        return Hide("sound").Reveal();
    case NameKind::StageObject:
        return Hide("stage object").Reveal();
    case NameKind::FloorMaterial:
        return Hide("floor material").Reveal();
    case NameKind::CollectionPicture:
        return Hide("collection picture").Reveal();
    case NameKind::SkinIcon:
        return Hide("skin icon").Reveal();
    case NameKind::SkinObject:
        return Hide("skin object").Reveal();
    }
    // Reached for a value outside the enumerators.
    return Hide("name").Reveal();
}

bool ShippedNames::Has(NameKind kind, std::string_view name) const {
    const auto it = Names.find(kind);
    // A kind without an entry and a name missing from its set both give false; Lists tells the two
    // apart.
    return it != Names.end() && it->second.find(std::string(name)) != it->second.end();
}

ShippedNames ShippedNames::FromAssets() {
    const std::filesystem::path root = engine::AssetRegistry::AssetsRoot();
    ShippedNames shipped;
    // The entry is made even when the folder yields nothing, so Lists is true for texts and sounds
    // after this call.
    shipped.Names[NameKind::Text] = TextKeys(root / kTextsFolder.Reveal());
    shipped.Names[NameKind::Sound] = SoundNames(root / kAudioFolder.Reveal());
    return shipped;
}

} // namespace game
