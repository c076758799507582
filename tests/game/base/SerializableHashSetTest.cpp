/*
 * Checks a set that answers lookups from a live hash set and is stored as JSON through a separate,
 * optional key list. Writing refreshes the list from the set, and reading rebuilds the set from
 * the list. Between the two, changes reach the set alone. Repeated stored values collapse without
 * a warning, and malformed text fails the read while the set keeps what it had.
 */
#include "game/base/SerializableHashSet.h"

#include "engine/core/Debug.h"
#include "engine/serial/JsonSerializer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::JsonSerializer;
using IdSet = game::SerializableHashSet<uint32_t>;

TEST(SerializableHashSetTest, ANewSetWritesAnEmptyListAndReadsBackEmpty) {
    IdSet s;
    EXPECT_FALSE(s.Keys().has_value());
    const std::string text = JsonSerializer::ToJson(s);
    EXPECT_EQ(text, R"({"_keys":[]})");
    const auto back = JsonSerializer::FromJson<IdSet>(text);
    EXPECT_EQ(back.HashSet().Count(), 0);
}

TEST(SerializableHashSetTest, WritesAndReadsBackTheSameValues) {
    IdSet s;
    s.Add(9u);
    s.Add(4294967295u);
    s.Add(0u);
    const std::string text = JsonSerializer::ToJson(s);
    // Values come out in the order they were added, not sorted, and both ends of the uint32_t
    // range survive.
    EXPECT_EQ(text, R"({"_keys":[9,4294967295,0]})");
    const auto back = JsonSerializer::FromJson<IdSet>(text);
    EXPECT_EQ(back.HashSet().Count(), 3);
    EXPECT_TRUE(back.Contains(9u));
    EXPECT_TRUE(back.Contains(4294967295u));
    EXPECT_TRUE(back.Contains(0u));
    // The order of a stored list does not matter for what is read.
    const auto other = JsonSerializer::FromJson<IdSet>(R"({"_keys":[0,9,4294967295]})");
    EXPECT_EQ(other.HashSet().Count(), 3);
    for (uint32_t v : {0u, 9u, 4294967295u})
        EXPECT_TRUE(other.Contains(v));
}

TEST(SerializableHashSetTest, ARepeatedStoredValueIsKeptOnceSilently) {
    engine::ScopedLogCapture log;
    auto s = JsonSerializer::FromJson<IdSet>(R"({"_keys":[5,5,9]})");
    EXPECT_EQ(s.HashSet().Count(), 2);
    EXPECT_TRUE(s.Contains(5u));
    EXPECT_TRUE(s.Contains(9u));
    // Dropping a repeated value loses nothing, so unlike a repeated dictionary key it is not
    // logged.
    EXPECT_TRUE(log.Entries().empty());
    ASSERT_TRUE(s.Keys().has_value());
    EXPECT_EQ(*s.Keys(), std::vector<uint32_t>({5u, 5u, 9u})); // left as read
    // The write takes its values from the set, so the list read as 5, 5, 9 is stored again as 5,
    // 9.
    EXPECT_EQ(JsonSerializer::ToJson(s), R"({"_keys":[5,9]})");
}

TEST(SerializableHashSetTest, AddTwiceKeepsOneAndRemovingAnAbsentValueChangesNothing) {
    IdSet s;
    s.Add(3u);
    s.Add(3u);
    EXPECT_EQ(s.HashSet().Count(), 1);
    s.Remove(8u);
    EXPECT_EQ(s.HashSet().Count(), 1);
    EXPECT_FALSE(s.Contains(8u));
    s.Remove(3u);
    EXPECT_FALSE(s.Contains(3u));
    EXPECT_EQ(s.HashSet().Count(), 0);
}

TEST(SerializableHashSetTest, ChangesAfterASaveReachTheListOnlyAtTheNextSave) {
    IdSet s;
    s.Add(1u);
    EXPECT_EQ(JsonSerializer::ToJson(s), R"({"_keys":[1]})");
    s.Add(2u);
    s.Remove(1u);
    // Keys is a snapshot of the last write: it still holds 1 while the live set already holds just
    // 2.
    EXPECT_EQ(*s.Keys(), std::vector<uint32_t>({1u}));
    EXPECT_EQ(JsonSerializer::ToJson(s), R"({"_keys":[2]})");
}

TEST(SerializableHashSetTest, AReadReplacesTheLiveSet) {
    IdSet s;
    s.Add(1u);
    JsonSerializer::FromJsonOverwrite(R"({"_keys":[2]})", s);
    EXPECT_FALSE(s.Contains(1u));
    EXPECT_TRUE(s.Contains(2u));
}

TEST(SerializableHashSetTest, AStoredFormWithoutKeysReadsAsEmpty) {
    EXPECT_EQ(JsonSerializer::FromJson<IdSet>("{}").HashSet().Count(), 0);
    EXPECT_EQ(JsonSerializer::FromJson<IdSet>(R"({"_keys":null})").HashSet().Count(), 0);
    IdSet over;
    over.Add(4u);
    (void)JsonSerializer::ToJson(over);
    // The earlier write left 4 in the key list; a read without _keys must not rebuild the set from
    // it.
    JsonSerializer::FromJsonOverwrite("{}", over);
    EXPECT_EQ(over.HashSet().Count(), 0);
}

TEST(SerializableHashSetTest, MalformedStoredFormsFailTheReadWithoutCrashing) {
    IdSet out;
    out.Add(1u);
    // Among these, 1.5 is not rounded, null is not taken as 0, and a bare 7 is valid JSON but not
    // an object.
    for (const char* text : {R"({"_keys":[-1]})", R"({"_keys":["a"]})", R"({"_keys":{}})",
                             R"({"_keys":[1.5]})", R"({"_keys":[null]})", R"({"_keys":)", R"(7)"}) {
        EXPECT_FALSE(JsonSerializer::TryFromJson(text, out)) << text;
    }
    // None of the failed reads removed the value added beforehand.
    EXPECT_TRUE(out.Contains(1u));
}

} // namespace
