#pragma once
// A first-in-first-out queue that keeps only the newest Capacity items: an Enqueue that overfills it
// drops the oldest item. It enumerates from the oldest item to the newest without removing any, so
// an aggregate (an average) runs over the last few values. The items sit in a ring of Capacity + 1
// slots made at construction, so the queue never grows its storage.
//
// A negative capacity is refused with engine::ArgumentOutOfRangeError; Dequeue and Peek on an empty
// queue fail with engine::InvalidOperationError and change nothing. With capacity 0 every item is
// dropped at once.

#include "engine/core/Errors.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace framework {

template <class T> class BoundedQueue {
public:
    explicit BoundedQueue(int32_t capacity) : _capacity(CheckedCapacity(capacity)) {
        _slots.resize(static_cast<std::size_t>(_capacity) + 1);
    }

    int32_t Capacity() const { return _capacity; }
    int32_t Count() const { return static_cast<int32_t>(_count); }

    void Enqueue(T item) {
        _slots[Slot(_count)].emplace(std::move(item));
        ++_count;
        if (_count > static_cast<std::size_t>(_capacity)) (void)Dequeue();
    }
    T Dequeue() {
        ThrowIfEmpty();
        std::optional<T>& head = _slots[_head];
        T item = std::move(*head);
        head.reset();
        _head = (_head + 1) % _slots.size();
        --_count;
        return item;
    }
    const T& Peek() const {
        ThrowIfEmpty();
        return *_slots[_head];
    }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        reference operator*() const { return *_queue->_slots[_queue->Slot(_index)]; }
        pointer operator->() const { return &**this; }
        const_iterator& operator++() {
            ++_index;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++_index;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a._queue == b._queue && a._index == b._index;
        }

    private:
        friend class BoundedQueue;
        const_iterator(const BoundedQueue* queue, std::size_t index) : _queue(queue), _index(index) {}
        const BoundedQueue* _queue = nullptr;
        std::size_t _index = 0; // 0 is the oldest item
    };
    // Oldest first.
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, _count); }

private:
    static int32_t CheckedCapacity(int32_t capacity) {
        if (capacity < 0)
            throw engine::ArgumentOutOfRangeError("BoundedQueue: capacity " + std::to_string(capacity) +
                                                  " is negative");
        return capacity;
    }
    void ThrowIfEmpty() const {
        if (_count == 0) throw engine::InvalidOperationError("BoundedQueue: the queue is empty");
    }
    // The slot of the item at position i from the oldest.
    std::size_t Slot(std::size_t i) const { return (_head + i) % _slots.size(); }

    int32_t _capacity;
    std::vector<std::optional<T>> _slots;
    std::size_t _head = 0;
    std::size_t _count = 0;
};

} // namespace framework
