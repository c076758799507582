#pragma once
// Fills the numbered placeholders of a localised text ("{0}", "{1}", ...) with values.
// Localised texts are data, so they are never used as a printf format: a text that lacks
// one of the placeholders its caller fills, or whose placeholders are malformed, is shown
// as it is and the problem is logged.
#include "engine/core/Format.h"

#include <span>
#include <string>
#include <string_view>

namespace game {

std::string FormatLocalizedArgs(std::string_view text, std::span<const engine::FormatArg> args);

template <class... Args>
requires(std::is_constructible_v<engine::FormatArg, const Args&>&&...) std::string
    FormatLocalized(std::string_view text, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatLocalizedArgs(text, {});
    } else {
        const engine::FormatArg list[] = {engine::FormatArg(args)...};
        return FormatLocalizedArgs(text, std::span<const engine::FormatArg>(list, sizeof...(Args)));
    }
}

} // namespace game
