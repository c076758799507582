/*
 * Tests small collection helpers: taking the last element, shuffling, picking a random element or
 * enum value, and looking up a map with a fallback. The random helpers work with a generator
 * passed in, with the shared engine generator or with a fresh one for each call. Exact results are
 * checked by replaying a seed, even chances by counting many runs, and the absence of a draw by
 * comparing generator states.
 */
#include "game/base/CollectionExtensions.h"
#include "game/base/EnumUtil.h"
#include "game/base/GridLoop.h"
#include "game/base/Shuffle.h"

#include "engine/core/OrderedMap.h"
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

using game::CollectionExtensions;
using game::GridLoop;

namespace {

class CollectionHelpersTest : public ::testing::Test {
protected:
    // A fixed seed makes the counted runs repeatable, so a check with a tolerance gives the same
    // verdict each time. The reset keeps the seed from reaching other tests.
    void SetUp() override { engine::Random::InitState(1234); }
    void TearDown() override { engine::Random::ResetForTests(); }
};

TEST_F(CollectionHelpersTest, PopLastTakesTheLastElementOrGivesTheEmptyValue) {
    std::vector<std::string> empty;
    // An empty list yields a default-made element, where a plain pop_back on it would be
    // undefined.
    EXPECT_EQ(CollectionExtensions::PopLast(empty), "");
    EXPECT_TRUE(empty.empty());

    std::vector<int> one{7};
    EXPECT_EQ(CollectionExtensions::PopLast(one), 7);
    EXPECT_TRUE(one.empty());

    std::vector<std::string> three{"a", "b", "c"};
    EXPECT_EQ(CollectionExtensions::PopLast(three), "c");
    EXPECT_EQ(three, (std::vector<std::string>{"a", "b"}));
}

// Counts the orders a shuffle of {0, 1, 2} produces over many runs.
template <class Shuffle> std::map<std::vector<int>, int> OrderCounts(int runs, Shuffle&& shuffle) {
    // An order that never comes up has no entry at all, so a missing one shows in the size of the
    // map.
    std::map<std::vector<int>, int> counts;
    for (int i = 0; i < runs; ++i)
        ++counts[shuffle(std::vector<int>{0, 1, 2})];
    return counts;
}

// The tolerance is a fixed number that fits 60000 runs; another run count needs another tolerance.
void ExpectUniform(const std::map<std::vector<int>, int>& counts, int runs) {
    ASSERT_EQ(counts.size(), 6u) << "every order of three must be possible";
    // Each order is expected 10000 times, with a standard deviation of sqrt(60000 * 1/6 * 5/6),
    // about 91.
    for (const auto& [order, n] : counts) // 6 sigma is about 550 for 60000 runs
        EXPECT_NEAR(n, runs / 6, 550) << order[0] << order[1] << order[2];
}

// The tolerance is narrow enough to catch a biased walk. Swapping each of three places with any of
// the three gives 27 equal paths, which six orders cannot share evenly: some would come up about
// 8889 times and others about 11111.
TEST_F(CollectionHelpersTest, EveryShuffleGivesEveryOrderTheSameChance) {
    constexpr int kRuns = 60000;
    engine::RandomGenerator generator(99);
    ExpectUniform(OrderCounts(kRuns,
                              [&](const std::vector<int>& v) {
                                  auto copy = CollectionExtensions::ShuffledCopy(v, generator);
                                  EXPECT_EQ(v, (std::vector<int>{0, 1, 2})) << "the source is unchanged";
                                  return copy;
                              }),
                  kRuns);
    ExpectUniform(OrderCounts(kRuns,
                              [](std::vector<int> v) {
                                  GridLoop::Shuffle(v);
                                  return v;
                              }),
                  kRuns);
    ExpectUniform(OrderCounts(kRuns,
                              [](std::vector<int> v) {
                                  // Each call makes its own generator, so this also checks that
                                  // the first draws after seeding are evenly spread.
                                  game::ShuffleWithFreshGenerator(v);
                                  return v;
                              }),
                  kRuns);
}

TEST_F(CollectionHelpersTest, ShuffleOfZeroOrOneElementDrawsNothing) {
    for (std::vector<int> v : {std::vector<int>{}, std::vector<int>{5}}) {
        // Both states are recorded because one needless draw would shift every later result of a
        // seeded run.
        const auto sharedBefore = engine::Random::State();
        engine::RandomGenerator generator(3);
        const auto generatorBefore = generator.State();

        EXPECT_EQ(CollectionExtensions::ShuffledCopy(v, generator), v);
        auto inPlace = v;
        GridLoop::Shuffle(inPlace);
        EXPECT_EQ(inPlace, v);

        EXPECT_EQ(generator.State(), generatorBefore);
        EXPECT_EQ(engine::Random::State(), sharedBefore);
    }
}

TEST_F(CollectionHelpersTest, GridShuffleIsTheCopyShuffleWalkOnTheSharedGenerator) {
    // The shared generator seeded with s draws what a generator made with seed s draws.
    const std::vector<int> source{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    engine::RandomGenerator generator(77);
    // With equal seeds and equal draws, equal results mean that both shuffles make the same swaps
    // in the same order.
    const auto expected = CollectionExtensions::ShuffledCopy(source, generator);

    engine::Random::InitState(77);
    const auto seeded = engine::Random::State();
    auto list = source;
    GridLoop::Shuffle(list);
    EXPECT_EQ(list, expected);
    EXPECT_NE(engine::Random::State(), seeded) << "the shared generator moved on";
}

TEST_F(CollectionHelpersTest, FreshShuffleRepeatsAfterReseedingAndLeavesTheSharedDrawsAlone) {
    const std::vector<int> source{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    engine::Random::InitState(5);
    auto first = source;
    game::ShuffleWithFreshGenerator(first);
    auto second = source;
    game::ShuffleWithFreshGenerator(second);
    EXPECT_NE(first, second) << "each call has its own generator";
    // Taken after both shuffles, to be compared with the draw at the same point of the second
    // round.
    const float sharedDraw = engine::Random::Value();

    engine::Random::InitState(5);
    auto again = source;
    game::ShuffleWithFreshGenerator(again);
    EXPECT_EQ(again, first);
    // The assignment puts the source order back before the call; otherwise the shuffle would start
    // from the already shuffled list and could not match.
    game::ShuffleWithFreshGenerator(again = source);
    EXPECT_EQ(again, second);
    EXPECT_EQ(engine::Random::Value(), sharedDraw);
}

TEST_F(CollectionHelpersTest, GetRandomElementReachesEveryElementAndGivesEmptyForNone) {
    engine::RandomGenerator generator(11);
    const auto before = generator.State();
    // A null pointer does not tell the element type, so it is named explicitly here.
    EXPECT_EQ(CollectionExtensions::GetRandomElement<std::string>(nullptr, generator), "");
    EXPECT_EQ(CollectionExtensions::GetRandomElement(std::vector<int>{}, generator), 0);
    EXPECT_EQ(generator.State(), before) << "no draw for a missing or empty list";

    const std::vector<int> list{10, 20, 30, 40};
    std::map<int, int> counts;
    for (int i = 0; i < 40000; ++i)
        ++counts[CollectionExtensions::GetRandomElement(list, generator)];
    ASSERT_EQ(counts.size(), 4u);
    // The deviation is sqrt(40000 * 1/4 * 3/4), about 87, so 520 is six of them.
    for (const auto& [value, n] : counts)
        EXPECT_NEAR(n, 10000, 520) << value;

    // The index is generator.Next(0, count).
    engine::RandomGenerator a(8), b(8);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(CollectionExtensions::GetRandomElement(list, a),
                  list[static_cast<std::size_t>(b.Next(0, 4))]);
}

TEST_F(CollectionHelpersTest, GetValueOrDefaultOnEveryKindOfMap) {
    // The maps are const, so a lookup cannot insert the fallback as operator[] would.
    const std::map<int, float> sorted{{1, 1.5f}};
    const std::unordered_map<std::string, int> hashed{{"a", 3}};
    const engine::OrderedMap<uint32_t, int> ordered{{4u, -2}};
    EXPECT_EQ(CollectionExtensions::GetValueOrDefault(sorted, 1, 9.0f), 1.5f);
    EXPECT_EQ(CollectionExtensions::GetValueOrDefault(sorted, 2, 9.0f), 9.0f);
    EXPECT_EQ(CollectionExtensions::GetValueOrDefault(hashed, "a", 0), 3);
    EXPECT_EQ(CollectionExtensions::GetValueOrDefault(hashed, "b", -1), -1);
    EXPECT_EQ(CollectionExtensions::GetValueOrDefault(ordered, 4u, 0), -2);
    EXPECT_EQ(CollectionExtensions::GetValueOrDefault(ordered, 5u, 7), 7);
}

// Declared out of numeric order, with gaps and a negative value.
enum class Gapped : int8_t { Late = 9, First = -2, Middle = 5 };

} // namespace

// This stands outside the unnamed namespace because a template of game can only be specialised
// from a namespace that encloses it.
template <> struct game::EnumValues<Gapped> {
    static constexpr std::array kValues{Gapped::Late, Gapped::First, Gapped::Middle};
};

namespace {

TEST_F(CollectionHelpersTest, RandomEnumValueIndexesTheValuesInAscendingOrder) {
    constexpr auto sorted = game::EnumUtil::SortedValues<Gapped>();
    // The order is by number, -2, 5, 9, and not by declaration, which starts with 9.
    static_assert(sorted[0] == Gapped::First && sorted[1] == Gapped::Middle && sorted[2] == Gapped::Late);

    // The draw r picks the r-th smallest value.
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        // Seeded twice: first to learn the draw, then to let the helper make the same one. A draw
        // of 1 has to give Middle.
        engine::Random::InitState(seed);
        const int32_t r = engine::Random::Range(0, 3);
        engine::Random::InitState(seed);
        EXPECT_EQ(game::EnumUtil::GetRandomValue<Gapped>(), sorted[static_cast<std::size_t>(r)]) << seed;
    }

    std::map<Gapped, int> counts;
    for (int i = 0; i < 30000; ++i)
        ++counts[game::EnumUtil::GetRandomValue<Gapped>()];
    ASSERT_EQ(counts.size(), 3u) << "only declared values, and all of them";
    // The deviation is about 82 for 30000 runs at a chance of one third, so 500 is about six of
    // them.
    for (const auto& [value, n] : counts)
        EXPECT_NEAR(n, 10000, 500) << static_cast<int>(value);
}

} // namespace
