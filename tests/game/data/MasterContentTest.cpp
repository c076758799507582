/*
 * The shipped master tables are run through the content check, first as they are and then with one
 * thing broken at a time. The fixture loads the tables and the names of the shipped assets before
 * each test. A test copies the tables, swaps in an edited one and passes both to the check, which
 * returns a list of violations naming table, row and field. The shipped content has to pass
 * without violations, since the edited cases build on it and some compare the complete list.
 */
#include "game/data/MasterContentCheck.h"
#include "game/data/MasterQueries.h"
#include "tests/game/data/MasterTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace game;

namespace {

class MasterContentTest : public master_test::ShippedMasterFixture {
protected:
    // Runs before each test, so an edit made in one test cannot reach the next.
    void SetUp() override {
        shipped = LoadShipped()->Tables();
        names = ShippedNames::FromAssets();
    }
    MasterTables shipped;
    ShippedNames names;
};

// Puts one violation on each line, so a failed expectation shows everything the check found.
std::string Describe(const std::vector<MasterViolation>& violations) {
    std::string text;
    for (const auto& v : violations)
        text += v.ToString() + "\n";
    return text;
}

// A copy of the table with its rows changed.
template <class T, class F> std::shared_ptr<const T> Edited(const std::shared_ptr<const T>& table, F change) {
    // The rows are copied here, because the table itself is const and shared with the shipped set.
    // The change works on the copy, which then becomes a new table.
    auto rows = table->Rows();
    change(rows);
    return std::make_shared<const T>(std::move(rows));
}

// The baseline for the tests below: a violation already present in the shipped tables could make a
// broken case pass without its edit being noticed.
TEST_F(MasterContentTest, ShippedContentObeysEveryRule) {
    const auto violations = MasterContentCheck::Check(shipped, names);
    EXPECT_TRUE(violations.empty()) << Describe(violations);
}

TEST_F(MasterContentTest, ShippedContentIsAWholeGame) {
    // At least three worlds of five stages beyond the short first world.
    std::map<int32_t, int32_t> stages;
    // Counts the stages of each world by its ID. Worlds with fewer than five are allowed, as long
    // as three others reach that number.
    for (const auto& row : shipped.World->Rows())
        ++stages[row.WorldId];
    EXPECT_GE(std::count_if(stages.begin(), stages.end(), [](const auto& w) { return w.second >= 5; }), 3);
    // Level tables of at least 15 levels, with costs that keep rising until the top.
    auto levelsOfDefault = [](const auto& table) {
        // Only rows of table type 2 are counted, so levels belonging to other types cannot make up
        // for missing ones.
        int32_t n = 0;
        for (const auto& row : table->Rows())
            n += row.TableType == 2 ? 1 : 0;
        return n;
    };
    EXPECT_GE(levelsOfDefault(shipped.PlayerSize), 15);
    EXPECT_GE(levelsOfDefault(shipped.PlayerSpeed), 15);
    EXPECT_GE(levelsOfDefault(shipped.PlayerCapacity), 15);
    EXPECT_GE(levelsOfDefault(shipped.PlayerBuddy), 15);
    // Compares two points on the cost curve: reaching level 15 must cost more than ten times what
    // level 3 does, which a flat or barely rising curve would fail.
    EXPECT_GT(MasterQueries::GetSizeCostToLevel(shipped.PlayerSize.get(), 15),
              10 * MasterQueries::GetSizeCostToLevel(shipped.PlayerSize.get(), 3));
    EXPECT_EQ(shipped.CollectionCategory->Count(), 4);
    // Four categories of nine items each make 36.
    EXPECT_EQ(shipped.Collection->Count(), 36);
    for (auto kind :
         {SkinCategoryKind::Face, SkinCategoryKind::Body, SkinCategoryKind::Topping, SkinCategoryKind::Color})
        EXPECT_GE(MasterQueries::GetSkinRowsOfType(shipped.Skin.get(), kind).size(), 4u);
    EXPECT_EQ(shipped.STownBuilding->Count(), 10);
    EXPECT_GE(shipped.PushNotificationText->Count(), 1);
}

// One way to break the content and the violation it must cause. Most cases edit a table, while a
// few leave the tables alone and pass other defaults to the check instead.
struct BrokenCase {
    const char* name;
    std::function<void(MasterTables&)> breakIt;
    std::string table;
    // Counted from zero, like the index used in the edit. The check's ID rule for worlds is
    // position + 1, so row 2 should carry ID 3.
    int32_t position; // -1: a table-wide violation
    std::string field;
    // Left out in most cases, which then run with the check's own default values.
    MasterCheckDefaults defaults{};
};

TEST_F(MasterContentTest, EachBrokenRowIsNamedWithItsTableRowAndField) {
    // The edits address rows by fixed index, so the cases depend on the order and number of the
    // shipped rows. Inserting or moving rows can mean that an edit no longer breaks the rule it is
    // named after.
    const std::vector<BrokenCase> cases = {
        {"world ID not position + 1",
         [](MasterTables& t) { t.World = Edited(t.World, [](auto& r) { r[2].ID = 40; }); }, "WorldMaster", 2,
         "ID"},
        {"treasure money with two parts",
         [](MasterTables& t) { t.World = Edited(t.World, [](auto& r) { r[4].TreasureBoxMoney = "3,80"; }); },
         "WorldMaster", 4, "TreasureBoxMoney"},
        {"treasure gems min above max",
         [](MasterTables& t) { t.World = Edited(t.World, [](auto& r) { r[5].TreasureBoxGem = "1,5,2"; }); },
         "WorldMaster", 5, "TreasureBoxGem"},
        {"money item worth nothing",
         [](MasterTables& t) { t.World = Edited(t.World, [](auto& r) { r[1].MoneyObjectValue = 0; }); },
         "WorldMaster", 1, "MoneyObjectValue"},
        {"category without items",
         [](MasterTables& t) {
             t.World = Edited(t.World, [](auto& r) { r[3].CollectionCategoryIds = "1,9"; });
         },
         "WorldMaster", 3, "CollectionCategoryIds"},
        {"quest money not a number",
         [](MasterTables& t) { t.World = Edited(t.World, [](auto& r) { r[0].HumanQuestMoney = "5,x"; }); },
         "WorldMaster", 0, "HumanQuestMoney"},
        {"survey camera with two parts",
         [](MasterTables& t) { t.World = Edited(t.World, [](auto& r) { r[6].SurveyCamPos = "1.5,2"; }); },
         "WorldMaster", 6, "SurveyCamPos"},
        {"stage numbers with a gap",
         [](MasterTables& t) { t.World = Edited(t.World, [](auto& r) { r[5].StageNo = 7; }); }, "WorldMaster",
         -1, ""},
        {"stage without an enemy row",
         [](MasterTables& t) { t.WorldEnemy = Edited(t.WorldEnemy, [](auto& r) { r.pop_back(); }); },
         "WorldEnemyMaster", -1, ""},
        {"two enemy rows for one stage",
         [](MasterTables& t) { t.WorldEnemy = Edited(t.WorldEnemy, [](auto& r) { r[5].StageNo = 2; }); },
         "WorldEnemyMaster", 5, "StageNo"},
        {"stage without a record",
         [](MasterTables& t) {
             t.World = Edited(t.World, [](auto& r) { r[3].StageAddressName = "Stage_9_9"; });
         },
         "WorldMaster", 3, "StageAddressName"},
        {"music that does not ship",
         [](MasterTables& t) { t.World = Edited(t.World, [](auto& r) { r[2].BgmName = "BGM_World9"; }); },
         "WorldMaster", 2, "BgmName"},
        {"environment loop that does not ship",
         [](MasterTables& t) { t.World = Edited(t.World, [](auto& r) { r[8].EnvSoundName = "ENV_Moon"; }); },
         "WorldMaster", 8, "EnvSoundName"},
        {"music named by blanks",
         [](MasterTables& t) { t.World = Edited(t.World, [](auto& r) { r[1].BgmName = " "; }); },
         "WorldMaster", 1, "BgmName"},
        {"building name without a text",
         [](MasterTables& t) {
             t.STownBuilding =
                 Edited(t.STownBuilding, [](auto& r) { r[3].NameLBTextId = "Town_NoSuchName"; });
         },
         "STownBuildingMaster", 3, "NameLBTextId"},
        {"reminder message without a text",
         [](MasterTables& t) {
             t.PushNotificationText =
                 Edited(t.PushNotificationText, [](auto& r) { r[1].MessageTextId = "Push_Message_99"; });
         },
         "PushNotificationTextMaster", 1, "MessageTextId"},
        {"a sound name used as a text key",
         [](MasterTables& t) {
             // The name does ship, but as a sound. It must still be reported, because a text key
             // is looked up among the texts only.
             t.STownBuilding = Edited(t.STownBuilding, [](auto& r) { r[0].UnitTextId = "BGM_World1"; });
         },
         "STownBuildingMaster", 0, "UnitTextId"},
        {"enemy reward counts reversed",
         [](MasterTables& t) {
             t.WorldEnemy = Edited(t.WorldEnemy, [](auto& r) { r[2].EnemyRewardMoney = "10,5,3"; });
         },
         "WorldEnemyMaster", 2, "EnemyRewardMoney"},
        {"enemy body skin that does not exist",
         [](MasterTables& t) {
             t.WorldEnemy = Edited(t.WorldEnemy, [](auto& r) { r[1].EnemyBodySkinId = 99; });
         },
         "WorldEnemyMaster", 1, "EnemyBodySkinId"},
        {"collection cell out of the card",
         [](MasterTables& t) {
             // The nine cells of a category are numbered 0 to 8, so 9 is the first value past the
             // end.
             t.Collection = Edited(t.Collection, [](auto& r) { r[10].IndexInCategory = 9; });
         },
         "CollectionMaster", 10, "IndexInCategory"},
        {"collection ID off its cell",
         [](MasterTables& t) { t.Collection = Edited(t.Collection, [](auto& r) { r[3].ID = 40; }); },
         "CollectionMaster", 3, "ID"},
        {"collection item of no category",
         [](MasterTables& t) { t.Collection = Edited(t.Collection, [](auto& r) { r[20].CategoryId = 0; }); },
         "CollectionMaster", 20, "CategoryId"},
        {"category with eight items",
         [](MasterTables& t) { t.Collection = Edited(t.Collection, [](auto& r) { r.pop_back(); }); },
         "CollectionMaster", -1, ""},
        {"category index off its position",
         [](MasterTables& t) {
             t.CollectionCategory = Edited(t.CollectionCategory, [](auto& r) { r[1].Index = 3; });
         },
         "CollectionCategoryMaster", 1, "Index"},
        {"level thresholds not ascending",
         [](MasterTables& t) {
             // Equal thresholds already break the rule: each level must need more than the one
             // before, and the later of the two rows is the one named.
             t.CollectionLevel =
                 Edited(t.CollectionLevel, [](auto& r) { r[2].RequiredNum = r[1].RequiredNum; });
         },
         "CollectionLevelMaster", 2, "RequiredNum"},
        {"frame colour that does not parse",
         [](MasterTables& t) {
             t.CollectionLevel = Edited(t.CollectionLevel, [](auto& r) { r[0].FrameColorCode = "ZZZ"; });
         },
         "CollectionLevelMaster", 0, "FrameColorCode"},
        {"body skin without a body row",
         [](MasterTables& t) {
             // Adds a skin instead of changing one, so the existing skins keep their body rows.
             // The copy gets its own ID and a skin ID that has no body row. It is appended, so its
             // position equals the row count before the edit.
             t.Skin = Edited(t.Skin, [](auto& r) {
                 auto extra = r[8];
                 extra.ID = 500;
                 extra.SkinType = SkinCategoryKind::Body;
                 extra.SkinId = 42;
                 r.push_back(extra);
             });
         },
         "SkinMaster", static_cast<int32_t>(shipped.Skin->Count()), "SkinId"},
        {"reward of a missing skin",
         [](MasterTables& t) { t.ResultReward = Edited(t.ResultReward, [](auto& r) { r[3].SkinId = 77; }); },
         "ResultRewardMaster", 3, "SkinId"},
        {"topping row of no topping skin",
         [](MasterTables& t) { t.SkinTopping = Edited(t.SkinTopping, [](auto& r) { r[1].SkinId = 66; }); },
         "SkinToppingMaster", 1, "SkinId"},
        {"buildings out of status-kind order",
         [](MasterTables& t) {
             // Changes the status kind of one building in the middle, so the kinds no longer
             // follow the order expected of their positions.
             t.STownBuilding =
                 Edited(t.STownBuilding, [](auto& r) { r[4].StatusType = STownStatusKind::BoostTimePlus; });
         },
         "STownBuildingMaster", 4, "StatusType"},
        {"building level of no building",
         [](MasterTables& t) {
             // The cast makes a status kind for which no building exists, leaving the level row
             // without an owner.
             t.STownBuildingLevel = Edited(
                 t.STownBuildingLevel, [](auto& r) { r[7].StatusType = static_cast<STownStatusKind>(12); });
         },
         "STownBuildingLevelMaster", 7, "StatusType"},
        {"a level row of the table in use after other types",
         [](MasterTables& t) {
             // The copy keeps the table type of row 0 but stands at the very end, so that type
             // appears again after rows of other types. It gets a new ID so that it does not also
             // repeat the one of row 0.
             t.PlayerSize = Edited(t.PlayerSize, [](auto& r) {
                 auto extra = r[0];
                 extra.ID = 999;
                 r.push_back(extra);
             });
         },
         "PlayerSizeMaster", static_cast<int32_t>(shipped.PlayerSize->Count()), "TableType"},
        {"a cheaper level after a dearer one",
         [](MasterTables& t) { t.PlayerSpeed = Edited(t.PlayerSpeed, [](auto& r) { r[5].Cost = 1; }); },
         "PlayerSpeedMaster", 5, "Cost"},
        {"clean sweep percent out of range",
         [](MasterTables& t) {
             // Zero lies below the accepted range, so a clean sweep cannot be set to need no
             // clearing at all.
             t.CleanSweepSetting = Edited(t.CleanSweepSetting, [](auto& r) { r[1].StageClearPercent = 0; });
         },
         "CleanSweepSettingMaster", 1, "StageClearPercent"},
        {"skin reward range reversed",
         [](MasterTables& t) {
             // Only the minimum is changed, so the case relies on the shipped maximum being below
             // 90.
             t.Settings = Edited(t.Settings, [](auto& r) { r[0].SkinRewardPercentMin = 90; });
         },
         "SettingsMaster", 0, "SkinRewardPercentMin"},
        {"push wording without a title",
         [](MasterTables& t) {
             // A single space counts as blank, just like an empty text.
             t.PushNotificationText = Edited(t.PushNotificationText, [](auto& r) { r[2].TitleTextId = " "; });
         },
         "PushNotificationTextMaster", 2, "TitleTextId"},
        {"enemy level above full size",
         [](MasterTables& t) {
             // The size is a percentage of the full body, so anything above 100 is refused.
             t.EnemyLevel = Edited(t.EnemyLevel, [](auto& r) { r[4].BodySizePercent = 120; });
         },
         "EnemyLevelMaster", 4, "BodySizePercent"},
        {"repeated ID",
         [](MasterTables& t) {
             // Rows 0 and 2 now share an ID, and the violation names the later one.
             t.InterstitialAdSetting = Edited(t.InterstitialAdSetting, [](auto& r) { r[2].ID = r[0].ID; });
         },
         "InterstitialAdSettingMaster", 2, "ID"},
        {"remote default past the clean-sweep rows", [](MasterTables&) {}, "CleanSweepSettingMaster", -1, "",
         MasterCheckDefaults{.CleanSweepSettingId = 9}},
        {"remote talent table without rows", [](MasterTables&) {}, "PlayerBuddyMaster", -1, "",
         MasterCheckDefaults{.TalentTableType = 5}},
        {"first world shorter than the default stage count", [](MasterTables&) {}, "WorldMaster", -1, "",
         MasterCheckDefaults{.StagesPerWorld = 5}},
        {"missing table", [](MasterTables& t) { t.SkinBody.reset(); }, "SkinBodyMaster", -1, ""},
    };
    // The cases run independently, each from a fresh copy of the shipped set.
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // This copies pointers to the tables, not their rows. Replacing or resetting one in the
        // copy leaves the shipped set as it was.
        MasterTables tables = shipped;
        // Called for every case, so those that change only the defaults still need an empty
        // function here. An unset one would throw.
        c.breakIt(tables);
        const auto violations = MasterContentCheck::Check(tables, names, c.defaults);
        // One edit may break several rules, so it is enough that the expected violation is among
        // those found. Table, position and field must all match, while the ID and the wording are
        // not compared.
        const bool named = std::any_of(violations.begin(), violations.end(), [&c](const MasterViolation& v) {
            return v.Table == c.table && v.Position == c.position && v.Field == c.field;
        });
        EXPECT_TRUE(named) << "expected " << c.table << " row " << c.position << " " << c.field << ", got:\n"
                           << Describe(violations);
    }
}

// An empty name means silence and is accepted, in contrast to the single space among the broken
// cases, which is reported as a blank name.
TEST_F(MasterContentTest, AStageMayPlayNoMusicAndNoEnvironmentLoop) {
    MasterTables tables = shipped;
    tables.World = Edited(tables.World, [](auto& r) {
        r[0].BgmName.clear();
        r[0].EnvSoundName.clear();
    });
    const auto violations = MasterContentCheck::Check(tables, names);
    EXPECT_TRUE(violations.empty()) << Describe(violations);
}

// Texts, sounds and stages resolve against the files that ship; each kind of asset still
// without content is checked for being non-blank only, until its content ships and the kind
// leaves the list. The kinds made in code are known only where the layers that make them have
// registered (the flow's content test), so this binary knows none of them.
TEST_F(MasterContentTest, EveryKindOfNameResolvesOnceItsContentShips) {
    const auto& waiting = MasterContentCheck::KindsWithoutContent;
    // Lists the kinds by hand, so a new kind has to be added here before it is covered.
    for (NameKind kind : {NameKind::Text, NameKind::Sound, NameKind::StageObject, NameKind::FloorMaterial,
                          NameKind::CollectionPicture, NameKind::SkinIcon, NameKind::SkinObject}) {
        SCOPED_TRACE(NameKindText(kind));
        const bool hasContent = std::find(std::begin(waiting), std::end(waiting), kind) == std::end(waiting);
        // These two kinds have no files to list, so no names are expected for them even when they
        // are not waiting for content.
        const bool madeInCode = kind == NameKind::FloorMaterial || kind == NameKind::SkinObject;
        const auto it = names.Names.find(kind);
        const bool shipsNames = it != names.Names.end() && !it->second.empty();
        // This works in both directions. It fails when a kind has left the waiting list without
        // any names, and also when names ship while the kind is still on the list.
        EXPECT_EQ(hasContent && !madeInCode, shipsNames)
            << "a kind is resolved exactly when names of it ship";
        // The lookup must agree with the raw map read above, since it tells whether names of a
        // kind can be resolved.
        EXPECT_EQ(names.Lists(kind), hasContent && !madeInCode);
    }
    EXPECT_TRUE(names.Has(NameKind::StageObject, "Stage_4_2"));
    EXPECT_TRUE(names.Has(NameKind::Sound, "BGM_World1"));
    EXPECT_TRUE(names.Has(NameKind::Text, "Push_Title_01"));
    EXPECT_FALSE(names.Has(NameKind::Text, "BGM_World1")) << "names are kept by kind";

    // An asset kind without content: any non-blank name passes, a blank one does not.
    MasterTables tables = shipped;
    // Row 0 gets a name that exists nowhere and row 1 an empty one. Only row 1 may be reported.
    // Once content for this kind ships, the invented name would count as a violation too, and the
    // expected list would have to change.
    tables.Collection = Edited(tables.Collection, [](auto& r) {
        r[0].AddressName = "Collection/NotYetDrawn";
        r[1].AddressName = "";
    });
    std::vector<std::string> fields;
    for (const MasterViolation& v : MasterContentCheck::Check(tables, names))
        fields.push_back(v.Table + " " + std::to_string(v.Position) + " " + v.Field + ": " + v.Problem);
    // The whole list is compared, so an extra violation fails the test as well.
    EXPECT_EQ(fields, (std::vector<std::string>{"CollectionMaster 1 AddressName: is blank"}));
}

// World 2 is rows 3 to 7, stages 1 to 5.
TEST_F(MasterContentTest, AGapInAWorldsStagesNamesTheStagesMissing) {
    struct Case {
        const char* name;
        std::function<void(std::vector<WorldMasterRow>&)> change;
        std::vector<std::string> tableProblems; // every table-wide WorldMaster violation
    };
    // Gaps are looked for from 1 up to the highest stage number present. Renumbering stage 1 as 9
    // leaves 2, 3, 4, 5 and 9, so 1 is missing and so are 6 to 8, with one message for each run.
    // Repeating 4 in place of 5 leaves 4 as the highest, so nothing is missing. A zero does not
    // count as a stage.
    const Case cases[] = {
        {"stage 4 without a number",
         [](auto& r) { r[6].StageNo = 0; },
         {"world 2 lacks stage 4 (stages must run from 1)"}},
        {"stage 1 numbered 9",
         [](auto& r) { r[3].StageNo = 9; },
         {"world 2 lacks stage 1 (stages must run from 1)",
          "world 2 lacks stages 6 to 8 (stages must run from 1)"}},
        {"stage 3 repeated as 2",
         [](auto& r) { r[5].StageNo = 2; },
         {"world 2 lacks stage 3 (stages must run from 1)"}},
        {"stage 5 repeated as 4", [](auto& r) { r[7].StageNo = 4; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MasterTables tables = shipped;
        tables.World = Edited(tables.World, c.change);
        std::vector<std::string> problems;
        for (const MasterViolation& v : MasterContentCheck::Check(tables, names))
            if (v.Table == "WorldMaster" && v.Position < 0) problems.push_back(v.Problem);
        EXPECT_EQ(problems, c.tableProblems);
    }
}

// A text the game fills with a number must have the place for it in every locale.
TEST_F(MasterContentTest, ATextTheGameFillsMustCarryItsPlaceholdersInEveryLocale) {
    struct Case {
        const char* name;
        // Maps a locale to its texts, and these from key to wording.
        std::map<std::string, std::map<std::string, std::string>> texts;
        std::vector<std::string> violations;
    };
    // A locale that lacks the key is accepted as long as another one has it, but a key found
    // nowhere gives one violation that names no locale. The number in the braces matters: {1} does
    // not stand in for {0}.
    const Case cases[] = {
        {"every locale has it",
         {{"en", {{"ReviewMessage1", "Get {0} gems"}}}, {"fr", {{"ReviewMessage1", "{0} gemmes"}}}},
         {}},
        {"one locale lacks the placeholder",
         {{"en", {{"ReviewMessage1", "Get {0} gems"}}}, {"fr", {{"ReviewMessage1", "Merci !"}}}},
         {"texts fr ReviewMessage1: lacks the placeholder {0} that the game fills"}},
        {"another number in its place",
         {{"en", {{"ReviewMessage1", "Get {1} gems"}}}},
         {"texts en ReviewMessage1: lacks the placeholder {0} that the game fills"}},
        {"a locale without the text falls back", {{"en", {{"ReviewMessage1", "{0}"}}}, {"fr", {}}}, {}},
        {"no locale has it", {{"en", {}}}, {"texts ReviewMessage1: ships in no locale"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShippedNames edited = names;
        // Replaces the texts of all locales, while the tables and the names kept by kind remain
        // the shipped ones. The lookups of text keys in the tables are therefore not disturbed.
        edited.Texts = c.texts;
        std::vector<std::string> found;
        for (const MasterViolation& v : MasterContentCheck::Check(shipped, edited))
            if (v.Table.rfind("texts", 0) == 0) found.push_back(v.ToString());
        EXPECT_EQ(found, c.violations);
    }
    // The shipped texts are read as written, so the real ones are held to it too.
    ASSERT_TRUE(names.Texts.contains("en"));
    EXPECT_NE(names.Texts.at("en").at("ReviewMessage1").find("{0}"), std::string::npos);
}

// A row violation prints its position counted from zero, followed by the ID in brackets. With a
// position of -1 both are left out, and an empty field leaves no gap before the colon. The tests
// above compare these strings, so a change of format affects them too.
TEST_F(MasterContentTest, ViolationsReadWithTheirTableRowAndField) {
    const MasterViolation row{"WorldMaster", 4, 5, "TreasureBoxMoney", "holds 2 integers, 3 expected"};
    EXPECT_EQ(row.ToString(), "WorldMaster row 4 (ID 5) TreasureBoxMoney: holds 2 integers, 3 expected");
    const MasterViolation table{"SkinBodyMaster", -1, 0, "", "is missing"};
    EXPECT_EQ(table.ToString(), "SkinBodyMaster: is missing");
}

} // namespace
