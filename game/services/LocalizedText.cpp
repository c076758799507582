/*
 * Holds the string tables of the loaded locales in one state for the whole process and answers key
 * lookups from it. JSON files are checked, then merged into one table per locale. A lookup tries
 * the selected locale, then the fallbacks in order, and finally gives back the key between marks,
 * so a missing text can be seen instead of failing. Tables have to be loaded before the first
 * lookup, or every key comes back marked. Nothing here locks, so loading and lookups belong on one
 * thread.
 */
#include "game/services/LocalizedText.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/serial/Json.h"
#include "game/base/HiddenText.h"

#include <algorithm>
#include <array>
#include <system_error>

namespace game {

namespace {

struct Table {
    std::string name;
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, std::string, std::less<>> entries;
};

struct State {
    std::map<std::string, Table, std::less<>> tables;
    std::string selected = "en";
    std::vector<std::string> fallbacks{"en"};
};

State& S() {
    // Built on first use, so it is ready even for callers that run during static initialisation.
    static State state;
    return state;
}

constexpr auto kMarkPrefix = Hide("[#");
constexpr auto kMarkSuffix = Hide("#]");
constexpr auto kLocaleField = Hide("Locale");
constexpr auto kNameField = Hide("Name");
constexpr auto kEntriesField = Hide("Entries");
constexpr auto kReadError = Hide("LocalizedText: cannot read the string table ");

constexpr std::size_t kKeyCount = static_cast<std::size_t>(TextKey::Count);

// The key texts, in TextKey order; they name the entries of the string tables.
const std::array<std::string, kKeyCount>& KeyTable() {
    // One name too many does not compile, but one too few leaves an empty text at the end. A new
    // TextKey therefore needs its name here at the same position.
    static const std::array<std::string, kKeyCount> keys = {
        Hide("SuperClean").Reveal(),
        Hide("SweepFinish").Reveal(),
        Hide("Cancel").Reveal(),
        Hide("NewVersionAvailable").Reveal(),
        Hide("Update").Reveal(),
        Hide("ReviewTitle").Reveal(),
        Hide("ReviewMessage1").Reveal(),
        Hide("ReviewMessage2").Reveal(),
        Hide("ReviewButton").Reveal(),
        Hide("PrivacyPolicy").Reveal(),
        Hide("TermOfService").Reveal(),
        Hide("PrivacyPolicyURL").Reveal(),
        Hide("TermOfServiceURL").Reveal(),
        Hide("Move").Reveal(),
        Hide("STownReturn_Title").Reveal(),
        Hide("STownReturn_Explanation01").Reveal(),
        Hide("STownReturn_Explanation02").Reveal(),
        Hide("STownReturn_ToSTown").Reveal(),
        Hide("STownExplanation").Reveal(),
        Hide("STownMoneyRewardReachedLimit").Reveal(),
        Hide("BuildingComplete").Reveal(),
        Hide("AddBlock").Reveal(),
        Hide("Add").Reveal(),
        Hide("STownBuildingMoneyExplanation").Reveal(),
        Hide("STownBuildingMoneyName").Reveal(),
        Hide("NoThanks").Reveal(),
        Hide("TapContinue").Reveal(),
        Hide("World").Reveal(),
        Hide("Skip").Reveal(),
        Hide("AddGem").Reveal(),
        Hide("Unlock").Reveal(),
        Hide("Claim").Reveal(),
        Hide("Get").Reveal(),
        Hide("Use").Reveal(),
        Hide("DoCleanSweep").Reveal(),
    };
    return keys;
}

// Every check comes before AddEntries, so a rejected file changes no table.
bool ReadTable(const std::filesystem::path& path) {
    const auto text = engine::AssetRegistry::ReadFile(path);
    engine::Json json;
    std::string error;
    // The order matters: the text is read only once it is known to exist. For an unreadable file
    // the parser does not run and error stays empty, so the log line ends at the file name.
    if (!text || !engine::TryParseJson(*text, json, &error) || !json.is_object()) {
        engine::Debug::LogError(kReadError.Reveal() + path.filename().string() + (error.empty() ? "" : ": ") +
                                error);
        return false;
    }
    const auto locale = json.find(kLocaleField.Reveal());
    const auto entries = json.find(kEntriesField.Reveal());
    if (locale == json.end() || !locale->is_string() || entries == json.end() || !entries->is_object()) {
        engine::Debug::LogError(kReadError.Reveal() + path.filename().string());
        return false;
    }
    std::map<std::string, std::string> read;
    // Entries that are not strings are skipped without rejecting the file.
    for (auto it = entries->begin(); it != entries->end(); ++it)
        if (it.value().is_string()) read[it.key()] = it.value().get<std::string>();
    const auto name = json.find(kNameField.Reveal());
    StringTables::AddEntries(locale->get<std::string>(), read,
                             name != json.end() && name->is_string() ? name->get<std::string>() : "");
    return true;
}

} // namespace

int StringTables::LoadFromAssets(const std::string& folderUnderAssets) {
    const std::filesystem::path folder = engine::AssetRegistry::AssetsRoot() / folderUnderAssets;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, and the result is 0.
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.is_regular_file(ec) && e.path().extension() == ".json") files.push_back(e.path());
    if (ec) engine::Debug::LogError(kReadError.Reveal() + folderUnderAssets);
    // Directory order is unspecified, and a later file replaces equal keys of the same locale.
    // Sorting makes the winner the same on each run: b.json beats a.json.
    std::sort(files.begin(), files.end());
    int read = 0;
    for (const auto& f : files)
        if (ReadTable(f)) ++read;
    return read;
}

void StringTables::AddEntries(const std::string& locale, const std::map<std::string, std::string>& entries,
                              const std::string& localeName) {
    // Creates the table on first mention, so HasLocale is true afterwards even if entries is
    // empty.
    Table& t = S().tables[locale];
    // An empty name keeps the one an earlier file gave.
    if (!localeName.empty()) t.name = localeName;
    for (const auto& [k, v] : entries)
        t.entries[k] = v;
}

bool StringTables::HasLocale(std::string_view locale) {
    return S().tables.find(locale) != S().tables.end();
}

const std::string& StringTables::SelectedLocale() {
    return S().selected;
}

std::string StringTables::LocaleName(std::string_view locale) {
    const auto it = S().tables.find(locale);
    if (it == S().tables.end() || it->second.name.empty()) return std::string(locale);
    return it->second.name;
}

void StringTables::SetSelectedLocale(std::string locale) {
    // Not checked against the loaded tables: with an unknown locale, lookups go on to the
    // fallbacks.
    S().selected = std::move(locale);
}

const std::vector<std::string>& StringTables::FallbackLocales() {
    return S().fallbacks;
}

void StringTables::SetFallbackLocales(std::vector<std::string> locales) {
    S().fallbacks = std::move(locales);
}

// The result points into the shared table: AddEntries can change the text behind it and
// ResetForTests ends it, so copy it rather than keep it.
const std::string* StringTables::Find(std::string_view key) {
    auto lookIn = [key](std::string_view locale) -> const std::string* {
        const auto t = S().tables.find(locale);
        if (t == S().tables.end()) return nullptr;
        const auto e = t->second.entries.find(key);
        return e == t->second.entries.end() ? nullptr : &e->second;
    };
    // With "fr" selected and "en" as fallback, a key missing from the "fr" table is taken from
    // "en". An entry with an empty text counts as found and stops the search.
    if (const std::string* found = lookIn(S().selected)) return found;
    for (const std::string& fallback : S().fallbacks)
        if (const std::string* found = lookIn(fallback)) return found;
    return nullptr;
}

// Keys come in sorted order, from this locale alone without fallbacks; an unknown locale gives an
// empty list.
std::vector<std::string> StringTables::Keys(std::string_view locale) {
    std::vector<std::string> keys;
    const auto t = S().tables.find(locale);
    if (t != S().tables.end())
        for (const auto& [k, v] : t->second.entries)
            keys.push_back(k);
    return keys;
}

void StringTables::ResetForTests() {
    // Drops all tables and brings back "en" as both selected locale and sole fallback.
    S() = State{};
}

std::string LocalizedText::Get(TextKey key) {
    return GetByKey(GetKeyText(key));
}

std::string LocalizedText::GetKeyText(TextKey key) {
    const auto index = static_cast<int32_t>(key);
    // Checked as a signed number, so negative values are caught as well as Count and above. A bad
    // TextKey throws, whereas a valid key without a text is merely marked by GetByKey.
    if (index < 0 || index >= static_cast<int32_t>(kKeyCount))
        throw engine::ArgumentOutOfRangeError("LocalizedText: no key text for TextKey " +
                                              engine::ToString(index));
    return KeyTable()[static_cast<std::size_t>(index)];
}

std::string LocalizedText::GetByKey(std::string_view key) {
    if (const std::string* text = StringTables::Find(key)) return *text;
    return MarkMissing(key);
}

std::string LocalizedText::GetSelectedLocale() {
    return StringTables::SelectedLocale();
}

std::string LocalizedText::GetSelectedLocaleName() {
    return StringTables::LocaleName(StringTables::SelectedLocale());
}

std::string LocalizedText::MarkMissing(std::string_view key) {
    // The key Move without a text becomes [#Move#].
    return kMarkPrefix.Reveal() + std::string(key) + kMarkSuffix.Reveal();
}

} // namespace game
