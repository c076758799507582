#pragma once
// A null check for hot paths: the masked text is revealed only when the check fails,
// so a contact or a query that passes it allocates nothing.

#include "engine/core/Errors.h"
#include "game/base/HiddenText.h"

#include <cstddef>

namespace game {

template <class T, std::size_t N> T& RequireNonNull(T* p, const HiddenText<N>& what) {
    if (p == nullptr) throw engine::NullReferenceError(what.Reveal() + " is null");
    return *p;
}

} // namespace game
