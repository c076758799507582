/*
 * Parses into a local array and assigns the members only once all three parts pass, so a rejected
 * text leaves the default state from the delegated constructor whole.
 */
#include "game/save/AppVersion.h"

#include "engine/core/Format.h"
#include "game/base/HiddenText.h"

#include <array>
#include <vector>

namespace game {

namespace {
constexpr auto kDefaultText = Hide("0.0.0");
constexpr auto kDisplayFormat = Hide("{0}.{1}.{2}");
constexpr int32_t kPartLimit = 999;

bool ParsePart(std::string_view piece, int32_t& out) {
    return engine::TryParseInt(piece, out) && out >= 0 && out <= kPartLimit;
}
} // namespace

AppVersion::AppVersion() : _text(DefaultText()) {}

AppVersion::AppVersion(std::string_view text) : AppVersion() {
    if (text.empty()) return;
    const std::vector<std::string> parts = engine::Split(text, '.', true);
    if (parts.size() < 3) return;
    std::array<int32_t, 3> numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (!ParsePart(parts[i], numbers[i])) return;
    }
    _text = std::string(text);
    _major = numbers[0];
    _minor = numbers[1];
    _patch = numbers[2];
    _packed = _major * 1000000 + _minor * 1000 + _patch;
}

std::string AppVersion::ToString() const {
    return engine::Format(kDisplayFormat.Reveal(), _major, _minor, _patch);
}

std::string AppVersion::DefaultText() {
    return kDefaultText.Reveal();
}

} // namespace game
