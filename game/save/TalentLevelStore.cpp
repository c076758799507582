/*
 * Maps each talent kind to its key in the save store and resets a stored level through that same
 * mapping.
 */
#include "engine/core/Errors.h"
#include "framework/core/SaveStore.h"
#include "game/base/HiddenText.h"
#include "game/save/TalentSection.h"

#include <array>

namespace game {

std::string TalentLevelStore::LevelKey(TalentKind kind) {
    // The entries stand in the order of the TalentKind values, so CleanCapacity (2) picks the
    // third key.
    const std::array<std::string, kTalentKindCount> keys{
        Hide("user.talent.body_size.level").Reveal(),
        Hide("user.talent.walk_speed.level").Reveal(),
        Hide("user.talent.clean_capacity.level").Reveal(),
        Hide("user.talent.buddy.level").Reveal(),
    };
    return engine::At(keys, static_cast<long long>(kind));
}

void TalentLevelStore::ResetStoredLevel(TalentKind kind) {
    framework::SaveStore::SetInt(LevelKey(kind), 1);
}

} // namespace game
