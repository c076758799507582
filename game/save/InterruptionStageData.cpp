#include "game/save/InterruptionStageData.h"

#include "engine/core/Errors.h"
#include "game/base/HiddenText.h"
#include "game/save/StoredBitSetShape.h"

#include <string>

namespace game {

namespace {

constexpr auto kFloorAreaCountWrong = game::Hide("stage record: floor-area entries stored: ");

} // namespace

InterruptionStageData::InterruptionStageData() : _floorCleanFlags(kFloorAreaCount) {}

ChangeableBitFlags& InterruptionStageData::GetFloorCleanFlags(int floorAreaIndex) {
    return engine::At(_floorCleanFlags, floorAreaIndex);
}

const ChangeableBitFlags& InterruptionStageData::GetFloorCleanFlags(int floorAreaIndex) const {
    return engine::At(_floorCleanFlags, floorAreaIndex);
}

void InterruptionStageData::CheckStoredForm(const engine::Json& root) {
    // An absent list keeps the five fresh entries; a present one must have exactly five, since the
    // floor areas index it.
    if (root.is_object()) {
        if (const auto it = root.find("_floorCleanFlags");
            it != root.end() && it->is_array() && it->size() != static_cast<std::size_t>(kFloorAreaCount))
            throw engine::SerializationError(kFloorAreaCountWrong.Reveal() + std::to_string(it->size()));
    }
    CheckStoredBitSets(root);
}

} // namespace game
