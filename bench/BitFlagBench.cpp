// Cost per flag of ChangeableBitFlag's SetFlag and IsFlagOn over a pass of 1,000,000 flags, against
// the same bit operations on a plain std::vector<uint32_t> (no bound test). The counter ns_per_flag
// is the time of one flag (shown with an SI suffix: "1.2n" is 1.2 ns); the ratio of a pair is the
// cost of the bound test and the call.

#include "game/base/ChangeableBitFlag.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kFlags = 1'000'000;
// A stride coprime with kFlags: visits every flag once, in an order that is not sequential.
constexpr int64_t kStride = 7919;

void CountPerFlag(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kFlags);
    state.counters["ns_per_flag"] = benchmark::Counter(kFlags, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
}

// --- sequential SetFlag ---

void BM_BitFlagSetFlagSequential(benchmark::State& state) {
    game::ChangeableBitFlag flags(kFlags);
    uint32_t round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < kFlags; ++i)
            flags.SetFlag(i, ((static_cast<uint32_t>(i) ^ round) & 1u) != 0);
        benchmark::DoNotOptimize(flags.Words().data());
        benchmark::ClobberMemory();
    }
    CountPerFlag(state);
}
BENCHMARK(BM_BitFlagSetFlagSequential);

void BM_BitFlagBaselineSetSequential(benchmark::State& state) {
    std::vector<uint32_t> words((kFlags + 31) >> 5, 0u);
    uint32_t round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < kFlags; ++i) {
            const auto u = static_cast<uint32_t>(i);
            const uint32_t mask = 1u << (u & 31u);
            uint32_t& word = words[u >> 5];
            word = ((u ^ round) & 1u) != 0 ? (word | mask) : (word & ~mask);
        }
        benchmark::DoNotOptimize(words.data());
        benchmark::ClobberMemory();
    }
    CountPerFlag(state);
}
BENCHMARK(BM_BitFlagBaselineSetSequential);

// --- sequential IsFlagOn ---

void BM_BitFlagIsFlagOnSequential(benchmark::State& state) {
    game::ChangeableBitFlag flags(kFlags);
    for (int i = 0; i < kFlags; i += 3)
        flags.SetFlag(i, true);
    for (auto _ : state) {
        int on = 0;
        for (int i = 0; i < kFlags; ++i)
            on += flags.IsFlagOn(i) ? 1 : 0;
        benchmark::DoNotOptimize(on);
    }
    CountPerFlag(state);
}
BENCHMARK(BM_BitFlagIsFlagOnSequential);

void BM_BitFlagBaselineTestSequential(benchmark::State& state) {
    std::vector<uint32_t> words((kFlags + 31) >> 5, 0u);
    for (int i = 0; i < kFlags; i += 3)
        words[static_cast<uint32_t>(i) >> 5] |= 1u << (static_cast<uint32_t>(i) & 31u);
    benchmark::DoNotOptimize(words.data());
    for (auto _ : state) {
        int on = 0;
        for (int i = 0; i < kFlags; ++i) {
            const auto u = static_cast<uint32_t>(i);
            on += (words[u >> 5] & (1u << (u & 31u))) != 0 ? 1 : 0;
        }
        benchmark::DoNotOptimize(on);
    }
    CountPerFlag(state);
}
BENCHMARK(BM_BitFlagBaselineTestSequential);

// --- scattered order: SetFlag then IsFlagOn of each visited flag ---

void BM_BitFlagSetAndTestScattered(benchmark::State& state) {
    game::ChangeableBitFlag flags(kFlags);
    for (auto _ : state) {
        int on = 0;
        int64_t i = 0;
        for (int n = 0; n < kFlags; ++n) {
            const int index = static_cast<int>(i);
            on += flags.IsFlagOn(index) ? 1 : 0;
            flags.SetFlag(index, (n & 1) != 0);
            i += kStride;
            if (i >= kFlags) i -= kFlags;
        }
        benchmark::DoNotOptimize(on);
        benchmark::ClobberMemory();
    }
    CountPerFlag(state);
}
BENCHMARK(BM_BitFlagSetAndTestScattered);

void BM_BitFlagBaselineSetAndTestScattered(benchmark::State& state) {
    std::vector<uint32_t> words((kFlags + 31) >> 5, 0u);
    for (auto _ : state) {
        int on = 0;
        int64_t i = 0;
        for (int n = 0; n < kFlags; ++n) {
            const auto u = static_cast<uint32_t>(i);
            const uint32_t mask = 1u << (u & 31u);
            uint32_t& word = words[u >> 5];
            on += (word & mask) != 0 ? 1 : 0;
            word = (n & 1) != 0 ? (word | mask) : (word & ~mask);
            i += kStride;
            if (i >= kFlags) i -= kFlags;
        }
        benchmark::DoNotOptimize(on);
        benchmark::ClobberMemory();
    }
    CountPerFlag(state);
}
BENCHMARK(BM_BitFlagBaselineSetAndTestScattered);

} // namespace
