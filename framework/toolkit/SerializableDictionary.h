#pragma once
// The framework's dictionary that engine::JsonSerializer can store: itself an insertion-ordered map
// (engine::OrderedMap), so every ordinary map operation works on its entries, plus the list
// _keyValues of {_key, _value} pair records that is the only part written and read.
//
// Saved form: {"_keyValues":[{"_key":k,"_value":v},...]}, one pair per entry in insertion order.
//
// Right before a write (BeforeSerialize) the list is cleared and refilled from the entries; right
// after a read (AfterDeserialize) the entries are cleared, every stored pair is written by key in
// list order, and the list is emptied again. So a key that the stored list repeats ends with the
// value of its last occurrence, silently. A stored form without "_keyValues" reads as an empty
// dictionary. A stored pair whose key is a null pointer (pointer keys only) has no valid key and is
// dropped.
//
// Not to be confused with game::SerializableDictionary (first repeat wins, with a warning) or
// framework::SerializedDictionary (repeats go to a default key).

#include "engine/core/OrderedMap.h"
#include "framework/toolkit/SerializableKeyValuePair.h"

#include <utility>
#include <vector>

namespace framework {

template <class TKey, class TValue> class SerializableDictionary : public engine::OrderedMap<TKey, TValue> {
    using SerializableKeyValuePair = framework::SerializableKeyValuePair<TKey, TValue>;

public:
    using Map = engine::OrderedMap<TKey, TValue>;

    SerializableDictionary() = default;

    // Called by the serialiser right before a write.
    void BeforeSerialize() {
        _keyValues.clear();
        _keyValues.reserve(this->size());
        for (const auto& entry : *this)
            _keyValues.emplace_back(entry.first, entry.second);
    }
    // Called by the serialiser right after a read: the last value of a repeated key wins.
    void AfterDeserialize() {
        this->Clear();
        for (const SerializableKeyValuePair& pair : _keyValues) {
            if (!IsNullKey(pair.Key())) this->Set(pair.Key(), pair.Value());
        }
        _keyValues.clear();
    }

    // The stored list: filled only between BeforeSerialize and the next AfterDeserialize.
    const std::vector<SerializableKeyValuePair>& KeyValues() const { return _keyValues; }

    template <class V> void VisitFields(V& v) {
        if (v.IsReading()) _keyValues.clear(); // a stored form without the list reads as empty
        v.Field("_keyValues", _keyValues);
    }

private:
    static bool IsNullKey(const TKey& key) {
        if constexpr (requires { key == nullptr; }) {
            return key == nullptr;
        } else {
            return false;
        }
    }

    std::vector<SerializableKeyValuePair> _keyValues; // saved
};

} // namespace framework
