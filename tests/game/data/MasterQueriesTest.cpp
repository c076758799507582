/*
 * Checks the lookups and value parsers that work on the master tables. The first tests build small
 * tables in code or from JSON, so that order, ties and limits are known exactly; later ones query
 * the shipped tables through the registered master manager. The rest covers integer arrays read
 * from the save store and a platform number that is read once and kept. The registered manager,
 * the save store, the random generator and the kept number are static state, so the tests that use
 * them set them up first.
 */
#include "game/data/MasterQueries.h"
#include "game/data/MasterManagerAccess.h"
#include "game/data/MasterValueUtil.h"
#include "game/data/WorldStageLookup.h"
#include "tests/game/data/MasterTestSupport.h"

#include "engine/core/Errors.h"
#include "engine/math/Random.h"
#include "engine/platform/BuildInfo.h"
#include "engine/storage/MemoryFileSystem.h"
#include "framework/core/SaveStore.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

using engine::LogType;
using namespace game;

namespace {

// Works for the cost tables because their rows share the ID, TableType and Cost members. IDs count
// from 1 and follow the position.
template <class Table> std::vector<typename Table::Row> CostRows(const std::vector<int32_t>& costs) {
    std::vector<typename Table::Row> rows;
    for (std::size_t i = 0; i < costs.size(); ++i) {
        typename Table::Row row;
        row.ID = static_cast<int32_t>(i) + 1;
        // The types alternate 2, 3, 2. A query that filtered by type would add 10 + 40 = 50 for
        // level 4 of the table used below, not the expected 70.
        row.TableType = static_cast<int32_t>(i % 2) + 2; // positions count whatever the type
        row.Cost = costs[i];
        rows.push_back(row);
    }
    return rows;
}

TEST(MasterQueriesTest, CostToLevelAddsThePositionsBelowTheLevel) {
    const PlayerSizeMaster size(CostRows<PlayerSizeMaster>({10, 20, 40}));
    const PlayerSpeedMaster speed(CostRows<PlayerSpeedMaster>({10, 20, 40}));
    const PlayerBuddyMaster buddy(CostRows<PlayerBuddyMaster>({10, 20, 40}));
    struct Case {
        int32_t level;
        int32_t cost;
        int errors;
    };
    // Reaching level n costs the first n - 1 rows: level 3 is 10 + 20 = 30. Levels up to 1 cost
    // nothing and log nothing. Level 5 asks for a fourth row that does not exist, which logs an
    // error and adds nothing to the 70.
    const Case cases[] = {{-3, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 10, 0}, {3, 30, 0}, {4, 70, 0}, {5, 70, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        engine::ScopedLogCapture log;
        EXPECT_EQ(MasterQueries::GetSizeCostToLevel(&size, c.level), c.cost);
        EXPECT_EQ(MasterQueries::GetSpeedCostToLevel(&speed, c.level), c.cost);
        EXPECT_EQ(MasterQueries::GetBuddyCostToLevel(&buddy, c.level), c.cost);
        EXPECT_EQ(log.Count(LogType::Error), 3 * c.errors) << "one position error per table past the end";
    }
    // Level 3 adds the first two rows, and their sum does not fit into 32 bits. The third row only
    // keeps the level inside the table.
    const PlayerSizeMaster huge(CostRows<PlayerSizeMaster>(
        {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), 0}));
    EXPECT_EQ(MasterQueries::GetSizeCostToLevel(&huge, 3), std::numeric_limits<int32_t>::max())
        << "saturates";
    // Level 2 needs a row, so the null table is really used here.
    EXPECT_THROW(MasterQueries::GetSizeCostToLevel(nullptr, 2), engine::NullReferenceError);
}

// Builds a table from pairs of level and required count, keeping the order of the list, which the
// queries depend on.
CollectionLevelMaster Levels(const std::vector<std::pair<int32_t, int32_t>>& levelAndRequired) {
    std::vector<CollectionLevelMasterRow> rows;
    for (const auto& [level, required] : levelAndRequired) {
        CollectionLevelMasterRow row;
        row.ID = level;
        row.Level = level;
        row.RequiredNum = required;
        rows.push_back(row);
    }
    return CollectionLevelMaster(rows);
}

TEST(MasterQueriesTest, CollectionLevelIsTheLastQualifyingRowInTableOrder) {
    const auto levels = Levels({{1, 1}, {2, 5}, {3, 10}});
    // For a count of 7 the rows requiring 1 and 5 qualify, and the later one gives level 2. Counts
    // below the first requirement, -1 included, give level 0 and no row.
    const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 1},  {4, 1},   {5, 2},
                                                 {7, 2}, {10, 3}, {999, 3}, {-1, 0}};
    for (const auto& [count, level] : cases)
        EXPECT_EQ(CollectionLevelMasterQuery::GetLevel(&levels, count), level) << count;
    EXPECT_EQ(CollectionLevelMasterQuery::GetLevelRow(&levels, 0), nullptr);
    // Compares addresses: the query returns a pointer into the table, which is valid only as long
    // as the table's rows are.
    EXPECT_EQ(CollectionLevelMasterQuery::GetLevelRow(&levels, 7), &levels.Rows()[1]);

    // With a count of 12 all three rows qualify and the last in the table wins, so the result is 2
    // although the row before it is level 3. The content therefore has to list levels in ascending
    // order.
    const auto unordered = Levels({{1, 1}, {3, 10}, {2, 5}});
    EXPECT_EQ(CollectionLevelMasterQuery::GetLevel(&unordered, 12), 2) << "not the highest RequiredNum";
}

// IDs 1 and 4 share Index 2 to test ties in the sort, and IDs 1 and 5 share SkinId 3 to test which
// match wins. ID 2 has another type and must be left out.
SkinMaster Skins() {
    SkinMaster skins;
    skins.ImportJson(R"({"Rows":[
        {"ID":1,"SkinType":1,"SkinId":3,"Index":2},
        {"ID":2,"SkinType":0,"SkinId":1,"Index":1},
        {"ID":3,"SkinType":1,"SkinId":1,"Index":1},
        {"ID":4,"SkinType":1,"SkinId":2,"Index":2},
        {"ID":5,"SkinType":1,"SkinId":3,"Index":9}]})");
    return skins;
}

TEST(MasterQueriesTest, SkinLookupsSortByShopOrderAndTakeTheFirstMatch) {
    const SkinMaster skins = Skins();
    std::vector<int32_t> ids;
    for (const auto* row : MasterQueries::GetSkinRowsOfType(&skins, SkinCategoryKind::Body))
        ids.push_back(row->ID);
    // The Index values behind this order are 1, 2, 2 and 9.
    EXPECT_EQ(ids, (std::vector<int32_t>{3, 1, 4, 5})) << "Index ascending, ties in table order";
    EXPECT_TRUE(MasterQueries::GetSkinRowsOfType(&skins, SkinCategoryKind::Color).empty());

    EXPECT_EQ(MasterQueries::GetSkinRow(&skins, SkinCategoryKind::Body, 3)->ID, 1);
    // Passing a null table shows that -1 is answered before the table is touched.
    EXPECT_EQ(MasterQueries::GetSkinRow(nullptr, SkinCategoryKind::Body, -1), nullptr) << "no search for -1";
    // An ID that no row of the kind carries throws, unlike -1, which stands for no skin and gives
    // null. The body, topping and reward lookups below make the same distinction.
    EXPECT_THROW(MasterQueries::GetSkinRow(&skins, SkinCategoryKind::Face, 3), engine::InvalidOperationError);

    SkinBodyMaster bodies;
    // Two rows share SkinId 2, so the 0.5 tells that the first one was taken.
    bodies.ImportJson(R"({"Rows":[{"ID":1,"SkinId":2,"OffsetY":0.5},{"ID":2,"SkinId":2,"OffsetY":0.9}]})");
    EXPECT_FLOAT_EQ(MasterQueries::GetBodyRow(&bodies, 2)->OffsetY, 0.5f);
    EXPECT_EQ(MasterQueries::GetBodyRow(&bodies, -1), nullptr);
    EXPECT_THROW(MasterQueries::GetBodyRow(&bodies, 4), engine::InvalidOperationError);
    SkinToppingMaster toppings;
    toppings.ImportJson(R"({"Rows":[{"ID":1,"SkinId":5,"Target":2}]})");
    EXPECT_EQ(MasterQueries::GetToppingRow(&toppings, 5)->Target, ToppingTarget::Tail);
    EXPECT_EQ(MasterQueries::GetToppingRow(&toppings, -2), nullptr);
    EXPECT_THROW(MasterQueries::GetToppingRow(&toppings, 1), engine::InvalidOperationError);
    ResultRewardMaster rewards;
    // Both rows have Sequence 0, and the first one has to win.
    rewards.ImportJson(R"({"Rows":[{"ID":1,"Sequence":0,"SkinType":3,"SkinId":2},{"ID":2,"Sequence":0}]})");
    EXPECT_EQ(MasterQueries::GetResultRewardRow(&rewards, 0)->ID, 1);
    EXPECT_EQ(MasterQueries::GetResultRewardRow(&rewards, -1), nullptr);
    EXPECT_THROW(MasterQueries::GetResultRewardRow(&rewards, 1), engine::InvalidOperationError);
}

TEST(MasterQueriesTest, ParseIntTripleReadsTheFirstThreePiecesOrFails) {
    int32_t a = -1, b = -1, c = -1;
    MasterValueUtil::ParseIntTriple("1,2,3,4", a, b, c);
    EXPECT_EQ((std::vector<int32_t>{a, b, c}), (std::vector<int32_t>{1, 2, 3}));
    // Spaces around a piece and a leading plus sign are accepted.
    MasterValueUtil::ParseIntTriple(" 10 ,-3,+5", a, b, c);
    EXPECT_EQ((std::vector<int32_t>{a, b, c}), (std::vector<int32_t>{10, -3, 5}));
    for (const char* text : {"1,2", "", "1,x,3", "1,,3", "1.5,2,3"}) {
        SCOPED_TRACE(text);
        // The three outputs are written only when all pieces have parsed. In "1,x,3" the first
        // piece is a valid number, yet x still holds 7 afterwards.
        int32_t x = 7, y = 7, z = 7;
        engine::ScopedLogCapture log;
        EXPECT_THROW(MasterValueUtil::ParseIntTriple(text, x, y, z), engine::FormatError);
        EXPECT_EQ((std::vector<int32_t>{x, y, z}), (std::vector<int32_t>{7, 7, 7}));
        EXPECT_EQ(log.Entries().size(), 0u) << "nothing logged";
    }
}

TEST(MasterQueriesTest, CleanSweepStageClearPercentFallsBackToTheDefaultRow) {
    CleanSweepSettingMaster table;
    table.ImportJson(R"({"Rows":[{"ID":1,"StageClearPercent":95},{"ID":2,"StageClearPercent":80}]})");
    struct Case {
        int32_t setting;
        int32_t percent;
        int errors;
    };
    // Settings count from 1. A setting without a row falls back to the first row's 95 and logs one
    // error. The lowest integer is included because subtracting 1 from it to get a position would
    // overflow.
    const Case cases[] = {{1, 95, 0},  {2, 80, 0}, {0, 95, 1},
                          {-1, 95, 1}, {3, 95, 1}, {std::numeric_limits<int32_t>::min(), 95, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        engine::ScopedLogCapture log;
        EXPECT_EQ(CleanSweepSettingQuery::GetStageClearPercent(&table, c.setting), c.percent);
        EXPECT_EQ(log.Count(LogType::Error), c.errors);
    }
    // With no rows there is no default row either; the answer is then 100, again with one error.
    const CleanSweepSettingMaster empty;
    engine::ScopedLogCapture log;
    EXPECT_EQ(CleanSweepSettingQuery::GetStageClearPercent(&empty, 1), 100);
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

// Queries over the shipped tables, reached through the application's master manager.
class ShippedQueriesTest : public master_test::ShippedMasterFixture {
protected:
    // The manager has to be loaded before it is registered, since the lookups read its tables
    // through MasterManagerAccess. The fixture keeps its own pointer so that tests can compare
    // results with the same tables.
    void SetUp() override {
        manager = LoadShipped();
        MasterManagerAccess::Set(manager);
    }
    std::shared_ptr<MasterManager> manager;
};

TEST_F(ShippedQueriesTest, WorldAndStageLookups) {
    EXPECT_EQ(WorldStageLookup::GetWorldCount(), 4);
    EXPECT_EQ(WorldStageLookup::GetRowCount(), manager->World()->Count());
    EXPECT_EQ(WorldStageLookup::GetRowId(1, 1), 1);
    // World 1 has three stages, so the third stage of world 2 is row ID 3 + 3 = 6.
    EXPECT_EQ(WorldStageLookup::GetRowId(2, 3), 6);
    // The same unknown stage gives -1 here but throws from GetWorldRow. Callers of GetRowId have
    // to check the result.
    EXPECT_EQ(WorldStageLookup::GetRowId(2, 9), -1);
    EXPECT_THROW(MasterQueries::GetWorldRow(manager->World(), 2, 9), engine::InvalidOperationError);
    EXPECT_EQ(MasterQueries::GetWorldRow(manager->World(), 2, 3).ID, 6);
    EXPECT_EQ(MasterQueries::GetWorldEnemyRow(manager->WorldEnemy(), 2, 3).WorldId, 2);
    EXPECT_EQ(MasterQueries::GetLastStageNo(manager->World(), 1), 3);
    EXPECT_EQ(MasterQueries::GetLastStageNo(manager->World(), 2), 5);
    EXPECT_THROW(MasterQueries::GetLastStageNo(manager->World(), 7), engine::InvalidOperationError);
    EXPECT_FLOAT_EQ(MasterFieldUtil::GetDirtRate(&MasterQueries::GetWorldRow(manager->World(), 1, 1)), 1.0f);

    // WorldStageLookup finds its table through the registered manager and fails once that is
    // cleared. The MasterQueries functions take the table as an argument instead.
    MasterManagerAccess::Clear(manager.get());
    EXPECT_THROW(WorldStageLookup::GetWorldCount(), engine::NullReferenceError) << "no master manager";
}

TEST_F(ShippedQueriesTest, CardCellsMapToCollectionIds) {
    // Both arguments count from zero while IDs and categories count from 1. With nine cells per
    // category, cell (2, 4) is ID 2 * 9 + 4 + 1 = 23 in category 3.
    const auto& cell = CollectionMasterQuery::GetRowAt(manager->Collection(), 2, 4);
    EXPECT_EQ(cell.ID, 23);
    EXPECT_EQ(cell.CategoryId, 3);
    EXPECT_EQ(cell.IndexInCategory, 4);
    // The lookup by ID has to return the very same row object, not an equal copy.
    EXPECT_EQ(manager->Collection()->GetRowById(23, true), &cell);
    EXPECT_THROW(CollectionMasterQuery::GetRowAt(manager->Collection(), 7, 0), engine::InvalidOperationError);
    EXPECT_EQ(CollectionMasterQuery::GetRowsOfCategory(manager->Collection(), 2).size(), 9u);
    // An unknown category gives an empty list, whereas an unknown cell throws.
    EXPECT_TRUE(CollectionMasterQuery::GetRowsOfCategory(manager->Collection(), 9).empty());

    std::vector<int32_t> sortIndexes;
    for (const auto* row : MasterQueries::GetBuildingRowsSorted(manager->STownBuilding()))
        sortIndexes.push_back(row->SortIndex);
    EXPECT_TRUE(std::is_sorted(sortIndexes.begin(), sortIndexes.end()));
    EXPECT_EQ(sortIndexes.size(), 10u);
}

TEST_F(ShippedQueriesTest, RandomCollectionIdsComeFromTheListedCategories) {
    // The fixed seed makes the draws, and so the set of IDs seen, the same in each run.
    engine::Random::InitState(42);
    std::set<int32_t> seen;
    for (int i = 0; i < 400; ++i) {
        int32_t id = -1;
        MasterValueUtil::PickRandomCollectionId("2,4", id);
        // Category c holds the nine IDs from (c - 1) * 9 + 1, so 2 covers 10 to 18 and 4 covers 28
        // to 36. That makes 18 items, about 22 draws for each.
        ASSERT_TRUE((id >= 10 && id <= 18) || (id >= 28 && id <= 36)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 18u) << "every item of both categories can come";

    // Saves the generator state to compare later. Categories 9 and 0 have no items, so the call
    // stores 0 in id and must leave the random sequence where it was.
    const auto before = engine::Random::State();
    int32_t id = -1;
    MasterValueUtil::PickRandomCollectionId("9,0", id);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(engine::Random::State(), before) << "no draw without an item";
    // One piece that is not a number fails the call, even next to a valid category.
    EXPECT_THROW(MasterValueUtil::PickRandomCollectionId("1,x", id), engine::FormatError);
}

class LoadIntArrayTest : public ::testing::Test {
protected:
    void SetUp() override { framework::SaveStore::InitWithFile("savedata.dat", fs); }
    // Runs before the fixture is destroyed, so the static store is reset while the file system it
    // was given still exists.
    void TearDown() override { framework::SaveStore::ResetForTests(); }
    engine::MemoryFileSystem fs;
};

TEST_F(LoadIntArrayTest, FillsExactlyTheLengthFromTheStoredNumbers) {
    framework::SaveStore::SetString("counts.two", "5,6");
    framework::SaveStore::SetString("counts.four", "5,6,7,8");
    framework::SaveStore::SetString("counts.spaced", " 3 ,-1");
    struct Case {
        const char* key;
        int32_t length;
        std::vector<int32_t> expected;
    };
    // A short list is padded with zeros and a long one is cut. An absent key gives zeros for the
    // whole length.
    const Case cases[] = {{"counts.absent", 3, {0, 0, 0}},
                          {"counts.two", 3, {5, 6, 0}},
                          {"counts.four", 2, {5, 6}},
                          {"counts.spaced", 2, {3, -1}},
                          {"counts.two", 0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The old element shows that the vector is replaced, not appended to.
        std::vector<int32_t> values{99};
        WorldStageLookup::LoadIntArray(c.key, c.length, values);
        EXPECT_EQ(values, c.expected);
    }
}

TEST_F(LoadIntArrayTest, PiecesThatAreNotNumbersAndNegativeLengthsFail) {
    framework::SaveStore::SetString("counts.empty", "");
    framework::SaveStore::SetString("counts.gap", "1,,2");
    framework::SaveStore::SetString("counts.word", "1,two");
    for (const char* key : {"counts.empty", "counts.gap", "counts.word"}) {
        SCOPED_TRACE(key);
        std::vector<int32_t> values{99};
        EXPECT_THROW(WorldStageLookup::LoadIntArray(key, 3, values), engine::FormatError);
        // The vector is changed only on success: "1,,2" starts with a valid number, but the 99
        // stays.
        EXPECT_EQ(values, (std::vector<int32_t>{99})) << "unchanged";
    }
    std::vector<int32_t> values;
    // The length is checked even when the key has no stored value.
    EXPECT_THROW(WorldStageLookup::LoadIntArray("counts.absent", -1, values),
                 engine::ArgumentOutOfRangeError);
}

} // namespace

namespace {

class PlatformIntTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // Both parts must be cleared. Resetting only the build information would leave the number kept
    // by an earlier test in force. Running it before and after each test also keeps values set
    // here from reaching other suites.
    static void Reset() {
        engine::platform::BuildInfo::ResetForTests();
        MasterValueUtil::ResetPlatformIntForTests();
    }
};

TEST_F(PlatformIntTest, ReadsTheLevelOnceAndKeepsIt) {
    engine::platform::BuildInfo::SetOsApiLevelForTests(30);
    int32_t value = 0;
    MasterValueUtil::GetPlatformInt(value);
    EXPECT_EQ(value, 30);
    engine::platform::BuildInfo::SetOsApiLevelForTests(33);
    // Taking the counter before the second call proves that the answer comes from the kept value,
    // not from a second read that happens to be ignored.
    const int reads = engine::platform::BuildInfo::FieldReads();
    MasterValueUtil::GetPlatformInt(value);
    EXPECT_EQ(value, 30) << "kept";
    EXPECT_EQ(engine::platform::BuildInfo::FieldReads(), reads) << "not read again";
}

TEST_F(PlatformIntTest, AnUnreadableFieldGives99ForGood) {
    engine::platform::BuildInfo::SetOsApiLevelForTests(std::nullopt);
    engine::ScopedLogCapture log;
    int32_t value = 0;
    MasterValueUtil::GetPlatformInt(value);
    EXPECT_EQ(value, 99);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    // The field becomes readable, but the fallback was kept like a real value, so 99 stays until
    // the reset.
    engine::platform::BuildInfo::SetOsApiLevelForTests(31);
    const int reads = engine::platform::BuildInfo::FieldReads();
    MasterValueUtil::GetPlatformInt(value);
    EXPECT_EQ(value, 99);
    EXPECT_EQ(engine::platform::BuildInfo::FieldReads(), reads);
}

} // namespace
