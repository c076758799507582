/*
 * Holds the collection as one flat list of counts, a card's cells side by side in category order,
 * and a second list with one seen-lines number per category. Load sizes both lists from the master
 * tables and fills them from the save store, so it must run before the getters or RecordCard can
 * find an entry. RecordCard changes memory only; the values reach the store through Save, which
 * the StageClear event also triggers.
 */
#include "game/save/CollectionData.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "framework/core/SaveStore.h"
#include "game/base/HiddenText.h"
#include "game/data/MasterManagerAccess.h"
#include "game/save/IntListText.h"

#include <algorithm>

namespace game {

using framework::SaveStore;

namespace {
constexpr auto kCountsKey = Hide("user.collection.counts");
constexpr auto kLinesPrefix = Hide("user.collection.lines");
constexpr auto kLinesFormat = Hide("{0}.{1}");
constexpr auto kBadCountsLog =
    Hide("CollectionData: the stored counts do not parse after {0} numbers; the rest load as 0");
constexpr auto kCardOutOfRangeLog = Hide("CollectionData: card {0} cell {1} has no saved count; skipped");
constexpr auto kLinesOutOfRangeLog = Hide("CollectionData: card {0} has no saved lines; skipped");
} // namespace

int32_t CollectionCounts::CategoryCount() {
    return engine::Deref(MasterManagerAccess::Require().CollectionCategory(), "CollectionCategoryMaster")
        .Count();
}

int32_t CollectionCounts::ItemCount() {
    return engine::Deref(MasterManagerAccess::Require().Collection(), "CollectionMaster").Count();
}

void CollectionData::Load() {
    // Both sizes are fetched before any member changes, so an error thrown by either lookup leaves
    // the lists as they were.
    const int32_t itemCount = CollectionCounts::ItemCount();
    const int32_t categoryCount = CollectionCounts::CategoryCount();

    std::vector<int32_t> parsed;
    const std::string key = CountsKey();
    // The empty text is what an empty list saves as.
    if (const std::string text = SaveStore::GetOr(key, std::string()); !text.empty()) {
        bool complete = true;
        parsed = IntListText::ParsePrefix(text, complete);
        if (!complete) engine::Debug::LogError(engine::Format(kBadCountsLog.Reveal(), parsed.size()));
    }
    // The item table decides the length, not the saved text. With 18 items, a text of 9 numbers
    // fills the first 9 and leaves the rest 0; numbers beyond 18 are ignored and vanish from the
    // store at the next Save.
    _cellCounts.assign(static_cast<std::size_t>(itemCount), 0);
    std::copy_n(parsed.begin(), std::min(parsed.size(), _cellCounts.size()), _cellCounts.begin());

    _seenLines.assign(static_cast<std::size_t>(categoryCount), 0);
    for (int32_t c = 0; c < categoryCount; ++c)
        _seenLines[static_cast<std::size_t>(c)] = SaveStore::GetOr(LinesKey(c), 0);
}

void CollectionData::Save() {
    SaveStore::SetString(CountsKey(), IntListText::Join(_cellCounts));
    for (std::size_t c = 0; c < _seenLines.size(); ++c)
        SaveStore::SetInt(LinesKey(static_cast<int32_t>(c)), _seenLines[c]);
}

void CollectionData::OnEvent(UserDataEvent kind) {
    if (kind == UserDataEvent::StageClear) Save();
}

int32_t CollectionData::GetCellCount(int32_t categoryIndex, int32_t cellIndex) const {
    // Category 2, cell 4 is index 2 x 9 + 4 = 22. The 64-bit product keeps a huge category from
    // wrapping round to a valid index before the range check. Only the combined index is checked,
    // so cellIndex has to stay within the card.
    const int64_t index = static_cast<int64_t>(categoryIndex) * kCollectionCellsPerCard + cellIndex;
    return engine::At(_cellCounts, static_cast<long long>(index));
}

int32_t CollectionData::GetSeenLines(int32_t categoryIndex) const {
    return engine::At(_seenLines, categoryIndex);
}

void CollectionData::RecordCard(const CollectionCategoryCard& card) {
    for (int32_t i = 0; i < kCollectionCellsPerCard; ++i) {
        const int64_t index = static_cast<int64_t>(card.CategoryIndex) * kCollectionCellsPerCard + i;
        // Tested per cell, since the item table may end in the middle of a card: with 20 items,
        // category 2 keeps cells 0 and 1 and logs the other seven.
        if (index < 0 || index >= static_cast<int64_t>(_cellCounts.size())) {
            engine::Debug::LogError(engine::Format(kCardOutOfRangeLog.Reveal(), card.CategoryIndex, i));
            continue;
        }
        _cellCounts[static_cast<std::size_t>(index)] = card.CellCounts[static_cast<std::size_t>(i)];
    }
    // Needs its own test because this list is sized by the category table; cells skipped above do
    // not stop the lines from being recorded.
    if (card.CategoryIndex < 0 || static_cast<std::size_t>(card.CategoryIndex) >= _seenLines.size()) {
        engine::Debug::LogError(engine::Format(kLinesOutOfRangeLog.Reveal(), card.CategoryIndex));
        return;
    }
    _seenLines[static_cast<std::size_t>(card.CategoryIndex)] = card.SeenLines;
}

std::string CollectionData::CountsKey() {
    return kCountsKey.Reveal();
}

std::string CollectionData::LinesKey(int32_t categoryIndex) {
    // Stored keys count from 1, so category 0 uses user.collection.lines.1. Widening before the
    // addition avoids overflow at the int limit.
    return engine::Format(kLinesFormat.Reveal(), kLinesPrefix.Reveal(),
                          static_cast<int64_t>(categoryIndex) + 1);
}

} // namespace game
