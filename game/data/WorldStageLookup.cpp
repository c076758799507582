/*
 * Answers questions about the World table by scanning its rows on each call, and turns a stored
 * comma-separated list into an array of a requested length. The table is fetched anew through the
 * master manager each time, so no result is cached here.
 */
#include "game/data/WorldStageLookup.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "framework/core/SaveStore.h"
#include "game/base/HiddenText.h"
#include "game/data/MasterManagerAccess.h"

#include <unordered_set>

namespace game {
namespace {
const WorldMaster& WorldTable() {
    static constexpr auto kNoTable = Hide("WorldStageLookup: the world table is missing");
    return engine::Deref(MasterManagerAccess::Require().World(), kNoTable.Reveal());
}
} // namespace

int32_t WorldStageLookup::GetWorldCount() {
    std::unordered_set<int32_t> worlds;
    for (const auto& row : WorldTable().Rows())
        worlds.insert(row.WorldId);
    return static_cast<int32_t>(worlds.size());
}

int32_t WorldStageLookup::GetRowCount() {
    return WorldTable().Count();
}

int32_t WorldStageLookup::GetRowId(int32_t worldId, int32_t stageNo) {
    for (const auto& row : WorldTable().Rows()) {
        // The scan stops at the first match, so of two rows with the same pair the earlier one
        // wins.
        if (row.WorldId == worldId && row.StageNo == stageNo) return row.ID;
    }
    return -1;
}

void WorldStageLookup::LoadIntArray(std::string_view key, int32_t length, std::vector<int32_t>& values) {
    std::vector<int32_t> stored;
    if (framework::SaveStore::HasKey(key)) {
        if (const auto text = framework::SaveStore::GetString(key)) {
            for (const std::string& piece : engine::Split(*text, ','))
                stored.push_back(engine::ParseInt(piece));
        }
    }
    // Checked after the stored text is parsed, so a malformed piece is reported ahead of a
    // negative length.
    if (length < 0) {
        static constexpr auto kNegative = Hide("LoadIntArray: negative length ");
        throw engine::ArgumentOutOfRangeError(kNegative.Reveal() + std::to_string(length));
    }
    std::vector<int32_t> out(static_cast<std::size_t>(length), 0);
    // With length 4 and "3,5" stored the result is 3, 5, 0, 0; with length 1 it is 3.
    for (std::size_t i = 0; i < out.size() && i < stored.size(); ++i)
        out[i] = stored[i];
    values = std::move(out);
}

} // namespace game
