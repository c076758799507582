/*
 * Turns a compact stage layout, a character map plus walls, clean shapes, relay points and places
 * in tile units, into a stage record in world units, and checks both forms. Expand is the main
 * path: it validates the source, builds the record and validates the result, throwing a
 * StageLayoutError with the whole list of faults if either check finds something. The parse calls
 * only turn JSON into structures, so a record read directly still needs ValidateRecord. The
 * validators collect faults and go on where they can, so one run reports many problems.
 * FormatRecord writes a record back as JSON text with a line for each tile.
 */
#include "game/stage/StageLayout.h"

#include "engine/core/Format.h"
#include "engine/serial/JsonSerializer.h"
#include "game/base/HiddenText.h"
#include "game/stage/DirtyFloorGrid.h"
#include "game/stage/FloorInvariantCheck.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace game {

namespace {

#define GAME_TEXT(s) ::game::Hide(s).Reveal()

using engine::Format;
using Faults = std::vector<StageLayoutFault>;

// Taken from the floor grid, so layouts and the floor they describe cannot disagree on the tile
// size.
constexpr float kTile = DirtyFloorGrid::kTileSize;
constexpr float kHalfTile = kTile * 0.5f;
// Positions that should sit on the tile grid may be off by float rounding only.
constexpr float kGridTolerance = 0.001f;
// Texture coordinates follow the world position, so a pattern runs on across neighbouring tiles;
// at 0.05 it covers 20 units before repeating.
constexpr float kUvPerUnit = 0.05f;

// Joins the faults into the one message the exception carries; an empty list gives an empty text.
std::string Describe(const std::vector<StageLayoutFault>& faults) {
    std::string text;
    for (const StageLayoutFault& f : faults) {
        if (!text.empty()) text += "; ";
        text += f.ToString();
    }
    return text;
}

// Measures in tiles, so the tolerance is a fraction of a tile and not of a unit. NaN and infinity
// fail the comparison and count as off the grid.
bool IsOnGrid(float value) {
    const float cells = value / kTile;
    return std::fabs(cells - std::round(cells)) <= kGridTolerance;
}

// Call it only for values IsOnGrid accepts. Rounding matters: a tile at 2.9999 cells belongs to
// cell 3, where truncation would give 2.
int CellOf(float value) {
    return static_cast<int>(std::lround(value / kTile));
}

// The map's cells: which area each holds (-1 none), and the conversion from tile units to world.
class MapGrid {
public:
    explicit MapGrid(const std::vector<std::string>& map) : _lines(static_cast<int>(map.size())) {
        for (const std::string& line : map)
            _columns = std::max(_columns, static_cast<int>(line.size()));
        // The width has to be final before this, since Index multiplies by it.
        _cells.assign(static_cast<std::size_t>(_lines * _columns), -1);
        for (int l = 0; l < _lines; ++l) {
            const std::string& line = map[static_cast<std::size_t>(l)];
            for (int c = 0; c < static_cast<int>(line.size()); ++c) {
                const char ch = line[static_cast<std::size_t>(c)];
                if (ch >= '0' && ch <= '9') _cells[Index(c, l)] = ch - '0';
            }
        }
    }

    int Columns() const { return _columns; }
    int Lines() const { return _lines; }
    // Accepts cells outside the map and answers -1, which lets AddBorderWalls ask for the line
    // before the first and the one after the last.
    int AreaAt(int c, int l) const {
        if (c < 0 || l < 0 || c >= _columns || l >= _lines) return -1;
        return _cells[Index(c, l)];
    }
    bool HasTile(int c, int l) const { return AreaAt(c, l) >= 0; }
    // The tile under a position in tile units, or -1. The cell is bounded before it becomes an int:
    // a position far off the map, or not a number, has no int to convert to.
    int AreaUnder(float c, float l) const {
        // A tile is centred on its whole number, so half is added before the floor: 1.4 falls in
        // column 1 and 1.5 in column 2, while -0.5 is still column 0.
        const float column = std::floor(c + 0.5f), line = std::floor(l + 0.5f);
        // Written as a negated "inside" test because comparisons with NaN are false; a plain
        // "outside" test would let NaN through to the conversion.
        if (!(column >= 0.0f && line >= 0.0f && column < static_cast<float>(_columns) &&
              line < static_cast<float>(_lines)))
            return -1;
        return AreaAt(static_cast<int>(column), static_cast<int>(line));
    }
    // The map is centred on the origin: with five columns, column 0 lies two tiles to the negative
    // side and column 2 at 0. With an even count the origin falls between two tiles.
    float WorldX(float c) const { return (c - static_cast<float>(_columns - 1) * 0.5f) * kTile; }
    float WorldZ(float l) const { return (static_cast<float>(_lines - 1) * 0.5f - l) * kTile; }

private:
    // Does no bounds check of its own; callers pass cells known to be inside the map.
    std::size_t Index(int c, int l) const { return static_cast<std::size_t>(l * _columns + c); }

    int _lines = 0;
    int _columns = 0;
    std::vector<int> _cells;
};

// An upright rectangle in world units with its edges included. It is filled by position, so the
// order is both minima and then both maxima.
struct Box {
    float MinX, MinZ, MaxX, MaxZ;
    bool Contains(float x, float z) const { return x >= MinX && x <= MaxX && z >= MinZ && z <= MaxZ; }
};

// Expects ends that share x or z; for a slanted pair the result would fill the whole rectangle
// between them. From (0, 0) to (3, 0) with thickness 0.2 the centre is 1.5, SizeX 3.2 and SizeZ
// 0.2.
StageRecordWall WallBetween(float x0, float z0, float x1, float z1, float thickness, float height) {
    StageRecordWall w;
    w.X = (x0 + x1) * 0.5f;
    w.Z = (z0 + z1) * 0.5f;
    // The length takes the thickness too, so walls meeting at a corner close it.
    w.SizeX = std::fabs(x1 - x0) + thickness;
    w.SizeZ = std::fabs(z1 - z0) + thickness;
    w.Height = height;
    return w;
}

// The margin is added on each side, so the box grows by twice the margin along both axes.
Box BoxOf(const StageRecordWall& w, float margin) {
    const float hx = w.SizeX * 0.5f + margin, hz = w.SizeZ * 0.5f + margin;
    return {w.X - hx, w.Z - hz, w.X + hx, w.Z + hz};
}

// A slime's body keeps its radius and a skin from a wall, a little more than its cleaning reach
// (0.52 against 0.5 at the first body size), so the points this close to a wall start clean.
constexpr float kWallCleanMargin = 0.1f;

// Walls along every edge between a tile and no tile, runs of edges merged into one wall.
void AddBorderWalls(const MapGrid& grid, float thickness, float height, std::vector<StageRecordWall>& out) {
    // Edges across the lines: between line l - 1 and line l (at l - 0.5), for l = 0..Lines.
    for (int l = 0; l <= grid.Lines(); ++l) {
        // Start of the open run, -1 while there is none. For the map "00" at l = 0 the run opens
        // at column 0 and closes at 2, giving one wall from -0.5 to 1.5.
        int runStart = -1;
        for (int c = 0; c <= grid.Columns(); ++c) {
            // Column Columns() is never an edge; that extra step closes a run reaching the map's
            // right end. Only having a tile is compared, not the area number, so no wall rises
            // between two areas.
            const bool edge = c < grid.Columns() && grid.HasTile(c, l - 1) != grid.HasTile(c, l);
            if (edge && runStart < 0) runStart = c;
            if (!edge && runStart >= 0) {
                const float z = grid.WorldZ(static_cast<float>(l) - 0.5f);
                out.push_back(WallBetween(grid.WorldX(static_cast<float>(runStart) - 0.5f), z,
                                          grid.WorldX(static_cast<float>(c) - 0.5f), z, thickness, height));
                runStart = -1;
            }
        }
    }
    // Edges across the columns: between column c - 1 and column c (at c - 0.5).
    for (int c = 0; c <= grid.Columns(); ++c) {
        int runStart = -1;
        for (int l = 0; l <= grid.Lines(); ++l) {
            // The same scheme turned by a quarter: the extra line past the end closes a run that
            // reaches the bottom of the map.
            const bool edge = l < grid.Lines() && grid.HasTile(c - 1, l) != grid.HasTile(c, l);
            if (edge && runStart < 0) runStart = l;
            if (!edge && runStart >= 0) {
                const float x = grid.WorldX(static_cast<float>(c) - 0.5f);
                out.push_back(WallBetween(x, grid.WorldZ(static_cast<float>(runStart) - 0.5f), x,
                                          grid.WorldZ(static_cast<float>(l) - 0.5f), thickness, height));
                runStart = -1;
            }
        }
    }
}

// Faults need some label even when the layout has no name.
std::string StageWhere(const std::string& stage) {
    return stage.empty() ? GAME_TEXT("stage layout") : stage;
}

// Expects a position in tile units as column and line, the form used by relay points and places.
void CheckPosition(const MapGrid& grid, const std::vector<float>& at, const std::string& where, Faults& out) {
    if (at.size() != 2) {
        out.push_back({where, Format(GAME_TEXT("At holds {0} numbers, 2 expected"), at.size())});
        // Stops here, because the floor test below reads both numbers.
        return;
    }
    if (grid.AreaUnder(at[0], at[1]) < 0)
        out.push_back(
            {where, Format(GAME_TEXT("[{0}, {1}] is off the floor (no tile there)"), at[0], at[1])});
}

} // namespace

int StageRecord::TileCount() const {
    int n = 0;
    for (const StageRecordArea& a : Areas)
        n += static_cast<int>(a._dirtyFloorParams.size());
    return n;
}

// The base class is initialised before _faults, so Describe still reads the full list; the move
// only happens afterwards.
StageLayoutError::StageLayoutError(std::vector<StageLayoutFault> faults)
    : engine::Exception(Describe(faults)), _faults(std::move(faults)) {}

// Built on the first call and kept, so the returned reference stays valid. Both validators read
// this list, which makes it the one place here where a new kind has to be added.
const std::vector<std::string>& StageLayout::PlaceKinds() {
    static const std::vector<std::string> kinds = {
        GAME_TEXT("SlimeStart"),
        GAME_TEXT("TradeArea"),
        GAME_TEXT("PowerupArea"),
        GAME_TEXT("DirtyObject"),
        GAME_TEXT("ScrapObject"),
        GAME_TEXT("Human"),
        GAME_TEXT("BoostItemGenerator"),
        GAME_TEXT("TreasureBoxGenerator"),
        GAME_TEXT("CollectionItemGenerator"),
        GAME_TEXT("ShowerUnlock"),
        GAME_TEXT("Enemy"),
    };
    return kinds;
}

// Throws on text that does not parse, with name as the fault's place, since the stage's own name
// cannot be known yet. The content is not validated here.
StageLayoutSource StageLayout::ParseSource(std::string_view text, std::string_view name) {
    StageLayoutSource source;
    std::string error;
    if (!engine::JsonSerializer::TryFromJson(text, source, &error))
        throw StageLayoutError({{std::string(name), error}});
    return source;
}

// Reads an already expanded record. Counts, links and ids are not checked, so run ValidateRecord
// on the result before relying on them.
StageRecord StageLayout::ParseRecord(std::string_view text, std::string_view name) {
    StageRecord record;
    std::string error;
    if (!engine::JsonSerializer::TryFromJson(text, record, &error))
        throw StageLayoutError({{std::string(name), error}});
    return record;
}

// Checks what Expand relies on: list lengths, area numbers and links that can be resolved. An
// empty result means Expand may index the lists without further tests.
std::vector<StageLayoutFault> StageLayout::ValidateSource(const StageLayoutSource& s) {
    Faults out;
    const std::string stage = StageWhere(s.Stage);
    if (s.Stage.empty()) out.push_back({stage, GAME_TEXT("Stage is empty")});
    if (s.Map.empty()) {
        out.push_back({stage, GAME_TEXT("Map has no lines")});
        // Without lines there is no floor to test positions against, and each relay point and
        // place would only add a follow-up fault.
        return out;
    }
    const MapGrid grid(s.Map);
    std::set<int> areas;
    for (int l = 0; l < static_cast<int>(s.Map.size()); ++l) {
        const std::string& line = s.Map[static_cast<std::size_t>(l)];
        for (int c = 0; c < static_cast<int>(line.size()); ++c) {
            const char ch = line[static_cast<std::size_t>(c)];
            if (ch == '.' || ch == ' ') continue;
            const std::string where = Format(GAME_TEXT("{0} map line {1} column {2}"), stage, l, c);
            if (ch < '0' || ch > '9') {
                out.push_back({where, Format(GAME_TEXT("unknown tile character '{0}'"), ch)});
            } else if (ch - '0' >= kMaxAreas) {
                out.push_back({where, Format(GAME_TEXT("area {0}: at most {1} floor areas (0 to {2})"),
                                             ch - '0', kMaxAreas, kMaxAreas - 1)});
            } else {
                // Only permitted numbers are collected, so a digit that is too high is reported
                // once and does not also set off the gap check below.
                areas.insert(ch - '0');
            }
        }
    }
    if (areas.empty()) out.push_back({stage, GAME_TEXT("Map has no tiles")});
    // The highest number sets the range, and the emptiness test keeps rbegin from being read on an
    // empty set. Tiles of areas 0 and 2 alone give one fault, for area 1.
    for (int i = 0; !areas.empty() && i <= *areas.rbegin(); ++i)
        if (!areas.contains(i))
            out.push_back(
                {stage, Format(GAME_TEXT("area {0} has no tiles, but area {1} does (areas count from 0)"), i,
                               *areas.rbegin())});

    // The negated comparisons also catch NaN, which "<= 0" would let pass.
    if (!(s.WallThickness > 0.0f) || !(s.WallHeight > 0.0f))
        out.push_back({stage, GAME_TEXT("WallThickness and WallHeight must be above 0")});
    for (std::size_t i = 0; i < s.Walls.size(); ++i) {
        const auto& w = s.Walls[i];
        const std::string where = Format(GAME_TEXT("{0} wall {1}"), stage, i);
        if (w.size() != 4) {
            // A wall is column, line, column, line. The length test has to come first, since the
            // branches after it read all four numbers. Of the two pairs exactly one must match:
            // none means a slanted wall, both a wall without length.
            out.push_back({where, Format(GAME_TEXT("holds {0} numbers, 4 expected"), w.size())});
        } else if (w[0] != w[2] && w[1] != w[3]) {
            out.push_back({where, GAME_TEXT("runs neither along a column nor along a line")});
        } else if (w[0] == w[2] && w[1] == w[3]) {
            out.push_back({where, GAME_TEXT("has no length")});
        }
    }
    // The corners may come in any order, since Expand sorts them; only the number of values
    // matters.
    for (std::size_t i = 0; i < s.CleanRects.size(); ++i)
        if (s.CleanRects[i].size() != 4)
            out.push_back({Format(GAME_TEXT("{0} clean rectangle {1}"), stage, i),
                           Format(GAME_TEXT("holds {0} numbers, 4 expected"), s.CleanRects[i].size())});
    for (std::size_t i = 0; i < s.CleanCircles.size(); ++i) {
        const auto& circle = s.CleanCircles[i];
        const std::string where = Format(GAME_TEXT("{0} clean circle {1}"), stage, i);
        // A circle is column, line and radius, the radius in tiles. Its centre may lie off the
        // floor.
        if (circle.size() != 3)
            out.push_back({where, Format(GAME_TEXT("holds {0} numbers, 3 expected"), circle.size())});
        else if (!(circle[2] > 0.0f))
            out.push_back({where, GAME_TEXT("radius must be above 0")});
    }

    std::set<std::string> relayIds;
    for (const StageLayoutRelayPoint& p : s.RelayPoints) {
        const std::string where = Format(GAME_TEXT("{0} relay point '{1}'"), stage, p.Id);
        if (p.Id.empty()) out.push_back({where, GAME_TEXT("Id is empty")});
        // An id is entered even when its point has other faults, so links to it are not reported
        // as unknown as well.
        if (!relayIds.insert(p.Id).second) out.push_back({where, GAME_TEXT("duplicate id")});
        CheckPosition(grid, p.At, where, out);
    }
    // A second pass, because a link may name a point that comes later in the list. A link without
    // its return is fine in a source: Expand adds the missing direction.
    for (const StageLayoutRelayPoint& p : s.RelayPoints) {
        const std::string where = Format(GAME_TEXT("{0} relay point '{1}'"), stage, p.Id);
        std::set<std::string> listed;
        for (const std::string& link : p.Links) {
            if (link == p.Id)
                out.push_back({where, GAME_TEXT("links to itself")});
            else if (!relayIds.contains(link))
                out.push_back({where, Format(GAME_TEXT("links to unknown relay point '{0}'"), link)});
            if (!listed.insert(link).second)
                out.push_back({where, Format(GAME_TEXT("lists '{0}' twice"), link)});
        }
    }

    const std::vector<std::string>& kinds = PlaceKinds();
    std::set<uint32_t> placeIds;
    for (const StageLayoutPlace& p : s.Places) {
        const std::string where = Format(GAME_TEXT("{0} place {1} {2}"), stage, p.Kind, p.Id);
        if (std::find(kinds.begin(), kinds.end(), p.Kind) == kinds.end())
            out.push_back({where, Format(GAME_TEXT("unknown kind '{0}'"), p.Kind)});
        // The reserved value is never entered in the set, so two places without an id are reported
        // for that and not as duplicates. Ids are shared across kinds: a Human and an Enemy may
        // not both have id 5.
        if (p.Id == kNoId)
            out.push_back({where, GAME_TEXT("id 4294967295 means no id")});
        else if (!placeIds.insert(p.Id).second)
            out.push_back({where, GAME_TEXT("duplicate id")});
        CheckPosition(grid, p.At, where, out);
        // Null stands for a place without parameters and is accepted.
        if (!p.Params.is_null() && !p.Params.is_object())
            out.push_back({where, GAME_TEXT("Params must be an object")});
    }
    return out;
}

// Throws before building anything if the source has faults, and again if the finished record does;
// a record that is returned has passed both checks.
StageRecord StageLayout::Expand(const StageLayoutSource& s) {
    Faults faults = ValidateSource(s);
    if (!faults.empty()) throw StageLayoutError(std::move(faults));
    const MapGrid grid(s.Map);
    StageRecord r;
    r.Stage = s.Stage;

    // Border walls come first, then the written ones. Both have to be in the record before the
    // clean boxes are gathered below, or the floor beside the later walls would start dirty.
    if (s.BorderWalls) AddBorderWalls(grid, s.WallThickness, s.WallHeight, r.Walls);
    for (const auto& w : s.Walls)
        r.Walls.push_back(WallBetween(grid.WorldX(w[0]), grid.WorldZ(w[1]), grid.WorldX(w[2]),
                                      grid.WorldZ(w[3]), s.WallThickness, s.WallHeight));

    std::vector<Box> cleanBoxes;
    for (const StageRecordWall& w : r.Walls)
        cleanBoxes.push_back(BoxOf(w, kWallCleanMargin));
    for (const auto& rect : s.CleanRects) {
        // Besides allowing corners in any order, sorting is needed because a higher line has a
        // lower z, so a rectangle written from top to bottom arrives with z reversed.
        const float x0 = grid.WorldX(rect[0]), x1 = grid.WorldX(rect[2]);
        const float z0 = grid.WorldZ(rect[1]), z1 = grid.WorldZ(rect[3]);
        cleanBoxes.push_back({std::min(x0, x1), std::min(z0, z1), std::max(x0, x1), std::max(z0, z1)});
    }
    struct Circle {
        float X, Z, R;
    };
    std::vector<Circle> cleanCircles;
    // The radius is scaled from tiles to world units like the centre, but without the shift to the
    // map's middle.
    for (const auto& c : s.CleanCircles)
        cleanCircles.push_back({grid.WorldX(c[0]), grid.WorldZ(c[1]), c[2] * kTile});

    int areaCount = 0;
    // One more than the highest area number. Validation ruled out gaps, so each area made here
    // receives at least one tile.
    for (int l = 0; l < grid.Lines(); ++l)
        for (int c = 0; c < grid.Columns(); ++c)
            areaCount = std::max(areaCount, grid.AreaAt(c, l) + 1);
    r.Areas.resize(static_cast<std::size_t>(areaCount));
    bool first = true;
    // The points reach from one edge of the tile to the other, so there is one gap fewer than
    // there are points. Neighbouring tiles each keep their own points along the shared edge.
    const float spacingX = kTile / static_cast<float>(kEdgeVertexCount - 1);
    const float spacingZ = kTile / static_cast<float>(kEdgeVertexCount - 1);
    // The bottom line first and x fastest, as the points of a tile run.
    for (int l = grid.Lines() - 1; l >= 0; --l) {
        for (int c = 0; c < grid.Columns(); ++c) {
            const int a = grid.AreaAt(c, l);
            if (a < 0) continue;
            StageRecordArea& area = r.Areas[static_cast<std::size_t>(a)];
            const float x = grid.WorldX(static_cast<float>(c));
            const float z = grid.WorldZ(static_cast<float>(l));
            // The first tile met becomes the area's origin: the leftmost tile of the lowest line
            // the area touches. Its own local position is therefore (0, 0).
            if (area._dirtyFloorParams.empty()) {
                area._areaIndex = static_cast<int16_t>(a);
                area.X = x;
                area.Z = z;
            }
            // Seeds the bounds from a real tile, since starting values of zero could stretch them
            // to the origin. The half tile on each side is added just below.
            if (first) {
                r.MinX = r.MaxX = x;
                r.MinZ = r.MaxZ = z;
                first = false;
            }
            r.MinX = std::min(r.MinX, x - kHalfTile);
            r.MaxX = std::max(r.MaxX, x + kHalfTile);
            r.MinZ = std::min(r.MinZ, z - kHalfTile);
            r.MaxZ = std::max(r.MaxZ, z + kHalfTile);

            DirtyFloorParam p;
            p._areaIndex = static_cast<int16_t>(a);
            // The index is the tile's position in its area, read before the tile is appended;
            // ValidateRecord requires the two to agree.
            p._floorIndex = static_cast<int16_t>(area._dirtyFloorParams.size());
            p._edgeVertexCountX = p._edgeVertexCountZ = kEdgeVertexCount;
            p._edgeValidVertexCountX = p._edgeValidVertexCountZ = kEdgeVertexCount;
            // Relative to the area's origin, with world z stored in the vector's y. ValidateRecord
            // adds it back the same way.
            p._localPosition = engine::Vector2(x - area.X, z - area.Z);
            p._uvOffset = engine::Vector2(x * kUvPerUnit, z * kUvPerUnit);
            const int points = kEdgeVertexCount * kEdgeVertexCount;
            // One flag for each point, where a set flag means clean.
            p._cleanedFlag = ChangeableBitFlag(points);
            int clean = 0;
            for (int i = 0; i < points; ++i) {
                // The remainder walks along x and the quotient along z, so point 0 is the tile's
                // corner of lowest x and z, and point kEdgeVertexCount starts the next row one
                // spacing up.
                const float px = x + spacingX * static_cast<float>(i % kEdgeVertexCount) - kHalfTile;
                const float pz = z + spacingZ * static_cast<float>(i / kEdgeVertexCount) - kHalfTile;
                bool isClean = std::any_of(cleanBoxes.begin(), cleanBoxes.end(),
                                           [px, pz](const Box& b) { return b.Contains(px, pz); });
                for (const Circle& circle : cleanCircles) {
                    const float dx = px - circle.X, dz = pz - circle.Z;
                    // Compares squares and so needs no root; a point exactly on the circle is
                    // clean.
                    if (dx * dx + dz * dz <= circle.R * circle.R) isClean = true;
                }
                if (!isClean) continue;
                p._cleanedFlag.SetFlag(i, true);
                ++clean;
            }
            // The three counts belong together: the dirt count is the number of points, and the
            // starting dirt is that less the clean ones. For example, 100 points with 30 clean
            // start with 70 dirty. ValidateRecord tests this relation.
            p._totalCleanCount = static_cast<int16_t>(clean);
            p._totalDirtCount = static_cast<int16_t>(points);
            p._totalInitDirtCount = static_cast<int16_t>(points - clean);
            area._totalDirtCount += p._totalInitDirtCount;
            area._dirtyFloorParams.push_back(std::move(p));
        }
    }

    // Links as written, then the back links an editor's check would append, point by point.
    for (const StageLayoutRelayPoint& p : s.RelayPoints)
        r.RelayPoints.push_back({p.Id, grid.WorldX(p.At[0]), grid.WorldZ(p.At[1]), p.Links});
    // Ids are unique after validation, so no entry overwrites another and the lookup by link below
    // always finds its point.
    std::map<std::string, std::size_t> relayIndex;
    for (std::size_t i = 0; i < r.RelayPoints.size(); ++i)
        relayIndex[r.RelayPoints[i].Id] = i;
    for (std::size_t i = 0; i < r.RelayPoints.size(); ++i) {
        // Walks a copy, so appending to a Links list cannot disturb the loop. If only A lists B,
        // A's turn adds A to B; at B's turn the new link is seen, A already lists B, and nothing
        // is added.
        const std::vector<std::string> links = r.RelayPoints[i].Links;
        for (const std::string& link : links) {
            std::vector<std::string>& back = r.RelayPoints[relayIndex.at(link)].Links;
            if (std::find(back.begin(), back.end(), r.RelayPoints[i].Id) == back.end())
                back.push_back(r.RelayPoints[i].Id);
        }
    }
    for (const StageLayoutPlace& p : s.Places)
        r.Places.push_back({p.Kind, p.Id, grid.WorldX(p.At[0]), grid.WorldZ(p.At[1]), p.Params});

    // Catches what the source check does not look at, such as relay points that fall into two
    // unconnected groups.
    faults = ValidateRecord(r);
    if (!faults.empty()) throw StageLayoutError(std::move(faults));
    return r;
}

// Takes nothing from Expand for granted, because a record can also come from ParseRecord. It
// recomputes counts, bounds and links and compares them with the stored values.
std::vector<StageLayoutFault> StageLayout::ValidateRecord(const StageRecord& r) {
    Faults out;
    const std::string stage = StageWhere(r.Stage);
    if (r.Stage.empty()) out.push_back({stage, GAME_TEXT("Stage is empty")});
    if (r.Areas.empty() || static_cast<int>(r.Areas.size()) > kMaxAreas)
        out.push_back(
            {stage, Format(GAME_TEXT("{0} floor areas, 1 to {1} expected"), r.Areas.size(), kMaxAreas)});

    // Every tile's place on one grid shared by all areas, anchored at the first tile.
    bool anchored = false;
    // Areas carry their own origins, so tiles can be on the grid within their area while two areas
    // are shifted against each other. Measuring all of them from one tile brings that out.
    float anchorX = 0.0f, anchorZ = 0.0f;
    // Keeps the description of the tile that took a cell first, so an overlap can name both.
    std::map<std::pair<int, int>, std::string> cells;
    bool anyTile = false;
    float minX = 0.0f, minZ = 0.0f, maxX = 0.0f, maxZ = 0.0f;
    for (std::size_t a = 0; a < r.Areas.size(); ++a) {
        const StageRecordArea& area = r.Areas[a];
        const std::string areaWhere = Format(GAME_TEXT("{0} area {1}"), stage, a);
        if (area._areaIndex != static_cast<int>(a))
            out.push_back({areaWhere, Format(GAME_TEXT("numbered {0}, areas must be numbered by position"),
                                             area._areaIndex)});
        if (area._dirtyFloorParams.empty()) out.push_back({areaWhere, GAME_TEXT("has no tiles")});
        // Wider than the single counts, so adding many tiles cannot overflow.
        int64_t initDirt = 0;
        for (std::size_t t = 0; t < area._dirtyFloorParams.size(); ++t) {
            const DirtyFloorParam& p = area._dirtyFloorParams[t];
            const std::string where = Format(GAME_TEXT("{0} area {1} tile {2}"), stage, a, t);
            if (p._areaIndex != static_cast<int>(a))
                out.push_back({where, Format(GAME_TEXT("names area {0}"), p._areaIndex)});
            if (p._floorIndex != static_cast<int>(t))
                out.push_back(
                    {where, Format(GAME_TEXT("duplicate or wrong floor id {0}, its position is {1}"),
                                   p._floorIndex, t)});
            if (p._edgeVertexCountX < 2 || p._edgeVertexCountZ < 2)
                out.push_back(
                    {where, Format(GAME_TEXT("wrong count: edge counts {0} x {1}, both must be at least 2"),
                                   p._edgeVertexCountX, p._edgeVertexCountZ)});
            const int points = p.PointCount();
            if (p.CleanedFlagTotalFlagCount() != points)
                out.push_back({where, Format(GAME_TEXT("wrong count: {0} bits for a grid of {1} points"),
                                             p.CleanedFlagTotalFlagCount(), points)});
            // Counts the bits themselves and so tests the stored clean count against the flags it
            // summarises.
            const int set = FloorInvariantCheck::CountSetBits(p._cleanedFlag);
            if (p._totalCleanCount != set)
                out.push_back({where, Format(GAME_TEXT("wrong count: clean count {0} but {1} bits are set"),
                                             p._totalCleanCount, set)});
            if (p._totalDirtCount < 0 || p._totalDirtCount > points)
                out.push_back({where, Format(GAME_TEXT("wrong count: dirt count {0} outside 0 to {1} points"),
                                             p._totalDirtCount, points)});
            if (p._totalInitDirtCount != p._totalDirtCount - p._totalCleanCount)
                out.push_back(
                    {where, Format(GAME_TEXT("wrong count: starting dirt {0} but dirt count less clean "
                                             "count is {1}"),
                                   p._totalInitDirtCount, p._totalDirtCount - p._totalCleanCount)});
            // Added before the grid tests, which may leave the loop early; a misplaced tile still
            // counts towards its area's dirt.
            initDirt += p._totalInitDirtCount;

            const float x = area.X + p._localPosition.x;
            const float z = area.Z + p._localPosition.y;
            if (!IsOnGrid(p._localPosition.x) || !IsOnGrid(p._localPosition.y)) {
                out.push_back(
                    {where, Format(GAME_TEXT("tile off the grid: local position ({0}, {1}) is not a "
                                             "multiple of {2}"),
                                   p._localPosition.x, p._localPosition.y, kTile)});
                // A tile off the grid has no cell, so it is left out of the overlap and bounds
                // checks instead of causing more faults there.
                continue;
            }
            if (!anchored) {
                anchored = true;
                anchorX = x;
                anchorZ = z;
            }
            if (!IsOnGrid(x - anchorX) || !IsOnGrid(z - anchorZ)) {
                out.push_back(
                    {where, Format(GAME_TEXT("tile off the grid: ({0}, {1}) is not on the grid of the "
                                             "first tile ({2}, {3})"),
                                   x, z, anchorX, anchorZ)});
                continue;
            }
            // Both values passed IsOnGrid, so the rounding only removes float error.
            const auto cell = std::make_pair(CellOf(x - anchorX), CellOf(z - anchorZ));
            const auto [it, inserted] = cells.emplace(cell, where);
            if (!inserted)
                out.push_back({where, Format(GAME_TEXT("lies on the same place as {0}"), it->second)});
            // The first placed tile sets the bounds outright; min and max against the initial
            // zeros would pull them to the origin.
            if (!anyTile) {
                minX = x - kHalfTile;
                maxX = x + kHalfTile;
                minZ = z - kHalfTile;
                maxZ = z + kHalfTile;
                anyTile = true;
            }
            minX = std::min(minX, x - kHalfTile);
            maxX = std::max(maxX, x + kHalfTile);
            minZ = std::min(minZ, z - kHalfTile);
            maxZ = std::max(maxZ, z + kHalfTile);
        }
        if (initDirt != area._totalDirtCount)
            out.push_back(
                {areaWhere, Format(GAME_TEXT("wrong count: dirt total {0} but its tiles start with {1} "
                                             "dirty points"),
                                   area._totalDirtCount, initDirt)});
    }
    // Skipped when no tile could be placed, as there is then nothing to compare with. The
    // tolerance is in world units here, not in tiles.
    if (anyTile && (std::fabs(minX - r.MinX) > kGridTolerance || std::fabs(maxX - r.MaxX) > kGridTolerance ||
                    std::fabs(minZ - r.MinZ) > kGridTolerance || std::fabs(maxZ - r.MaxZ) > kGridTolerance))
        out.push_back(
            {stage, Format(GAME_TEXT("the bounds ({0}, {1}) to ({2}, {3}) are not the tiles' ({4}, {5}) to "
                                     "({6}, {7})"),
                           r.MinX, r.MinZ, r.MaxX, r.MaxZ, minX, minZ, maxX, maxZ)});

    for (std::size_t i = 0; i < r.Walls.size(); ++i) {
        const StageRecordWall& w = r.Walls[i];
        // Negated so that NaN fails as well as zero and negative sizes.
        if (!(w.SizeX > 0.0f) || !(w.SizeZ > 0.0f) || !(w.Height > 0.0f))
            out.push_back(
                {Format(GAME_TEXT("{0} wall {1}"), stage, i), GAME_TEXT("its sizes must be above 0")});
    }

    std::map<std::string, const StageRecordRelayPoint*> relays;
    for (const StageRecordRelayPoint& p : r.RelayPoints) {
        const std::string where = Format(GAME_TEXT("{0} relay point '{1}'"), stage, p.Id);
        if (p.Id.empty()) out.push_back({where, GAME_TEXT("Id is empty")});
        // With a repeated id the map keeps the first point, and links to that id are followed to
        // it. The stored pointers stay valid because the record is not changed here.
        if (!relays.emplace(p.Id, &p).second) out.push_back({where, GAME_TEXT("duplicate id")});
    }
    for (const StageRecordRelayPoint& p : r.RelayPoints) {
        const std::string where = Format(GAME_TEXT("{0} relay point '{1}'"), stage, p.Id);
        for (const std::string& link : p.Links) {
            const auto it = relays.find(link);
            // Tested before the lookup result, since a point that links to itself would also be
            // found and would seem to link back.
            if (link == p.Id) {
                out.push_back({where, GAME_TEXT("links to itself")});
            } else if (it == relays.end()) {
                out.push_back({where, Format(GAME_TEXT("links to unknown relay point '{0}'"), link)});
            } else {
                const auto& back = it->second->Links;
                // In a record both directions must be written out, unlike in a source, where
                // Expand fills in the second one.
                if (std::find(back.begin(), back.end(), p.Id) == back.end())
                    out.push_back(
                        {where, Format(GAME_TEXT("links to '{0}', which does not link back"), link)});
            }
        }
    }
    // One network: a buddy routes from the point nearest to it to the one nearest its goal.
    if (!r.RelayPoints.empty()) {
        // Starts at the first point and follows links until nothing new turns up. An id goes into
        // reached when it is queued, so it is queued at most once and circles come to an end.
        // Unknown links were reported above and are passed over.
        std::set<std::string> reached{r.RelayPoints.front().Id};
        std::vector<const StageRecordRelayPoint*> open{&r.RelayPoints.front()};
        while (!open.empty()) {
            const StageRecordRelayPoint* p = open.back();
            open.pop_back();
            for (const std::string& link : p->Links) {
                const auto it = relays.find(link);
                if (it != relays.end() && reached.insert(link).second) open.push_back(it->second);
            }
        }
        // Anything not reached belongs to a separate group. The choice of the first point does not
        // matter to whether a fault is found, only to which side of the split is named.
        for (const StageRecordRelayPoint& p : r.RelayPoints)
            if (!reached.contains(p.Id))
                out.push_back(
                    {Format(GAME_TEXT("{0} relay point '{1}'"), stage, p.Id),
                     Format(GAME_TEXT("no route reaches it from '{0}'"), r.RelayPoints.front().Id)});
    }

    const std::vector<std::string>& kinds = PlaceKinds();
    for (const StageRecordPlace& p : r.Places) {
        if (std::find(kinds.begin(), kinds.end(), p.Kind) == kinds.end())
            out.push_back({Format(GAME_TEXT("{0} place {1} {2}"), stage, p.Kind, p.Id),
                           Format(GAME_TEXT("unknown kind '{0}'"), p.Kind)});
    }
    std::vector<StageLayoutFault> idFaults = ValidatePlaceIds(r);
    // Moves the faults across, leaving idFaults with emptied texts that are not read again.
    out.insert(out.end(), std::make_move_iterator(idFaults.begin()), std::make_move_iterator(idFaults.end()));
    return out;
}

// Ids have to be unique over all kinds of place, and the reserved "no id" value is refused before
// the duplicate test. ValidateRecord appends this result to its own.
std::vector<StageLayoutFault> StageLayout::ValidatePlaceIds(const StageRecord& r) {
    Faults out;
    const std::string stage = StageWhere(r.Stage);
    std::set<uint32_t> ids;
    for (const StageRecordPlace& p : r.Places) {
        const std::string where = Format(GAME_TEXT("{0} place {1} {2}"), stage, p.Kind, p.Id);
        if (p.Id == kNoId)
            out.push_back({where, GAME_TEXT("id 4294967295 means no id")});
        else if (!ids.insert(p.Id).second)
            out.push_back({where, Format(GAME_TEXT("duplicate id {0}"), p.Id)});
    }
    return out;
}

// Lays the JSON out by hand so that a changed tile, wall or place touches a single line. The
// members come in the order the serializer gives them; only the white space is decided here.
std::string StageLayout::FormatRecord(const StageRecord& record) {
    const engine::Json root = engine::JsonSerializer::ToJsonValue(record);
    std::string text = "{\n";
    bool firstMember = true;
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (!firstMember) text += ",\n";
        firstMember = false;
        // The key goes through the JSON writer too, which supplies its quotes and escapes.
        text += "  " + engine::DumpJson(engine::Json(it.key())) + ": ";
        if (it.key() == "Areas") {
            // An area's header on its own line, then one line per tile.
            text += "[";
            bool firstArea = true;
            for (const engine::Json& area : *it) {
                text += firstArea ? "\n" : ",\n";
                firstArea = false;
                text += "    {";
                bool firstField = true;
                for (auto f = area.begin(); f != area.end(); ++f) {
                    if (!firstField) text += ", ";
                    firstField = false;
                    text += engine::DumpJson(engine::Json(f.key())) + ": ";
                    // An array inside an area, such as its tiles, gets one line for each element;
                    // plain values stay together on the area's header line.
                    if (f->is_array()) {
                        text += "[";
                        for (std::size_t t = 0; t < f->size(); ++t)
                            text += (t == 0 ? "\n      " : ",\n      ") + engine::DumpJson((*f)[t]);
                        text += "\n    ]";
                    } else {
                        text += engine::DumpJson(*f);
                    }
                }
                text += "}";
            }
            text += "\n  ]";
        } else if (it->is_array() && !it->empty()) {
            // Other lists, such as walls or places, are one level shallower, with a whole element
            // on each line. Empty ones take the branch below and are written in one piece.
            text += "[";
            for (std::size_t i = 0; i < it->size(); ++i)
                text += (i == 0 ? "\n    " : ",\n    ") + engine::DumpJson((*it)[i]);
            text += "\n  ]";
        } else {
            text += engine::DumpJson(*it);
        }
    }
    // Ends with a line break, so the text can be saved as a complete text file.
    text += "\n}\n";
    return text;
}

} // namespace game
