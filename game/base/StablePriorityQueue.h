#pragma once
// A priority queue that always hands out an element of the smallest priority and, among equal
// priorities, the one added first: one first-in-first-out queue per distinct priority, in a map
// ordered by TPriority's operator<. The map grows with the number of distinct priorities, not with
// the number of elements. Elements are held by value.

#include "engine/core/Errors.h"
#include "game/base/HiddenText.h"

#include <deque>
#include <map>
#include <utility>

namespace game {

template <class TElement, class TPriority> class StablePriorityQueue {
public:
    StablePriorityQueue() = default;

    // Appends the element behind the others of its priority.
    void Enqueue(TElement element, TPriority priority) {
        auto [it, inserted] = _queues.try_emplace(std::move(priority));
        try {
            it->second.push_back(std::move(element));
        } catch (...) {
            if (inserted) _queues.erase(it); // no empty queue is left behind
            throw;
        }
        ++_count;
    }

    // Removes and returns the oldest element of the smallest priority. Throws
    // engine::InvalidOperationError, with nothing changed, when the queue is empty.
    TElement Dequeue() {
        if (_queues.empty()) throw engine::InvalidOperationError(kEmptyQueue.Reveal());
        const auto first = _queues.begin();
        TElement element = std::move(first->second.front());
        first->second.pop_front();
        if (first->second.empty()) _queues.erase(first);
        --_count;
        return element;
    }

    int Count() const { return _count; }

private:
    static constexpr auto kEmptyQueue = game::Hide("StablePriorityQueue: the queue is empty.");

    std::map<TPriority, std::deque<TElement>> _queues; // no queue is ever empty
    int _count = 0;
};

} // namespace game
