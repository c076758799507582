#include "game/services/TextFormat.h"

#include "engine/core/Debug.h"
#include "game/base/HiddenText.h"

namespace game {

namespace {

constexpr auto kMissingPlaceholder = Hide("LocalizedText: a text lacks the placeholder ");

} // namespace

std::string FormatLocalizedArgs(std::string_view text, std::span<const engine::FormatArg> args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string placeholder = "{" + std::to_string(i) + "}";
        if (text.find(placeholder) == std::string_view::npos) {
            engine::Debug::LogError(kMissingPlaceholder.Reveal() + placeholder);
            return std::string(text);
        }
    }
    // A malformed item is logged by the formatter, which then gives the text back unchanged.
    return engine::FormatArgs(text, args);
}

} // namespace game
