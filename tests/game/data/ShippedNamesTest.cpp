/*
 * Checks which names ShippedNames::FromAssets collects from an assets root that the test fills
 * itself. The fixture points AssetRegistry at an empty temporary directory, Write adds files to
 * it, and the scan has to follow the last Write. The log capture shows which files were reported
 * as errors.
 */
#include "game/data/ShippedNames.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Debug.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

using game::NameKind;
using game::ShippedNames;

namespace {

class ShippedNamesTest : public ::testing::Test {
protected:
    // The member root is built before this body runs and removed after the destructor's body, so
    // the registry is pointed at the directory only while it exists.
    ShippedNamesTest() { engine::AssetRegistry::SetAssetsRoot(root.Path()); }
    ~ShippedNamesTest() override { engine::AssetRegistry::ResetForTests(); }

    void Write(const std::filesystem::path& file, const std::string& text) const {
        // Folders are made on demand, so one that no test writes to does not exist; the second
        // test depends on that.
        std::filesystem::create_directories((root / file).parent_path());
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // any scan.
        std::ofstream(root / file, std::ios::binary) << text;
    }

    testing_support::TempDir root{"shipped-names"};
    engine::ScopedLogCapture log;
};

TEST_F(ShippedNamesTest, TextsAreTheKeysEveryLocaleHasAndSoundsTheClipsByName) {
    // The two en tables together give Yes, No, Only_en and Later, since Number is not a string.
    // The fr table gives Yes, No and Later, so the names common to both are Later, No and Yes.
    Write("texts/en.json", R"({"Locale":"en","Entries":{"Yes":"Yes","No":"No","Only_en":"x","Number":3}})");
    Write("texts/en_extra.json", R"({"Locale":"en","Entries":{"Later":"Later"}})");
    Write("texts/fr.json", R"({"Locale":"fr","Entries":{"Yes":"Oui","No":"Non","Later":"Plus tard"}})");
    Write("texts/notes.txt", "not a table");
    Write("texts/broken.json", "{ not json");
    Write("audio/BGM_World1.wav", "");
    Write("audio/SE_Get.wav", "");
    Write("audio/readme.md", "");
    // SE_Deep here and Stage_1_2 below lie one folder too deep and must not be listed.
    Write("audio/nested/SE_Deep.wav", "");
    Write("stages/Stage_1_1.json", "{}");
    Write("stages/layouts/Stage_1_2.json", "{}");

    const ShippedNames shipped = ShippedNames::FromAssets();
    EXPECT_EQ(shipped.Names.at(NameKind::Text), (std::set<std::string>{"Later", "No", "Yes"}))
        << "a key one locale lacks, or whose entry is not a text, does not resolve";
    EXPECT_EQ(shipped.Names.at(NameKind::Sound), (std::set<std::string>{"BGM_World1", "SE_Get"}));
    EXPECT_TRUE(shipped.Has(NameKind::Sound, "SE_Get"));
    EXPECT_FALSE(shipped.Has(NameKind::Sound, "SE_Get.wav"));
    EXPECT_FALSE(shipped.Has(NameKind::Text, "SE_Get"));
    EXPECT_EQ(shipped.Names.at(NameKind::StageObject), (std::set<std::string>{"Stage_1_1"}))
        << "a stage ships as its record; layouts are not stages";
    EXPECT_FALSE(shipped.Has(NameKind::Text, "Stage_1_1"));
    // Each locale's texts as written, the tables of one locale added up.
    EXPECT_EQ(shipped.Texts.at("en").at("Later"), "Later");
    EXPECT_EQ(shipped.Texts.at("fr").at("Yes"), "Oui");
    EXPECT_FALSE(shipped.Texts.at("en").contains("Number"));
    // One table that cannot be parsed is reported without keeping the others from being read, and
    // notes.txt raises no error.
    ASSERT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains("broken.json"));
}

TEST_F(ShippedNamesTest, NothingShipsWithoutTheFolders) {
    const ShippedNames shipped = ShippedNames::FromAssets();
    // at() throws for a missing key, so every kind needs an entry even when its set is empty.
    EXPECT_TRUE(shipped.Names.at(NameKind::Text).empty());
    EXPECT_TRUE(shipped.Names.at(NameKind::Sound).empty());
    EXPECT_TRUE(shipped.Names.at(NameKind::StageObject).empty());
    EXPECT_TRUE(shipped.Texts.empty());
}

} // namespace
