/*
 * Sizes, tests and mends a set of flags packed into 32-bit words. The constructor, Resize and
 * AfterDeserialize bring the word list and the full-word count into line with the total, and
 * IsAllOn depends on this because it indexes the words without a bound test. After a read,
 * AfterDeserialize therefore has to run before the flags are queried.
 */
#include "game/base/ChangeableBitFlag.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "game/base/HiddenText.h"

namespace game {

namespace {

constexpr auto kNegativeCount = game::Hide("ChangeableBitFlag: negative flag count ");
constexpr auto kAbsurdCount =
    game::Hide("ChangeableBitFlag: stored flag count out of range, read as empty: ");
constexpr auto kWordCountMended = game::Hide("ChangeableBitFlag: stored word count mended for flag count ");

// Has to run before WordCount, which converts the count to unsigned: with a 64-bit size_t, -1
// would ask for 134217728 words.
void RequireCount(int totalFlagNum) {
    if (totalFlagNum < 0)
        throw engine::ArgumentOutOfRangeError(kNegativeCount.Reveal() + std::to_string(totalFlagNum));
}

} // namespace

ChangeableBitFlag::ChangeableBitFlag(int totalFlagNum) {
    RequireCount(totalFlagNum);
    _flags.assign(WordCount(totalFlagNum), 0u);
    _totalFlagNum = totalFlagNum;
    // The shift divides by 32 and rounds down: 40 flags take two words, of which one is full.
    _fullChunkCount = totalFlagNum >> 5;
}

void ChangeableBitFlag::Resize(int totalFlagNum) {
    RequireCount(totalFlagNum);
    // A set without storage is initialised as by the constructor; a vector grows with clear words
    // either way, so both cases are one resize. Words kept are never cleared.
    const std::size_t words = WordCount(totalFlagNum);
    // Going from 40 to 50 flags stays at two words, so only the counts change.
    if (words != _flags.size()) _flags.resize(words, 0u);
    _totalFlagNum = totalFlagNum;
    _fullChunkCount = totalFlagNum >> 5;
}

bool ChangeableBitFlag::IsAllOn() const {
    for (int32_t w = 0; w < _fullChunkCount; ++w)
        if (_flags[static_cast<std::size_t>(w)] != FullMask) return false;
    // The flags left over in the last, partly used word: for 40 flags r is 8 and low is 0xFF. With
    // 64 flags r is 0, and the return below avoids reading a third word that does not exist.
    const uint32_t r = static_cast<uint32_t>(_totalFlagNum) & 31u;
    if (r == 0) return true;
    const uint32_t low = (1u << r) - 1u;
    return (_flags[static_cast<std::size_t>(_fullChunkCount)] & low) == low;
}

std::string ChangeableBitFlag::ToFlagString() const {
    std::string text(static_cast<std::size_t>(_totalFlagNum), '0');
    for (int i = 0; i < _totalFlagNum; ++i)
        if (IsFlagOn(i)) text[static_cast<std::size_t>(i)] = '1';
    return text;
}

void ChangeableBitFlag::AfterDeserialize() {
    // Tested before WordCount so that a damaged count cannot cause a huge allocation. The limit
    // itself is accepted and needs 32768 words.
    if (_totalFlagNum < 0 || _totalFlagNum > kMaxTotalFlagNum) {
        engine::Debug::LogWarning(kAbsurdCount.Reveal() + std::to_string(_totalFlagNum));
        _flags.clear();
        _totalFlagNum = 0;
    } else if (const std::size_t words = WordCount(_totalFlagNum); words != _flags.size()) {
        engine::Debug::LogWarning(kWordCountMended.Reveal() + std::to_string(_totalFlagNum));
        _flags.resize(words, 0u);
    }
    // Runs on each path, mended or not, because the saved form does not contain this value.
    _fullChunkCount = _totalFlagNum >> 5;
}

} // namespace game
