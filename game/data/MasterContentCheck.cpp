/*
 * Reads the loaded master tables and collects breaches of the ties and ranges the game's readers
 * rely on, going on after a problem instead of stopping at it. Check runs one function per group
 * of tables, and a Checker per table puts the table's name on each problem. Three sets carry
 * knowledge between the groups: the collection pass fills the categories that have items, the skin
 * pass fills the known skins and the body skins with a body row, and the world pass reads all
 * three, so it must run after both. A missing table is itself a problem, and the checks that need
 * its rows are skipped.
 */
#include "game/data/MasterContentCheck.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "game/base/HiddenText.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <string_view>
#include <utility>

namespace game {
namespace {

#define GAME_TEXT(s) ::game::Hide(s).Reveal()

using Violations = std::vector<MasterViolation>;

// Every piece an integer (the readers parse them without checks).
bool ParseInts(const std::string& text, std::vector<int32_t>& out) {
    // Callers reuse one vector for many rows, so old values must go first. On failure the vector
    // keeps the pieces before the bad one ("1,x" leaves 1), so it may be used only after a true
    // result.
    out.clear();
    for (const std::string& piece : engine::Split(text, ',')) {
        int32_t value = 0;
        if (!engine::TryParseInt(piece, value)) return false;
        out.push_back(value);
    }
    return true;
}

bool ParseFloats(const std::string& text, std::vector<float>& out) {
    out.clear();
    for (const std::string& piece : engine::Split(text, ',')) {
        float value = 0;
        if (!engine::TryParseFloat(piece, value)) return false;
        out.push_back(value);
    }
    return true;
}

bool IsHexColour(const std::string& code) {
    // Six digits, or eight with an alpha pair, in either letter case. "FF8800" passes; "#FF8800"
    // fails, because the prefix makes it seven characters.
    if (code.size() != 6 && code.size() != 8) return false;
    return std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

bool HasNoContentYet(NameKind kind) {
    // A kind listed here is excused from the lookup among the shipped names only; a blank name of
    // that kind is still reported by Checker::Name.
    const auto& kinds = MasterContentCheck::KindsWithoutContent;
    return std::find(std::begin(kinds), std::end(kinds), kind) != std::end(kinds);
}

// Writes the problems of one table into a list shared with the other Checkers. It holds that list
// by reference, so it must not outlive it. Problems stand in the order in which the checks ran.
class Checker {
public:
    Checker(Violations& out, std::string table) : _out(out), _table(std::move(table)) {}

    // Position -1 and an empty field mark a problem of the table as a whole;
    // MasterViolation::ToString leaves both out of the text then.
    void Table(std::string problem) { _out.push_back({_table, -1, 0, {}, std::move(problem)}); }
    void Row(int32_t position, int32_t id, std::string field, std::string problem) {
        _out.push_back({_table, position, id, std::move(field), std::move(problem)});
    }

    // A number list of exactly `parts` integers (any count when parts is 0, but at least one).
    bool Ints(int32_t position, int32_t id, const char* field, const std::string& text, std::size_t parts,
              std::vector<int32_t>& values) {
        // A false result means the problem is already reported. Callers index into values only
        // after true, since the wanted number of pieces is certain only then.
        if (!ParseInts(text, values)) {
            Row(position, id, field, GAME_TEXT("a piece is not an integer: '") + text + "'");
            return false;
        }
        // With parts = 3, the text "5,10" parses but is reported as holding 2 integers, 3
        // expected.
        if ((parts == 0 && values.empty()) || (parts != 0 && values.size() != parts)) {
            Row(position, id, field,
                engine::Format(GAME_TEXT("holds {0} integers, {1} expected"), values.size(),
                               parts == 0 ? std::string(GAME_TEXT("one or more")) : std::to_string(parts)));
            return false;
        }
        return true;
    }

    void Floats(int32_t position, int32_t id, const char* field, const std::string& text, std::size_t parts) {
        std::vector<float> values;
        // A piece that is no number and a wrong number of pieces share one message; the parsed
        // values are dropped, as only the form is checked.
        if (!ParseFloats(text, values) || values.size() != parts) {
            Row(position, id, field,
                engine::Format(GAME_TEXT("'{0}' is not {1} comma-separated numbers"), text, parts));
        }
    }

    void NotBlank(int32_t position, int32_t id, const char* field, const std::string& text) {
        if (engine::IsNullOrWhiteSpace(text)) Row(position, id, field, GAME_TEXT("is blank"));
    }

    // A name of `kind`: not blank (an empty one passes when the row may name nothing), and
    // naming something that ships unless its kind has no content yet.
    void Name(int32_t position, int32_t id, const char* field, NameKind kind, const std::string& name,
              const ShippedNames& shipped, bool mayBeEmpty = false) {
        // Only a truly empty name is excused. A name made of spaces goes on to the blank test and
        // is reported even where the row may name nothing.
        if (mayBeEmpty && name.empty()) return;
        if (engine::IsNullOrWhiteSpace(name)) {
            Row(position, id, field, GAME_TEXT("is blank"));
            return;
        }
        if (!HasNoContentYet(kind) && !shipped.Has(kind, name))
            Row(position, id, field,
                engine::Format(GAME_TEXT("'{0}' names no shipped {1}"), name, NameKindText(kind)));
    }

    void Positive(int32_t position, int32_t id, const char* field, double value) {
        // Written as "not above 0" instead of "0 or below" so that NaN, for which every ordered
        // comparison is false, is reported too.
        if (!(value > 0))
            Row(position, id, field, engine::Format(GAME_TEXT("is {0}, must be above 0"), value));
    }

    void InRange(int32_t position, int32_t id, const char* field, double value, double min, double max) {
        // Both bounds are allowed values: with 0 to 100, both 0 and 100 pass. The negated form
        // catches NaN as in Positive.
        if (!(value >= min && value <= max))
            Row(position, id, field,
                engine::Format(GAME_TEXT("is {0}, must be {1} to {2}"), value, min, max));
    }

    // The gate before the table pointer is used: callers touch the rows only after a true result,
    // and a null table leaves one problem behind.
    template <class T> bool Present(const std::shared_ptr<const T>& table) {
        if (table) return true;
        Table(GAME_TEXT("is missing"));
        return false;
    }

    template <class T> void UniqueIds(const T& table) {
        std::set<int32_t> seen;
        for (int32_t i = 0; i < table.Count(); ++i) {
            const int32_t id = table.Rows()[static_cast<std::size_t>(i)].ID;
            // The first row with an ID counts as its owner and each later one is reported: three
            // rows with ID 7 give two problems.
            if (!seen.insert(id).second) Row(i, id, "ID", GAME_TEXT("repeats an earlier row's ID"));
        }
    }

    template <class T> void AtLeastOneRow(const T& table) {
        // Only reports. A caller that goes on to read the row at position 0 still has to test the
        // count itself.
        if (table.Count() == 0) Table(GAME_TEXT("has no row; the game reads the row at position 0"));
    }

private:
    Violations& _out;
    std::string _table;
};

// Key of the skin set. The defaulted comparison orders by type first and then by id, which
// std::set needs; the same id under two types makes two different skins.
struct SkinKey {
    SkinCategoryKind type;
    int32_t id;
    auto operator<=>(const SkinKey&) const = default;
};

// Checks one talent table, whose rows hold the levels of several table types. It first makes sure
// the type in use leads the table, then checks each type by itself: rates and costs must not fall
// from level to level, and the costs must add up within 32 bits. isBuddy lets a rate be 0, which
// the other talents may not have.
template <class T>
void CheckTalentTable(Violations& out, const std::shared_ptr<const T>& table,
                      const MasterCheckDefaults& defaults, bool isBuddy) {
    Checker c(out, T::Name());
    if (!c.Present(table)) return;
    c.UniqueIds(*table);
    const auto& rows = table->Rows();
    // The setting is not the row's TableType itself but lies 2 below it: a setting of 0 picks the
    // rows of type 2, a setting of 1 those of type 3.
    const int32_t inUse = defaults.TalentTableType + 2;
    // The cumulative cost adds the rows from position 0 on, whatever their type: the level
    // rows of the type in use must come first.
    int32_t leading = 0;
    // The bound is tested before the row is read, so the loop also ends properly on an empty table
    // or on one that holds only the type in use.
    while (leading < table->Count() && rows[static_cast<std::size_t>(leading)].TableType == inUse)
        ++leading;
    if (leading == 0) c.Table(engine::Format(GAME_TEXT("has no leading rows of table type {0}"), inUse));
    // Rows of the type in use behind the leading block are reported one by one. With types 2, 2,
    // 3, 2 and type 2 in use, leading is 2 and the row at position 3 is reported.
    for (int32_t i = leading; i < table->Count(); ++i) {
        const auto& row = rows[static_cast<std::size_t>(i)];
        if (row.TableType == inUse)
            c.Row(i, row.ID, "TableType",
                  engine::Format(GAME_TEXT("a row of table type {0} after rows of other types"), inUse));
    }
    std::map<int32_t, std::vector<int32_t>> byType; // positions per type, in table order
    for (int32_t i = 0; i < table->Count(); ++i)
        byType[rows[static_cast<std::size_t>(i)].TableType].push_back(i);
    for (const auto& [type, positions] : byType) {
        // Summed in 64 bits, so that a total past the 32-bit limit shows up in the comparison
        // below instead of overflowing here.
        int64_t total = 0;
        for (std::size_t k = 0; k < positions.size(); ++k) {
            const int32_t p = positions[k];
            const auto& row = rows[static_cast<std::size_t>(p)];
            if (isBuddy ? row.Rate < 0 : !(row.Rate > 0))
                c.Row(p, row.ID, "Rate",
                      engine::Format(GAME_TEXT("is {0}, must be {1}"), row.Rate,
                                     std::string(isBuddy ? GAME_TEXT("0 or more") : GAME_TEXT("above 0"))));
            if (row.Cost < 0) c.Row(p, row.ID, "Cost", GAME_TEXT("is negative"));
            total += row.Cost;
            if (k == 0) continue;
            // The previous level is the previous row of the same type, which need not be the row
            // just above in the table. Equal rates or costs pass; only a drop is reported.
            const auto& previous = rows[static_cast<std::size_t>(positions[k - 1])];
            if (row.Rate < previous.Rate)
                c.Row(p, row.ID, "Rate", GAME_TEXT("falls below the previous level's rate"));
            // The last level's cost is never asked for (it shows 0).
            if (k + 1 < positions.size() && row.Cost < previous.Cost)
                c.Row(p, row.ID, "Cost", GAME_TEXT("falls below the previous level's cost"));
        }
        if (total > std::numeric_limits<int32_t>::max())
            c.Table(engine::Format(GAME_TEXT("costs of table type {0} add up past a 32-bit integer"), type));
    }
}

// Checks a table from which a default setting picks one row, counted from 1. The setting is held
// against the number of rows, not against their IDs.
template <class T>
void CheckSelectedRow(Violations& out, const std::shared_ptr<const T>& table, int32_t setting,
                      const char* what) {
    Checker c(out, T::Name());
    if (!c.Present(table)) return;
    c.UniqueIds(*table);
    // With three rows the settings 1 to 3 pass and 0 or 4 fail; with an empty table every setting
    // fails.
    if (setting < 1 || setting > table->Count())
        c.Table(engine::Format(GAME_TEXT("the default {0} {1} selects no row"), what, setting));
}

// Checks the stages and then the enemies placed on them. The three sets must already be filled by
// CheckCollection and CheckSkins: with empty sets, each category and each enemy skin named here
// would be reported as unknown.
void CheckWorlds(Violations& out, const MasterTables& t, const ShippedNames& shipped,
                 const MasterCheckDefaults& defaults, const std::set<int32_t>& categoriesWithItems,
                 const std::set<SkinKey>& skins, const std::set<int32_t>& bodiesWithRow) {
    Checker c(out, WorldMaster::Name());
    if (!c.Present(t.World)) return;
    const auto& rows = t.World->Rows();
    if (rows.empty()) c.Table(GAME_TEXT("has no stage"));
    // Two views of the same rows: the map keeps a world's stage numbers, repeats included, and
    // walks the worlds in rising order, which the gap search relies on; the set of pairs finds
    // repeats and is matched with the enemy table.
    std::map<int32_t, std::vector<int32_t>> stagesOfWorld;
    std::set<std::pair<int32_t, int32_t>> stages;
    // One buffer for all number lists below. Each call to Ints overwrites it, so its values must
    // be used up before the next call.
    std::vector<int32_t> ints;
    for (int32_t i = 0; i < t.World->Count(); ++i) {
        const auto& r = rows[static_cast<std::size_t>(i)];
        // The ID is tied to the position, so inserting or moving a row means renumbering the rows
        // after it. This also rules out repeated IDs, hence no UniqueIds call for this table.
        if (r.ID != i + 1)
            c.Row(i, r.ID, "ID", engine::Format(GAME_TEXT("must be position + 1 ({0})"), i + 1));
        if (r.WorldId < 1) c.Row(i, r.ID, "WorldId", GAME_TEXT("must be 1 or more"));
        if (r.StageNo < 1) c.Row(i, r.ID, "StageNo", GAME_TEXT("must be 1 or more"));
        if (!stages.insert({r.WorldId, r.StageNo}).second)
            c.Row(i, r.ID, "StageNo", GAME_TEXT("repeats a stage of this world"));
        stagesOfWorld[r.WorldId].push_back(r.StageNo);
        c.Name(i, r.ID, "StageAddressName", NameKind::StageObject, r.StageAddressName, shipped);
        c.Name(i, r.ID, "FloorMaterialAddressName", NameKind::FloorMaterial, r.FloorMaterialAddressName,
               shipped);
        // A stage may play no music or no environment loop.
        c.Name(i, r.ID, "BgmName", NameKind::Sound, r.BgmName, shipped, true);
        c.Name(i, r.ID, "EnvSoundName", NameKind::Sound, r.EnvSoundName, shipped, true);
        c.Positive(i, r.ID, "DirtRate", r.DirtRate);
        c.Positive(i, r.ID, "DirtTradeRate", r.DirtTradeRate);
        c.Positive(i, r.ID, "MoneyObjectValue", r.MoneyObjectValue);
        c.Positive(i, r.ID, "MoneyObjectScale", r.MoneyObjectScale);
        c.Positive(i, r.ID, "SlimeColliderMaxRate", r.SlimeColliderMaxRate);
        c.Positive(i, r.ID, "SlimeInitialiSizeRate", r.SlimeInitialiSizeRate);
        c.Positive(i, r.ID, "SlimeInitialiSpeedRate", r.SlimeInitialiSpeedRate);
        c.Positive(i, r.ID, "SlimeInitialiCapacityRate", r.SlimeInitialiCapacityRate);
        // Any number of categories is accepted, as long as there is at least one and each holds a
        // correctly placed item.
        if (c.Ints(i, r.ID, "CollectionCategoryIds", r.CollectionCategoryIds, 0, ints)) {
            for (int32_t category : ints) {
                if (!categoriesWithItems.contains(category))
                    c.Row(i, r.ID, "CollectionCategoryIds",
                          engine::Format(GAME_TEXT("category {0} has no collection item"), category));
            }
        }
        // The pairs hold pointers to the row's own texts, so nothing is copied. The three figures
        // are the number of pieces, the smallest and the largest amount: "5,10,20" means 5 pieces
        // of 10 to 20. Equal amounts pass.
        for (const auto& [field, text] : {std::pair{"TreasureBoxMoney", &r.TreasureBoxMoney},
                                          std::pair{"TreasureBoxGem", &r.TreasureBoxGem}}) {
            if (!c.Ints(i, r.ID, field, *text, 3, ints)) continue;
            if (ints[0] < 0) c.Row(i, r.ID, field, GAME_TEXT("a negative number of pieces"));
            if (ints[1] > ints[2])
                c.Row(i, r.ID, field, GAME_TEXT("the smallest amount is above the largest"));
        }
        for (const auto& [field, text] :
             {std::pair{"HumanQuestMoney", &r.HumanQuestMoney}, std::pair{"HumanQuestGem", &r.HumanQuestGem},
              std::pair{"CleanSweepRewardMoney", &r.CleanSweepRewardMoney},
              std::pair{"ClearRewardGem", &r.ClearRewardGem}}) {
            // Exactly two figures, either of which may be 0.
            if (!c.Ints(i, r.ID, field, *text, 2, ints)) continue;
            if (ints[0] < 0 || ints[1] < 0) c.Row(i, r.ID, field, GAME_TEXT("a negative figure"));
        }
        c.Floats(i, r.ID, "SurveyCamPos", r.SurveyCamPos, 3);
        c.Floats(i, r.ID, "SurveyCamRot", r.SurveyCamRot, 3);
        // 0 is a real override and differs from -1, which stands for none.
        if (r.InterstitialAdIntervalOverride < -1)
            c.Row(i, r.ID, "InterstitialAdIntervalOverride", GAME_TEXT("must be -1 (none) or 0 or more"));
    }
    // World select offers worlds 1 to N and starts each at stage 1; a world's stages run on
    // until its last stage number, so every number from 1 to that one needs a row. (Numbers
    // below 1 and repeats are reported on their rows.)
    int32_t expectedWorld = 1;
    for (const auto& [world, numbers] : stagesOfWorld) {
        // Expectation moves on from the world just seen, so a gap is reported once, by its first
        // number: with worlds 1, 2 and 5 the only line is that world 3 is missing.
        if (world != expectedWorld)
            c.Table(
                engine::Format(GAME_TEXT("world {0} is missing (worlds must run from 1)"), expectedWorld));
        expectedWorld = world + 1;
        const std::set<int32_t> present(numbers.begin(), numbers.end());
        // Starting from 0 makes a missing stage 1 show up like any other gap. Stages 1, 2, 4, 7
        // report stage 3 on reaching 4 and stages 5 to 6 on reaching 7; a lone stage 3 reports 1
        // to 2.
        int32_t previous = 0;
        for (int32_t number : present) {
            if (number < 1) continue;
            if (number == previous + 2)
                c.Table(engine::Format(GAME_TEXT("world {0} lacks stage {1} (stages must run from 1)"), world,
                                       previous + 1));
            else if (number > previous + 2)
                c.Table(
                    engine::Format(GAME_TEXT("world {0} lacks stages {1} to {2} (stages must run from 1)"),
                                   world, previous + 1, number - 1));
            previous = number;
        }
    }
    // The size counts rows, so a repeated stage counts twice. A missing world 1 is not reported
    // here, because the checks above have already dealt with it.
    if (auto first = stagesOfWorld.find(1);
        first != stagesOfWorld.end() &&
        static_cast<int32_t>(first->second.size()) != defaults.StagesPerWorld) {
        c.Table(engine::Format(GAME_TEXT("world 1 has {0} stages; the default stages per world is {1}"),
                               first->second.size(), defaults.StagesPerWorld));
    }

    Checker e(out, WorldEnemyMaster::Name());
    if (!e.Present(t.WorldEnemy)) return;
    e.UniqueIds(*t.WorldEnemy);
    // Collects the stages that have an enemy row. It is matched with the world table both ways:
    // each enemy row must name a known stage, and each known stage must have an enemy row.
    std::set<std::pair<int32_t, int32_t>> enemyStages;
    for (int32_t i = 0; i < t.WorldEnemy->Count(); ++i) {
        const auto& r = t.WorldEnemy->Rows()[static_cast<std::size_t>(i)];
        // The enemy lookup takes the first row of a stage: a later one is never read.
        if (!enemyStages.insert({r.WorldId, r.StageNo}).second)
            e.Row(i, r.ID, "StageNo", GAME_TEXT("repeats a stage of this world"));
        if (!stages.contains({r.WorldId, r.StageNo}))
            e.Row(i, r.ID, "StageNo", GAME_TEXT("names a stage that the world table lacks"));
        // The figures are the value of one item, then the smallest and largest count: "10,1,3"
        // means one to three items worth 10 each. The value must be above 0, while the smallest
        // count may be 0.
        if (e.Ints(i, r.ID, "EnemyRewardMoney", r.EnemyRewardMoney, 3, ints)) {
            if (ints[0] <= 0) e.Row(i, r.ID, "EnemyRewardMoney", GAME_TEXT("the item value must be above 0"));
            // Together the two tests also keep the largest count from being negative, so it needs
            // no test of its own.
            if (ints[1] < 0 || ints[1] > ints[2])
                e.Row(i, r.ID, "EnemyRewardMoney",
                      GAME_TEXT("the counts must satisfy 0 <= smallest <= largest"));
        }
        if (r.EnemySizeMin > r.EnemySizeMax)
            e.Row(i, r.ID, "EnemySizeMin", GAME_TEXT("is above EnemySizeMax"));
        e.Positive(i, r.ID, "EnemySpeed", r.EnemySpeed);
        // A negative id passes unchecked, as it names no skin. Any other must be both in the skin
        // table and in the body table, because CheckSkins puts a skin id into bodiesWithRow even
        // when the skin table lacks it.
        if (r.EnemyBodySkinId >= 0 && (!skins.contains({SkinCategoryKind::Body, r.EnemyBodySkinId}) ||
                                       !bodiesWithRow.contains(r.EnemyBodySkinId)))
            e.Row(i, r.ID, "EnemyBodySkinId", GAME_TEXT("names no body skin with a body row"));
    }
    // Walks the set and not the rows, so a stage that the world table repeats is reported only
    // once here.
    for (const auto& [world, stage] : stages) {
        if (!enemyStages.contains({world, stage}))
            e.Table(engine::Format(GAME_TEXT("has no row for world {0} stage {1}"), world, stage));
    }
}

// Checks the categories, their items and the collection levels, and hands categoriesWithItems on
// to CheckWorlds. The categories come first because their number bounds the CategoryId of the
// items.
void CheckCollection(Violations& out, const MasterTables& t, const ShippedNames& shipped,
                     std::set<int32_t>& categoriesWithItems) {
    Checker k(out, CollectionCategoryMaster::Name());
    // Stays 0 when the category table is missing. Each item is then reported as naming no
    // category, and the count of items per category has nothing to go through.
    int32_t categoryCount = 0;
    if (k.Present(t.CollectionCategory)) {
        k.UniqueIds(*t.CollectionCategory);
        categoryCount = t.CollectionCategory->Count();
        if (categoryCount == 0) k.Table(GAME_TEXT("has no category"));
        for (int32_t i = 0; i < categoryCount; ++i) {
            const auto& r = t.CollectionCategory->Rows()[static_cast<std::size_t>(i)];
            if (r.Index != i) k.Row(i, r.ID, "Index", GAME_TEXT("must equal the row's position"));
            k.InRange(i, r.ID, "StatusType", static_cast<int32_t>(r.StatusType), 0, 3);
            k.NotBlank(i, r.ID, "DispName", r.DispName);
        }
    }

    Checker c(out, CollectionMaster::Name());
    if (c.Present(t.Collection)) {
        c.UniqueIds(*t.Collection);
        const int32_t perCard = CollectionCategoryMaster::CollectionNumInCategory;
        std::map<int32_t, std::set<int32_t>> cells;
        for (int32_t i = 0; i < t.Collection->Count(); ++i) {
            const auto& r = t.Collection->Rows()[static_cast<std::size_t>(i)];
            // Both ties are tested before the row is given up, so one bad row can show both
            // problems. The ID and cell checks below need a valid category and a valid cell and
            // are skipped otherwise.
            bool placed = true;
            if (r.CategoryId < 1 || r.CategoryId > categoryCount) {
                c.Row(i, r.ID, "CategoryId",
                      engine::Format(GAME_TEXT("names no category (1 to {0})"), categoryCount));
                placed = false;
            }
            if (r.IndexInCategory < 0 || r.IndexInCategory >= perCard) {
                c.Row(i, r.ID, "IndexInCategory", GAME_TEXT("must be 0 to 8"));
                placed = false;
            }
            c.Name(i, r.ID, "AddressName", NameKind::CollectionPicture, r.AddressName, shipped);
            if (!placed) continue;
            // CategoryId counts from 1 and cells from 0: category 2, cell 4 gives (2 - 1) * 9 + 4
            // + 1 = 14.
            const int32_t expectedId = (r.CategoryId - 1) * perCard + r.IndexInCategory + 1;
            if (r.ID != expectedId)
                c.Row(i, r.ID, "ID",
                      engine::Format(GAME_TEXT("must be (CategoryId - 1) x 9 + cell + 1 = {0}"), expectedId));
            if (!cells[r.CategoryId].insert(r.IndexInCategory).second)
                c.Row(i, r.ID, "IndexInCategory", GAME_TEXT("repeats a cell of this category"));
            // One well-placed item is enough for CheckWorlds to accept the category, even if its
            // card is incomplete.
            categoriesWithItems.insert(r.CategoryId);
        }
        for (int32_t category = 1; category <= categoryCount; ++category) {
            // The index operator creates an empty set for a category without items, so such a
            // category is reported with 0 items. Only different cells count: nine rows with one
            // cell repeated give 8.
            const std::size_t n = cells[category].size();
            if (n != static_cast<std::size_t>(perCard))
                c.Table(engine::Format(GAME_TEXT("category {0} has {1} items, 9 expected"), category, n));
        }
    }

    Checker l(out, CollectionLevelMaster::Name());
    if (l.Present(t.CollectionLevel)) {
        l.UniqueIds(*t.CollectionLevel);
        if (t.CollectionLevel->Count() == 0) l.Table(GAME_TEXT("has no level"));
        for (int32_t i = 0; i < t.CollectionLevel->Count(); ++i) {
            const auto& r = t.CollectionLevel->Rows()[static_cast<std::size_t>(i)];
            // The levels must rise strictly in table order. With required numbers 1, 5, 5 the
            // third row is reported; the first row has nothing to be compared with.
            if (i > 0 &&
                r.RequiredNum <= t.CollectionLevel->Rows()[static_cast<std::size_t>(i - 1)].RequiredNum)
                l.Row(i, r.ID, "RequiredNum", GAME_TEXT("must be above the previous row's"));
            if (i > 0 && r.Level <= t.CollectionLevel->Rows()[static_cast<std::size_t>(i - 1)].Level)
                l.Row(i, r.ID, "Level", GAME_TEXT("must be above the previous row's"));
            if (!IsHexColour(r.FrameColorCode))
                l.Row(i, r.ID, "FrameColorCode", GAME_TEXT("is not 6 or 8 hexadecimal digits"));
        }
    }
}

// Builds the set of known skins first, because the body, topping and reward rows are all matched
// with it. Without a skin table it returns before reaching them and leaves both sets empty for
// CheckWorlds.
void CheckSkins(Violations& out, const MasterTables& t, const ShippedNames& shipped, std::set<SkinKey>& skins,
                std::set<int32_t>& bodiesWithRow) {
    Checker s(out, SkinMaster::Name());
    if (!s.Present(t.Skin)) return;
    s.UniqueIds(*t.Skin);
    for (int32_t i = 0; i < t.Skin->Count(); ++i) {
        const auto& r = t.Skin->Rows()[static_cast<std::size_t>(i)];
        const auto type = static_cast<int32_t>(r.SkinType);
        if (type < 0 || type >= static_cast<int32_t>(SkinCategoryKind::Count)) {
            s.Row(i, r.ID, "SkinType", GAME_TEXT("names no skin category"));
            // A row with an unknown category is left out of the set, so nothing else can match it.
            continue;
        }
        if (r.SkinId < 0) s.Row(i, r.ID, "SkinId", GAME_TEXT("must be 0 or more"));
        // The insertion does two jobs: it finds repeats, and it fills the set that the later
        // tables and the enemy skins are looked up in.
        if (!skins.insert({r.SkinType, r.SkinId}).second)
            s.Row(i, r.ID, "SkinId", GAME_TEXT("repeats a skin of this category"));
        s.Name(i, r.ID, "IconAddressablsName", NameKind::SkinIcon, r.IconAddressablsName, shipped);
        // A topping may have no object of its own.
        s.Name(i, r.ID, "ResourceAddressablsName", NameKind::SkinObject, r.ResourceAddressablsName, shipped,
               r.SkinType == SkinCategoryKind::Topping);
    }
    // Skin 1 of every category is owned from the start.
    for (int32_t type = 0; type < static_cast<int32_t>(SkinCategoryKind::Count); ++type) {
        if (!skins.contains({static_cast<SkinCategoryKind>(type), 1}))
            s.Table(engine::Format(GAME_TEXT("category {0} has no skin 1"), type));
    }

    std::set<int32_t> toppingsWithRow;
    Checker b(out, SkinBodyMaster::Name());
    if (b.Present(t.SkinBody)) {
        b.UniqueIds(*t.SkinBody);
        for (int32_t i = 0; i < t.SkinBody->Count(); ++i) {
            const auto& r = t.SkinBody->Rows()[static_cast<std::size_t>(i)];
            if (!skins.contains({SkinCategoryKind::Body, r.SkinId}))
                b.Row(i, r.ID, "SkinId", GAME_TEXT("names no body skin"));
            b.Positive(i, r.ID, "ScaleToppingOnHead", r.ScaleToppingOnHead);
            // Recorded even when the skin table lacks this skin: the set only says that a body row
            // exists.
            bodiesWithRow.insert(r.SkinId);
        }
    }
    Checker p(out, SkinToppingMaster::Name());
    if (p.Present(t.SkinTopping)) {
        p.UniqueIds(*t.SkinTopping);
        for (int32_t i = 0; i < t.SkinTopping->Count(); ++i) {
            const auto& r = t.SkinTopping->Rows()[static_cast<std::size_t>(i)];
            if (!skins.contains({SkinCategoryKind::Topping, r.SkinId}))
                p.Row(i, r.ID, "SkinId", GAME_TEXT("names no topping skin"));
            p.InRange(i, r.ID, "Target", static_cast<int32_t>(r.Target), 0, 2);
            toppingsWithRow.insert(r.SkinId);
        }
    }
    // The skin lookups take the first matching row without a fallback.
    for (int32_t i = 0; i < t.Skin->Count(); ++i) {
        const auto& r = t.Skin->Rows()[static_cast<std::size_t>(i)];
        // The table pointer is tested so that a missing body table gives its single problem above
        // and not one more for each body skin. The topping test below does the same.
        if (r.SkinType == SkinCategoryKind::Body && t.SkinBody && !bodiesWithRow.contains(r.SkinId))
            s.Row(i, r.ID, "SkinId", GAME_TEXT("a body skin without a body row"));
        if (r.SkinType == SkinCategoryKind::Topping && t.SkinTopping && !toppingsWithRow.contains(r.SkinId))
            s.Row(i, r.ID, "SkinId", GAME_TEXT("a topping skin without a topping row"));
    }

    Checker q(out, ResultRewardMaster::Name());
    if (q.Present(t.ResultReward)) {
        q.UniqueIds(*t.ResultReward);
        // Sequences must be different and not negative; gaps between them are not reported.
        std::set<int32_t> sequences;
        for (int32_t i = 0; i < t.ResultReward->Count(); ++i) {
            const auto& r = t.ResultReward->Rows()[static_cast<std::size_t>(i)];
            if (r.Sequence < 0) q.Row(i, r.ID, "Sequence", GAME_TEXT("must be 0 or more"));
            if (!sequences.insert(r.Sequence).second)
                q.Row(i, r.ID, "Sequence", GAME_TEXT("repeats a sequence"));
            if (!skins.contains({r.SkinType, r.SkinId})) q.Row(i, r.ID, "SkinId", GAME_TEXT("names no skin"));
        }
    }
}

// Checks the buildings, their levels and the town settings. The building index ties the tables
// together: it is a building's position, its StatusType and its ID - 1, and level rows refer to it
// by StatusType.
void CheckTown(Violations& out, const MasterTables& t, const ShippedNames& shipped) {
    Checker b(out, STownBuildingMaster::Name());
    if (b.Present(t.STownBuilding)) {
        b.UniqueIds(*t.STownBuilding);
        // A wrong number of buildings is reported once, and the rows that exist are still checked.
        if (t.STownBuilding->Count() != kSTownBuildingCount)
            b.Table(engine::Format(GAME_TEXT("has {0} buildings, {1} expected"), t.STownBuilding->Count(),
                                   kSTownBuildingCount));
        std::set<int32_t> sortIndexes;
        for (int32_t i = 0; i < t.STownBuilding->Count(); ++i) {
            const auto& r = t.STownBuilding->Rows()[static_cast<std::size_t>(i)];
            // The row at position 3 needs ID 4 and, by the next check, StatusType 3; moving a row
            // breaks both.
            if (r.ID != i + 1) b.Row(i, r.ID, "ID", GAME_TEXT("must be the building index + 1"));
            if (static_cast<int32_t>(r.StatusType) != i)
                b.Row(i, r.ID, "StatusType", GAME_TEXT("must equal the building index (the row's position)"));
            if (!sortIndexes.insert(r.SortIndex).second)
                b.Row(i, r.ID, "SortIndex", GAME_TEXT("repeats a sort index"));
            b.NotBlank(i, r.ID, "Code", r.Code);
            b.Name(i, r.ID, "NameTextId", NameKind::Text, r.NameTextId, shipped);
            b.Name(i, r.ID, "NameLBTextId", NameKind::Text, r.NameLBTextId, shipped);
            b.Name(i, r.ID, "ExplanationTextId", NameKind::Text, r.ExplanationTextId, shipped);
            b.Name(i, r.ID, "UnitTextId", NameKind::Text, r.UnitTextId, shipped);
        }
    }
    Checker l(out, STownBuildingLevelMaster::Name());
    if (l.Present(t.STownBuildingLevel)) {
        l.UniqueIds(*t.STownBuildingLevel);
        // Holds the latest level row seen for each building, so the buildings' rows may be mixed:
        // with buildings 0, 1, 0 the third row is compared with the first. The pointers lead into
        // the table's own rows, which stay in place throughout the check.
        std::map<int32_t, const STownBuildingLevelMasterRow*> last;
        for (int32_t i = 0; i < t.STownBuildingLevel->Count(); ++i) {
            const auto& r = t.STownBuildingLevel->Rows()[static_cast<std::size_t>(i)];
            const auto kind = static_cast<int32_t>(r.StatusType);
            if (kind < 0 || kind >= kSTownBuildingCount) {
                l.Row(i, r.ID, "StatusType", GAME_TEXT("names no building"));
                // Skipping the row keeps its invalid kind out of the map, where it would otherwise
                // act as a previous level.
                continue;
            }
            l.Positive(i, r.ID, "Exp", r.Exp);
            // Status values may stay equal from one level to the next; only a drop is reported.
            if (auto it = last.find(kind); it != last.end() && r.StatusValue < it->second->StatusValue)
                l.Row(i, r.ID, "StatusValue", GAME_TEXT("falls below the building's previous level"));
            last[kind] = &r;
        }
        for (int32_t kind = 0; kind < kSTownBuildingCount; ++kind) {
            if (!last.contains(kind))
                l.Table(engine::Format(GAME_TEXT("building {0} has no level row"), kind));
        }
    }
    Checker s(out, STownSettingsMaster::Name());
    if (s.Present(t.STownSettings)) {
        s.AtLeastOneRow(*t.STownSettings);
        if (t.STownSettings->Count() > 0) {
            const auto& r = t.STownSettings->Rows()[0];
            s.Positive(0, r.ID, "SlimeSpeed", r.SlimeSpeed);
            s.Positive(0, r.ID, "CameraDistance", r.CameraDistance);
            s.InRange(0, r.ID, "CameraFOV", r.CameraFOV, 1, 179);
        }
    }
}

// Checks the base figures of player and enemy. In the two settings tables only the row at position
// 0 is looked at; further rows are neither checked nor reported. The enemy levels are checked row
// by row.
void CheckPlayerAndEnemy(Violations& out, const MasterTables& t) {
    Checker p(out, PlayerSettingsMaster::Name());
    if (p.Present(t.PlayerSettings)) {
        p.AtLeastOneRow(*t.PlayerSettings);
        if (t.PlayerSettings->Count() > 0) {
            const auto& r = t.PlayerSettings->Rows()[0];
            p.Positive(0, r.ID, "BaseSize", r.BaseSize);
            p.Positive(0, r.ID, "BaseSpeed", r.BaseSpeed);
            p.Positive(0, r.ID, "BaseCapacity", r.BaseCapacity);
            p.Positive(0, r.ID, "BoostTime", r.BoostTime);
            p.Positive(0, r.ID, "BoostSizeRate", r.BoostSizeRate);
            p.Positive(0, r.ID, "BoostSpeedRate", r.BoostSpeedRate);
            p.Positive(0, r.ID, "BoostCapacityRate", r.BoostCapacityRate);
        }
    }
    Checker s(out, EnemySettingsMaster::Name());
    if (s.Present(t.EnemySettings)) {
        s.AtLeastOneRow(*t.EnemySettings);
        if (t.EnemySettings->Count() > 0) {
            const auto& r = t.EnemySettings->Rows()[0];
            s.Positive(0, r.ID, "HealInterval", r.HealInterval);
            s.Positive(0, r.ID, "WeakBodySize", r.WeakBodySize);
        }
    }
    Checker l(out, EnemyLevelMaster::Name());
    if (l.Present(t.EnemyLevel)) {
        l.UniqueIds(*t.EnemyLevel);
        if (t.EnemyLevel->Count() == 0) l.Table(GAME_TEXT("has no level; an enemy needs at least one"));
        for (int32_t i = 0; i < t.EnemyLevel->Count(); ++i) {
            const auto& r = t.EnemyLevel->Rows()[static_cast<std::size_t>(i)];
            l.Positive(i, r.ID, "Hp", r.Hp);
            l.InRange(i, r.ID, "BodySizePercent", r.BodySizePercent, 0, 100);
        }
    }
}

// Checks the tables around the stages: clean sweep, interstitials, review, reminders and general
// settings. Three of them are picked from by a default setting and go through CheckSelectedRow
// first.
void CheckServices(Violations& out, const MasterTables& t, const ShippedNames& shipped,
                   const MasterCheckDefaults& defaults) {
    // The wording is passed as a pointer into a temporary string that lives only until this call
    // ends, so CheckSelectedRow may use it but must not keep it.
    CheckSelectedRow(out, t.CleanSweepSetting, defaults.CleanSweepSettingId,
                     GAME_TEXT("clean-sweep setting").c_str());
    // Tested again because CheckSelectedRow reports a missing table but returns nothing. All rows
    // are checked from here on, not just the selected one.
    if (t.CleanSweepSetting) {
        Checker c(out, CleanSweepSettingMaster::Name());
        for (int32_t i = 0; i < t.CleanSweepSetting->Count(); ++i) {
            const auto& r = t.CleanSweepSetting->Rows()[static_cast<std::size_t>(i)];
            // 0 is ruled out here, unlike in the percentages of the general settings.
            c.InRange(i, r.ID, "StageClearPercent", r.StageClearPercent, 1, 100);
        }
    }
    CheckSelectedRow(out, t.InterstitialAdSetting, defaults.InterstitialAdSettingId,
                     GAME_TEXT("interstitial setting").c_str());
    if (t.InterstitialAdSetting) {
        Checker c(out, InterstitialAdSettingMaster::Name());
        for (int32_t i = 0; i < t.InterstitialAdSetting->Count(); ++i) {
            const auto& r = t.InterstitialAdSetting->Rows()[static_cast<std::size_t>(i)];
            if (r.IntervalTime < 0) c.Row(i, r.ID, "IntervalTime", GAME_TEXT("is negative"));
            if (r.RewardMoney < 0) c.Row(i, r.ID, "RewardMoney", GAME_TEXT("is negative"));
        }
    }
    CheckSelectedRow(out, t.ReviewSetting, defaults.ReviewSettingPattern,
                     GAME_TEXT("review pattern").c_str());

    Checker n(out, PushNotificationMaster::Name());
    if (n.Present(t.PushNotification)) {
        n.UniqueIds(*t.PushNotification);
        for (int32_t i = 0; i < t.PushNotification->Count(); ++i) {
            const auto& r = t.PushNotification->Rows()[static_cast<std::size_t>(i)];
            n.Positive(i, r.ID, "ElapsedDays", r.ElapsedDays);
        }
    }
    Checker w(out, PushNotificationTextMaster::Name());
    if (w.Present(t.PushNotificationText)) {
        w.UniqueIds(*t.PushNotificationText);
        // An empty wording table is a problem only if there are reminders to word. The reminder
        // table may itself be missing, so its pointer is tested before its count.
        if (t.PushNotification && t.PushNotification->Count() > 0 && t.PushNotificationText->Count() == 0)
            w.Table(GAME_TEXT("has no wording for the scheduled reminders"));
        for (int32_t i = 0; i < t.PushNotificationText->Count(); ++i) {
            const auto& r = t.PushNotificationText->Rows()[static_cast<std::size_t>(i)];
            w.Name(i, r.ID, "TitleTextId", NameKind::Text, r.TitleTextId, shipped);
            w.Name(i, r.ID, "MessageTextId", NameKind::Text, r.MessageTextId, shipped);
        }
    }
    Checker s(out, SettingsMaster::Name());
    if (s.Present(t.Settings)) {
        s.AtLeastOneRow(*t.Settings);
        if (t.Settings->Count() > 0) {
            const auto& r = t.Settings->Rows()[0];
            s.InRange(0, r.ID, "StageScrapPercent", r.StageScrapPercent, 0, 100);
            s.InRange(0, r.ID, "SkinRewardPercentMin", r.SkinRewardPercentMin, 0, 100);
            s.InRange(0, r.ID, "SkinRewardPercentMax", r.SkinRewardPercentMax, 0, 100);
            // The range checks above look at each bound alone; this one compares them. Equal
            // bounds pass.
            if (r.SkinRewardPercentMin > r.SkinRewardPercentMax)
                s.Row(0, r.ID, "SkinRewardPercentMin", GAME_TEXT("is above SkinRewardPercentMax"));
        }
    }
}

} // namespace

// For a table T this gives "T row 3 (ID 4) StageNo: must be 1 or more", or just "T: has no stage"
// for a problem of the whole table. The row number is the position counted from 0.
std::string MasterViolation::ToString() const {
    std::string text = Table;
    if (Position >= 0) text += engine::Format(GAME_TEXT(" row {0} (ID {1})"), Position, Id);
    if (!Field.empty()) text += " " + Field;
    return text + ": " + Problem;
}

std::vector<MasterViolation> MasterContentCheck::Check(const MasterTables& tables,
                                                       const ShippedNames& shipped,
                                                       const MasterCheckDefaults& defaults) {
    // The list and the three sets live for one call only, so repeated checks do not influence each
    // other.
    Violations out;
    std::set<int32_t> categoriesWithItems;
    std::set<SkinKey> skins;
    std::set<int32_t> bodiesWithRow;
    CheckCollection(out, tables, shipped, categoriesWithItems);
    CheckSkins(out, tables, shipped, skins, bodiesWithRow);
    // Must stay behind the two calls above, which fill the sets it reads. The other calls share
    // only the output list, so their order decides nothing but the order of the report.
    CheckWorlds(out, tables, shipped, defaults, categoriesWithItems, skins, bodiesWithRow);
    CheckPlayerAndEnemy(out, tables);
    CheckTalentTable(out, tables.PlayerSize, defaults, false);
    CheckTalentTable(out, tables.PlayerSpeed, defaults, false);
    CheckTalentTable(out, tables.PlayerCapacity, defaults, false);
    // The buddy talent is the one table checked with isBuddy set, so a rate of 0 is accepted here.
    CheckTalentTable(out, tables.PlayerBuddy, defaults, true);
    CheckServices(out, tables, shipped, defaults);
    CheckTown(out, tables, shipped);
    return out;
}

// Writes one error line per problem and returns how many there were; an empty list writes nothing
// and returns 0.
int MasterContentCheck::LogViolations(const std::vector<MasterViolation>& violations) {
    static constexpr auto kPrefix = Hide("Master content: ");
    for (const MasterViolation& v : violations)
        engine::Debug::LogError(kPrefix.Reveal() + v.ToString());
    return static_cast<int>(violations.size());
}

#undef GAME_TEXT

} // namespace game
