#pragma once
// What the user data needs of the town's save section (built with the town layer): its load
// and save, the status-value rates of the buildings, and the two records of progress that
// the stage flow makes in it.

#include "game/data/MasterEnums.h"
#include "game/save/UserDataSection.h"

#include <cstdint>
#include <optional>

namespace game {

class ITownSaveData : public IUserDataDisposable {
public:
    // Reads the town model (a new one, saved at once, when none is stored).
    virtual void Load() = 0;
    virtual void Save() = 0;
    // The status value / 100 of the building that gives kind; none when that building does
    // not exist.
    virtual std::optional<float> StatusValueRate(STownStatusKind kind) const = 0;
    virtual void AddStageCleared() = 0;
    // The number of town visits so far.
    virtual int32_t VisitedCount() const = 0;
    // A visit with the building money brought (the money itself is added elsewhere).
    virtual void OnVisit(int32_t buildingMoney) = 0;
};

} // namespace game
