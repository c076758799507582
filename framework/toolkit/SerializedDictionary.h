#pragma once
// The framework's serialised dictionary: itself an insertion-ordered map (engine::OrderedMap), whose
// entries are mirrored for storage into the list _kvpList of {Key, Value} records right before a
// write, and rebuilt from that list right after a read.
//
// Saved form: {"_kvpList":[{"Key":k,"Value":v},...]}, one record per entry in insertion order.
//
// Rebuild rule: every entry is removed, then the list is walked in order; a pair whose key is
// already among the entries goes under DefaultKey() instead, overwriting what is there. So each
// other key keeps its first value and the default key ends with the last value sent to it. Nothing
// is logged. A stored form without "_kvpList" (or with null there) reads as an empty dictionary.
//
// The family differs only in DefaultKey():
//   SerializedDictionary<TKey, TValue>   TKey{}: 0 for numbers, the empty text for std::string, a
//                                        null pointer for pointer keys;
//   TextSerializedDictionary<TValue>     text keys; the empty text;
//   SerializedDictionaryC<TKey, TValue>  a newly made key on every call: TKey() for value types, a
//                                        new object (std::make_shared) for std::shared_ptr keys, so
//                                        two repeats in one read go to two different keys.
// A pair whose key (stored, or the default key it is moved to) is a null pointer has no valid key
// and is dropped.

#include "engine/core/OrderedMap.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace framework {

template <class TKey, class TValue> class SerializedDictionary : public engine::OrderedMap<TKey, TValue> {
    // The stored record of one entry: Key, then Value.
    struct KeyValuePair {
        TKey Key{};
        TValue Value{};

        KeyValuePair() = default; // the reader starts from a value-initialised pair
        KeyValuePair(TKey key, TValue value) : Key(std::move(key)), Value(std::move(value)) {}

        template <class V> void VisitFields(V& v) {
            v.Field("Key", Key);
            v.Field("Value", Value);
        }
    };

public:
    using Map = engine::OrderedMap<TKey, TValue>;

    // An empty dictionary and no list.
    SerializedDictionary() = default;
    SerializedDictionary(const SerializedDictionary&) = default;
    SerializedDictionary(SerializedDictionary&&) noexcept = default;
    SerializedDictionary& operator=(const SerializedDictionary&) = default;
    SerializedDictionary& operator=(SerializedDictionary&&) noexcept = default;
    virtual ~SerializedDictionary() = default;

    // The key that a pair whose key is already taken goes to on a read.
    virtual TKey DefaultKey() const { return TKey{}; }

    // Called by the serialiser right before a write: a new list, one record per entry.
    void BeforeSerialize() {
        std::vector<KeyValuePair> list;
        list.reserve(this->size());
        for (const auto& entry : *this)
            list.emplace_back(entry.first, entry.second);
        _kvpList = std::move(list);
    }
    // Called by the serialiser right after a read: the entries rebuilt from the list, in place.
    void AfterDeserialize() {
        this->Clear();
        if (!_kvpList) return;
        for (const KeyValuePair& pair : *_kvpList) {
            if (this->ContainsKey(pair.Key)) {
                const TKey key = DefaultKey(); // read through the virtual, once per repeat
                if (!IsNullKey(key)) this->Set(key, pair.Value);
            } else if (!IsNullKey(pair.Key)) {
                this->Set(pair.Key, pair.Value);
            }
        }
    }

    template <class V> void VisitFields(V& v) {
        if (v.IsReading()) _kvpList.reset(); // a stored form without the list reads as empty
        v.Field("_kvpList", _kvpList);
    }

private:
    static bool IsNullKey(const TKey& key) {
        if constexpr (requires { key == nullptr; }) {
            return key == nullptr;
        } else {
            return false;
        }
    }

    std::optional<std::vector<KeyValuePair>> _kvpList; // saved; none until the first write or read
};

// Text keys; a repeated key goes to the empty text.
template <class TValue> class TextSerializedDictionary : public SerializedDictionary<std::string, TValue> {
public:
    std::string DefaultKey() const override { return std::string(); }
};

// A repeated key goes to a newly made key, a fresh one on every call.
template <class TKey, class TValue>
requires std::default_initializable<TKey>
class SerializedDictionaryC : public SerializedDictionary<TKey, TValue> {
    template <class T> struct IsSharedPtr : std::false_type {};
    template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

public:
    TKey DefaultKey() const override {
        if constexpr (IsSharedPtr<TKey>::value) {
            return std::make_shared<typename TKey::element_type>();
        } else {
            return TKey();
        }
    }
};

} // namespace framework
