#include "engine/backend/sdl/LruCache.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

TEST(LruCacheTest, TheLeastRecentlyUsedGoFirstByCountAndByCost) {
    LruCache<std::string, int> cache(3, 100);
    cache.Put("a", 1, 10);
    cache.Put("b", 2, 10);
    cache.Put("c", 3, 10);
    ASSERT_NE(cache.Find("a"), nullptr); // a is now the most recent
    cache.Put("d", 4, 10);               // over the count: b, the oldest, goes
    EXPECT_EQ(cache.Find("b"), nullptr);
    EXPECT_EQ(*cache.Find("a"), 1);
    EXPECT_EQ(cache.Size(), 3u);
    EXPECT_EQ(cache.Cost(), 30u);

    cache.Put("e", 5, 85); // over the cost: the oldest (c, then d) go until it fits
    EXPECT_EQ(cache.Find("c"), nullptr);
    EXPECT_EQ(cache.Find("d"), nullptr);
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_EQ(cache.Cost(), 95u);
    EXPECT_EQ(*cache.Find("e"), 5);

    cache.Put("e", 6, 200); // replacing keeps one entry, which alone may exceed the cost
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(cache.Cost(), 200u);
    EXPECT_EQ(*cache.Find("e"), 6);
    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_EQ(cache.Cost(), 0u);
}

} // namespace
