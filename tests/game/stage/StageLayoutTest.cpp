// Stage layouts: every shipped layout expands to exactly its committed record, every record is
// sound, every stage row of the master data has one, and the floors differ and grow with the
// worlds; layouts and records that break a rule are refused, naming the fault.

#include "game/stage/StageLayout.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Debug.h"
#include "engine/serial/Json.h"
#include "game/stage/FloorInvariantCheck.h"
#include "game/stage/StageCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using game::StageLayout;
using game::StageLayoutError;
using game::StageLayoutFault;
using game::StageLayoutSource;
using game::StageRecord;

// An unreadable file is reported as a test failure but does not throw here; the caller goes on
// with empty text.
std::string ReadAsset(const std::string& underAssets) {
    const std::optional<std::string> text =
        engine::AssetRegistry::ReadFile(engine::AssetRegistry::AssetsRoot() / underAssets);
    EXPECT_TRUE(text.has_value()) << underAssets;
    return text.value_or("");
}

struct StageRow {
    int world = 0;
    int stage = 0;
    std::string address;
    std::string floorMaterial;
};

// Rows keep the table's order. The tests look stages up by address or group them by world, so that
// order carries no meaning for them.
std::vector<StageRow> ShippedStageRows() {
    const engine::Json table = engine::ParseJson(ReadAsset("master/World.json"));
    std::vector<StageRow> rows;
    for (const engine::Json& row : table.at("Rows"))
        rows.push_back({row.at("WorldId").get<int>(), row.at("StageNo").get<int>(),
                        row.at("StageAddressName").get<std::string>(),
                        row.at("FloorMaterialAddressName").get<std::string>()});
    return rows;
}

std::string LayoutPath(const std::string& stage) {
    return game::StageCatalogue::LayoutFolder() + "/" + stage + ".json";
}
std::string RecordPath(const std::string& stage) {
    return game::StageCatalogue::RecordFolder() + "/" + stage + ".json";
}

// Both texts must be found in the same fault, so a right place in one fault and a right problem in
// another do not count as a match. The place is matched as a substring: "area 1" also matches
// "area 1 tile 0", and it is the problem text that tells such faults apart.
bool Names(const std::vector<StageLayoutFault>& faults, const std::string& where,
           const std::string& problem) {
    return std::any_of(faults.begin(), faults.end(), [&](const StageLayoutFault& f) {
        return f.Where.find(where) != std::string::npos && f.Problem.find(problem) != std::string::npos;
    });
}

// An empty list gives a fixed text, so comparing Describe(faults) with Describe({}) tests for no
// faults and prints the faults when it fails.
std::string Describe(const std::vector<StageLayoutFault>& faults) {
    std::string text;
    for (const StageLayoutFault& f : faults)
        text += "  " + f.ToString() + "\n";
    return text.empty() ? "  (no faults)\n" : text;
}

// A small sound layout: an L of two areas, a wall, two relay points and two places.
StageLayoutSource SmallLayout() {
    // Map lines run from the top down and positions are column, then line, both from 0. So [0, 2]
    // is the bottom-left tile and [3, 1] the right end of the middle line. Digits name the floor
    // area and dots hold no tile, which gives area 0 six tiles and area 1 four. Only A lists a
    // link, which leaves the back link to the expansion. The broken-layout and broken-record cases
    // index into these members, so reordering them changes what those cases break.
    return StageLayout::ParseSource(R"({
        "Stage": "Stage_Test",
        "Map": ["00..", "0011", "0011"],
        "Walls": [[1.5, -0.5, 1.5, 0.5]],
        "CleanCircles": [[0, 2, 0.5]],
        "RelayPoints": [{"Id": "A", "At": [0, 1], "Links": ["B"]}, {"Id": "B", "At": [3, 2], "Links": []}],
        "Places": [{"Kind": "SlimeStart", "Id": 1, "At": [0, 2]},
                   {"Kind": "TradeArea", "Id": 2, "At": [3, 1], "Params": {"Radius": 1}}]
    })",
                                    "small");
}

// Starts from the master table, so a row whose layout or record is absent fails under its own
// address. Each stage then goes from layout to expansion to text, and from the committed text back
// to a record.
TEST(StageLayoutTest, EveryStageRowHasALayoutWhoseExpansionIsTheCommittedRecord) {
    const std::vector<StageRow> rows = ShippedStageRows();
    ASSERT_EQ(rows.size(), 18u);
    const std::vector<std::string> shipped = game::StageCatalogue::ShippedStageNames();
    for (const StageRow& row : rows) {
        SCOPED_TRACE(row.address);
        EXPECT_NE(std::find(shipped.begin(), shipped.end(), row.address), shipped.end());
        const StageLayoutSource source =
            StageLayout::ParseSource(ReadAsset(LayoutPath(row.address)), row.address);
        EXPECT_EQ(source.Stage, row.address);
        StageRecord expanded;
        try {
            // The expansion throws with its list of faults. Catching it here prints them for this
            // stage and lets the loop go on to the remaining ones.
            expanded = StageLayout::Expand(source);
        } catch (const StageLayoutError& e) {
            ADD_FAILURE() << Describe(e.Faults());
            continue;
        }
        // The committed record never drifts from its layout.
        const std::string committed = ReadAsset(RecordPath(row.address));
        // The comparison is on the whole text, so a change in formatting alone also makes the
        // committed records differ.
        EXPECT_EQ(StageLayout::FormatRecord(expanded), committed) << "run the stage_layout tool";
        // And it reads back as the same record, sound by the record checks and the loader's check.
        const StageRecord read = StageLayout::ParseRecord(committed, row.address);
        // Parsing and formatting again must give the same text, which shows that the parser drops
        // nothing the formatter writes.
        EXPECT_EQ(StageLayout::FormatRecord(read), committed);
        EXPECT_EQ(Describe(StageLayout::ValidateRecord(read)), Describe({}));
        // The capture lives for one pass of the loop, so the error count below belongs to this
        // stage alone.
        engine::ScopedLogCapture log;
        for (const game::StageRecordArea& area : read.Areas)
            EXPECT_TRUE(game::FloorInvariantCheck::Check(area._areaIndex, area._totalDirtCount,
                                                         area._dirtyFloorParams)
                            .empty());
        EXPECT_EQ(log.Count(engine::LogType::Error), 0);
        // The interrupted-stage record keeps five floor areas.
        EXPECT_GE(read.Areas.size(), 1u);
        EXPECT_LE(read.Areas.size(), 5u);
        // Every stage has its start point and the places later objects need.
        std::set<std::string> kinds;
        // A stage may hold several places of one kind; the set keeps only whether a kind occurs.
        for (const game::StageRecordPlace& p : read.Places)
            kinds.insert(p.Kind);
        for (const char* kind : {"SlimeStart", "TradeArea", "PowerupArea", "DirtyObject", "Enemy"})
            EXPECT_TRUE(kinds.contains(kind)) << kind;
        EXPECT_FALSE(read.RelayPoints.empty());
        EXPECT_FALSE(read.Walls.empty());
    }
}

TEST(StageLayoutTest, FloorsDifferPerStageAndGrowWithTheWorlds) {
    std::map<int, std::pair<int, int>> tilesPerWorld; // world -> (fewest, most)
    std::set<std::vector<std::string>> maps;
    for (const StageRow& row : ShippedStageRows()) {
        const StageLayoutSource source =
            StageLayout::ParseSource(ReadAsset(LayoutPath(row.address)), row.address);
        // The insert reports false when an equal map is already in the set, so two stages with
        // identical map lines fail here, whichever worlds they belong to.
        EXPECT_TRUE(maps.insert(source.Map).second) << row.address << " has the floor of another stage";
        const int tiles = StageLayout::Expand(source).TileCount();
        // The first stage of a world seeds both ends with its own count, and emplace leaves an
        // existing entry alone. Stages of 20, 26 and 18 tiles would go from (20, 20) to (20, 26)
        // to (18, 26).
        auto [it, first] = tilesPerWorld.emplace(row.world, std::make_pair(tiles, tiles));
        it->second.first = std::min(it->second.first, tiles);
        it->second.second = std::max(it->second.second, tiles);
    }
    // This has to stop the test on failure: the loop below steps past the first entry, which an
    // empty map does not have.
    ASSERT_EQ(tilesPerWorld.size(), 4u);
    // The map is ordered by world number, so each world is compared with the one before it. Equal
    // counts pass: a world ending at 30 tiles may be followed by one starting at 30.
    for (auto it = std::next(tilesPerWorld.begin()); it != tilesPerWorld.end(); ++it)
        EXPECT_GE(it->second.first, std::prev(it)->second.second)
            << "world " << it->first << "'s smallest floor is smaller than the last world's largest";
}

TEST(StageLayoutTest, TheExpansionCountsEveryPointAndMakesRelayLinksTwoWay) {
    const StageRecord r = StageLayout::Expand(SmallLayout());
    ASSERT_EQ(r.Areas.size(), 2u);
    EXPECT_EQ(r.Areas[0]._dirtyFloorParams.size(), 6u);
    EXPECT_EQ(r.Areas[1]._dirtyFloorParams.size(), 4u);
    // The map is centred: four columns and three lines of 1.5.
    EXPECT_FLOAT_EQ(r.MinX, -3.0f);
    // Four columns of 1.5 make 6, half on each side of zero; three lines make 4.5, so Z runs from
    // -2.25 to 2.25.
    EXPECT_FLOAT_EQ(r.MaxX, 3.0f);
    EXPECT_FLOAT_EQ(r.MinZ, -2.25f);
    EXPECT_FLOAT_EQ(r.MaxZ, 2.25f);
    // A tile has 30 by 30 points. Its dirt count stays 900 however many points start clean; only
    // the starting dirt leaves those out. A tile with 100 clean points starts with 800, and the
    // area's total is the sum of these starting counts.
    for (const game::StageRecordArea& area : r.Areas) {
        int64_t dirt = 0;
        for (std::size_t i = 0; i < area._dirtyFloorParams.size(); ++i) {
            const game::DirtyFloorParam& p = area._dirtyFloorParams[i];
            EXPECT_EQ(p._floorIndex, static_cast<int>(i));
            EXPECT_EQ(p._areaIndex, area._areaIndex);
            EXPECT_EQ(p.CleanedFlagTotalFlagCount(), 900);
            EXPECT_EQ(p._totalCleanCount, game::FloorInvariantCheck::CountSetBits(p._cleanedFlag));
            EXPECT_EQ(p._totalDirtCount, 900);
            EXPECT_EQ(p._totalInitDirtCount, 900 - p._totalCleanCount);
            dirt += p._totalInitDirtCount;
        }
        EXPECT_EQ(dirt, area._totalDirtCount);
    }
    // Area 0's first tile is the bottom line's first: (-2.25, -1.5).
    const game::DirtyFloorParam& bottomLeft = r.Areas[0]._dirtyFloorParams[0];
    // The area sits at the centre of its first tile: -3 plus half a tile is -2.25, and -2.25 plus
    // half a tile is -1.5. Tile positions are relative to it, so the first tile's local x is 0.
    // Tile numbering starts at the bottom although the map text starts at the top.
    EXPECT_FLOAT_EQ(r.Areas[0].X, -2.25f);
    EXPECT_FLOAT_EQ(r.Areas[0].Z, -1.5f);
    EXPECT_FLOAT_EQ(bottomLeft._localPosition.x, 0.0f);
    // The clean circle of half a tile around the bottom-left tile's centre: point (15, 15) clean,
    // point (27, 5), 0.81 from the centre and 0.26 from the bottom edge, dirty.
    EXPECT_TRUE(bottomLeft._cleanedFlag.IsFlagOn(15 + 15 * 30));
    // A flag's index is column plus row times 30, here 177. Points reach from edge to edge, 29
    // gaps over 1.5, so row 5 lies 5 * 1.5 / 29 = 0.259 up. The circle's radius is half a tile,
    // 0.75, which the 0.81 just exceeds.
    EXPECT_FALSE(bottomLeft._cleanedFlag.IsFlagOn(27 + 5 * 30));
    // Under the border wall along the bottom edge (its face 0.15 in) the first point rows are
    // clean, and so is row 3, 0.155 from the edge: no slime's cleaning reaches that close to a wall.
    EXPECT_TRUE(bottomLeft._cleanedFlag.IsFlagOn(15));
    // Point (27, 3) is about 0.88 from the tile's centre, outside the circle, so the circle cannot
    // be what cleaned it.
    EXPECT_TRUE(bottomLeft._cleanedFlag.IsFlagOn(27 + 3 * 30));
    // B listed no link; the expansion added the back link to A.
    ASSERT_EQ(r.RelayPoints.size(), 2u);
    EXPECT_EQ(r.RelayPoints[1].Links, std::vector<std::string>{"A"});
    EXPECT_FLOAT_EQ(r.Places[1].X, 2.25f);
    EXPECT_FLOAT_EQ(r.Places[1].Z, 0.0f);
    EXPECT_EQ(r.Places[1].Params.at("Radius").get<int>(), 1);
}

// Layouts that break a rule are refused by the expansion, naming where and what.
TEST(StageLayoutTest, ALayoutBreakingARuleIsRefusedNamingTheFault) {
    // Each case edits a sound layout and names a piece of the expected fault's place and of its
    // problem.
    struct Case {
        const char* name;
        std::function<void(StageLayoutSource&)> breakIt;
        const char* where;
        const char* problem;
    };
    const Case cases[] = {
        {"duplicate place id", [](auto& s) { s.Places[1].Id = 1; }, "place TradeArea 1", "duplicate id"},
        {"duplicate relay id", [](auto& s) { s.RelayPoints[1].Id = "A"; }, "relay point 'A'", "duplicate id"},
        {"no-id place", [](auto& s) { s.Places[1].Id = StageLayout::kNoId; }, "place TradeArea",
         "means no id"},
        {"place off the floor",
         [](auto& s) {
             s.Places[1].At = {3, 0};
         },
         "place TradeArea 2", "off the floor"},
        {"relay off the grid's tiles",
         [](auto& s) {
             s.RelayPoints[0].At = {-1, 1};
         },
         "relay point 'A'", "off the floor"},
        // Beyond the range of an int cell, and not a number: refused like any other position off
        // the floor, with no conversion out of range on the way.
        {"relay far off the map",
         [](auto& s) {
             s.RelayPoints[0].At = {1e10f, 1};
         },
         "relay point 'A'", "off the floor"},
        {"place at no number",
         [](auto& s) {
             // Not-a-number compares false with every bound, so a check that only asks whether a
             // value is too small or too large would let it through.
             s.Places[1].At = {std::numeric_limits<float>::quiet_NaN(), 1};
         },
         "place TradeArea 2", "off the floor"},
        {"unknown relay link", [](auto& s) { s.RelayPoints[0].Links = {"C"}; }, "relay point 'A'",
         "unknown relay point 'C'"},
        {"a sixth floor area", [](auto& s) { s.Map[0] = "005."; }, "map line 0 column 2",
         "at most 5 floor areas"},
        {"a gap in the areas",
         [](auto& s) {
             // The digits jump from 0 to 2. No single tile is at fault, so the fault is placed at
             // the stage.
             s.Map = {"00..", "0022", "0022"};
         },
         "Stage_Test", "area 1 has no tiles"},
        {"unknown tile character", [](auto& s) { s.Map[1] = "00x1"; }, "map line 1 column 2",
         "unknown tile character 'x'"},
        {"a diagonal wall",
         [](auto& s) {
             s.Walls[0] = {0, 0, 1, 1};
         },
         "wall 0", "neither along a column"},
        {"a wall with a wrong count",
         [](auto& s) {
             s.Walls[0] = {0, 0, 1};
         },
         "wall 0", "3 numbers, 4 expected"},
        {"unknown place kind", [](auto& s) { s.Places[1].Kind = "Shop"; }, "place Shop 2",
         "unknown kind 'Shop'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh layout for each case keeps one case's damage out of the next.
        StageLayoutSource s = SmallLayout();
        c.breakIt(s);
        try {
            StageLayout::Expand(s);
            // Reached only when the expansion accepted the broken layout; without it such a case
            // would pass unnoticed.
            ADD_FAILURE() << "expanded";
        } catch (const StageLayoutError& e) {
            EXPECT_TRUE(Names(e.Faults(), c.where, c.problem)) << Describe(e.Faults());
            // The exception's message has to carry the problem too, so code that reports only
            // what() still names it.
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos);
        }
    }
}

// Records (as committed, possibly edited by hand) that break what the run time relies on.
TEST(StageLayoutTest, ARecordBreakingAnInvariantIsRefusedNamingTheFault) {
    struct Case {
        const char* name;
        std::function<void(StageRecord&)> breakIt;
        const char* where;
        const char* problem;
    };
    // One edit can upset several dependent counts, so a case asks for its fault among those found
    // and not for it to be the only one.
    const Case cases[] = {
        {"clean count off the bits", [](auto& r) { r.Areas[0]._dirtyFloorParams[2]._totalCleanCount += 1; },
         "area 0 tile 2", "wrong count: clean count"},
        {"bits off the grid", [](auto& r) { r.Areas[1]._dirtyFloorParams[0]._cleanedFlag.Resize(899); },
         "area 1 tile 0", "wrong count: 899 bits for a grid of 900 points"},
        {"area total off", [](auto& r) { r.Areas[1]._totalDirtCount -= 1; }, "area 1",
         "wrong count: dirt total"},
        {"starting dirt off", [](auto& r) { r.Areas[0]._dirtyFloorParams[1]._totalInitDirtCount -= 1; },
         "area 0 tile 1", "wrong count: starting dirt"},
        {"dirt count past the points", [](auto& r) { r.Areas[0]._dirtyFloorParams[0]._totalDirtCount = 901; },
         "area 0 tile 0", "dirt count 901 outside 0 to 900"},
        {"duplicate floor id", [](auto& r) { r.Areas[0]._dirtyFloorParams[3]._floorIndex = 2; },
         "area 0 tile 3", "duplicate or wrong floor id 2"},
        {"tile off the grid", [](auto& r) { r.Areas[0]._dirtyFloorParams[4]._localPosition.x += 0.5f; },
         "area 0 tile 4", "tile off the grid"},
        {"area off the grid", [](auto& r) { r.Areas[1].X += 0.2f; }, "area 1 tile 0", "tile off the grid"},
        {"two tiles on one place",
         [](auto& r) {
             // A whole tile's shift, 1.5, keeps the tile on the grid, so the grid check does not
             // hide the fault wanted here: the tile now lies on area 0's neighbouring column.
             r.Areas[1]._dirtyFloorParams[0]._localPosition = {-1.5f, 0};
         },
         "area 1 tile 0", "lies on the same place as"},
        {"six areas", [](auto& r) { r.Areas.resize(6, r.Areas[1]); }, "Stage_Test", "6 floor areas, 1 to 5"},
        {"duplicate place id", [](auto& r) { r.Places[1].Id = 1; }, "place TradeArea 1", "duplicate id"},
        {"one-way relay link", [](auto& r) { r.RelayPoints[1].Links.clear(); }, "relay point 'A'",
         "does not link back"},
        {"relay point no route reaches",
         [](auto& r) {
             // Both ends are cleared, because clearing one would be a one-way link, the case
             // before. With no links left, B cannot be reached from A, the first point.
             r.RelayPoints[0].Links.clear();
             r.RelayPoints[1].Links.clear();
         },
         "relay point 'B'", "no route reaches it from 'A'"},
    };
    const StageRecord sound = StageLayout::Expand(SmallLayout());
    // The unedited record must have no faults, or a case could find its fault without its edit
    // having caused it.
    ASSERT_EQ(Describe(StageLayout::ValidateRecord(sound)), Describe({}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageRecord r = sound;
        c.breakIt(r);
        // Validation returns its faults where the expansion throws them, so no catch is needed
        // here.
        const auto faults = StageLayout::ValidateRecord(r);
        EXPECT_TRUE(Names(faults, c.where, c.problem)) << Describe(faults);
    }
}

TEST(StageLayoutTest, TextOfTheWrongShapeIsRefusedNamingTheMember) {
    try {
        // The map is one string where a list of lines is expected. The second argument is the name
        // under which the fault is reported.
        StageLayout::ParseSource(R"({"Stage": "S", "Map": "0000"})", "broken.json");
        ADD_FAILURE() << "parsed";
    } catch (const StageLayoutError& e) {
        ASSERT_EQ(e.Faults().size(), 1u);
        EXPECT_EQ(e.Faults()[0].Where, "broken.json");
        EXPECT_NE(e.Faults()[0].Problem.find("Map"), std::string::npos) << e.Faults()[0].Problem;
    }
    // Text that is not JSON at all also comes out as the layout error, so a caller has one
    // exception type to catch for both kinds of bad text.
    EXPECT_THROW(StageLayout::ParseRecord("{not json", "r.json"), StageLayoutError);
}

} // namespace
