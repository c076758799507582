/*
 * Turns comma-separated text from master rows into numbers and, for a list of category IDs, into a
 * random item ID from the Collection table. Both functions work on locals and write their output
 * parameters last, so a throw leaves the caller's variables as they were.
 */
#include "game/data/MasterValueUtil.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/math/Random.h"
#include "game/base/HiddenText.h"
#include "game/data/MasterManagerAccess.h"

#include <limits>
#include <vector>

namespace game {

void MasterValueUtil::ParseIntTriple(std::string_view text, int32_t& a, int32_t& b, int32_t& c) {
    const std::vector<std::string> pieces = engine::Split(text, ',');
    if (pieces.size() < 3) {
        static constexpr auto kTooFew = Hide("ParseIntTriple: fewer than three values in '");
        throw engine::FormatError(kTooFew.Reveal() + std::string(text) + "'");
    }
    const int32_t first = engine::ParseInt(pieces[0]);
    const int32_t second = engine::ParseInt(pieces[1]);
    const int32_t third = engine::ParseInt(pieces[2]);
    a = first;
    b = second;
    c = third;
}

void MasterValueUtil::PickRandomCollectionId(std::string_view categoryIds, int32_t& id) {
    static constexpr auto kNoTable = Hide("PickRandomCollectionId: the collection table is missing");
    const CollectionMaster& table =
        engine::Deref(MasterManagerAccess::Require().Collection(), kNoTable.Reveal());
    std::vector<int32_t> candidates;
    // With rows 7 and 8 in category 1 and row 9 in category 2, the text "1,1,2" gathers 7, 8, 7,
    // 8, 9, so 7 comes up with chance 2/5.
    for (const std::string& piece : engine::Split(categoryIds, ',')) {
        const int32_t category = engine::ParseInt(piece);
        for (const auto& row : table.Rows()) {
            if (row.CategoryId == category) candidates.push_back(row.ID);
        }
    }
    if (candidates.empty()) {
        id = 0;
        return;
    }
    if (candidates.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        static constexpr auto kTooMany = Hide("PickRandomCollectionId: more items than a draw can index");
        throw engine::ArgumentOutOfRangeError(kTooMany.Reveal());
    }
    // The index needs a draw below the upper bound: five candidates allow 0 to 4. The empty list
    // has already returned, so the range holds at least one value.
    const int32_t r = engine::Random::Range(0, static_cast<int32_t>(candidates.size()));
    id = candidates[static_cast<std::size_t>(r)];
}

} // namespace game
