/*
 * Checks that the dictionary comes through JSON with its entries and their order intact. A write
 * copies the entries into a key/value list stored as _keyValues; a read fills that list, rebuilds
 * the entries from it and empties it again. One test calls BeforeSerialize and AfterDeserialize
 * directly to see the list between those two steps, and the others go through JsonSerializer.
 */
#include "framework/toolkit/SerializableDictionary.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/serial/JsonSerializer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using engine::JsonSerializer;
using framework::SerializableDictionary;

namespace {

using Table = SerializableDictionary<std::string, int32_t>;
using Entries = std::vector<std::pair<std::string, int32_t>>;

// Copies the entries in iteration order, so comparing two results checks the order as well as the
// contents.
Entries EntriesOf(const Table& d) {
    Entries out;
    for (const auto& kv : d)
        out.emplace_back(kv.first, kv.second);
    return out;
}

TEST(FrameworkSerializableDictionaryTest, AnEmptyDictionaryWritesAnEmptyListAndReadsBackEmpty) {
    Table d;
    EXPECT_EQ(JsonSerializer::ToJson(d), R"({"_keyValues":[]})");
    EXPECT_EQ(JsonSerializer::FromJson<Table>(R"({"_keyValues":[]})").Count(), 0);
}

TEST(FrameworkSerializableDictionaryTest, IsItselfTheMapAndRoundTripsItsEntriesInOrder) {
    Table d;
    d.Add("gold", 3);
    d["gems"] = 9;
    d.Set("keys", 1);
    d.Remove("gems");
    d.Set("gold", 4); // keeps its place
    const std::string text = JsonSerializer::ToJson(d);
    EXPECT_EQ(text, R"({"_keyValues":[{"_key":"gold","_value":4},{"_key":"keys","_value":1}]})");
    // The text holds gold before keys, and the comparison below fails if the rebuild changes that
    // order.
    const Table back = JsonSerializer::FromJson<Table>(text);
    EXPECT_EQ(EntriesOf(back), EntriesOf(d));
    EXPECT_TRUE(back.KeyValues().empty());
}

TEST(FrameworkSerializableDictionaryTest, ARepeatedStoredKeyEndsWithItsLastValueSilently) {
    engine::ScopedLogCapture log;
    // Key 4 is stored as 1, then 7 as 5, then 4 again as 2: the third pair overwrites the value of
    // the first without moving it, so two entries remain.
    const auto d = JsonSerializer::FromJson<SerializableDictionary<uint32_t, int32_t>>(
        R"({"_keyValues":[{"_key":4,"_value":1},{"_key":7,"_value":5},{"_key":4,"_value":2}]})");
    ASSERT_EQ(d.Count(), 2);
    EXPECT_EQ(d.Get(4), 2);
    EXPECT_EQ(d.Get(7), 5);
    EXPECT_EQ(d.begin()->first, 4u); // the first occurrence placed it
    EXPECT_TRUE(log.Entries().empty());
}

TEST(FrameworkSerializableDictionaryTest, TheListIsFilledOnlyBetweenAWriteAndTheNextRead) {
    Table d;
    d.Add("a", 1);
    d.Add("b", 2);
    EXPECT_TRUE(d.KeyValues().empty()); // a new dictionary has an empty list
    d.BeforeSerialize();
    d.BeforeSerialize(); // refilled, not appended to
    ASSERT_EQ(d.KeyValues().size(), 2u);
    EXPECT_EQ(d.KeyValues()[1].Key(), "b");
    EXPECT_EQ(d.KeyValues()[1].Value(), 2);
    d.Add("c", 3); // the list grows stale
    EXPECT_EQ(d.KeyValues().size(), 2u);
    // The list was last filled with a and b, so c, added after that, is lost in the rebuild.
    d.AfterDeserialize(); // the entries come from the stale list
    EXPECT_EQ(EntriesOf(d), (Entries{{"a", 1}, {"b", 2}}));
    EXPECT_TRUE(d.KeyValues().empty());
}

TEST(FrameworkSerializableDictionaryTest, EntriesAddedBeforeAReadAreGoneAfterIt) {
    Table d;
    d.Add("kept", 1);
    const std::string text = JsonSerializer::ToJson(d);
    d.Add("late", 2);
    d.Set("kept", 7);
    // The text knows only kept = 1, so the read must both remove late and turn kept back from 7 to
    // 1.
    JsonSerializer::FromJsonOverwrite(text, d);
    EXPECT_EQ(EntriesOf(d), (Entries{{"kept", 1}}));
}

TEST(FrameworkSerializableDictionaryTest, AStoredFormWithoutTheListReadsAsEmpty) {
    Table d;
    d.Add("a", 1);
    (void)JsonSerializer::ToJson(d); // leaves a filled list behind
    // The read names no list, so the pair left over from the write above must not come back as an
    // entry.
    JsonSerializer::FromJsonOverwrite("{}", d);
    EXPECT_EQ(d.Count(), 0);
    EXPECT_TRUE(d.KeyValues().empty());
}

struct Bag {
    int32_t size = 0;
    template <class V> void VisitFields(V& v) { v.Field("size", size); }
};

// A settings record holding the dictionary, with values of class type shared by reference.
struct Settings {
    SerializableDictionary<std::string, std::shared_ptr<Bag>> bags;
    template <class V> void VisitFields(V& v) { v.Field("bags", bags); }
};

TEST(FrameworkSerializableDictionaryTest, ReferenceValuesAreSharedAndRoundTripInsideARecord) {
    Settings s;
    auto bag = std::make_shared<Bag>();
    // The dictionary and this local pointer share one Bag, so the size set below reaches the
    // stored text as 3.
    s.bags.Add("small", bag);
    bag->size = 3; // a change through a shared value is what the next write stores
    const std::string text = JsonSerializer::ToJson(s);
    EXPECT_EQ(text, R"({"bags":{"_keyValues":[{"_key":"small","_value":{"size":3}}]}})");
    const Settings back = JsonSerializer::FromJson<Settings>(text);
    ASSERT_TRUE(back.bags.ContainsKey("small"));
    EXPECT_EQ(back.bags.Get("small")->size, 3);
}

TEST(FrameworkSerializableDictionaryTest, PairsWithANullPointerKeyAreDropped) {
    const auto d = JsonSerializer::FromJson<SerializableDictionary<std::shared_ptr<Bag>, int32_t>>(
        R"({"_keyValues":[{"_key":null,"_value":1},{"_key":{"size":1},"_value":2}]})");
    // The pair with the null key is skipped without failing the read, and the pair whose key is an
    // object survives with value 2.
    ASSERT_EQ(d.Count(), 1);
    EXPECT_EQ(d.begin()->second, 2);
}

} // namespace
