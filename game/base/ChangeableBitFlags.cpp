#include "game/base/ChangeableBitFlags.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "game/base/HiddenText.h"

namespace game {

namespace {

constexpr auto kCategoryNumMended = game::Hide("ChangeableBitFlags: stored category count mended: ");

} // namespace

void ChangeableBitFlags::Initialize(const std::vector<int32_t>& counts) {
    std::vector<ChangeableBitFlag> bitFlags;
    bitFlags.reserve(counts.size());
    for (const int32_t count : counts)
        bitFlags.emplace_back(count);
    _bitFlags = std::move(bitFlags);
    _categoryNum = static_cast<int32_t>(_bitFlags.size());
}

void ChangeableBitFlags::Resize(const std::vector<int32_t>& counts) {
    if (_bitFlags.size() != counts.size()) {
        Initialize(counts);
        return;
    }
    // A slot never lacks a set here (a set without storage resizes as a new one), and the
    // category count stays as it is.
    for (std::size_t k = 0; k < counts.size(); ++k)
        _bitFlags[k].Resize(counts[k]);
}

void ChangeableBitFlags::ResizeCategory(int category, int totalFlagNum) {
    if (static_cast<std::size_t>(static_cast<uint32_t>(category)) >= _bitFlags.size()) return;
    _bitFlags[static_cast<std::size_t>(category)].Resize(totalFlagNum);
}

std::string ChangeableBitFlags::ToFlagString(int category) const {
    return engine::At(_bitFlags, category).ToFlagString();
}

void ChangeableBitFlags::AfterDeserialize() {
    const auto length = static_cast<int32_t>(_bitFlags.size());
    if (_categoryNum >= 0 && _categoryNum <= length) return;
    engine::Debug::LogWarning(kCategoryNumMended.Reveal() + std::to_string(_categoryNum));
    _categoryNum = _categoryNum < 0 ? 0 : length;
}

} // namespace game
