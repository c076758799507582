/*
 * Exercises a fixed-capacity first-in, first-out ring that drops its oldest item to admit a new
 * one. Items go in through Enqueue and are checked through Peek, Dequeue and Count, and by copying
 * the range from begin to end into a vector, so order and contents are compared together. The
 * cases cover wrapping, capacities of one, zero and below zero, refusals when empty, and the
 * release of shared objects.
 */
#include "framework/toolkit/BoundedQueue.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

using framework::BoundedQueue;

namespace {

// Takes the queue by const reference, so a pass over the items must work without changing the
// queue.
template <class T> std::vector<T> Items(const BoundedQueue<T>& q) {
    return std::vector<T>(q.begin(), q.end());
}

TEST(BoundedQueueTest, AFullQueueDropsItsOldestItemOnEachNewOne) {
    BoundedQueue<int> q(3);
    for (int v : {10, 20, 30}) {
        q.Enqueue(v);
    }
    EXPECT_EQ(q.Count(), 3); // full, not one short
    q.Enqueue(40);
    EXPECT_EQ(q.Count(), 3);
    EXPECT_EQ(q.Capacity(), 3);
    EXPECT_EQ(q.Peek(), 20);
    EXPECT_EQ(Items(q), (std::vector<int>{20, 30, 40}));
    EXPECT_EQ(Items(q), (std::vector<int>{20, 30, 40})); // enumerating removes nothing
}

TEST(BoundedQueueTest, DequeueTakesTheOldestAndTheRingWrapsRoundItsSlots) {
    BoundedQueue<int> q(3);
    q.Enqueue(10);
    q.Enqueue(20);
    EXPECT_EQ(q.Dequeue(), 10);
    EXPECT_EQ(Items(q), (std::vector<int>{20}));
    // Eight values join the 20 already held. The first two fill the three slots and the other six
    // each drop one item, 20 to 70, which leaves 80, 90 and 100.
    for (int v = 30; v <= 100; v += 10) // many laps of the ring, mixed with removals
        q.Enqueue(v);
    EXPECT_EQ(Items(q), (std::vector<int>{80, 90, 100}));
    EXPECT_EQ(q.Dequeue(), 80);
    // The removal just before left a free slot, so 110 goes in without dropping 90.
    q.Enqueue(110);
    EXPECT_EQ(Items(q), (std::vector<int>{90, 100, 110}));
}

TEST(BoundedQueueTest, SmallCapacitiesKeepTheLastItemOrNone) {
    BoundedQueue<std::string> one(1);
    for (const char* s : {"a", "b", "c"}) {
        one.Enqueue(s);
        EXPECT_EQ(Items(one), (std::vector<std::string>{s}));
    }
    // A capacity of zero is legal: Enqueue accepts the item and keeps nothing, rather than
    // throwing.
    BoundedQueue<int> none(0);
    none.Enqueue(5);
    none.Enqueue(6);
    EXPECT_EQ(none.Count(), 0);
    EXPECT_TRUE(Items(none).empty());
}

TEST(BoundedQueueTest, AnAverageRunsOverExactlyTheLastFiveOfSevenPingsOldestFirst) {
    // A forward iterator promises that several passes see the same items, which std::distance
    // followed by std::accumulate on the same range relies on.
    static_assert(std::forward_iterator<BoundedQueue<float>::const_iterator>);
    BoundedQueue<float> pings(5);
    for (float ms : {100.0f, 200.0f, 30.0f, 40.0f, 50.0f, 60.0f, 70.0f})
        pings.Enqueue(ms);
    // Each item once, in order, however far the ring has turned; a second pass sees the same.
    const std::vector<float> expected{30.0f, 40.0f, 50.0f, 60.0f, 70.0f};
    EXPECT_EQ(Items(pings), expected);
    EXPECT_EQ(Items(pings), expected);
    EXPECT_EQ(std::distance(pings.begin(), pings.end()), pings.Count());
    auto it = pings.begin();
    EXPECT_EQ(*it++, 30.0f); // post-increment yields the item it stood on
    EXPECT_EQ(*it, 40.0f);
    const float sum = std::accumulate(pings.begin(), pings.end(), 0.0f);
    // The five kept items add up to 250, giving 50. Averaging all seven would give 550 / 7, about
    // 78.6.
    EXPECT_FLOAT_EQ(sum / static_cast<float>(pings.Count()), 50.0f);
}

TEST(BoundedQueueTest, EmptyQueuesRefuseDequeueAndPeekWithoutChanging) {
    BoundedQueue<int> q(2);
    EXPECT_THROW((void)q.Dequeue(), engine::InvalidOperationError);
    EXPECT_THROW((void)q.Peek(), engine::InvalidOperationError);
    EXPECT_EQ(q.Count(), 0);
    q.Enqueue(1);
    (void)q.Dequeue();
    // A queue that has been used and emptied must refuse just like a new one, although its slot
    // once held a value.
    EXPECT_THROW((void)q.Dequeue(), engine::InvalidOperationError);
    EXPECT_EQ(q.Count(), 0);
    q.Enqueue(2);
    EXPECT_EQ(Items(q), (std::vector<int>{2}));
}

TEST(BoundedQueueTest, ANegativeCapacityIsRefused) {
    EXPECT_THROW(BoundedQueue<int>(-1), engine::ArgumentOutOfRangeError);
}

TEST(BoundedQueueTest, ItemsThatReferToObjectsShareThemAndDroppedOnesAreReleased) {
    BoundedQueue<std::shared_ptr<int>> q(1);
    auto first = std::make_shared<int>(1);
    q.Enqueue(first);
    EXPECT_EQ(q.Peek(), first);
    // One count is the local pointer and the other is the queue's slot.
    EXPECT_EQ(first.use_count(), 2);
    q.Enqueue(std::make_shared<int>(2));
    EXPECT_EQ(first.use_count(), 1); // the dropped item no longer holds it
}

} // namespace
