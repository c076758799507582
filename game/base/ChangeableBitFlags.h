#pragma once
// An array of ChangeableBitFlag sets addressed by a category number (the interrupted stage keeps one
// per floor area: one category per floor tile, one flag per dirt point).
//
// Saved form: {"_bitFlags":[bit-set objects, category order],"_categoryNum":n}.
//
// The sets are held by value: nothing outside reaches a single category's set, every use goes
// through the category operations below. After a read, _categoryNum is brought within
// 0..array length (logged when it was not), so every category below it has a set.

#include "game/base/ChangeableBitFlag.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace game {

class ChangeableBitFlags {
public:
    // No categories: every IsFlagOn answers false and every SetFlag is ignored until Resize.
    ChangeableBitFlags() = default;
    // One set of counts[k] clear flags per category k.
    explicit ChangeableBitFlags(const std::vector<int32_t>& counts) { Initialize(counts); }

    int CategoryNum() const { return _categoryNum; }

    // Nothing for a category at or beyond the category count.
    void SetFlag(int category, int index, bool on) {
        if (HasCategory(category)) _bitFlags[static_cast<std::size_t>(category)].SetFlag(index, on);
    }
    // The category's own set, or null for a category at or beyond the category count: a loop that
    // sets many flags of one category checks the category once.
    ChangeableBitFlag* Category(int category) {
        return HasCategory(category) ? &_bitFlags[static_cast<std::size_t>(category)] : nullptr;
    }
    // False for a category at or beyond the category count.
    bool IsFlagOn(int category, int index) const {
        return HasCategory(category) && _bitFlags[static_cast<std::size_t>(category)].IsFlagOn(index);
    }
    // With as many counts as categories: resizes each category's set and keeps its flags (the
    // category count stays). Otherwise: one new set of clear flags per count.
    void Resize(const std::vector<int32_t>& counts);
    // Resizes one category's set; nothing for a category at or beyond the array's length.
    void ResizeCategory(int category, int totalFlagNum);
    // The category's ToFlagString; throws engine::IndexOutOfRangeError for a category outside the array.
    std::string ToFlagString(int category) const;

    const std::vector<ChangeableBitFlag>& BitFlags() const { return _bitFlags; }

    template <class V> void VisitFields(V& v) {
        if (v.IsReading()) {
            // Take what was read only when both members were read (see ChangeableBitFlag).
            std::vector<ChangeableBitFlag> bitFlags = _bitFlags;
            int32_t categoryNum = _categoryNum;
            v.Field("_bitFlags", bitFlags);
            v.Field("_categoryNum", categoryNum);
            _bitFlags = std::move(bitFlags);
            _categoryNum = categoryNum;
        } else {
            v.Field("_bitFlags", _bitFlags);
            v.Field("_categoryNum", _categoryNum);
        }
    }
    // Brings _categoryNum within 0..array length (the sets have mended themselves already).
    void AfterDeserialize();

    friend bool operator==(const ChangeableBitFlags& a, const ChangeableBitFlags& b) {
        return a._categoryNum == b._categoryNum && a._bitFlags == b._bitFlags;
    }

private:
    bool HasCategory(int category) const {
        return static_cast<uint32_t>(category) < static_cast<uint32_t>(_categoryNum);
    }
    void Initialize(const std::vector<int32_t>& counts);

    std::vector<ChangeableBitFlag> _bitFlags;
    int32_t _categoryNum = 0;
};

} // namespace game
