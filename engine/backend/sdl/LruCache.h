#pragma once
// A bounded map that drops its least recently used entries: the text textures and
// text measurements the SDL renderer keeps between frames. Bounded by a count and
// by a total cost (bytes of texture memory, say).

#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace engine {

template <class Key, class Value, class Hash = std::hash<Key>> class LruCache {
public:
    LruCache(std::size_t maxEntries, std::size_t maxCost) : _maxEntries(maxEntries), _maxCost(maxCost) {}

    // The value, marked as just used; null when absent.
    Value* Find(const Key& key) {
        auto it = _index.find(key);
        if (it == _index.end()) return nullptr;
        _order.splice(_order.begin(), _order, it->second);
        return &it->second->value;
    }

    // Inserts or replaces; then drops the oldest entries until within bounds. The
    // newest entry always stays, even when it alone is over the cost bound.
    Value& Put(const Key& key, Value value, std::size_t cost) {
        if (auto it = _index.find(key); it != _index.end()) {
            _cost -= it->second->cost;
            _order.erase(it->second);
            _index.erase(it);
        }
        _order.push_front(Node{key, std::move(value), cost});
        _index.emplace(key, _order.begin());
        _cost += cost;
        while (_order.size() > 1 && (_order.size() > _maxEntries || _cost > _maxCost)) {
            auto& last = _order.back();
            _cost -= last.cost;
            _index.erase(last.key);
            _order.pop_back();
        }
        return _order.front().value;
    }

    void Clear() {
        _index.clear();
        _order.clear();
        _cost = 0;
    }
    std::size_t Size() const { return _order.size(); }
    std::size_t Cost() const { return _cost; }

private:
    struct Node {
        Key key;
        Value value;
        std::size_t cost;
    };
    std::size_t _maxEntries;
    std::size_t _maxCost;
    std::size_t _cost = 0;
    std::list<Node> _order; // most recent first
    std::unordered_map<Key, typename std::list<Node>::iterator, Hash> _index;
};

} // namespace engine
