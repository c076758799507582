/*
 * Checks a queue that hands out the lowest priority first and, among equal priorities, the element
 * that arrived first. Elements enter with a priority through Enqueue and leave through Dequeue,
 * while Count tracks how many remain. Taking from an empty queue throws and leaves it usable.
 */
#include "game/base/StablePriorityQueue.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Queue = game::StablePriorityQueue<std::string, int>;

// Empties the caller's queue. Count is tested before each take because Dequeue throws when nothing
// is left.
std::vector<std::string> TakeAll(Queue& q) {
    std::vector<std::string> out;
    while (q.Count() > 0)
        out.push_back(q.Dequeue());
    return out;
}

TEST(StablePriorityQueueTest, LowerPrioritiesFirstAndEqualOnesInArrivalOrder) {
    Queue q;
    q.Enqueue("A", 5);
    q.Enqueue("B", 3);
    q.Enqueue("C", 5);
    q.Enqueue("D", 3);
    EXPECT_EQ(q.Count(), 4);
    // B and D share priority 3 and A and C share 5, so the pairs keep their arrival order.
    EXPECT_EQ(TakeAll(q), (std::vector<std::string>{"B", "D", "A", "C"}));
    EXPECT_EQ(q.Count(), 0);
}

TEST(StablePriorityQueueTest, ANegativePriorityComesBeforeZero) {
    Queue q;
    q.Enqueue("zero", 0);
    q.Enqueue("minus", -1);
    EXPECT_EQ(q.Dequeue(), "minus");
    EXPECT_EQ(q.Dequeue(), "zero");
}

TEST(StablePriorityQueueTest, TheSameElementAddedTwiceIsHeldTwice) {
    Queue q;
    q.Enqueue("A", 1);
    q.Enqueue("A", 1);
    EXPECT_EQ(q.Count(), 2);
    EXPECT_EQ(TakeAll(q), (std::vector<std::string>{"A", "A"}));
}

TEST(StablePriorityQueueTest, InterleavedAddsAndTakes) {
    Queue q;
    q.Enqueue("A", 1);
    EXPECT_EQ(q.Dequeue(), "A");
    EXPECT_EQ(q.Count(), 0);
    q.Enqueue("B", 2);
    q.Enqueue("C", 1);
    EXPECT_EQ(q.Dequeue(), "C");
    EXPECT_EQ(q.Dequeue(), "B");
    // A priority whose queue emptied comes back behind nothing.
    q.Enqueue("D", 2);
    q.Enqueue("E", 2);
    q.Enqueue("F", 1);
    EXPECT_EQ(q.Dequeue(), "F");
    q.Enqueue("G", 1);
    // G arrived last but has priority 1, so it overtakes D and E, which wait at 2 in arrival
    // order.
    EXPECT_EQ(TakeAll(q), (std::vector<std::string>{"G", "D", "E"}));
}

TEST(StablePriorityQueueTest, CountIsAdditionsLessRemovals) {
    Queue q;
    for (int i = 0; i < 10; ++i)
        q.Enqueue(std::to_string(i), i % 3);
    // i % 3 gives priority 0 to the elements 0, 3, 6 and 9, so four takes use up exactly that
    // priority and leave 10 - 4 = 6.
    for (int m = 1; m <= 4; ++m) {
        (void)q.Dequeue();
        EXPECT_EQ(q.Count(), 10 - m);
    }
}

TEST(StablePriorityQueueTest, DequeueOnAnEmptyQueueFailsAndChangesNothing) {
    Queue q;
    EXPECT_THROW((void)q.Dequeue(), engine::InvalidOperationError);
    EXPECT_EQ(q.Count(), 0);
    q.Enqueue("A", 1);
    (void)q.Dequeue();
    EXPECT_THROW((void)q.Dequeue(), engine::InvalidOperationError);
    EXPECT_EQ(q.Count(), 0);
    q.Enqueue("B", 4); // still usable afterwards
    EXPECT_EQ(q.Dequeue(), "B");
}

TEST(StablePriorityQueueTest, ElementsAreHeldByValueAndMoveOut) {
    // The route search's element: a point and the route that leads to it.
    game::StablePriorityQueue<std::pair<int, std::vector<int>>, int> q;
    std::vector<int> route{1, 2};
    q.Enqueue({2, route}, static_cast<int>(route.size()));
    // The queue already holds its own copy, so this change must not reach the first entry, which
    // still comes out as 1, 2.
    route.push_back(3);
    q.Enqueue({3, route}, static_cast<int>(route.size()));
    // Added last, yet its priority 0 is below the route lengths 2 and 3.
    q.Enqueue({0, {}}, 0);
    EXPECT_EQ(q.Dequeue().first, 0);
    const auto second = q.Dequeue();
    EXPECT_EQ(second.first, 2);
    EXPECT_EQ(second.second, (std::vector<int>{1, 2}));
    EXPECT_EQ(q.Dequeue().second, (std::vector<int>{1, 2, 3}));
}

} // namespace
