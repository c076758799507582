#include "game/save/StoredBitSetShape.h"

#include "engine/core/Errors.h"
#include "game/base/ChangeableBitFlag.h"
#include "game/base/HiddenText.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace game {

namespace {

constexpr auto kFlagCountOutOfRange = game::Hide("stored bit set: flag count out of range: ");
constexpr auto kCategoryCountOutOfRange = game::Hide("stored bit sets: category count out of range: ");

// The integer value of a JSON number without a fraction; false for anything else (the reader
// reports those with the member's path).
bool ReadWholeNumber(const engine::Json& value, int64_t& out) {
    if (value.is_number_unsigned()) {
        const auto u = value.get<uint64_t>();
        const auto max = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
        out = u > max ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(u);
        return true;
    }
    if (value.is_number_integer()) {
        out = value.get<int64_t>();
        return true;
    }
    if (value.is_number_float()) {
        // Whole numbers only; a fraction, a non-finite or a huge value fails in the reader.
        const double d = value.get<double>();
        if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) >= 9.0e18) return false;
        out = static_cast<int64_t>(d);
        return true;
    }
    return false;
}

void CheckObject(const engine::Json& object) {
    if (const auto it = object.find("_totalFlagNum"); it != object.end()) {
        int64_t count = 0;
        if (ReadWholeNumber(*it, count) && (count < 0 || count > ChangeableBitFlag::kMaxTotalFlagNum))
            throw engine::SerializationError(kFlagCountOutOfRange.Reveal() + std::to_string(count));
    }
    const auto categories = object.find("_categoryNum");
    const auto sets = object.find("_bitFlags");
    if (categories != object.end() && sets != object.end() && sets->is_array()) {
        int64_t count = 0;
        if (ReadWholeNumber(*categories, count) && (count < 0 || static_cast<uint64_t>(count) > sets->size()))
            throw engine::SerializationError(kCategoryCountOutOfRange.Reveal() + std::to_string(count));
    }
}

} // namespace

void CheckStoredBitSets(const engine::Json& value) {
    // The parser limits the nesting depth, so the recursion is bounded.
    if (value.is_object()) {
        CheckObject(value);
        for (const auto& member : value.items())
            CheckStoredBitSets(member.value());
    } else if (value.is_array()) {
        for (const auto& element : value)
            CheckStoredBitSets(element);
    }
}

} // namespace game
