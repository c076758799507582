/*
 * Holds the error logging that MasterTable's lookups share, kept outside the template; the name
 * comes from the virtual TableName, giving lines such as "SkinMaster: no row at position 7".
 */
#include "game/data/MasterTable.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "game/base/HiddenText.h"

namespace game {
namespace {
constexpr auto kNoRowAtPosition = Hide("{0}: no row at position {1}");
constexpr auto kNoRowWithId = Hide("{0}: no row with ID {1}");
} // namespace

MasterTableBase::~MasterTableBase() = default;

void MasterTableBase::LogMissingPosition(int32_t index) const {
    engine::Debug::LogError(engine::Format(kNoRowAtPosition.Reveal(), TableName(), index));
}

// Reached from GetRowById only when its caller asked for logging.
void MasterTableBase::LogMissingId(int32_t id) const {
    engine::Debug::LogError(engine::Format(kNoRowWithId.Reveal(), TableName(), id));
}

} // namespace game
