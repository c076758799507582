#pragma once
// The value equality of reactive streams: operator==, except that NaN equals NaN,
// so a property set to NaN twice publishes once.

#include <cmath>
#include <concepts>
#include <type_traits>

namespace engine::detail {

template <class T> bool Equal(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        return a == b || (std::isnan(a) && std::isnan(b));
    } else {
        static_assert(std::equality_comparable<T>, "reactive value types need operator==");
        return a == b;
    }
}

} // namespace engine::detail
