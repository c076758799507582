#pragma once
// The saved collection: the caught count of every collection item and, per category, the
// bingo lines the player has been shown. Filled into the live collection model when the user
// data loads; every change of a card is copied back here. Nothing here is computed.

#include "game/save/CollectionProgressModel.h"
#include "game/save/UserDataSection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class CollectionData final : public IUserDataSection {
public:
    // Needs the collection tables' sizes. A count text that does not parse keeps the counts
    // before the first bad piece and 0 after it, with one error.
    void Load() override;
    // The counts text, then every category's lines; not flushed.
    void Save() override;
    void OnEvent(UserDataEvent kind) override;
    void Dispose() override {}

    // Fail (engine::IndexOutOfRangeError) outside the loaded arrays.
    int32_t GetCellCount(int32_t categoryIndex, int32_t cellIndex) const;
    int32_t GetSeenLines(int32_t categoryIndex) const;
    // Copies the card's nine counts and its seen lines; an index outside the arrays is
    // skipped with an error.
    void RecordCard(const CollectionCategoryCard& card);

    const std::vector<int32_t>& CellCounts() const { return _cellCounts; }
    const std::vector<int32_t>& SeenLines() const { return _seenLines; }

    static std::string CountsKey();
    // The lines key of the category (counted from 0).
    static std::string LinesKey(int32_t categoryIndex);

private:
    std::vector<int32_t> _cellCounts;
    std::vector<int32_t> _seenLines;
};

} // namespace game
