/*
 * Checks the behaviour that master tables share: lookup by position, lookup by ID, import from
 * JSON and the names under which row fields are stored. CollectionMaster stands in for the tables
 * in most tests. Position lookups read the rows directly, while the first lookup by ID builds an
 * index that a copy or an import discards. Lookups that find nothing return null and report
 * through the log, which the tests count with a scoped capture.
 */
#include "game/data/MasterTables.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/serial/JsonSerializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::LogType;
using game::CollectionMaster;
using game::CollectionMasterRow;

namespace {

// Gives each row its own position as IndexInCategory, so row 2 of {4, 8, 15} has ID 15 and index
// 2.
std::vector<CollectionMasterRow> RowsWithIds(const std::vector<int32_t>& ids) {
    std::vector<CollectionMasterRow> rows;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        CollectionMasterRow row;
        row.ID = ids[i];
        row.IndexInCategory = static_cast<int32_t>(i); // tells rows of one ID apart
        rows.push_back(row);
    }
    return rows;
}

TEST(MasterTableTest, PositionLookupAnswersInsideTheRowsAndLogsOnceOutside) {
    const CollectionMaster table(RowsWithIds({4, 8, 15}));
    struct Case {
        int32_t index;
        int32_t expectedId; // 0: nothing
    };
    // The two extremes catch arithmetic on the index that would overflow. The lowest integer is
    // written as a subtraction because 2147483648 by itself does not fit an int.
    const Case cases[] = {{0, 4}, {2, 15}, {-1, 0}, {3, 0}, {-2147483647 - 1, 0}, {2147483647, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        engine::ScopedLogCapture log;
        const auto* row = table.GetRow(c.index);
        if (c.expectedId == 0) {
            EXPECT_EQ(row, nullptr);
            ASSERT_EQ(log.Count(LogType::Error), 1);
            // The message must carry the index as it was passed, negative sign included, and the
            // table's name, so that a log line can be traced to its lookup.
            EXPECT_TRUE(log.Contains(std::to_string(c.index))) << "the error names the index";
            EXPECT_TRUE(log.Contains("CollectionMaster"));
        } else {
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->ID, c.expectedId);
            // Comparing addresses shows that no copy is made; the pointer belongs to the table.
            EXPECT_EQ(row, &table.Rows()[static_cast<std::size_t>(c.index)]) << "the table's own row";
            EXPECT_EQ(log.Count(LogType::Error), 0);
        }
    }
}

TEST(MasterTableTest, EmptyTableAnswersNothingAndLogsOnlyWhenAsked) {
    const auto table = CollectionMaster::CreateInstance();
    EXPECT_EQ(table->Count(), 0);
    engine::ScopedLogCapture log;
    // A lookup by position logs a miss without being asked. GetRowById logs one only when its
    // second argument is true, which is why the count stays at 1 below and then rises to 2.
    EXPECT_EQ(table->GetRow(0), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_EQ(table->GetRowById(3, false), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 1) << "no log when not asked";
    EXPECT_EQ(table->GetRowById(3, true), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 2);
    EXPECT_TRUE(log.Entries().back().Message.find('3') != std::string::npos) << "the error names the ID";
}

TEST(MasterTableTest, RepeatedIdFindsTheFirstRowByIdAndTheSecondByPosition) {
    // ID 5 stands at positions 2 and 7. The lookup by ID has to return the first of them, and the
    // second can still be reached by position.
    const CollectionMaster table(RowsWithIds({1, 2, 5, 3, 4, 6, 7, 5}));
    engine::ScopedLogCapture log;
    const auto* byId = table.GetRowById(5, true);
    ASSERT_NE(byId, nullptr);
    EXPECT_EQ(byId, &table.Rows()[2]);
    const auto* byPosition = table.GetRow(7);
    ASSERT_NE(byPosition, nullptr);
    EXPECT_EQ(byPosition->ID, 5);
    EXPECT_EQ(byPosition->IndexInCategory, 7);
    EXPECT_EQ(log.Count(LogType::Error), 0) << "duplicates pass without a message";
    // ID 7 is at position 6, so ID and position cannot be mixed up unnoticed here.
    EXPECT_EQ(table.GetRowById(7, true)->IndexInCategory, 6);
}

TEST(MasterTableTest, IdIndexIsBuiltOnTheFirstLookupByIdOnly) {
    // The table is const, yet a lookup by ID still builds the index. It is a cache that callers do
    // not see in the rows.
    const CollectionMaster table(RowsWithIds({10, 20}));
    EXPECT_FALSE(table.IsIndexed());
    (void)table.Count();
    (void)table.GetRow(1);
    (void)table.GetRow(9);
    // Neither the valid position 1 nor the 9 past the end needs the index.
    EXPECT_FALSE(table.IsIndexed()) << "position lookups never build the map";
    EXPECT_EQ(table.GetRowById(20, true)->ID, 20);
    EXPECT_TRUE(table.IsIndexed());

    // The copy is made after the original was indexed, so an index that was carried over would
    // show. It has to build its own, or its answers could point into the original's rows.
    const CollectionMaster copy = table;
    EXPECT_FALSE(copy.IsIndexed()) << "a copy starts over";
    EXPECT_EQ(copy.GetRowById(20, true), &copy.Rows()[1]) << "and answers from its own rows";
}

TEST(MasterTableTest, ImportJsonReplacesTheRowsAndTheIndex) {
    CollectionMaster table(RowsWithIds({1, 2}));
    // This lookup builds the index on purpose: without it the import would have no old index to
    // discard, and the checks below would prove nothing.
    ASSERT_NE(table.GetRowById(2, true), nullptr);

    // The new rows drop ID 1, add ID 7 and keep ID 2 at the same position. The second object gives
    // only an ID, to show what happens to the members it leaves out.
    table.ImportJson(
        R"({"Rows":[{"ID":7,"CategoryId":1,"IndexInCategory":3,"AddressName":"Items/Seven"},{"ID":2}]})");
    ASSERT_EQ(table.Count(), 2);
    EXPECT_FALSE(table.IsIndexed());
    engine::ScopedLogCapture log;
    EXPECT_EQ(table.GetRowById(1, true), nullptr) << "the old map is gone";
    const auto* seven = table.GetRowById(7, true);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->AddressName, "Items/Seven");
    EXPECT_EQ(seven->IndexInCategory, 3);
    EXPECT_EQ(table.GetRowById(2, true)->AddressName, "") << "missing members keep their zero values";

    // An empty list is valid input and empties the table. It is not treated as a failed import.
    table.ImportJson(R"({"Rows":[]})");
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(table.GetRowById(7, false), nullptr);
}

TEST(MasterTableTest, ImportJsonOfABrokenTextThrowsAndKeepsTheRows) {
    CollectionMaster table(RowsWithIds({1, 2}));
    // Three kinds of failure: text cut short, a member of the wrong type, and Rows as an object
    // instead of an array.
    for (const char* text : {"{\"Rows\":[", R"({"Rows":[{"ID":"one"}]})", R"({"Rows":{}})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(table.ImportJson(text), engine::SerializationError);
        // The same table goes through all three attempts, so a failed import has to leave it fit
        // for the next one.
        EXPECT_EQ(table.Count(), 2);
    }
}

TEST(MasterTableTest, CreateInstanceGivesFreshEmptyTables) {
    const auto a = game::WorldMaster::CreateInstance();
    const auto b = game::WorldMaster::CreateInstance();
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->Count(), 0);
    EXPECT_EQ(a->TableName(), "WorldMaster");
    // Filling one table must not show in the other, so the instances share no rows.
    a->ImportJson(R"({"Rows":[{"ID":1}]})");
    EXPECT_EQ(b->Count(), 0);
}

// The row fields are the stored JSON names, in declaration order (some are spelt as the
// content has always spelt them).
template <class Row> std::vector<std::string> FieldNames() {
    // An empty row is enough, because serialising it writes out the members whatever their values
    // are.
    Row row{};
    // The order of the result is meaningful only because the JSON value keeps members in the order
    // they were written; a type that sorts its keys would hide a changed declaration order.
    const engine::Json json = engine::JsonSerializer::ToJsonValue(row);
    std::vector<std::string> names;
    for (const auto& item : json.items())
        names.push_back(item.key());
    return names;
}

TEST(MasterTableTest, RowsCarryTheStoredFieldNamesInOrder) {
    // These names are the keys in the content files. Renaming a row member, even to correct its
    // spelling, changes the key, and the stored value is then no longer found. A new, removed or
    // moved member also has to be changed here.
    EXPECT_EQ(FieldNames<game::WorldMasterRow>(), (std::vector<std::string>{"ID",
                                                                            "WorldId",
                                                                            "StageNo",
                                                                            "Version",
                                                                            "StageAddressName",
                                                                            "FloorMaterialAddressName",
                                                                            "EndOfWorld",
                                                                            "SlimeInitialiSizeRate",
                                                                            "SlimeInitialiSpeedRate",
                                                                            "SlimeInitialiCapacityRate",
                                                                            "DirtRate",
                                                                            "DirtTradeRate",
                                                                            "MoneyObjectValue",
                                                                            "MoneyObjectScale",
                                                                            "SlimeColliderMaxRate",
                                                                            "CollectionCategoryIds",
                                                                            "TreasureBoxMoney",
                                                                            "TreasureBoxGem",
                                                                            "HumanQuestMoney",
                                                                            "HumanQuestGem",
                                                                            "CleanSweepRewardMoney",
                                                                            "ClearRewardGem",
                                                                            "BgmName",
                                                                            "EnvSoundName",
                                                                            "DefaultCamDist",
                                                                            "SurveyCamPos",
                                                                            "SurveyCamRot",
                                                                            "ReviewEnable",
                                                                            "InterstitialAdIntervalOverride",
                                                                            "BoostItemPattern1",
                                                                            "BoostItemPattern2"}));
    EXPECT_EQ(FieldNames<game::SkinMasterRow>(),
              (std::vector<std::string>{"ID", "SkinType", "SkinId", "Index", "IconAddressablsName",
                                        "ResourceAddressablsName"}));
    EXPECT_EQ(FieldNames<game::STownBuildingMasterRow>(),
              (std::vector<std::string>{"ID", "SortIndex", "StatusType", "Code", "NameTextId", "NameLBTextId",
                                        "ExplanationTextId", "UnitTextId"}));
    EXPECT_EQ(FieldNames<game::PlayerLevelMasterRow>(),
              (std::vector<std::string>{"ID", "TableType", "Index", "Rate", "Cost"}));
}

TEST(MasterTableTest, EnumerationFieldsReadTheirIntegerValues) {
    game::SkinMaster skins;
    // The first row uses a declared value and the second, 9, one that no enumerator has.
    skins.ImportJson(R"({"Rows":[{"ID":1,"SkinType":2,"SkinId":4},{"ID":2,"SkinType":9}]})");
    EXPECT_EQ(skins.GetRow(0)->SkinType, game::SkinCategoryKind::Topping);
    // The number is kept without an error or a replacement, so code that switches on the kind has
    // to expect values outside the enumerators.
    EXPECT_EQ(static_cast<int32_t>(skins.GetRow(1)->SkinType), 9)
        << "values outside the declared ones pass through";
}

} // namespace
