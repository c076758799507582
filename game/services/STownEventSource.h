#pragma once
// What the town's analytics events read of the town's save model (built with the town
// layer): the town section a user data holds implements this beside its save contract.
#include <cstdint>
#include <optional>

namespace game {

class ISTownEventSource {
public:
    virtual ~ISTownEventSource() = default;
    virtual int32_t OwnBuildingMoney() const = 0;
    // The sum of the levels of the buildings that have a level of 0 or more.
    virtual int32_t GetTotalBuildingLevel() const = 0;
    // Seconds stayed on the current visit.
    virtual int32_t StayingSecond() const = 0;
    // None when the index is outside the buildings.
    virtual std::optional<int32_t> BuildingLevel(int32_t index) const = 0;
};

} // namespace game
