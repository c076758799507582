#pragma once
// Random values of an enumeration, drawn from the engine's shared generator.
//
// C++ cannot list an enumeration's values, so an enumeration that takes part declares
// them once, next to its definition:
//
//   template <> struct game::EnumValues<TalentKind> {
//       static constexpr std::array kValues{TalentKind::BodySize, TalentKind::WalkSpeed, ...};
//   };

#include "engine/math/Random.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>

namespace game {

// Specialise with `static constexpr std::array<T, N> kValues`: every declared value of T.
template <class T> struct EnumValues;

template <class T>
concept ListedEnum = std::is_enum_v<T> && requires {
    EnumValues<T>::kValues.size();
};

class EnumUtil {
public:
    // The declared values in ascending order of their numbers, whatever order they are listed in
    // (aliases of one number are equal values, so their order does not matter).
    template <ListedEnum T> static constexpr auto SortedValues() {
        auto values = EnumValues<T>::kValues;
        std::sort(values.begin(), values.end(), [](T a, T b) {
            using U = std::underlying_type_t<T>;
            return static_cast<U>(a) < static_cast<U>(b);
        });
        return values;
    }

    // One of T's declared values, uniformly: the ascending values indexed by a draw
    // 0 <= r < count of the shared generator (so it advances that generator).
    template <ListedEnum T> static T GetRandomValue() {
        static constexpr auto kSorted = SortedValues<T>();
        static_assert(!kSorted.empty(), "an enumeration without values has no random value");
        static_assert(kSorted.size() <= 0x7FFFFFFF);
        const int32_t r = engine::Random::Range(0, static_cast<int32_t>(kSorted.size()));
        return kSorted[static_cast<std::size_t>(r)];
    }
};

} // namespace game
