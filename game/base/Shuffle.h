#pragma once
// The one shuffle walk of the game (Fisher-Yates): every order is equally likely for a
// fair generator. The shuffles differ only in the generator they draw from and in
// shuffling a copy or the list itself.

#include "engine/core/Errors.h"
#include "engine/math/Random.h"
#include "game/base/HiddenText.h"

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace game {

// While n > 1: k = drawBelow(n) with 0 <= k < n; n = n - 1; swap the elements at k and n.
// A list of zero or one element draws nothing.
template <class T, class DrawBelow> void FisherYatesShuffle(std::vector<T>& list, DrawBelow&& drawBelow) {
    // The generators draw 32-bit signed bounds.
    if (list.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        static constexpr auto kTooLong = Hide("Shuffle: the list is longer than a draw can index");
        throw engine::ArgumentOutOfRangeError(kTooLong.Reveal());
    }
    auto n = static_cast<int32_t>(list.size());
    while (n > 1) {
        const int32_t k = drawBelow(n);
        --n;
        using std::swap; // std::vector<bool> swaps through its proxies
        swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
    }
}

// Shuffles in place with a new generator seeded from the engine's seed sequence (the skin
// section's pick order for buddy slimes). The shared generator's draws are left alone;
// Random::InitState restarts the seed sequence, so seeded runs repeat.
template <class T> void ShuffleWithFreshGenerator(std::vector<T>& list) {
    auto generator = engine::RandomGenerator::CreateFresh();
    FisherYatesShuffle(list, [&generator](int32_t n) { return generator.Next(n); });
}

} // namespace game
