#pragma once
// Insertion-ordered hash set: wherever a set's order can be seen.
// Same layout and costs as OrderedMap (a std::list for the order plus a hash index):
// Add / Contains / Remove O(1) average, iteration in insertion order, Remove keeps the order of
// the others, iterators stay valid until their element is removed. Elements are read-only
// through the iterators (changing one would break the index).

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

template <class T, class Hash = std::hash<T>, class KeyEqual = std::equal_to<T>> class OrderedSet {
public:
    using value_type = T;
    using List = std::list<T>;
    using iterator = typename List::const_iterator;
    using const_iterator = typename List::const_iterator;
    using size_type = std::size_t;

    OrderedSet() = default;
    OrderedSet(std::initializer_list<T> items) {
        for (const auto& v : items)
            Add(v);
    }
    template <class It> OrderedSet(It first, It last) {
        for (; first != last; ++first)
            Add(*first);
    }
    OrderedSet(const OrderedSet& other) { CopyFrom(other); }
    OrderedSet& operator=(const OrderedSet& other) {
        if (this != &other) {
            Clear();
            CopyFrom(other);
        }
        return *this;
    }
    OrderedSet(OrderedSet&&) noexcept = default;
    OrderedSet& operator=(OrderedSet&&) noexcept = default;

    // Add: false (and no change) when already present.
    bool Add(const T& value) {
        if (_index.find(value) != _index.end()) return false;
        _items.push_back(value);
        auto it = std::prev(_items.end());
        try {
            _index.emplace(value, it);
        } catch (...) {
            _items.pop_back();
            throw;
        }
        return true;
    }
    bool Contains(const T& value) const { return _index.find(value) != _index.end(); }
    bool Remove(const T& value) {
        auto it = _index.find(value);
        if (it == _index.end()) return false;
        _items.erase(it->second);
        _index.erase(it);
        return true;
    }
    iterator Erase(const_iterator pos) {
        _index.erase(*pos);
        return _items.erase(pos);
    }
    void Clear() {
        _index.clear();
        _items.clear();
    }
    int Count() const { return static_cast<int>(_items.size()); }
    bool Empty() const { return _items.empty(); }
    std::vector<T> ToVector() const { return std::vector<T>(_items.begin(), _items.end()); }

    const_iterator begin() const { return _items.cbegin(); }
    const_iterator end() const { return _items.cend(); }
    size_type size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }

    // Same elements in the same order.
    friend bool operator==(const OrderedSet& a, const OrderedSet& b) { return a._items == b._items; }

private:
    void CopyFrom(const OrderedSet& other) {
        _index.reserve(other._index.size());
        for (const auto& v : other._items)
            Add(v);
    }

    List _items;
    std::unordered_map<T, typename List::iterator, Hash, KeyEqual> _index;
};

} // namespace engine
