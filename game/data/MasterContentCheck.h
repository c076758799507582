#pragma once
// The rules the game's code relies on in the master tables: ids and positions, the part
// counts of number lists, ascending thresholds, nine items per collection category, the
// buildings in status-kind order, references between tables, a row for every reachable
// stage, and rows for the remote-configuration defaults. The master manager runs it on
// every load and logs each violation; the content test runs it on the shipped tables.

#include "game/data/MasterTables.h"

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

// The remote-configuration defaults that select master rows.
struct MasterCheckDefaults {
    int32_t CleanSweepSettingId = 1;
    int32_t InterstitialAdSettingId = 1;
    int32_t ReviewSettingPattern = 1;
    int32_t TalentTableType = 0; // the level tables in use have TableType = this + 2
    int32_t StagesPerWorld = 3;  // world 1 is played with this many stages on a fresh install
};

class MasterContentCheck {
public:
    static std::vector<MasterViolation> Check(const MasterTables& tables,
                                              const MasterCheckDefaults& defaults = {});
    // One error line per violation; returns how many.
    static int LogViolations(const std::vector<MasterViolation>& violations);
};

} // namespace game
