/*
 * Checks a dictionary stored as a _kvpList of Key/Value pairs, above all what its rebuild does
 * with repeated keys. The first pair with a key keeps it, and a later pair with the same key is
 * stored under DefaultKey instead, overwriting whatever is there. The text form and the
 * two-parameter form use a fixed default, while SerializedDictionaryC makes a new key for each
 * repeat. The last tests cover the separate pair record of the framework dictionary, which stores
 * its fields under other names.
 */
#include "framework/toolkit/SerializedDictionary.h"
#include "framework/toolkit/SerializableKeyValuePair.h"

#include "engine/core/Debug.h"
#include "engine/serial/JsonSerializer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::JsonSerializer;
using framework::SerializedDictionary;
using framework::SerializedDictionaryC;
using framework::TextSerializedDictionary;

using TextTable = TextSerializedDictionary<int32_t>;

// The entries in their order, as (key, value) pairs.
template <class D>
std::vector<std::pair<typename D::Map::key_type, typename D::Map::mapped_type>> Entries(const D& d) {
    // Uses the key and value types of the dictionary's own map, so one helper serves each
    // dictionary form tested here.
    std::vector<std::pair<typename D::Map::key_type, typename D::Map::mapped_type>> out;
    for (const auto& kv : d)
        out.emplace_back(kv.first, kv.second);
    return out;
}

using TextEntries = std::vector<std::pair<std::string, int32_t>>;

TEST(SerializedDictionaryTest, AnEmptyListLoadsEmptyAndAnEmptyDictionaryWritesAnEmptyList) {
    TextTable d;
    EXPECT_EQ(JsonSerializer::ToJson(d), R"({"_kvpList":[]})");
    const auto back = JsonSerializer::FromJson<TextTable>(R"({"_kvpList":[]})");
    EXPECT_EQ(back.Count(), 0);
}

TEST(SerializedDictionaryTest, IsItselfTheMapAndWritesItsEntriesInOrder) {
    TextTable d;
    d.Add("b", 2);
    d.Set("a", 1);
    d["c"] = 3;
    // Removing b and setting it again moves it to the end, so the written order is a, c, b and not
    // the order of first insertion.
    d.Remove("b");
    d.Set("b", 4);
    int32_t value = 0;
    EXPECT_TRUE(d.TryGetValue("a", value));
    EXPECT_EQ(value, 1);
    const std::string text = JsonSerializer::ToJson(d);
    EXPECT_EQ(text, R"({"_kvpList":[{"Key":"a","Value":1},{"Key":"c","Value":3},{"Key":"b","Value":4}]})");
    const auto back = JsonSerializer::FromJson<TextTable>(text);
    EXPECT_EQ(Entries(back), Entries(d));
    // Writing the copy again must give the same text, so a save followed by a load and another
    // save changes nothing.
    EXPECT_EQ(JsonSerializer::ToJson(back), text);
}

// One stored list in JSON and the entries it must load as, in order; the test wraps the list in
// the surrounding object.
struct WorkedCase {
    const char* stored;
    TextEntries expected;
};

TEST(SerializedDictionaryTest, ARepeatedTextKeyGoesToTheEmptyText) {
    engine::ScopedLogCapture log;
    // In the second case the repeats 2 and 3 both go to the empty text, so 3 replaces 2. In the
    // third the empty text is already a stored key: its 9 becomes 2 and it keeps its first place.
    // In the fourth the repeat of a creates the empty key with 2, and the stored empty key then
    // counts as a repeat itself and overwrites it with 9.
    const WorkedCase cases[] = {
        {R"([{"Key":"a","Value":1},{"Key":"b","Value":2},{"Key":"a","Value":3}])",
         {{"a", 1}, {"b", 2}, {"", 3}}},
        {R"([{"Key":"a","Value":1},{"Key":"a","Value":2},{"Key":"a","Value":3}])", {{"a", 1}, {"", 3}}},
        {R"([{"Key":"","Value":9},{"Key":"a","Value":1},{"Key":"a","Value":2}])", {{"", 2}, {"a", 1}}},
        {R"([{"Key":"a","Value":1},{"Key":"a","Value":2},{"Key":"","Value":9}])", {{"a", 1}, {"", 9}}},
    };
    for (const auto& c : cases) {
        const auto d = JsonSerializer::FromJson<TextTable>(std::string(R"({"_kvpList":)") + c.stored + "}");
        EXPECT_EQ(Entries(d), c.expected) << c.stored;
    }
    EXPECT_TRUE(log.Entries().empty()); // a repeat is no error and is not logged
}

TEST(SerializedDictionaryTest, TextKeysCompareExactly) {
    const auto d = JsonSerializer::FromJson<TextTable>(
        R"({"_kvpList":[{"Key":"a","Value":1},{"Key":"A","Value":2},{"Key":"a ","Value":3}]})");
    // Case and trailing spaces count, so none of the three keys is a repeat and none is sent to
    // the empty text.
    EXPECT_EQ(Entries(d), (TextEntries{{"a", 1}, {"A", 2}, {"a ", 3}}));
}

TEST(SerializedDictionaryTest, TheTwoParameterFormSendsARepeatToTheKeysDefault) {
    const auto d = JsonSerializer::FromJson<SerializedDictionary<uint32_t, std::string>>(
        R"({"_kvpList":[{"Key":7,"Value":"x"},{"Key":7,"Value":"y"},{"Key":3,"Value":"z"},{"Key":3,"Value":"w"}]})");
    // The second 7 creates key 0 with "y", between 7 and 3. The second 3 goes to key 0 too and
    // replaces "y" with "w", but key 0 keeps its place.
    EXPECT_EQ(Entries(d), (std::vector<std::pair<uint32_t, std::string>>{{7u, "x"}, {0u, "w"}, {3u, "z"}}));
    EXPECT_EQ(d.DefaultKey(), 0u);
    // With text keys the key's default is the empty text as well.
    const auto t = JsonSerializer::FromJson<SerializedDictionary<std::string, int32_t>>(
        R"({"_kvpList":[{"Key":"k","Value":1},{"Key":"k","Value":2}]})");
    EXPECT_EQ(Entries(t), (TextEntries{{"k", 1}, {"", 2}}));
}

// A default key of its own, read through the base class's rebuild.
class MinusOneDictionary : public SerializedDictionary<int32_t, int32_t> {
public:
    // Differs from the int default of 0, so a test can tell which of the two the rebuild used.
    int32_t DefaultKey() const override { return -1; }
};

TEST(SerializedDictionaryTest, TheRebuildReadsDefaultKeyThroughTheVirtual) {
    const auto d = JsonSerializer::FromJson<MinusOneDictionary>(
        R"({"_kvpList":[{"Key":0,"Value":1},{"Key":0,"Value":2}]})");
    // Key 0 is an ordinary stored key here. Had the rebuild used the int default, the repeat would
    // have overwritten it and left the single entry {0, 2}.
    EXPECT_EQ(Entries(d), (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {-1, 2}}));
}

TEST(SerializedDictionaryTest, EntriesAddedAfterTheLastSaveAreAbsentAfterALoad) {
    TextTable d;
    d.Add("kept", 1);
    const std::string text = JsonSerializer::ToJson(d);
    d.Add("late", 2);
    // The overwrite replaces the whole contents with the saved ones and does not merge them, so
    // late must be gone.
    JsonSerializer::FromJsonOverwrite(text, d);
    EXPECT_EQ(Entries(d), (TextEntries{{"kept", 1}}));
}

TEST(SerializedDictionaryTest, AStoredFormWithoutTheListReadsAsEmpty) {
    EXPECT_EQ(JsonSerializer::FromJson<TextTable>("{}").Count(), 0);
    EXPECT_EQ(JsonSerializer::FromJson<TextTable>(R"({"_kvpList":null})").Count(), 0);
    TextTable d;
    d.Add("a", 1);
    (void)JsonSerializer::ToJson(d);
    // The write above took place with an entry present, so this also shows that nothing from an
    // earlier write returns when the list is absent.
    JsonSerializer::FromJsonOverwrite("{}", d);
    EXPECT_EQ(d.Count(), 0);
}

TEST(SerializedDictionaryTest, MalformedStoredFormsFailTheReadWithoutCrashing) {
    TextTable out;
    out.Add("a", 1);
    // The forms are, in turn: a number as a text key, text as a number, text in place of the list,
    // a null pair, a list cut short, and text in place of the whole object.
    for (const char* text :
         {R"({"_kvpList":[{"Key":1,"Value":1}]})", R"({"_kvpList":[{"Key":"a","Value":"1"}]})",
          R"({"_kvpList":"x"})", R"({"_kvpList":[null]})", R"({"_kvpList":[)", R"("text")"}) {
        EXPECT_FALSE(JsonSerializer::TryFromJson(text, out)) << text;
    }
    // A failed read must leave the target's earlier entry as it was, neither cleared nor partly
    // replaced.
    EXPECT_EQ(Entries(out), (TextEntries{{"a", 1}}));
}

// A record that holds the table as the project settings hold their event tokens.
struct SettingsRecord {
    TextSerializedDictionary<std::string> attributionEventTokens;
    template <class V> void VisitFields(V& v) { v.Field("attributionEventTokens", attributionEventTokens); }
};

// The table is a nested field here, so its rebuild has to run for a member of the object being
// read and not just for the object itself.
TEST(SerializedDictionaryTest, ATableInsideARecordIsRebuiltAfterTheRead) {
    const auto settings = JsonSerializer::FromJson<SettingsRecord>(
        R"({"attributionEventTokens":{"_kvpList":[{"Key":"stage_clear","Value":"abc123"},)"
        R"({"Key":"level_up","Value":"def456"}]}})");
    std::string token;
    EXPECT_TRUE(settings.attributionEventTokens.TryGetValue("level_up", token));
    EXPECT_EQ(token, "def456");
    EXPECT_FALSE(settings.attributionEventTokens.TryGetValue("missing", token));
}

// A key whose parameterless constructor makes a new key every time.
struct Token {
    // Shared by all tokens and never reset, so the serials depend on what ran before; tests may
    // compare them but not expect exact numbers.
    static inline int next = 0;
    int serial;
    std::string name;
    // Counts before use, so made serials start at 1 and cannot equal the serial 0 that the stored
    // keys carry.
    Token() : serial(++next) {}
    template <class V> void VisitFields(V& v) {
        v.Field("serial", serial);
        v.Field("name", name);
    }
    // Compares serial and name, so two made tokens with the same empty name are still different
    // keys.
    bool operator==(const Token&) const = default;
};

} // namespace

// The specialization must stand outside the unnamed namespace and before the first dictionary
// keyed by Token, which is why that namespace closes above and opens again below.
template <> struct std::hash<Token> {
    std::size_t operator()(const Token& t) const noexcept {
        // Mixes the same two fields that equality compares, so equal tokens have equal hashes, as
        // a hashed lookup requires.
        return std::hash<int>()(t.serial) * 31u + std::hash<std::string>()(t.name);
    }
};

namespace {

TEST(SerializedDictionaryCTest, EachRepeatGoesToANewlyMadeKey) {
    const auto d = JsonSerializer::FromJson<SerializedDictionaryC<Token, int32_t>>(
        R"({"_kvpList":[{"Key":{"serial":0,"name":"a"},"Value":1},{"Key":{"serial":0,"name":"a"},"Value":2},)"
        R"({"Key":{"serial":0,"name":"a"},"Value":3}]})");
    // All three stored keys are equal. With one fixed default the third value would have
    // overwritten the second and left two entries; a new key for each repeat keeps all three.
    ASSERT_EQ(d.Count(), 3);
    const auto entries = Entries(d);
    EXPECT_EQ(entries[0].first.serial, 0);
    EXPECT_EQ(entries[0].second, 1);
    // The two repeats went to two different fresh keys.
    EXPECT_NE(entries[1].first, entries[2].first);
    EXPECT_NE(entries[1].first.serial, 0);
    EXPECT_EQ(entries[1].second, 2);
    EXPECT_EQ(entries[2].second, 3);
}

// A key type held by pointer: it has no equality of its own, so two pointers to separate objects
// are different keys even with equal ids.
struct Marker {
    int id = 0;
    template <class V> void VisitFields(V& v) { v.Field("id", id); }
};

TEST(SerializedDictionaryCTest, PointerKeysGetANewObjectOnEveryRead) {
    SerializedDictionaryC<std::shared_ptr<Marker>, int32_t> d;
    // Asks for the default key twice with no read in between; each call must allocate its own
    // object.
    const auto first = d.DefaultKey();
    const auto second = d.DefaultKey();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
}

TEST(SerializedDictionaryTest, PairsWithoutAValidPointerKeyAreDropped) {
    // The two-parameter form's default for pointer keys is no object: a pair sent there is dropped,
    // as is a pair stored with a null key.
    const auto d = JsonSerializer::FromJson<SerializedDictionary<std::shared_ptr<Marker>, int32_t>>(
        R"({"_kvpList":[{"Key":null,"Value":1},{"Key":{},"Value":2},{"Key":null,"Value":3}]})");
    // Both pairs with a null key vanish, and the empty object {} becomes a real Marker that keeps
    // its pair.
    ASSERT_EQ(d.Count(), 1);
    EXPECT_NE(d.begin()->first, nullptr);
    EXPECT_EQ(d.begin()->second, 2);
}

// --- the framework dictionary's pair record ---

using FrameworkPair = framework::SerializableKeyValuePair<std::string, int32_t>;

TEST(SerializableKeyValuePairTest, StoresKeyAndValueUnderTheirPrivateNames) {
    const FrameworkPair pair("gold", 12);
    EXPECT_EQ(pair.Key(), "gold");
    EXPECT_EQ(pair.Value(), 12);
    // The underscored names are part of the stored format, and changing them would make existing
    // data unreadable.
    EXPECT_EQ(JsonSerializer::ToJson(pair), R"({"_key":"gold","_value":12})");
    const auto back = JsonSerializer::FromJson<FrameworkPair>(R"({"_key":"gold","_value":12})");
    EXPECT_EQ(back.Key(), "gold");
    EXPECT_EQ(back.Value(), 12);
}

// Has a list field like the framework dictionary's stored form, but without any rebuild step
// behind it.
struct PairListRecord {
    std::vector<FrameworkPair> _keyValues;
    template <class V> void VisitFields(V& v) { v.Field("_keyValues", _keyValues); }
};

TEST(SerializableKeyValuePairTest, AListOfPairsRoundTrips) {
    PairListRecord record;
    record._keyValues.emplace_back("a", 1);
    // The repeated key is deliberate: a plain list of pairs keeps both, since merging repeats is
    // the dictionary's work and not the pair's.
    record._keyValues.emplace_back("a", 2);
    const std::string text = JsonSerializer::ToJson(record);
    EXPECT_EQ(text, R"({"_keyValues":[{"_key":"a","_value":1},{"_key":"a","_value":2}]})");
    const auto back = JsonSerializer::FromJson<PairListRecord>(text);
    ASSERT_EQ(back._keyValues.size(), 2u);
    EXPECT_EQ(back._keyValues[1].Key(), "a");
    EXPECT_EQ(back._keyValues[1].Value(), 2);
}

} // namespace
