/*
 * Checks a dictionary that keeps a live map for lookups and a separate, optional pair list for its
 * JSON form. Writing refreshes the list from the map, and reading rebuilds the map from the list.
 * Adding and removing touch the map alone, so the list can lag behind until the next write.
 * Repeated keys and pairs lacking a bit set are skipped with a warning, whereas JSON of the wrong
 * shape or range fails the whole read.
 */
#include "game/base/SerializableDictionary.h"

#include "engine/core/Debug.h"
#include "engine/serial/JsonSerializer.h"
#include "game/base/ChangeableBitFlag.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

using engine::JsonSerializer;
using game::ChangeableBitFlag;

using IntDictionary = game::SerializableDictionary<uint32_t, int32_t>;
using FlagDictionary = game::SerializableDictionary<uint32_t, std::shared_ptr<ChangeableBitFlag>>;

// A record holding the dictionaries as the interrupted stage does.
struct StageRecord {
    FlagDictionary _dirtyObjectCleanFlagsDict;
    IntDictionary _collectionDict;
    // The visiting order is the order of the members in the text, which the round-trip test
    // compares character by character.
    template <class V> void VisitFields(V& v) {
        v.Field("_dirtyObjectCleanFlagsDict", _dirtyObjectCleanFlagsDict);
        v.Field("_collectionDict", _collectionDict);
    }
};

TEST(SerializableKVPTest, HoldsKeyThenValue) {
    const game::SerializableKVP<uint32_t, int32_t> pair(4u, -2);
    EXPECT_EQ(pair.Key, 4u);
    EXPECT_EQ(pair.Value, -2);
    // Key and Value are part of the stored format; renaming them would stop existing text from
    // being read.
    EXPECT_EQ(JsonSerializer::ToJson(pair), R"({"Key":4,"Value":-2})");
}

TEST(SerializableDictionaryTest, ANewDictionaryIsEmptyAndHasNoPairList) {
    IntDictionary d;
    EXPECT_EQ(d.Dictionary().Count(), 0);
    // No list at all differs from an empty list: one appears after a write, or after a read whose
    // text supplies it.
    EXPECT_FALSE(d.Pairs().has_value());
    d.AddIfAbsent(1u, 2);
    EXPECT_FALSE(d.Pairs().has_value()); // the map operations leave the list alone
}

TEST(SerializableDictionaryTest, AnEmptyDictionaryWritesAnEmptyListAndReadsBackEmpty) {
    IntDictionary d;
    const std::string text = JsonSerializer::ToJson(d);
    EXPECT_EQ(text, R"({"_pairs":[]})");
    // Writing has a side effect on the dictionary itself: the list that was absent now exists,
    // though it is empty.
    ASSERT_TRUE(d.Pairs().has_value());
    EXPECT_TRUE(d.Pairs()->empty());
    const auto back = JsonSerializer::FromJson<IntDictionary>(text);
    EXPECT_EQ(back.Dictionary().Count(), 0);
}

TEST(SerializableDictionaryTest, WritesPairsInInsertionOrderAndReadsThemBack) {
    IntDictionary d;
    d.AddIfAbsent(30u, 3);
    d.AddIfAbsent(10u, -1);
    // The largest uint32_t and int32_t, so a key passed through a signed type or a value cut short
    // would show up in the text.
    d.AddIfAbsent(4294967295u, 2147483647);
    d.RemoveIfPresent(10u);
    // Adding 10 again after its removal puts it at the end instead of back in its old place,
    // giving the order 30, 4294967295, 10.
    d.AddIfAbsent(10u, 7);
    const std::string text = JsonSerializer::ToJson(d);
    EXPECT_EQ(text, R"({"_pairs":[{"Key":30,"Value":3},{"Key":4294967295,"Value":2147483647},)"
                    R"({"Key":10,"Value":7}]})");
    const auto back = JsonSerializer::FromJson<IntDictionary>(text);
    EXPECT_EQ(back.Dictionary(), d.Dictionary());
    EXPECT_EQ(JsonSerializer::ToJson(back), text);
}

TEST(SerializableDictionaryTest, BitSetValuesReadBackWithTheSameFlags) {
    FlagDictionary d;
    auto flags = std::make_shared<ChangeableBitFlag>(40);
    flags->SetFlag(0, true);
    flags->SetFlag(33, true);
    d.AddIfAbsent(5u, flags);
    d.AddIfAbsent(6u, std::make_shared<ChangeableBitFlag>(0));
    const std::string text = JsonSerializer::ToJson(d);
    // Flags are packed 32 to a number. Flag 0 is bit 0 of the first number, giving 1; flag 33 is
    // bit 33 - 32 = 1 of the second, giving 2. Forty flags need two numbers, and zero flags need
    // none.
    EXPECT_EQ(text, R"({"_pairs":[{"Key":5,"Value":{"_flags":[1,2],"_totalFlagNum":40}},)"
                    R"({"Key":6,"Value":{"_flags":[],"_totalFlagNum":0}}]})");
    const auto back = JsonSerializer::FromJson<FlagDictionary>(text);
    std::shared_ptr<ChangeableBitFlag> got;
    ASSERT_TRUE(back.TryGetValue(5u, got));
    ASSERT_NE(got, nullptr);
    // Compares the flag sets themselves; the next check compares the pointers.
    EXPECT_EQ(*got, *flags);
    EXPECT_NE(got, flags); // a new object, not the one written
}

TEST(SerializableDictionaryTest, ARepeatedStoredKeyKeepsItsFirstValueAndWarnsOnce) {
    engine::ScopedLogCapture log;
    const auto d =
        JsonSerializer::FromJson<IntDictionary>(R"({"_pairs":[{"Key":4,"Value":1},{"Key":4,"Value":2}]})");
    EXPECT_EQ(d.Dictionary().Count(), 1);
    int32_t value = 0;
    EXPECT_TRUE(d.TryGetValue(4u, value));
    EXPECT_EQ(value, 1);
    ASSERT_EQ(log.Count(engine::LogType::Warning), 1);
    const std::string& message = log.Entries().back().Message;
    ASSERT_FALSE(message.empty());
    // The message ends with the repeated key, so a reader of the log can tell which entry was
    // dropped.
    EXPECT_EQ(message.back(), '4');
    EXPECT_GT(message.size(), 1u); // a fixed text stands before the key
    // The pair list stays as read.
    ASSERT_TRUE(d.Pairs().has_value());
    EXPECT_EQ(d.Pairs()->size(), 2u);
}

TEST(SerializableDictionaryTest, EachRepeatWarnsAndTheRestOfTheListIsStillRead) {
    engine::ScopedLogCapture log;
    const auto d = JsonSerializer::FromJson<IntDictionary>(
        R"({"_pairs":[{"Key":4,"Value":1},{"Key":9,"Value":5},{"Key":4,"Value":2},{"Key":4,"Value":3},)"
        R"({"Key":9,"Value":6},{"Key":12,"Value":8}]})");
    // Six pairs hold three distinct keys, 4, 9 and 12. The other three pairs are repeats, which
    // gives three warnings in list order: 4, 4, 9.
    EXPECT_EQ(d.Dictionary().Count(), 3);
    EXPECT_EQ(d.Dictionary().Get(4u), 1);
    EXPECT_EQ(d.Dictionary().Get(9u), 5);
    EXPECT_EQ(d.Dictionary().Get(12u), 8);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 3);
    EXPECT_EQ(log.Entries()[0].Message.back(), '4');
    EXPECT_EQ(log.Entries()[1].Message.back(), '4');
    EXPECT_EQ(log.Entries()[2].Message.back(), '9');
    // Only the warnings are written; nothing counts as an error.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST(SerializableDictionaryTest, AddIfAbsentKeepsTheExistingValue) {
    IntDictionary d;
    d.AddIfAbsent(7u, 5);
    d.AddIfAbsent(7u, 3);
    int32_t value = 0;
    EXPECT_TRUE(d.TryGetValue(7u, value));
    EXPECT_EQ(value, 5);
    EXPECT_EQ(d.Dictionary().Count(), 1);
}

TEST(SerializableDictionaryTest, RemoveIfPresentOfAMissingKeyChangesNothing) {
    IntDictionary d;
    d.AddIfAbsent(1u, 10);
    d.RemoveIfPresent(2u);
    EXPECT_EQ(d.Dictionary().Count(), 1);
    EXPECT_TRUE(d.ContainsKey(1u));
    d.RemoveIfPresent(1u);
    EXPECT_FALSE(d.ContainsKey(1u));
    EXPECT_EQ(d.Dictionary().Count(), 0);
}

TEST(SerializableDictionaryTest, TryGetValueOfAMissingKeyGivesFalseAndTheDefault) {
    IntDictionary d;
    // Starts at 99 so that the reset is visible: a miss overwrites the out parameter, and a caller
    // cannot keep a fallback value in it.
    int32_t value = 99;
    EXPECT_FALSE(d.TryGetValue(3u, value));
    EXPECT_EQ(value, 0);
    FlagDictionary f;
    auto flags = std::make_shared<ChangeableBitFlag>(1);
    // The same holds for a pointer, which comes back null even though it held an object before the
    // call.
    EXPECT_FALSE(f.TryGetValue(3u, flags));
    EXPECT_EQ(flags, nullptr);
}

TEST(SerializableDictionaryTest, EntriesAddedBeforeAReadAreGoneAfterIt) {
    IntDictionary d;
    d.AddIfAbsent(1u, 1);
    d.AddIfAbsent(2u, 2);
    // Reading replaces the content and does not merge: keys 1 and 2 disappear although the text
    // never mentions them.
    JsonSerializer::FromJsonOverwrite(R"({"_pairs":[{"Key":3,"Value":3}]})", d);
    EXPECT_EQ(d.Dictionary().Count(), 1);
    EXPECT_FALSE(d.ContainsKey(1u));
    EXPECT_TRUE(d.ContainsKey(3u));
}

TEST(SerializableDictionaryTest, AFlagSetThroughTryGetValueIsSeenLaterAndWritten) {
    FlagDictionary d;
    d.AddIfAbsent(8u, std::make_shared<ChangeableBitFlag>(40));
    std::shared_ptr<ChangeableBitFlag> flags;
    ASSERT_TRUE(d.TryGetValue(8u, flags));
    // The pointer leads to the object held by the dictionary, so a change made through it needs no
    // second add.
    flags->SetFlag(33, true);
    std::shared_ptr<ChangeableBitFlag> again;
    ASSERT_TRUE(d.TryGetValue(8u, again));
    EXPECT_TRUE(again->IsFlagOn(33));
    EXPECT_EQ(again, flags);
    EXPECT_EQ(JsonSerializer::ToJson(d),
              R"({"_pairs":[{"Key":8,"Value":{"_flags":[0,2],"_totalFlagNum":40}}]})");
    // The pair list shares the entry's object too.
    flags->SetFlag(0, true);
    EXPECT_TRUE(d.Pairs()->front().Value->IsFlagOn(0));
}

TEST(SerializableDictionaryTest, AStoredFormWithoutPairsReadsAsEmpty) {
    const auto d = JsonSerializer::FromJson<IntDictionary>("{}");
    EXPECT_EQ(d.Dictionary().Count(), 0);
    EXPECT_FALSE(d.Pairs().has_value());
    const auto n = JsonSerializer::FromJson<IntDictionary>(R"({"_pairs":null})");
    EXPECT_EQ(n.Dictionary().Count(), 0);
    // Also when read over a dictionary that had been written before.
    IntDictionary over;
    over.AddIfAbsent(1u, 1);
    (void)JsonSerializer::ToJson(over);
    // The write above left key 1 in the pair list. If that old list survived a read without
    // _pairs, the map would be rebuilt from it and key 1 would come back.
    JsonSerializer::FromJsonOverwrite("{}", over);
    EXPECT_EQ(over.Dictionary().Count(), 0);
}

TEST(SerializableDictionaryTest, AStoredPairWithoutABitSetIsSkippedWithAWarning) {
    engine::ScopedLogCapture log;
    const auto d = JsonSerializer::FromJson<FlagDictionary>(
        R"({"_pairs":[{"Key":2,"Value":null},{"Key":3},{"Key":2,"Value":{"_flags":[1],"_totalFlagNum":1}}]})");
    std::shared_ptr<ChangeableBitFlag> flags;
    // The null pair for key 2 and the valueless pair for key 3 are dropped with one warning
    // apiece. A dropped pair does not claim its key, so the later pair for 2 is accepted and does
    // not count as a repeat.
    EXPECT_TRUE(d.TryGetValue(2u, flags));
    ASSERT_NE(flags, nullptr);
    EXPECT_TRUE(flags->IsFlagOn(0));
    EXPECT_FALSE(d.ContainsKey(3u));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
}

TEST(SerializableDictionaryTest, MalformedStoredFormsFailTheReadWithoutCrashing) {
    IntDictionary out;
    out.AddIfAbsent(1u, 1);
    // Covers a negative key, a text value, an object in place of the list, list items that are not
    // pairs, cut-off text, a list as root, and 4294967296, which is one more than a uint32_t can
    // hold.
    for (const char* text : {R"({"_pairs":[{"Key":-1,"Value":1}]})", R"({"_pairs":[{"Key":1,"Value":"x"}]})",
                             R"({"_pairs":{}})", R"({"_pairs":[null]})", R"({"_pairs":[7]})",
                             R"({"_pairs":[)", R"([])", R"({"_pairs":[{"Key":4294967296,"Value":1}]})"}) {
        std::string error;
        // TryFromJson reports failure through its result and the error text, where FromJson would
        // have no result to return.
        EXPECT_FALSE(JsonSerializer::TryFromJson(text, out, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // The entry added at the start is still there after eight failed reads, so a failure does not
    // empty the target.
    EXPECT_TRUE(out.ContainsKey(1u));
}

TEST(SerializableDictionaryTest, TheDictionariesOfARecordRoundTrip) {
    StageRecord record;
    auto flags = std::make_shared<ChangeableBitFlag>(3);
    flags->SetFlag(1, true);
    record._dirtyObjectCleanFlagsDict.AddIfAbsent(100u, flags);
    record._collectionDict.AddIfAbsent(200u, 17);
    const std::string text = JsonSerializer::ToJson(record);
    // Flag 1 is bit 1, stored as 2, and three flags fit in one number.
    EXPECT_EQ(
        text,
        R"({"_dirtyObjectCleanFlagsDict":{"_pairs":[{"Key":100,"Value":{"_flags":[2],"_totalFlagNum":3}}]},)"
        R"("_collectionDict":{"_pairs":[{"Key":200,"Value":17}]}})");
    const auto back = JsonSerializer::FromJson<StageRecord>(text);
    std::shared_ptr<ChangeableBitFlag> got;
    ASSERT_TRUE(back._dirtyObjectCleanFlagsDict.TryGetValue(100u, got));
    EXPECT_EQ(*got, *flags);
    EXPECT_EQ(back._collectionDict.Dictionary(), record._collectionDict.Dictionary());
    // Writing the copy again must give identical text, which also catches a change in order that
    // comparing single entries would miss.
    EXPECT_EQ(JsonSerializer::ToJson(back), text);
}

} // namespace
