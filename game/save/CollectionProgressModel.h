#pragma once
// What the saved progress needs of the live collection model (one three-by-three bingo card
// per collection category, built with the collection layer): setting the counts and seen
// lines it was saved with, the streams of changed cards, and the status bonus of its cards.

#include "engine/rx/Observable.h"
#include "game/data/CollectionSkinTownMasters.h"
#include "game/data/MasterEnums.h"
#include "game/save/UserDataSection.h"

#include <array>
#include <cstdint>

namespace game {

inline constexpr int32_t kCollectionCellsPerCard = 9;

// One category's card as the collection publishes it.
struct CollectionCategoryCard {
    int32_t CategoryIndex = 0;                                 // from 0, in CollectionCategoryMaster order
    std::array<int32_t, kCollectionCellsPerCard> CellCounts{}; // 0..9,999 each
    int32_t AchievedLines = 0;                                 // bits 0..7, one per bingo line
    int32_t SeenLines = 0;
    bool AllLinesSeen() const { return AchievedLines == SeenLines; }
};

class ICollectionProgress : public IUserDataDisposable {
public:
    // Does nothing for an index out of range.
    virtual void SetCellCount(int32_t categoryIndex, int32_t cellIndex, int32_t count) = 0;
    virtual void RefreshBingoLines() = 0;
    virtual void SetSeenLines(int32_t categoryIndex, int32_t mask) = 0;
    // Adds count caught items to the row's cell and updates its card, lines and events.
    virtual void AddCollected(const CollectionMasterRow& row, int32_t count) = 0;
    // The summed bonus points of the cards of that status type / 100.
    virtual float StatusBonus(CollectionStatusType type) const = 0;
    // Every change of a count.
    virtual const engine::Observable<CollectionCategoryCard>& CardChanged() const = 0;
    // A card whose all-lines-seen state flipped.
    virtual const engine::Observable<CollectionCategoryCard>& BingoStateChanged() const = 0;
};

// The table sizes the collection section is laid out by; both need the master manager
// (engine::NullReferenceError without it or its table).
class CollectionCounts {
public:
    static int32_t CategoryCount();
    static int32_t ItemCount();
};

} // namespace game
