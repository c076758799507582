#pragma once
// The pair record of the framework's SerializableDictionary: a value record with the private saved
// members _key and then _value, made from (key, value) and read through Key() and Value(); nothing
// changes a pair after it is made. Saved form: {"_key":k,"_value":v}.
//
// It stands on its own so that the record can be built and tested apart from the dictionary, which
// names it as its private nested type with a member alias:
//   using SerializableKeyValuePair = framework::SerializableKeyValuePair<TKey, TValue>;

#include <utility>

namespace framework {

template <class TKey, class TValue> class SerializableKeyValuePair {
public:
    SerializableKeyValuePair() = default; // the reader starts from a value-initialised pair
    SerializableKeyValuePair(TKey key, TValue value) : _key(std::move(key)), _value(std::move(value)) {}

    const TKey& Key() const { return _key; }
    const TValue& Value() const { return _value; }

    template <class V> void VisitFields(V& v) {
        v.Field("_key", _key);
        v.Field("_value", _value);
    }

private:
    TKey _key{};
    TValue _value{};
};

} // namespace framework
