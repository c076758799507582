#pragma once
// The game's dictionary that engine::JsonSerializer can store: a live map, on which every lookup and
// change works and which is never written, plus a list of key-value pair records, the only part that
// is written and read. Right before a write the list is rebuilt from the live map (BeforeSerialize);
// right after a read the live map is rebuilt from the list (AfterDeserialize).
//
// Saved form: {"_pairs":[{"Key":k,"Value":v},...]}, one pair per entry in the live map's order, which
// is insertion order (engine::OrderedMap), so the text of a given history is always the same.
//
// Rebuild rules: a key that the stored list repeats keeps its first value, and each later occurrence
// is skipped with a warning that ends with the key's text. A stored form without "_pairs" (or with
// null there) reads as an empty dictionary. For pointer values (std::shared_ptr), a pair stored
// with a null value is skipped with a warning, so a looked-up value is never null.
//
// Values of class type that callers change in place (the cleaned-vertex bit sets) are held as
// std::shared_ptr: the live map, the pair list made from it and every TryGetValue caller share one
// object per entry, and a change through any of them is what the next write stores.

#include "engine/core/Debug.h"
#include "engine/core/OrderedMap.h"
#include "game/base/HiddenText.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

// The pair record of SerializableDictionary: Key, then Value.
template <class TKey, class TValue> class SerializableKVP {
public:
    TKey Key{};
    TValue Value{};

    SerializableKVP() = default; // the reader starts from a value-initialised pair
    SerializableKVP(TKey key, TValue value) : Key(std::move(key)), Value(std::move(value)) {}

    template <class V> void VisitFields(V& v) {
        v.Field("Key", Key);
        v.Field("Value", Value);
    }
};

template <class TKey, class TValue> class SerializableDictionary {
public:
    using Map = engine::OrderedMap<TKey, TValue>;
    using Pair = SerializableKVP<TKey, TValue>;

    // An empty live map and no pair list (the first BeforeSerialize makes one).
    SerializableDictionary() = default;

    const Map& Dictionary() const { return _dictionary; }

    bool ContainsKey(const TKey& key) const { return _dictionary.ContainsKey(key); }
    // True and the stored value; false and a value-initialised TValue (0, or a null pointer).
    bool TryGetValue(const TKey& key, TValue& value) const {
        if (const TValue* found = _dictionary.Find(key)) {
            value = *found;
            return true;
        }
        value = TValue{};
        return false;
    }
    // Adds the entry only when the key has none; an existing entry keeps its value.
    void AddIfAbsent(const TKey& key, TValue value) { _dictionary.TryAdd(key, std::move(value)); }
    // Removes the key's entry when there is one.
    void RemoveIfPresent(const TKey& key) { _dictionary.Remove(key); }

    // The pair list as last built or read; none before the first BeforeSerialize or read.
    const std::optional<std::vector<Pair>>& Pairs() const { return _pairs; }

    // Called by the serialiser right before a write: a new pair list, one pair per entry.
    void BeforeSerialize() {
        std::vector<Pair> pairs;
        pairs.reserve(_dictionary.size());
        for (const auto& entry : _dictionary)
            pairs.emplace_back(entry.first, entry.second);
        _pairs = std::move(pairs);
    }
    // Called by the serialiser right after a read: a new live map from the pair list (first wins).
    void AfterDeserialize() {
        Map dictionary;
        if (_pairs) {
            dictionary.Reserve(_pairs->size());
            for (const Pair& pair : *_pairs) {
                if (IsNullValue(pair.Value)) {
                    engine::Debug::LogWarning(kNullValueWarning.Reveal() + KeyText(pair.Key));
                } else if (!dictionary.TryAdd(pair.Key, pair.Value)) {
                    engine::Debug::LogWarning(kRepeatedKeyWarning.Reveal() + KeyText(pair.Key));
                }
            }
        }
        _dictionary = std::move(dictionary);
    }

    template <class V> void VisitFields(V& v) {
        if (v.IsReading()) _pairs.reset(); // a stored form without the list reads as empty
        v.Field("_pairs", _pairs);
    }

private:
    static constexpr auto kRepeatedKeyWarning =
        game::Hide("SerializableDictionary: repeated stored key skipped: ");
    static constexpr auto kNullValueWarning =
        game::Hide("SerializableDictionary: stored pair without a value skipped: ");

    // The key's text for the warnings: the decimal digits of a number, a text as it is.
    static std::string KeyText(const TKey& key) {
        if constexpr (std::is_arithmetic_v<TKey>) {
            return std::to_string(key);
        } else if constexpr (std::is_convertible_v<const TKey&, std::string_view>) {
            return std::string(std::string_view(key));
        } else {
            return std::string();
        }
    }
    static bool IsNullValue(const TValue& value) {
        if constexpr (requires { value == nullptr; }) {
            return value == nullptr;
        } else {
            return false;
        }
    }

    Map _dictionary;                         // not saved
    std::optional<std::vector<Pair>> _pairs; // saved
};

} // namespace game
