#pragma once
// The rules the game's code relies on in the master tables: ids and positions, the part
// counts of number lists, ascending thresholds, nine items per collection category, the
// buildings in status-kind order, references between tables and to the texts, sounds and
// assets that ship, a row for every reachable stage, rows for the remote-configuration
// defaults, and the placeholders of the texts the code fills. The master manager runs it on
// every load and logs each violation; the content test runs it on the shipped tables.

#include "game/data/MasterTables.h"
#include "game/data/RemoteDefaults.h"
#include "game/data/ShippedNames.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct MasterViolation {
    std::string Table;
    int32_t Position = -1; // -1: the table as a whole
    int32_t Id = 0;
    std::string Field; // empty: the row or table as a whole
    std::string Problem;

    // "<Table> row <position> (ID <id>) <field>: <problem>"
    std::string ToString() const;
};

// The remote settings that select master rows; by default the game's own remote defaults.
struct MasterCheckDefaults {
    int32_t CleanSweepSettingId = static_cast<int32_t>(RemoteDefaults::CleanSweepSettingId);
    int32_t InterstitialAdSettingId = static_cast<int32_t>(RemoteDefaults::InterstitialAdSettingId);
    int32_t ReviewSettingPattern = static_cast<int32_t>(RemoteDefaults::ReviewSettingPattern);
    // The level tables in use have TableType = this + 2.
    int32_t TalentTableType = static_cast<int32_t>(RemoteDefaults::TalentTableType);
    // World 1 is played with this many stages on a fresh install.
    int32_t StagesPerWorld = static_cast<int32_t>(RemoteDefaults::StagesPerWorld);
};

class MasterContentCheck {
public:
    // The kinds of name whose content no list of shipped names can answer for: their names
    // are checked only for being non-blank. The collection pictures are not drawn yet (the
    // stage's collection items are plain markers registered under each row's own name), and a
    // skin's icon is drawn from the row's category and skin id and filed under whatever name
    // the row gives. A kind leaves this list once ShippedNames lists its content; every other
    // name must resolve to something that ships (the floor materials and the skins' objects
    // once the layers that make them have registered them, as the game does before it loads).
    static constexpr NameKind KindsWithoutContent[] = {NameKind::CollectionPicture, NameKind::SkinIcon};

    // The localised texts that the code fills with numbered arguments, and how many: each must
    // carry {0} up to {Arguments - 1} in every locale that has it, and ship in at least one.
    struct FilledText {
        const char* Key;
        int32_t Arguments;
    };
    static constexpr FilledText FilledTexts[] = {{"ReviewMessage1", 1}};

    static std::vector<MasterViolation> Check(const MasterTables& tables, const ShippedNames& shipped,
                                              const MasterCheckDefaults& defaults = {});
    // One error line per violation; returns how many.
    static int LogViolations(const std::vector<MasterViolation>& violations);
};

} // namespace game
