#pragma once
// A set of distinct values that engine::JsonSerializer can store: the live set exists in memory
// only; right before a write it is mirrored into the list _keys (BeforeSerialize), the one saved
// member, and right after a read the live set is rebuilt from that list (AfterDeserialize).
//
// Saved form: {"_keys":[v,...]}, in the live set's order, which is insertion order
// (engine::OrderedSet). A value the stored list repeats is kept once, silently (first occurrence
// counts). A stored form without "_keys" (or with null there) reads as an empty set.

#include "engine/core/OrderedSet.h"

#include <optional>
#include <utility>
#include <vector>

namespace game {

template <class TKey> class SerializableHashSet {
public:
    using Set = engine::OrderedSet<TKey>;

    // An empty live set and no list (the first BeforeSerialize makes one).
    SerializableHashSet() = default;

    // Adds the value when it is absent.
    void Add(const TKey& value) { _hashSet.Add(value); }
    // Removes the value when it is present.
    void Remove(const TKey& value) { _hashSet.Remove(value); }
    bool Contains(const TKey& value) const { return _hashSet.Contains(value); }
    const Set& HashSet() const { return _hashSet; }

    // The list as last built or read; none before the first BeforeSerialize or read.
    const std::optional<std::vector<TKey>>& Keys() const { return _keys; }

    // Called by the serialiser right before a write: a new list of the live set's values.
    void BeforeSerialize() { _keys = _hashSet.ToVector(); }
    // Called by the serialiser right after a read: a new live set of the list's distinct values.
    void AfterDeserialize() {
        Set hashSet;
        if (_keys) {
            for (const TKey& value : *_keys)
                hashSet.Add(value);
        }
        _hashSet = std::move(hashSet);
    }

    template <class V> void VisitFields(V& v) {
        if (v.IsReading()) _keys.reset(); // a stored form without the list reads as empty
        v.Field("_keys", _keys);
    }

private:
    Set _hashSet;                           // not saved
    std::optional<std::vector<TKey>> _keys; // saved
};

} // namespace game
