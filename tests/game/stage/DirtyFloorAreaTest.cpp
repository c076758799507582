// A floor area: setting its tiles up from its records, its bounds, sizing the interrupted-stage
// record, and the nearest-dirt and nearest-floor searches with their exclusions and limits.

#include "game/stage/DirtyFloorArea.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Transform.h"
#include "game/stage/DirtyFloor.h"
#include "tests/game/stage/StageTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <unordered_set>
#include <vector>

namespace {

using engine::Vector3;
using game::DirtyFloor;
using game::DirtyFloorArea;
using game::DirtyFloorParam;

class DirtyFloorAreaTest : public stage_test::StageFixture {
protected:
    // Small tiles: three points a side, at -0.75, 0 and 0.75.
    static DirtyFloorParam Tile(int area, int floor, float x, float z) {
        // Nine flags a tile. The points span 1.5, so tiles placed 1.5 apart have their edge points
        // in the same place.
        DirtyFloorParam p = FreshParam(area, floor, 3, 3);
        p._localPosition = {x, z};
        return p;
    }

    // An area at the origin holding these records (not yet set up).
    DirtyFloorArea& MakeArea(int areaIndex, std::vector<DirtyFloorParam> params) {
        engine::GameObject* g = engine::GameObject::Create("Area" + std::to_string(areaIndex));
        auto* area = g->AddComponent<DirtyFloorArea>();
        area->SetAreaIndex(static_cast<int16_t>(areaIndex));
        // From here on the area owns the records; a test that changes one afterwards does so
        // through DirtyFloorParams().
        area->SetDirtyFloorParams(std::move(params));
        return *area;
    }

    // Returns the status instead of asserting success, so tests of a failed load can use it too. A
    // task still running after 200 frames shows up as a status other than the expected one.
    engine::TaskStatus SetUpArea(DirtyFloorArea& area, const std::string& material = kFloorMaterial,
                                 engine::CancellationToken ct = {}) {
        engine::Task<> task = area.SetupAsync(&User(), material, ct);
        App().RunUntil([&] { return task.IsCompleted(); }, 200);
        return task.Status();
    }

    // Every point of the tile clean.
    static void CleanAll(DirtyFloorParam& p) {
        for (int i = 0; i < p._cleanedFlag.TotalFlagNum(); ++i)
            p._cleanedFlag.SetFlag(i, true);
        // The record keeps the count beside the flags, so both have to be set for them to agree.
        p._totalCleanCount = p._totalDirtCount;
    }
};

TEST_F(DirtyFloorAreaTest, SetupCreatesOneTilePerRecordInOrderAndTakesTheirBounds) {
    DirtyFloorArea& area = MakeArea(1, {Tile(1, 0, 0, 0), Tile(1, 1, 1.5f, 0), Tile(1, 2, -1.5f, 3.0f)});
    // Moving the area before setup makes local and world positions differ: tile 2 at local (-1.5,
    // 3) stands at x = 10 - 1.5 = 8.5 and z = 20 + 3 = 23.
    area.GetTransform().SetPosition({10.0f, 0.0f, 20.0f});
    ASSERT_EQ(SetUpArea(area), engine::TaskStatus::Succeeded);
    ASSERT_EQ(area.FloorCount(), 3);
    for (int i = 0; i < 3; ++i) {
        DirtyFloor* floor = area.Floor(i);
        ASSERT_NE(floor, nullptr);
        // Each tile points into the area's own vector, so that vector must not grow or be replaced
        // while the tiles exist.
        EXPECT_EQ(floor->Param(), &area.DirtyFloorParams()[static_cast<std::size_t>(i)])
            << "the record itself";
        EXPECT_EQ(floor->GetTransform().Parent(), &area.GetTransform());
    }
    EXPECT_EQ(area.Floor(2)->GetTransform().Position(), Vector3(8.5f, 0.0f, 23.0f));
    // The bounds are taken per axis, so a corner need not hold a tile: none stands at (8.5, 20).
    EXPECT_EQ(area.MinFloorPosition(), Vector3(8.5f, 0.0f, 20.0f));
    EXPECT_EQ(area.MaxFloorPosition(), Vector3(11.5f, 0.0f, 23.0f));
    // Strictly inside the box of the tile centres.
    EXPECT_TRUE(area.IsInFloorArea({10.0f, 99.0f, 21.0f}));
    // A point on the x edge is outside, and so is one on the z edge below. Height plays no part,
    // as the y of 99 above shows.
    EXPECT_FALSE(area.IsInFloorArea({8.5f, 0.0f, 21.0f}));
    EXPECT_FALSE(area.IsInFloorArea({10.0f, 0.0f, 23.0f}));
    EXPECT_FALSE(area.IsInFloorArea({8.0f, 0.0f, 21.0f})) << "the outer half tile lies outside";
}

TEST_F(DirtyFloorAreaTest, AnAreaWithoutRecordsIsEmptyAndEveryIndexCountsAsCleaned) {
    DirtyFloorArea& area = MakeArea(0, {});
    ASSERT_EQ(SetUpArea(area), engine::TaskStatus::Succeeded);
    EXPECT_EQ(area.FloorCount(), 0);
    EXPECT_EQ(area.MinFloorPosition(), Vector3::Zero());
    EXPECT_EQ(area.MaxFloorPosition(), Vector3::Zero());
    EXPECT_FALSE(area.IsInFloorArea(Vector3::Zero()));
    // An index without a tile, negative or past the end, counts as having nothing left to clean
    // instead of raising an error.
    for (int i : {-1, 0, 1, 100})
        EXPECT_TRUE(area.IsCleaned(i)) << i;
}

TEST_F(DirtyFloorAreaTest, ARowOfTilesHasNoInside) {
    DirtyFloorArea& area = MakeArea(0, {Tile(0, 0, 0, 0), Tile(0, 1, 1.5f, 0)});
    ASSERT_EQ(SetUpArea(area), engine::TaskStatus::Succeeded);
    // Both centres have z = 0, so the box has no depth and no z can lie strictly between its
    // edges.
    for (const Vector3& p : {Vector3(0.75f, 0, 0), Vector3(0.75f, 0, 0.1f), Vector3(0.1f, 0, -0.1f)})
        EXPECT_FALSE(area.IsInFloorArea(p));
    EXPECT_FALSE(area.IsCleaned(0));
    EXPECT_FALSE(area.IsCleaned(1));
    EXPECT_TRUE(area.IsCleaned(2));
}

TEST_F(DirtyFloorAreaTest, ANewStageSizesTheRecordAndCopiesTheAuthoredBits) {
    DirtyFloorParam first = WithCleanPoints(Tile(2, 0, 0, 0), {4});
    DirtyFloorParam second = FreshParam(2, 1, 4, 2);
    DirtyFloorArea& area = MakeArea(2, {first, second});
    ASSERT_EQ(SetUpArea(area), engine::TaskStatus::Succeeded);
    const auto& record = Store().GetStageData().GetFloorCleanFlags(2);
    ASSERT_EQ(record.CategoryNum(), 2);
    // 3 by 3 points give 9 flags, and 4 by 2 give 8, so each tile gets its own size in the record.
    EXPECT_EQ(record.BitFlags()[0].TotalFlagNum(), 9);
    EXPECT_EQ(record.BitFlags()[1].TotalFlagNum(), 8);
    // The string starts at flag 0, so the authored clean point 4 is its fifth character.
    EXPECT_EQ(record.ToFlagString(0), "000010000");
}

TEST_F(DirtyFloorAreaTest, AResumedStageKeepsTheRecordsShapeAndTakesItsBits) {
    auto& record = Store().GetStageData().GetFloorCleanFlags(0);
    // 20 differs from the 9 points of the second tile, so a resize during setup would show.
    record.Resize({9, 20});
    record.SetFlag(0, 8, true);
    // Must come before setup: the mark makes setup take the bits from the record instead of sizing
    // it anew.
    Store().MarkInterrupted();
    DirtyFloorArea& area = MakeArea(0, {Tile(0, 0, 0, 0), Tile(0, 1, 1.5f, 0)});
    ASSERT_EQ(SetUpArea(area), engine::TaskStatus::Succeeded);
    EXPECT_EQ(record.BitFlags()[1].TotalFlagNum(), 20) << "not resized on resume";
    EXPECT_EQ(area.DirtyFloorParams()[0]._cleanedFlag.ToFlagString(), "000000001");
    // The count is brought into line with the restored bits: one flag set gives 1.
    EXPECT_EQ(area.DirtyFloorParams()[0]._totalCleanCount, 1);
}

TEST_F(DirtyFloorAreaTest, AFailedMaterialLoadOrACancellationEndsTheSetup) {
    DirtyFloorArea& failing = MakeArea(0, {Tile(0, 0, 0, 0)});
    EXPECT_EQ(SetUpArea(failing, "Materials/Nothing"), engine::TaskStatus::Faulted);
    EXPECT_EQ(failing.FloorCount(), 0);

    engine::CancellationTokenSource cts;
    // Five frames of latency keep the load open, so the cancellation arrives before it can finish.
    engine::AssetRegistry::SetLatencyFrames(kFloorMaterial, 5);
    DirtyFloorArea& cancelled = MakeArea(1, {Tile(1, 0, 0, 0)});
    engine::Task<> task = cancelled.SetupAsync(&User(), kFloorMaterial, cts.Token());
    cts.Cancel();
    App().RunUntil([&] { return task.IsCompleted(); }, 20);
    EXPECT_EQ(task.Status(), engine::TaskStatus::Canceled);
    // As with the failed load, no tile is left behind.
    EXPECT_EQ(cancelled.FloorCount(), 0);
}

TEST_F(DirtyFloorAreaTest, NearestPositionPassesOverExcludedTilesUnlessNothingElseIsFound) {
    // Tile centres at x = 0, 1.5, 3 with points 0.75 apart; the query stands at x = -1, so the
    // nearest dirt of each tile lies at x = -0.75, 0.75 (tile 0 and 1 share the edge) and 2.25.
    DirtyFloorArea& area = MakeArea(0, {Tile(0, 0, 0, 0), Tile(0, 1, 1.5f, 0), Tile(0, 2, 3.0f, 0)});
    ASSERT_EQ(SetUpArea(area), engine::TaskStatus::Succeeded);
    const Vector3 p(-1.0f, 0.0f, 0.0f);
    // No tile has index 9, so the 0 read below must have been written by the search.
    int floor = 9;
    float distance = 0.0f;
    Vector3 nearest;
    ASSERT_TRUE(area.FindNearestPosition(p, nullptr, 100.0f, floor, distance, nearest));
    EXPECT_EQ(floor, 0);
    EXPECT_FLOAT_EQ(distance, 0.25f);
    EXPECT_EQ(nearest, Vector3(-0.75f, 0.0f, 0.0f));

    const std::unordered_set<int> first = {0};
    ASSERT_TRUE(area.FindNearestPosition(p, &first, 100.0f, floor, distance, nearest));
    EXPECT_EQ(floor, 1);
    // The shared edge now counts as tile 1's point: 0.75 - (-1) = 1.75.
    EXPECT_FLOAT_EQ(distance, 1.75f);

    // All excluded: the last excluded tile whose dirt lies within the limit, at the limit.
    const std::unordered_set<int> all = {0, 1, 2};
    ASSERT_TRUE(area.FindNearestPosition(p, &all, 100.0f, floor, distance, nearest));
    EXPECT_EQ(floor, 2);
    // The real distance is 3.25, but the limit is reported, so an excluded tile never looks nearer
    // than a free one found within the same limit.
    EXPECT_EQ(distance, 100.0f);
    EXPECT_EQ(nearest, Vector3(2.25f, 0.0f, 0.0f));
    // The tiles' dirt lies at 0.25, 1.75 and 3.25, so with a limit of 2 tile 1 is the last one in
    // reach.
    ASSERT_TRUE(area.FindNearestPosition(p, &all, 2.0f, floor, distance, nearest));
    EXPECT_EQ(floor, 1) << "tile 2's dirt lies beyond the limit";

    // The limit holds even when nothing else is found.
    const Vector3 far(-5.0f, 0.0f, 0.0f);
    // The nearest dirt is 4.25 away, from -5 to -0.75: too far for a limit of 2, within one of 5.
    // A miss still writes both outputs, the limit and a zero position.
    EXPECT_FALSE(area.FindNearestPosition(far, 2.0f, distance, nearest));
    EXPECT_EQ(distance, 2.0f);
    EXPECT_EQ(nearest, Vector3::Zero());
    ASSERT_TRUE(area.FindNearestPosition(far, 5.0f, distance, nearest));
    EXPECT_FLOAT_EQ(distance, 4.25f);
}

TEST_F(DirtyFloorAreaTest, NearestPositionNeverChoosesACleanedTileAndKeepsTheEarlierOnTies) {
    // Two tiles side by side; the query at x = 0.75 is on both tiles' shared edge points.
    DirtyFloorArea& area = MakeArea(0, {Tile(0, 0, 0, 0), Tile(0, 1, 1.5f, 0)});
    ASSERT_EQ(SetUpArea(area), engine::TaskStatus::Succeeded);
    int floor = -1;
    float distance = 0.0f;
    Vector3 nearest;
    ASSERT_TRUE(area.FindNearestPosition({0.75f, 0, 0}, nullptr, 100.0f, floor, distance, nearest));
    // Both tiles are at distance 0, so a later tile has to be strictly nearer to replace an
    // earlier one.
    EXPECT_EQ(floor, 0);
    // The tile shares this record, so changing it here after setup is enough for the search to see
    // it.
    CleanAll(area.DirtyFloorParams()[0]);
    // From x = -3, tile 0 would be nearer, at 2.25 against 3.75, so a result of 1 shows that it
    // was passed over.
    ASSERT_TRUE(area.FindNearestPosition({-3.0f, 0, 0}, nullptr, 100.0f, floor, distance, nearest));
    EXPECT_EQ(floor, 1);
    EXPECT_TRUE(area.IsCleaned(0));
    ASSERT_TRUE(area.FindNearestPosition(1, {-3.0f, 0, 0}, distance, nearest));
    EXPECT_EQ(nearest, Vector3(0.75f, 0, 0));
    // Searching one tile by index throws when there is no such tile, whereas IsCleaned accepts any
    // index tried here.
    EXPECT_THROW(area.FindNearestPosition(5, {0, 0, 0}, distance, nearest), engine::IndexOutOfRangeError);
}

TEST_F(DirtyFloorAreaTest, NearestFloorUsesTileCentresAndFallsBackToTheLastExcludedOne) {
    DirtyFloorArea& area =
        MakeArea(0, {Tile(0, 0, 0, 0), Tile(0, 1, 1.5f, 0), Tile(0, 2, 3.0f, 0), Tile(0, 3, 4.5f, 0)});
    ASSERT_EQ(SetUpArea(area), engine::TaskStatus::Succeeded);
    constexpr float kMax = std::numeric_limits<float>::max();
    float sqr = 0.0f;
    const Vector3 p(1.5f, 2.0f, 0.0f);
    EXPECT_EQ(area.FindNearestFloor(p, {}, kMax, sqr), area.Floor(1));
    // Tile 1's centre is straight below the point, so only the height counts: 2 * 2 = 4.
    EXPECT_FLOAT_EQ(sqr, 4.0f) << "squared, in three dimensions";
    // Tiles 0 and 2 are both 1.5 away along x, which gives 1.5 * 1.5 + 4 = 6.25 for each.
    EXPECT_EQ(area.FindNearestFloor(p, {1}, kMax, sqr), area.Floor(0))
        << "the earlier of two at one distance";
    EXPECT_FLOAT_EQ(sqr, 2.25f + 4.0f);
    EXPECT_EQ(area.FindNearestFloor(p, {0, 1, 2, 3}, kMax, sqr), area.Floor(3));
    EXPECT_EQ(sqr, kMax) << "excluded tiles do not lower the bound";
    // Even the nearest centre has a squared distance of 4, over the bound of 1.
    EXPECT_EQ(area.FindNearestFloor(p, {}, 1.0f, sqr), nullptr) << "nothing within the bound";
    for (auto& param : area.DirtyFloorParams())
        CleanAll(param);
    // A cleaned tile does not serve as the fallback either, so excluding tiles 0 and 1 brings
    // neither of them back.
    EXPECT_EQ(area.FindNearestFloor(p, {0, 1}, kMax, sqr), nullptr);
}

} // namespace
