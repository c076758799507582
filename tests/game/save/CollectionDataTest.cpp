/*
 * Covers how collection progress is read from and written to the save store. Item counts are kept
 * as one comma-separated text and seen lines under one key per category, and both are sized by the
 * master tables that the fixture writes first. The tests check short and damaged texts, copying a
 * category card back into the flat count array, and which game event triggers a write.
 */
#include "game/save/CollectionData.h"

#include "framework/core/SaveStore.h"
#include "tests/game/save/SaveFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::LogType;
using framework::SaveStore;
using game::CollectionCategoryCard;
using game::CollectionData;

// Two categories of nine items: 18 collection items.
class CollectionDataTest : public save_test::SaveFixture {
protected:
    void SetUp() override {
        std::string items = "[";
        for (int i = 0; i < 18; ++i) {
            if (i > 0) items += ",";
            // The item at i = 9 gets ID 10, category 2 and index 0, so an item's place in the flat
            // count array is category index x 9 + index in category.
            items += R"({"ID":)" + std::to_string(i + 1) + R"(,"CategoryId":)" + std::to_string(i / 9 + 1) +
                     R"(,"IndexInCategory":)" + std::to_string(i % 9) + R"(,"AddressName":"item"})";
        }
        items += "]";
        WriteTable(game::MasterKind::Collection, "CollectionMaster", items);
        WriteTable(game::MasterKind::CollectionCategory, "CollectionCategoryMaster",
                   R"([{"ID":1,"Index":0,"StatusType":0,"Name":"a","DispName":"a"},)"
                   R"({"ID":2,"Index":1,"StatusType":1,"Name":"b","DispName":"b"}])");
        // Comes after both tables are written, because the masters are loaded from them.
        LoadMasters();
    }
};

TEST_F(CollectionDataTest, AShortCountTextLoadsWithZerosAfterItAndSavesEveryItem) {
    SaveStore::SetString("user.collection.counts", "3,0,7");
    // Line keys end in the 1-based category ID, while the loaded vector is 0-based: "lines.2"
    // becomes element 1, and the absent "lines.1" reads as 0.
    SaveStore::SetInt("user.collection.lines.2", 5);
    CollectionData data;
    data.Load();
    std::vector<int32_t> expected(18, 0);
    expected[0] = 3;
    expected[2] = 7;
    EXPECT_EQ(data.CellCounts(), expected);
    EXPECT_EQ(data.SeenLines(), (std::vector<int32_t>{0, 5}));
    EXPECT_EQ(data.GetCellCount(0, 2), 7);
    EXPECT_EQ(data.GetSeenLines(1), 5);
    data.Save();
    EXPECT_EQ(SaveStore::GetString("user.collection.counts"),
              std::optional<std::string>("3,0,7,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"));
    EXPECT_EQ(SaveStore::GetInt("user.collection.lines.1"), 0);
    EXPECT_EQ(SaveStore::GetInt("user.collection.lines.2"), 5);
}

TEST_F(CollectionDataTest, ACountTextThatDoesNotParseKeepsItsParsedPrefixAndLogsOnce) {
    struct Case {
        const char* text;
        std::vector<int32_t> prefix;
        int errors;
    };
    // Parsing stops at the first bad entry, so the 7 after "x" is dropped as well. A trailing
    // comma counts as a bad entry, a blank after a number does not, and 99999999999 fails because
    // it does not fit in int32. Entries beyond the 18 items are ignored without an error.
    const Case cases[] = {{"3,0,x,7", {3, 0}, 1},
                          {"3,0,", {3, 0}, 1},
                          {"", {}, 0},
                          {"4,,5", {4}, 1},
                          {"1 ,2", {1, 2}, 0},
                          {"5,99999999999", {5}, 1},
                          {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20",
                           {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
                           0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SaveStore::SetString("user.collection.counts", c.text);
        engine::ScopedLogCapture capture;
        CollectionData data;
        data.Load();
        std::vector<int32_t> expected(18, 0);
        std::copy(c.prefix.begin(), c.prefix.end(), expected.begin());
        EXPECT_EQ(data.CellCounts(), expected);
        EXPECT_EQ(capture.Count(LogType::Error), c.errors);
    }
}

TEST_F(CollectionDataTest, ACardIsCopiedBackAtItsCategorysPlace) {
    CollectionData data;
    data.Load();
    CollectionCategoryCard card;
    card.CategoryIndex = 1;
    for (int i = 0; i < 9; ++i)
        card.CellCounts[static_cast<std::size_t>(i)] = 100 + i;
    card.SeenLines = 3;
    // Differs from SeenLines so that the check on GetSeenLines below shows which of the two is
    // stored.
    card.AchievedLines = 7;
    data.RecordCard(card);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(data.CellCounts()[static_cast<std::size_t>(i)], 0);
        // Category index 1 starts at cell 9, so card cell 0 lands in element 9 and card cell 8 in
        // element 17.
        EXPECT_EQ(data.CellCounts()[static_cast<std::size_t>(9 + i)], 100 + i);
    }
    EXPECT_EQ(data.GetSeenLines(1), 3);

    // Index 2 would start at cell 18, just past the end. RecordCard logs and skips it, whereas the
    // getter throws for the same index.
    card.CategoryIndex = 2;
    engine::ScopedLogCapture capture;
    data.RecordCard(card);
    EXPECT_GE(capture.Count(LogType::Error), 1) << "a card outside the saved arrays is skipped";
    EXPECT_THROW(data.GetCellCount(2, 0), engine::IndexOutOfRangeError);
}

TEST_F(CollectionDataTest, OnlyAStageClearWritesOfTheEvents) {
    CollectionData data;
    data.Load();
    data.OnEvent(game::UserDataEvent::WorldStart);
    data.OnEvent(game::UserDataEvent::WorldClear);
    // Load does not write either, so the key can only come from the stage clear that follows.
    EXPECT_FALSE(SaveStore::HasKey("user.collection.counts"));
    data.OnEvent(game::UserDataEvent::StageClear);
    EXPECT_TRUE(SaveStore::HasKey("user.collection.counts"));
    EXPECT_EQ(data.CellCounts(), std::vector<int32_t>(18, 0)) << "a fresh install";
}

} // namespace
