#pragma once
// Stateless helpers on lists and dictionaries used across the game's classes.

#include "engine/core/Errors.h"
#include "engine/math/Random.h"
#include "game/base/Shuffle.h"

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace game {

class CollectionExtensions {
public:
    // Removes and returns the last element; T{} (and nothing removed) when the list is empty.
    template <class T> static T PopLast(std::vector<T>& list) {
        if (list.empty()) return T{};
        T last = std::move(list.back());
        list.pop_back();
        return last;
    }

    // A shuffled copy; the source is unchanged. Every draw advances the generator.
    template <class T>
    static std::vector<T> ShuffledCopy(const std::vector<T>& list, engine::RandomGenerator& generator) {
        std::vector<T> copy = list;
        FisherYatesShuffle(copy, [&generator](int32_t n) { return generator.Next(n); });
        return copy;
    }

    // T{} without a draw for a missing (null) or empty list; else the element at
    // generator.Next(0, count).
    template <class T>
    static T GetRandomElement(const std::vector<T>* list, engine::RandomGenerator& generator) {
        if (list == nullptr || list->empty()) return T{};
        if (list->size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
            static constexpr auto kTooLong =
                Hide("GetRandomElement: the list is longer than a draw can index");
            throw engine::ArgumentOutOfRangeError(kTooLong.Reveal());
        }
        const int32_t index = generator.Next(0, static_cast<int32_t>(list->size()));
        return (*list)[static_cast<std::size_t>(index)];
    }
    template <class T>
    static T GetRandomElement(const std::vector<T>& list, engine::RandomGenerator& generator) {
        return GetRandomElement(&list, generator);
    }

    // The value under key, or fallback when the key is absent. Works on the standard maps
    // and on engine::OrderedMap.
    template <class Map>
    static typename Map::mapped_type GetValueOrDefault(const Map& map, const typename Map::key_type& key,
                                                       typename Map::mapped_type fallback) {
        if constexpr (requires { map.Find(key); }) {
            if (const auto* found = map.Find(key)) return *found;
        } else {
            if (auto it = map.find(key); it != map.end()) return it->second;
        }
        return fallback;
    }
};

} // namespace game
