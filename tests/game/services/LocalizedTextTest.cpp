/*
 * Looks texts up by key in per-locale string tables and fills placeholders in them. A lookup asks
 * the selected locale first, then the fallbacks in order, and ends in a marked form of the key if
 * none has it. Enum keys are turned into their key text and then take the same path. Some tests
 * add small tables by hand, while others load real files from the assets folder, which is also
 * where the shipped texts are checked against the keys and the master tables.
 */
#include "game/services/LocalizedText.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/serial/Json.h"
#include "game/services/TextFormat.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

using namespace game;

namespace {

class LocalizedTextTest : public services_test::ServicesFixture {};

TEST_F(LocalizedTextTest, TheSelectedLocaleWinsThenTheFallbacksInOrder) {
    // The third argument is the name shown for the locale. A locale without a table has no such
    // name, so its code is returned, as with "de" below.
    StringTables::AddEntries("en", {{"Update", "Update"}, {"Only_en", "english"}}, "English");
    StringTables::AddEntries("fr", {{"Update", "Mettre à jour"}}, "Français");
    StringTables::SetSelectedLocale("fr");
    EXPECT_EQ(LocalizedText::GetByKey("Update"), "Mettre à jour");
    // The French table lacks this key, so the English fallback answers although French is
    // selected.
    EXPECT_EQ(LocalizedText::GetByKey("Only_en"), "english");
    EXPECT_EQ(LocalizedText::GetSelectedLocale(), "fr");
    EXPECT_EQ(LocalizedText::GetSelectedLocaleName(), "Français");
    // A locale without a table of its own answers from the fallbacks.
    StringTables::SetSelectedLocale("de");
    EXPECT_EQ(LocalizedText::GetByKey("Update"), "Update");
    EXPECT_EQ(LocalizedText::GetSelectedLocaleName(), "de");
}

TEST_F(LocalizedTextTest, AMissingTextShowsTheMarkedKey) {
    StringTables::AddEntries("en", {{"Update", "Update"}});
    const std::string shown = LocalizedText::GetByKey("No_Such_Text");
    EXPECT_EQ(shown, LocalizedText::MarkMissing("No_Such_Text"));
    EXPECT_NE(shown, "No_Such_Text");
    // The marked form has to differ from the bare key, so that a gap is noticeable, but still
    // contain it, so that the missing entry can be found.
    EXPECT_NE(shown.find("No_Such_Text"), std::string::npos);
    EXPECT_EQ(LocalizedText::Get(TextKey::Skip), LocalizedText::MarkMissing("Skip"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0); // a missing text is not an error
}

TEST_F(LocalizedTextTest, KeysGoThroughTheirKeyTextAndStayInRange) {
    StringTables::AddEntries("en", {{"Update", "Update now"}});
    EXPECT_EQ(LocalizedText::Get(TextKey::Update),
              LocalizedText::GetByKey(LocalizedText::GetKeyText(TextKey::Update)));
    EXPECT_EQ(LocalizedText::Get(TextKey::Update), "Update now");
    // Count is only the number of keys. Both it and a negative value must throw rather than be
    // looked up as a text.
    EXPECT_THROW(LocalizedText::GetKeyText(TextKey::Count), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(LocalizedText::Get(static_cast<TextKey>(-1)), engine::ArgumentOutOfRangeError);
    // Two keys that share a key text would make the set smaller than the enum and always show the
    // same text.
    std::set<std::string> distinct;
    for (int i = 0; i < static_cast<int>(TextKey::Count); ++i)
        distinct.insert(LocalizedText::GetKeyText(static_cast<TextKey>(i)));
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(TextKey::Count));
}

// The shipped English table holds every key the views ask for and every text the master
// tables name (fields ending in "TextId").
TEST_F(LocalizedTextTest, TheShippedEnglishTableCoversEveryKeyAndMasterText) {
    ASSERT_GE(StringTables::LoadFromAssets(), 1);
    ASSERT_TRUE(StringTables::HasLocale("en"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    // Without fallbacks, a key missing from the selected table cannot be hidden by another locale
    // that has it.
    StringTables::SetFallbackLocales({});
    for (int i = 0; i < static_cast<int>(TextKey::Count); ++i) {
        const auto key = static_cast<TextKey>(i);
        EXPECT_NE(StringTables::Find(LocalizedText::GetKeyText(key)), nullptr)
            << LocalizedText::GetKeyText(key);
    }
    int named = 0;
    const auto folder = engine::AssetRegistry::AssetsRoot() / "master";
    // Goes through every master file instead of a fixed list, so a new table is covered as soon as
    // it is added.
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        const auto text = engine::AssetRegistry::ReadFile(file.path());
        ASSERT_TRUE(text.has_value());
        const engine::Json table = engine::ParseJson(*text);
        for (const auto& row : table.at("Rows")) {
            for (auto it = row.begin(); it != row.end(); ++it) {
                const std::string& field = it.key();
                // "TextId" has six characters. The length test must come first, because size() - 6
                // would wrap round for a shorter name and substr() would throw.
                if (field.size() < 6 || field.substr(field.size() - 6) != "TextId" || !it->is_string())
                    continue;
                const std::string id = it->get<std::string>();
                // An empty id means that the row names no text.
                if (id.empty()) continue;
                ++named;
                EXPECT_NE(StringTables::Find(id), nullptr) << file.path().filename() << " " << id;
            }
        }
    }
    // Guards against passing without having checked a single text.
    EXPECT_GT(named, 0);
    // The two texts used as formats carry their one placeholder.
    EXPECT_NE(LocalizedText::Get(TextKey::AddBlock).find("{0}"), std::string::npos);
    EXPECT_NE(LocalizedText::Get(TextKey::STownMoneyRewardReachedLimit).find("{0}"), std::string::npos);
}

TEST_F(LocalizedTextTest, AnUnreadableTableIsSkippedWithAnError) {
    testing_support::TempDir dir("texts");
    std::filesystem::create_directories(dir / "texts");
    {
        // Each stream is a temporary that closes at the end of its statement, so both files are
        // complete before they are loaded.
        std::ofstream(dir / "texts/en.json") << R"({"Locale":"en","Entries":{"Get":"Get!"}})";
        std::ofstream(dir / "texts/xx.json") << "{ not json";
    }
    // Points the registry at the temporary folder for this one load. The reset afterwards does not
    // remove the loaded table, so the text is still found at the end.
    engine::AssetRegistry::SetAssetsRoot(dir.Path());
    // Counts the tables that were loaded. The broken one is left out and logs one error, without
    // stopping the other.
    EXPECT_EQ(StringTables::LoadFromAssets(), 1);
    engine::AssetRegistry::ResetForTests();
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_EQ(LocalizedText::Get(TextKey::Get), "Get!");
}

// Localised texts are data: they fill placeholders through the checked formatter only.
TEST_F(LocalizedTextTest, FormatsFillPlaceholdersAndShowFaultyTextsRaw) {
    struct Case {
        const char* text;
        const char* shown;
        int errors;
    };
    // Only argument 0 is given, so "{1}" is a fault just like an unclosed brace or a text without
    // a placeholder. A faulty text is shown unchanged and logs one error, whereas "+{0} blocks"
    // with 100 becomes "+100 blocks" and logs none.
    const Case cases[] = {
        {"+{0} blocks", "+100 blocks", 0},
        {"up to {0} times", "up to 100 times", 0},
        {"no placeholder", "no placeholder", 1},
        {"%s%n%x {0}", "%s%n%x 100", 0}, // printf directives are plain text here
        {"broken {0", "broken {0", 1},
        {"index {1}", "index {1}", 1},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that errors from earlier ones are not counted again.
        log.Clear();
        EXPECT_EQ(FormatLocalized(c.text, 100), c.shown) << c.text;
        EXPECT_EQ(log.Count(engine::LogType::Error), c.errors) << c.text;
    }
}

} // namespace
