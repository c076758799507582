#pragma once
// Texts the player reads, looked up by key in the string tables of the selected locale,
// falling back to the fallback locales in order. A key with no entry anywhere shows as the
// key between two marks, so a missing text is visible on screen rather than blank.
//
// String tables are JSON files under assets/texts/ (see StringTables); LoadFromAssets reads
// them once at start-up. Main thread only.
#include "game/services/TextKey.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The localization service: one table of entries per locale.
class StringTables {
public:
    // Reads every "<locale>.json" of the folder under the assets root: an object with
    // "Locale", "Name" and "Entries" (key → text). A file that cannot be read or parsed is
    // skipped with a logged error. Returns how many tables were read.
    static int LoadFromAssets(const std::string& folderUnderAssets = "texts");
    // Adds or replaces entries of a locale's table.
    static void AddEntries(const std::string& locale, const std::map<std::string, std::string>& entries,
                           const std::string& localeName = {});
    static bool HasLocale(std::string_view locale);
    static const std::string& SelectedLocale();
    // The locale's display name, or the locale code when the table names none.
    static std::string LocaleName(std::string_view locale);
    // An unknown locale is kept: lookups then come from the fallbacks.
    static void SetSelectedLocale(std::string locale);
    static const std::vector<std::string>& FallbackLocales();
    static void SetFallbackLocales(std::vector<std::string> locales);
    // The entry of the selected locale, else of the first fallback that has it.
    static const std::string* Find(std::string_view key);
    // Every key of a locale's table, in key order.
    static std::vector<std::string> Keys(std::string_view locale);
    // No tables, locale "en" with fallback "en".
    static void ResetForTests();
};

class LocalizedText {
public:
    static std::string Get(TextKey key);
    // Throws ArgumentOutOfRangeError for a value outside the table (Count included).
    static std::string GetKeyText(TextKey key);
    // The localised text as stored (no arguments applied), or the marked key.
    static std::string GetByKey(std::string_view key);
    static std::string GetSelectedLocale();
    static std::string GetSelectedLocaleName();
    // The marked form of a key that has no entry.
    static std::string MarkMissing(std::string_view key);
};

} // namespace game
