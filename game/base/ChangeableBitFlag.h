#pragma once
// A resizable set of boolean flags packed 32 to a 32-bit word: flag i is bit (i & 31) of word
// (i >> 5), bit 0 the least significant. It carries the game's done marks wherever there are many
// of them (cleaned dirt points and mesh vertices, town flags, seen collection categories).
//
// Saved form (engine::JsonSerializer, member order as written): {"_flags":[words],"_totalFlagNum":n};
// for example 40 flags with flags 0 and 33 set: {"_flags":[1,2],"_totalFlagNum":40}.
//
// Invariants, kept by the constructor, Resize and the mend after every read:
//   - _flags holds exactly (n + 31) >> 5 words, so IsFlagOn / SetFlag need one bound test only;
//   - _fullChunkCount = n >> 5;
//   - bits of the last word at positions n and above are not flags: a new set has them clear and
//     nothing clears them afterwards, so a set shrunk within one word and grown again shows its
//     earlier values there. IsFlagOn never reads them and IsAllOn masks them out.
//
// A stored form is mended after reading (AfterDeserialize), the saved members themselves unchanged:
// a count below 0 or above kMaxTotalFlagNum is logged and read as an empty set; a word list shorter
// than the count needs is padded with clear words and a longer one loses its surplus words (logged);
// _fullChunkCount is recomputed, so IsAllOn is right on a set just read.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace game {

class ChangeableBitFlag {
public:
    static constexpr uint32_t FullMask = 0xFFFFFFFFu;
    // The largest count a stored set may carry (2^20 flags, 128 KiB of words); a larger stored count
    // is damage and reads as an empty set. Code may construct or resize larger sets.
    static constexpr int32_t kMaxTotalFlagNum = 1 << 20;

    // No storage and no flags (what the reader starts from); Resize gives it flags.
    ChangeableBitFlag() = default;
    // totalFlagNum clear flags. Throws engine::ArgumentOutOfRangeError for a negative count.
    explicit ChangeableBitFlag(int totalFlagNum);

    int TotalFlagNum() const { return _totalFlagNum; }

    // False for an index at or beyond the count (a negative index too).
    bool IsFlagOn(int index) const {
        const auto i = static_cast<uint32_t>(index);
        if (i >= static_cast<uint32_t>(_totalFlagNum)) return false;
        return (_flags[i >> 5] & BitMasks[i & 31u]) != 0;
    }
    // Sets or clears one flag; nothing for an index at or beyond the count (a negative index too).
    void SetFlag(int index, bool on) {
        const auto i = static_cast<uint32_t>(index);
        if (i >= static_cast<uint32_t>(_totalFlagNum)) return;
        uint32_t& word = _flags[i >> 5];
        const uint32_t mask = BitMasks[i & 31u];
        word = on ? (word | mask) : (word & ~mask);
    }
    // Changes the count, keeping the stored words: the first min(old, new) words stay, added words
    // are clear, no bit is ever cleared. Throws engine::ArgumentOutOfRangeError for a negative count.
    void Resize(int totalFlagNum);
    // Whether all n flags are set; bits above n in the last word are ignored. True for 0 flags.
    bool IsAllOn() const;
    // 0 when the flag is set, 1 otherwise (also for an index at or beyond the count).
    float IsFlagOffAsFloat(int index) const { return IsFlagOn(index) ? 0.0f : 1.0f; }
    // One character per flag in index order: '1' set, '0' clear.
    std::string ToFlagString() const;

    // The stored words, word 0 first.
    const std::vector<uint32_t>& Words() const { return _flags; }
    int FullChunkCount() const { return _fullChunkCount; }

    template <class V> void VisitFields(V& v) {
        if (v.IsReading()) {
            // Read into copies and take them only when both members have been read, so that a read
            // that fails half-way (FromJsonOverwrite) never leaves words and count out of step.
            std::vector<uint32_t> flags = _flags;
            int32_t totalFlagNum = _totalFlagNum;
            v.Field("_flags", flags);
            v.Field("_totalFlagNum", totalFlagNum);
            _flags = std::move(flags);
            _totalFlagNum = totalFlagNum;
        } else {
            v.Field("_flags", _flags);
            v.Field("_totalFlagNum", _totalFlagNum);
        }
    }
    // Mends a set just read (see the file comment).
    void AfterDeserialize();

    // The same stored words and count.
    friend bool operator==(const ChangeableBitFlag& a, const ChangeableBitFlag& b) {
        return a._totalFlagNum == b._totalFlagNum && a._flags == b._flags;
    }

    // BitMasks[b] = 1 << b, shared by every set (built at compile time, never rebuilt).
    static constexpr std::array<uint32_t, 32> BitMasks = [] {
        std::array<uint32_t, 32> masks{};
        for (uint32_t b = 0; b < 32; ++b)
            masks[b] = 1u << b;
        return masks;
    }();

private:
    static std::size_t WordCount(int totalFlagNum) {
        return (static_cast<std::size_t>(static_cast<uint32_t>(totalFlagNum)) + 31u) >> 5;
    }

    std::vector<uint32_t> _flags;
    int32_t _totalFlagNum = 0;
    int32_t _fullChunkCount = 0; // not saved
};

} // namespace game
