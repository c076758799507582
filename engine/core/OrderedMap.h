#pragma once
// Insertion-ordered hash map: wherever a map's order can be seen
// (serialised pair lists, analytics parameter maps, enumerations into results).
//
// Layout: a std::list of entries (the order) plus a std::unordered_map from key to list node.
//   - lookup, insert, Remove: O(1) average;
//   - iteration: insertion order; a key assigned again keeps its place; Remove keeps the order of
//     the others, and a key added after its removal goes to the end;
//   - references, pointers and iterators to entries stay valid until that entry is removed
//     (unlike std::vector storage); the key is stored twice (list entry and index);
//   - ElementAt(i) walks the list: O(i).
// Iterating while the map is changed: removing the entry under the iterator invalidates it
// (use `it = Erase(it)`); other changes are safe. Walk a Keys() snapshot when handlers may
// change the map.
//
// Add throws ArgumentError on a duplicate key, Get throws KeyNotFoundError on a
// missing key, TryGetValue / ContainsKey / Remove / Count / Clear as usual. operator[] is the
// C++ insert-or-default-and-return (use Set for assignment, Get for a checked read).

#include "engine/core/Errors.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <list>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
template <class K> std::string DescribeKey(const K& key) {
    if constexpr (std::is_convertible_v<const K&, std::string>) {
        return " Key: " + std::string(key);
    } else if constexpr (std::is_arithmetic_v<K>) {
        return " Key: " + std::to_string(key);
    } else {
        return {};
    }
}
} // namespace detail

template <class K, class V, class Hash = std::hash<K>, class KeyEqual = std::equal_to<K>> class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using List = std::list<value_type>;
    using iterator = typename List::iterator;
    using const_iterator = typename List::const_iterator;
    using size_type = std::size_t;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> items) {
        for (const auto& kv : items)
            Add(kv.first, kv.second);
    }
    OrderedMap(const OrderedMap& other) { CopyFrom(other); }
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            Clear();
            CopyFrom(other);
        }
        return *this;
    }
    // List nodes (and so the iterators in the index) move with the list.
    OrderedMap(OrderedMap&& other) noexcept = default;
    OrderedMap& operator=(OrderedMap&& other) noexcept = default;

    // Add: throws ArgumentError when the key is present.
    V& Add(const K& key, V value) {
        if (_index.find(key) != _index.end()) {
            throw ArgumentError("An item with the same key has already been added." +
                                detail::DescribeKey(key));
        }
        return Append(key, std::move(value))->second;
    }
    // TryAdd: false (and no change) when the key is present.
    bool TryAdd(const K& key, V value) {
        if (_index.find(key) != _index.end()) return false;
        Append(key, std::move(value));
        return true;
    }
    // Set: insert at the end, or replace the value in place.
    V& Set(const K& key, V value) {
        auto it = _index.find(key);
        if (it != _index.end()) {
            it->second->second = std::move(value);
            return it->second->second;
        }
        return Append(key, std::move(value))->second;
    }
    // Insert-or-assign access: a missing key is appended with a value-initialised V.
    V& operator[](const K& key) {
        auto it = _index.find(key);
        if (it != _index.end()) return it->second->second;
        return Append(key, V{})->second;
    }
    // Get: throws KeyNotFoundError when missing.
    V& Get(const K& key) {
        auto* v = Find(key);
        if (v == nullptr)
            throw KeyNotFoundError("The given key was not present in the dictionary." +
                                   detail::DescribeKey(key));
        return *v;
    }
    const V& Get(const K& key) const { return const_cast<OrderedMap*>(this)->Get(key); }

    V* Find(const K& key) {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &it->second->second;
    }
    const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    iterator FindEntry(const K& key) {
        auto it = _index.find(key);
        return it == _index.end() ? _entries.end() : it->second;
    }
    const_iterator FindEntry(const K& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? _entries.cend() : const_iterator(it->second);
    }

    bool TryGetValue(const K& key, V& out) const {
        const V* v = Find(key);
        if (v == nullptr) return false;
        out = *v;
        return true;
    }
    bool ContainsKey(const K& key) const { return _index.find(key) != _index.end(); }
    bool ContainsValue(const V& value) const requires std::equality_comparable<V> {
        for (const auto& kv : _entries)
            if (kv.second == value) return true;
        return false;
    }

    bool Remove(const K& key) {
        auto it = _index.find(key);
        if (it == _index.end()) return false;
        _entries.erase(it->second);
        _index.erase(it);
        return true;
    }
    // Remove(key, out value).
    bool Remove(const K& key, V& removed) {
        auto it = _index.find(key);
        if (it == _index.end()) return false;
        removed = std::move(it->second->second);
        _entries.erase(it->second);
        _index.erase(it);
        return true;
    }
    iterator Erase(const_iterator pos) {
        _index.erase(pos->first);
        return _entries.erase(pos);
    }

    void Clear() {
        _index.clear();
        _entries.clear();
    }
    int Count() const { return static_cast<int>(_entries.size()); }
    bool Empty() const { return _entries.empty(); }
    void Reserve(size_type n) { _index.reserve(n); }

    // Snapshots in insertion order.
    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(_entries.size());
        for (const auto& kv : _entries)
            keys.push_back(kv.first);
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        values.reserve(_entries.size());
        for (const auto& kv : _entries)
            values.push_back(kv.second);
        return values;
    }
    // ElementAt: O(i); throws IndexOutOfRangeError out of range.
    value_type& ElementAt(int i) {
        if (i < 0 || i >= Count())
            throw IndexOutOfRangeError("Index " + std::to_string(i) + " is out of range (size " +
                                       std::to_string(Count()) + ")");
        return *std::next(_entries.begin(), i);
    }
    const value_type& ElementAt(int i) const { return const_cast<OrderedMap*>(this)->ElementAt(i); }

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    const_iterator cbegin() const { return _entries.cbegin(); }
    const_iterator cend() const { return _entries.cend(); }
    size_type size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

    // Same entries in the same order.
    friend bool
    operator==(const OrderedMap& a,
               const OrderedMap& b) requires std::equality_comparable<K> && std::equality_comparable<V> {
        if (a.size() != b.size()) return false;
        auto i = a.begin();
        for (auto j = b.begin(); j != b.end(); ++i, ++j)
            if (!(i->first == j->first) || !(i->second == j->second)) return false;
        return true;
    }

private:
    iterator Append(const K& key, V&& value) {
        _entries.emplace_back(key, std::move(value));
        auto it = std::prev(_entries.end());
        try {
            _index.emplace(key, it);
        } catch (...) {
            _entries.pop_back();
            throw;
        }
        return it;
    }
    void CopyFrom(const OrderedMap& other) {
        _index.reserve(other._index.size());
        for (const auto& kv : other._entries)
            Append(kv.first, V(kv.second));
    }

    List _entries;
    std::unordered_map<K, iterator, Hash, KeyEqual> _index;
};

} // namespace engine
