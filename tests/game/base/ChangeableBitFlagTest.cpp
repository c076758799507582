/*
 * Exercises a set of on/off flags packed into 32-bit words, and an array of such sets addressed by
 * category, both in memory and through their JSON form. Flag i sits in word i / 32 at bit i % 32,
 * and the checks on words and on stored text rest on that layout. The reading tests hand in
 * damaged JSON and expect it either to be mended or to fail with the target still usable. No state
 * is shared between tests; a log capture is opened where warnings are counted.
 */
#include "game/base/ChangeableBitFlag.h"
#include "game/base/ChangeableBitFlags.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/serial/JsonSerializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::JsonSerializer;
using game::ChangeableBitFlag;
using game::ChangeableBitFlags;

// --- ChangeableBitFlag ---

TEST(ChangeableBitFlagTest, ASetOfNoFlagsHasNoWordsAndIsAllOn) {
    ChangeableBitFlag f(0);
    EXPECT_EQ(f.TotalFlagNum(), 0);
    EXPECT_TRUE(f.Words().empty());
    // With no flags there is nothing that could be off, so a true answer does not mean that some
    // flag is on.
    EXPECT_TRUE(f.IsAllOn());
    EXPECT_FALSE(f.IsFlagOn(0));
    f.SetFlag(0, true);
    EXPECT_TRUE(f.Words().empty());
    EXPECT_FALSE(f.IsFlagOn(0));
}

TEST(ChangeableBitFlagTest, ADefaultSetHasNoStorageAndIgnoresFlags) {
    ChangeableBitFlag f;
    EXPECT_EQ(f.TotalFlagNum(), 0);
    EXPECT_FALSE(f.IsFlagOn(3));
    // This write is dropped, not remembered: after Resize(10) the single word is 0, and flag 3 has
    // to be set again.
    f.SetFlag(3, true);
    EXPECT_TRUE(f.Words().empty());
    f.Resize(10); // initialised as a new set of 10
    EXPECT_EQ(f.Words(), std::vector<uint32_t>({0u}));
    f.SetFlag(3, true);
    EXPECT_TRUE(f.IsFlagOn(3));
}

TEST(ChangeableBitFlagTest, FortyFlagsHaveTwoWordsAndIgnoreIndicesAtTheCount) {
    ChangeableBitFlag f(40);
    EXPECT_EQ(f.Words().size(), 2u);
    // 40 flags fill one whole word and leave 8 over, hence two words but only one full chunk.
    EXPECT_EQ(f.FullChunkCount(), 1);
    EXPECT_FALSE(f.IsFlagOn(40));
    // Index 40 would be bit 8 of word 1, which is there in storage. The bound is therefore the
    // flag count, not the number of stored bits.
    f.SetFlag(40, true);
    EXPECT_EQ(f.Words(), std::vector<uint32_t>({0u, 0u}));
    EXPECT_FALSE(f.IsFlagOn(40));
    // Negative indices answer like indices past the end.
    f.SetFlag(-1, true);
    EXPECT_EQ(f.Words(), std::vector<uint32_t>({0u, 0u}));
    EXPECT_FALSE(f.IsFlagOn(-1));
}

TEST(ChangeableBitFlagTest, SetFlagChangesOnlyItsBit) {
    ChangeableBitFlag f(64);
    f.SetFlag(0, true);
    f.SetFlag(31, true);
    f.SetFlag(32, true);
    f.SetFlag(63, true);
    // Flags 0 and 31 are the lowest and highest bits of word 0, and flags 32 and 63 are the same
    // two of word 1, so both words read 0x80000001.
    EXPECT_EQ(f.Words(), std::vector<uint32_t>({0x80000001u, 0x80000001u}));
    f.SetFlag(31, false);
    EXPECT_EQ(f.Words(), std::vector<uint32_t>({0x00000001u, 0x80000001u}));
    f.SetFlag(31, false); // clearing a clear flag changes nothing
    EXPECT_EQ(f.Words(), std::vector<uint32_t>({0x00000001u, 0x80000001u}));
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(f.IsFlagOn(i), i == 0 || i == 32 || i == 63) << i;
}

TEST(ChangeableBitFlagTest, BitMasksAreOneBitEach) {
    // Bit 31 gives 0x80000000, the top bit of an unsigned word.
    for (uint32_t b = 0; b < 32; ++b)
        EXPECT_EQ(ChangeableBitFlag::BitMasks[b], 1u << b);
}

TEST(ChangeableBitFlagTest, IsAllOnWithThirtyThreeFlagsLooksAtWordZeroAndBitZeroOfWordOne) {
    ChangeableBitFlag f(33);
    for (int i = 0; i < 32; ++i)
        f.SetFlag(i, true);
    // Word 0 is full here, yet flag 32 is clear, so a check that stopped at the whole words would
    // wrongly answer true.
    EXPECT_FALSE(f.IsAllOn());
    f.SetFlag(32, true);
    EXPECT_TRUE(f.IsAllOn());
    // The reverse case: the partial word is complete, but the gap at flag 5 in the whole word
    // still counts.
    f.SetFlag(5, false);
    EXPECT_FALSE(f.IsAllOn());
}

TEST(ChangeableBitFlagTest, IsAllOnMasksTheBitsAboveTheCount) {
    // Stale bits above the count (left by a shrink) neither make nor break IsAllOn.
    ChangeableBitFlag f(40);
    for (int i = 0; i < 40; ++i)
        f.SetFlag(i, true);
    EXPECT_TRUE(f.IsAllOn());
    f.Resize(36); // bits 36..39 of word 1 stay set but are no flags now
    EXPECT_TRUE(f.IsAllOn());
    // Flag 35 is bit 3 of word 1, the last one still counted. Word 1 goes from 0xFF to 0xF7, so
    // its low four bits are no longer all set.
    f.SetFlag(35, false);
    EXPECT_FALSE(f.IsAllOn());

    // A stored word whose high bits are set but whose low r bits are not: not all on.
    auto g = JsonSerializer::FromJson<ChangeableBitFlag>(
        R"({"_flags":[4294967295,4294967040],"_totalFlagNum":40})");
    // 4294967040 is 0xFFFFFF00: the word is nonzero and larger than the mask 0xFF, but the eight
    // bits for flags 32 to 39 are all clear.
    EXPECT_FALSE(g.IsAllOn());
    // 255 is 0xFF, exactly the eight bits that 40 flags use in word 1.
    auto h = JsonSerializer::FromJson<ChangeableBitFlag>(R"({"_flags":[4294967295,255],"_totalFlagNum":40})");
    EXPECT_TRUE(h.IsAllOn());
}

TEST(ChangeableBitFlagTest, IsAllOnWithWholeWords) {
    // 64 is a multiple of 32, so there is no partial word to mask; looking for one would run past
    // the two stored words.
    ChangeableBitFlag f(64);
    for (int i = 0; i < 64; ++i)
        f.SetFlag(i, true);
    EXPECT_TRUE(f.IsAllOn());
    f.SetFlag(63, false);
    EXPECT_FALSE(f.IsAllOn());
}

TEST(ChangeableBitFlagTest, IsFlagOffAsFloat) {
    ChangeableBitFlag f(8);
    f.SetFlag(2, true);
    EXPECT_EQ(f.IsFlagOffAsFloat(2), 0.0f);
    EXPECT_EQ(f.IsFlagOffAsFloat(3), 1.0f);
    // Indices at or past the count are off for IsFlagOn, so they give 1 here as well.
    EXPECT_EQ(f.IsFlagOffAsFloat(8), 1.0f);
    EXPECT_EQ(f.IsFlagOffAsFloat(1000), 1.0f);
}

TEST(ChangeableBitFlagTest, ToFlagStringWritesOneCharacterPerFlag) {
    ChangeableBitFlag f(5);
    f.SetFlag(1, true);
    f.SetFlag(4, true);
    // Character i stands for flag i, lowest index first. That is the reverse of binary notation,
    // where flags 1 and 4 make 10010.
    EXPECT_EQ(f.ToFlagString(), "01001");
    EXPECT_EQ(ChangeableBitFlag(0).ToFlagString(), "");
}

TEST(ChangeableBitFlagTest, ResizeKeepsWordsAndNeverClearsBits) {
    ChangeableBitFlag f(100);
    for (int i = 0; i < 100; ++i)
        f.SetFlag(i, i % 3 == 0);
    // 40 flags need two words, so words 2 and 3 go, while word 1 is kept whole, with the bits of
    // flags 40 to 63 still in it.
    f.Resize(40);
    EXPECT_EQ(f.Words().size(), 2u);
    EXPECT_EQ(f.TotalFlagNum(), 40);
    EXPECT_EQ(f.FullChunkCount(), 1);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(f.IsFlagOn(i), i % 3 == 0) << i;
    // Flag 42 was set, as 42 is a multiple of 3, and its bit is still stored; it reads off only
    // because it lies past the count.
    EXPECT_FALSE(f.IsFlagOn(42));

    // Growing does not wipe what a shrink left behind. Code that reuses a shrunk set and wants new
    // flags to start clear has to clear them itself.
    f.Resize(100);
    EXPECT_EQ(f.Words().size(), 4u);
    EXPECT_EQ(f.FullChunkCount(), 3);
    // Flags 40..63 sat in the kept word 1 and show their values from before the shrink.
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(f.IsFlagOn(i), i % 3 == 0) << i;
    // Words 2 and 3 were dropped by the shrink and come back clear.
    EXPECT_EQ(f.Words()[2], 0u);
    EXPECT_EQ(f.Words()[3], 0u);
    for (int i = 64; i < 100; ++i)
        EXPECT_FALSE(f.IsFlagOn(i)) << i;
}

TEST(ChangeableBitFlagTest, GrowingAddsClearWords) {
    ChangeableBitFlag f(10);
    f.SetFlag(9, true);
    f.Resize(70);
    // 70 flags need three words, two whole ones and six bits. Word 0 is carried over with flag 9
    // in it, and the two added words are zero.
    EXPECT_EQ(f.Words(), std::vector<uint32_t>({1u << 9, 0u, 0u}));
    EXPECT_TRUE(f.IsFlagOn(9));
    EXPECT_FALSE(f.IsFlagOn(69));
}

TEST(ChangeableBitFlagTest, ANegativeCountFails) {
    EXPECT_THROW(ChangeableBitFlag(-1), engine::ArgumentOutOfRangeError);
    ChangeableBitFlag f(8);
    f.SetFlag(1, true);
    // The bad count is refused before anything changes, so after the exception the set still has
    // its eight flags and their values.
    EXPECT_THROW(f.Resize(-40), engine::ArgumentOutOfRangeError);
    EXPECT_EQ(f.TotalFlagNum(), 8); // unchanged
    EXPECT_TRUE(f.IsFlagOn(1));
}

TEST(ChangeableBitFlagTest, WritesTheSavedFormExactly) {
    ChangeableBitFlag f(40);
    f.SetFlag(0, true);
    f.SetFlag(33, true);
    // Flag 0 makes word 0 equal to 1; flag 33 is bit 1 of word 1, which makes that word 2. The
    // comparison is on exact text, so key names and key order count too.
    EXPECT_EQ(JsonSerializer::ToJson(f), R"({"_flags":[1,2],"_totalFlagNum":40})");
    EXPECT_EQ(JsonSerializer::ToJson(ChangeableBitFlag(0)), R"({"_flags":[],"_totalFlagNum":0})");
    ChangeableBitFlag all(32);
    for (int i = 0; i < 32; ++i)
        all.SetFlag(i, true);
    // A full word is written as an unsigned number, 4294967295 and not -1.
    EXPECT_EQ(JsonSerializer::ToJson(all), R"({"_flags":[4294967295],"_totalFlagNum":32})");
}

TEST(ChangeableBitFlagTest, ReadsBackEqual) {
    ChangeableBitFlag f(40);
    f.SetFlag(0, true);
    f.SetFlag(33, true);
    const auto back = JsonSerializer::FromJson<ChangeableBitFlag>(JsonSerializer::ToJson(f));
    EXPECT_EQ(back, f);
    EXPECT_TRUE(back.IsFlagOn(0));
    EXPECT_TRUE(back.IsFlagOn(33));
    EXPECT_FALSE(back.IsFlagOn(1));
    EXPECT_EQ(JsonSerializer::ToJson(back), R"({"_flags":[1,2],"_totalFlagNum":40})");
}

TEST(ChangeableBitFlagTest, IsAllOnIsRightOnASetJustRead) {
    ChangeableBitFlag f(40);
    for (int i = 0; i < 39; ++i)
        f.SetFlag(i, true);
    auto back = JsonSerializer::FromJson<ChangeableBitFlag>(JsonSerializer::ToJson(f));
    // The saved text holds no full-chunk count, so reading has to work it out again from the flag
    // count: 40 / 32 is 1.
    EXPECT_EQ(back.FullChunkCount(), 1);
    EXPECT_FALSE(back.IsAllOn()); // flag 39 is clear, though word 0 alone is full
    back.SetFlag(39, true);
    EXPECT_TRUE(back.IsAllOn());
    back.Resize(40);
    EXPECT_TRUE(back.IsAllOn());
}

TEST(ChangeableBitFlagTest, AStoredWordListShorterThanTheCountIsPadded) {
    engine::ScopedLogCapture log;
    auto f = JsonSerializer::FromJson<ChangeableBitFlag>(R"({"_flags":[5],"_totalFlagNum":100})");
    EXPECT_EQ(f.TotalFlagNum(), 100);
    // 100 flags need four words. The stored 5, which is flags 0 and 2, stays in word 0, and three
    // zero words are added behind it.
    EXPECT_EQ(f.Words(), std::vector<uint32_t>({5u, 0u, 0u, 0u}));
    EXPECT_EQ(f.FullChunkCount(), 3);
    EXPECT_TRUE(f.IsFlagOn(0));
    EXPECT_TRUE(f.IsFlagOn(2));
    EXPECT_FALSE(f.IsFlagOn(99));
    // Flag 99 is in the last added word, so setting it shows that the padding is real storage.
    f.SetFlag(99, true);
    EXPECT_TRUE(f.IsFlagOn(99));
    EXPECT_FALSE(f.IsAllOn());
    // Three words were added but one warning is logged: it is counted per mended set, not per
    // word.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);

    // No word list at all.
    auto g = JsonSerializer::FromJson<ChangeableBitFlag>(R"({"_totalFlagNum":33})");
    EXPECT_EQ(g.Words(), std::vector<uint32_t>({0u, 0u}));
    g.SetFlag(32, true);
    EXPECT_TRUE(g.IsFlagOn(32));
}

TEST(ChangeableBitFlagTest, AStoredWordListLongerThanTheCountLosesItsSurplus) {
    engine::ScopedLogCapture log;
    auto f = JsonSerializer::FromJson<ChangeableBitFlag>(
        R"({"_flags":[4294967295,4294967295,7,9],"_totalFlagNum":40})");
    // 40 flags need two words, so the 7 and the 9 are dropped. Word 1 keeps its bits above flag
    // 39, which IsAllOn does not look at.
    EXPECT_EQ(f.Words(), std::vector<uint32_t>({0xFFFFFFFFu, 0xFFFFFFFFu}));
    EXPECT_TRUE(f.IsAllOn());
    EXPECT_FALSE(f.IsFlagOn(64));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);

    // Words but no count: no flags, no words.
    auto g = JsonSerializer::FromJson<ChangeableBitFlag>(R"({"_flags":[1,2,3]})");
    // The missing count reads as 0 and the word list is cut to fit it, so the count decides and
    // not the words.
    EXPECT_EQ(g.TotalFlagNum(), 0);
    EXPECT_TRUE(g.Words().empty());
    EXPECT_FALSE(g.IsFlagOn(0));
}

TEST(ChangeableBitFlagTest, AnAbsurdStoredCountReadsAsAnEmptySet) {
    // Too large, negative, and one past the limit. The first would ask for 67108864 words, about
    // 256 MB, if it were believed. The set is emptied, not cut down to the limit, so even the
    // stored flag 0 is gone.
    for (const char* text :
         {R"({"_flags":[1],"_totalFlagNum":2147483647})", R"({"_flags":[1],"_totalFlagNum":-5})",
          R"({"_flags":[],"_totalFlagNum":1048577})"}) {
        engine::ScopedLogCapture log;
        auto f = JsonSerializer::FromJson<ChangeableBitFlag>(text);
        EXPECT_EQ(f.TotalFlagNum(), 0) << text;
        EXPECT_TRUE(f.Words().empty()) << text;
        EXPECT_EQ(f.FullChunkCount(), 0) << text;
        EXPECT_FALSE(f.IsFlagOn(0)) << text;
        f.SetFlag(1000, true);
        EXPECT_FALSE(f.IsFlagOn(1000)) << text;
        // An emptied set has nothing off, so IsAllOn holds for it just as for a set made with 0
        // flags.
        EXPECT_TRUE(f.IsAllOn()) << text;
        EXPECT_EQ(log.Count(engine::LogType::Warning), 1) << text;
    }
    // The limit itself is accepted.
    engine::ScopedLogCapture log;
    auto f = JsonSerializer::FromJson<ChangeableBitFlag>(R"({"_flags":[],"_totalFlagNum":1048576})");
    EXPECT_EQ(f.TotalFlagNum(), ChangeableBitFlag::kMaxTotalFlagNum);
    // 1048576 / 32 is exactly 32768, with no partial word.
    EXPECT_EQ(f.Words().size(), 32768u);
}

TEST(ChangeableBitFlagTest, AStoredCountOutOfInt32RangeFailsTheReadWithoutCrashing) {
    // Starting from three flags makes a failed read visible if it touches the target: the count is
    // compared again after all four failures.
    ChangeableBitFlag out(3);
    std::string error;
    // This count does not fit the integer type at all, so it is an error and not a value to mend,
    // and the message names the field.
    EXPECT_FALSE(JsonSerializer::TryFromJson(R"({"_flags":[],"_totalFlagNum":99999999999})", out, &error));
    EXPECT_NE(error.find("_totalFlagNum"), std::string::npos) << error;
    // A negative number is no unsigned word, an object is no list, and the last text breaks off in
    // the middle.
    EXPECT_FALSE(JsonSerializer::TryFromJson(R"({"_flags":[-1],"_totalFlagNum":3})", out, &error));
    EXPECT_FALSE(JsonSerializer::TryFromJson(R"({"_flags":{},"_totalFlagNum":3})", out, &error));
    EXPECT_FALSE(JsonSerializer::TryFromJson(R"({"_flags":[1)", out, &error));
    EXPECT_EQ(out.TotalFlagNum(), 3);
}

TEST(ChangeableBitFlagTest, AReadThatFailsHalfWayLeavesWordsAndCountInStep) {
    ChangeableBitFlag f(100);
    f.SetFlag(99, true);
    // The empty word list is valid and the count is what fails. Had the list been taken over on
    // its own, 100 flags would be left without storage, and asking for flag 99 would read past its
    // end.
    EXPECT_THROW(JsonSerializer::FromJsonOverwrite(R"({"_flags":[],"_totalFlagNum":"many"})", f),
                 engine::SerializationError);
    EXPECT_EQ(f.TotalFlagNum(), 100);
    EXPECT_EQ(f.Words().size(), 4u);
    EXPECT_TRUE(f.IsFlagOn(99));
}

// --- ChangeableBitFlags ---

TEST(ChangeableBitFlagsTest, WithoutCountsAnswersFalseAndIgnoresSetFlag) {
    ChangeableBitFlags flags;
    EXPECT_EQ(flags.CategoryNum(), 0);
    EXPECT_FALSE(flags.IsFlagOn(0, 0));
    flags.SetFlag(0, 0, true);
    EXPECT_FALSE(flags.IsFlagOn(0, 0));
    flags.ResizeCategory(0, 10); // no array: nothing
    EXPECT_EQ(flags.CategoryNum(), 0);
    // Resize creates the sets where there were none, which ResizeCategory does not do.
    flags.Resize({3, 40});
    EXPECT_EQ(flags.CategoryNum(), 2);
    flags.SetFlag(1, 39, true);
    EXPECT_TRUE(flags.IsFlagOn(1, 39));
}

TEST(ChangeableBitFlagsTest, ConstructsOneClearSetPerCount) {
    // A category with no flags still takes its place, so the 40 flags stay at index 2.
    ChangeableBitFlags flags({3, 0, 40});
    EXPECT_EQ(flags.CategoryNum(), 3);
    ASSERT_EQ(flags.BitFlags().size(), 3u);
    EXPECT_EQ(flags.BitFlags()[0].TotalFlagNum(), 3);
    EXPECT_EQ(flags.BitFlags()[1].TotalFlagNum(), 0);
    EXPECT_EQ(flags.BitFlags()[2].TotalFlagNum(), 40);
    flags.SetFlag(2, 33, true);
    EXPECT_TRUE(flags.IsFlagOn(2, 33));
    EXPECT_FALSE(flags.IsFlagOn(3, 0));
    flags.SetFlag(3, 0, true); // past the categories: nothing
    flags.SetFlag(-1, 0, true);
    EXPECT_FALSE(flags.IsFlagOn(-1, 0));
    EXPECT_EQ(flags.ToFlagString(0), "000");
    // Asking for the text of a missing category throws, whereas IsFlagOn answers false and SetFlag
    // does nothing.
    EXPECT_THROW((void)flags.ToFlagString(3), engine::IndexOutOfRangeError);
}

TEST(ChangeableBitFlagsTest, ResizeWithTheSameCategoryCountKeepsFlags) {
    ChangeableBitFlags flags({10, 40});
    flags.SetFlag(0, 9, true);
    flags.SetFlag(1, 3, true);
    // The number of categories is still two, so each set is resized in place. Flag 9 fits in 20
    // and flag 3 fits in 4, so both stay on.
    flags.Resize({20, 4});
    EXPECT_EQ(flags.CategoryNum(), 2);
    EXPECT_TRUE(flags.IsFlagOn(0, 9));
    EXPECT_TRUE(flags.IsFlagOn(1, 3));
    EXPECT_EQ(flags.BitFlags()[0].TotalFlagNum(), 20);
    EXPECT_EQ(flags.BitFlags()[1].TotalFlagNum(), 4);
}

TEST(ChangeableBitFlagsTest, ResizeWithAnotherCategoryCountClearsEveryFlag) {
    ChangeableBitFlags flags({10, 40});
    flags.SetFlag(0, 9, true);
    // Going from two categories to three builds all sets anew. Even category 0 loses its flag,
    // although its own size is still 10.
    flags.Resize({10, 40, 5});
    EXPECT_EQ(flags.CategoryNum(), 3);
    EXPECT_FALSE(flags.IsFlagOn(0, 9));
    flags.Resize({10});
    EXPECT_EQ(flags.CategoryNum(), 1);
}

TEST(ChangeableBitFlagsTest, ResizeCategoryResizesOneSet) {
    ChangeableBitFlags flags({10, 10});
    flags.SetFlag(1, 2, true);
    // Word 0 of the set is kept while it grows from 10 to 64 flags, so flag 2 stays on.
    flags.ResizeCategory(1, 64);
    EXPECT_EQ(flags.BitFlags()[1].TotalFlagNum(), 64);
    EXPECT_TRUE(flags.IsFlagOn(1, 2));
    flags.ResizeCategory(2, 64); // beyond the array: nothing
    flags.ResizeCategory(-1, 64);
    EXPECT_EQ(flags.CategoryNum(), 2);
}

TEST(ChangeableBitFlagsTest, WritesAndReadsTheSavedForm) {
    ChangeableBitFlags flags({40, 3});
    flags.SetFlag(0, 0, true);
    flags.SetFlag(0, 33, true);
    flags.SetFlag(1, 2, true);
    const std::string text = JsonSerializer::ToJson(flags);
    // In the second set flag 2 alone gives the word 4. The category count is stored beside the
    // array, so the two can disagree in a damaged file.
    EXPECT_EQ(text, R"({"_bitFlags":[{"_flags":[1,2],"_totalFlagNum":40},{"_flags":[4],"_totalFlagNum":3}],)"
                    R"("_categoryNum":2})");
    const auto back = JsonSerializer::FromJson<ChangeableBitFlags>(text);
    EXPECT_EQ(back, flags);
    EXPECT_TRUE(back.IsFlagOn(0, 33));
    EXPECT_TRUE(back.IsFlagOn(1, 2));
    EXPECT_EQ(JsonSerializer::ToJson(ChangeableBitFlags()), R"({"_bitFlags":[],"_categoryNum":0})");
}

TEST(ChangeableBitFlagsTest, AStoredCategoryCountBeyondTheArrayIsBroughtWithinIt) {
    engine::ScopedLogCapture log;
    auto flags = JsonSerializer::FromJson<ChangeableBitFlags>(
        R"({"_bitFlags":[{"_flags":[1],"_totalFlagNum":8}],"_categoryNum":5})");
    // The stored 5 is brought down to the one set that exists. If it were kept, category 4 would
    // pass the range check and index past the array.
    EXPECT_EQ(flags.CategoryNum(), 1);
    EXPECT_TRUE(flags.IsFlagOn(0, 0));
    EXPECT_FALSE(flags.IsFlagOn(4, 0));
    flags.SetFlag(4, 0, true);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);

    // With no array the count has nothing to refer to and becomes 0, as a negative one does below.
    auto none = JsonSerializer::FromJson<ChangeableBitFlags>(R"({"_categoryNum":3})");
    EXPECT_EQ(none.CategoryNum(), 0);
    EXPECT_FALSE(none.IsFlagOn(0, 0));

    auto negative = JsonSerializer::FromJson<ChangeableBitFlags>(R"({"_bitFlags":[],"_categoryNum":-2})");
    EXPECT_EQ(negative.CategoryNum(), 0);

    // Fewer categories than sets is kept: the later sets are simply out of reach.
    auto fewer = JsonSerializer::FromJson<ChangeableBitFlags>(
        R"({"_bitFlags":[{"_flags":[1],"_totalFlagNum":8},{"_flags":[1],"_totalFlagNum":8}],"_categoryNum":1})");
    EXPECT_EQ(fewer.CategoryNum(), 1);
    EXPECT_FALSE(fewer.IsFlagOn(1, 0));
}

TEST(ChangeableBitFlagsTest, DamagedSetsInsideAreMendedToo) {
    engine::ScopedLogCapture log;
    auto flags = JsonSerializer::FromJson<ChangeableBitFlags>(
        R"({"_bitFlags":[{"_flags":[],"_totalFlagNum":64},{"_flags":[1],"_totalFlagNum":2147483647}],"_categoryNum":2})");
    EXPECT_EQ(flags.BitFlags()[0].Words().size(), 2u);
    flags.SetFlag(0, 63, true);
    EXPECT_TRUE(flags.IsFlagOn(0, 63));
    EXPECT_EQ(flags.BitFlags()[1].TotalFlagNum(), 0);
    EXPECT_FALSE(flags.IsFlagOn(1, 0));
    // One warning for each damaged set: the first was padded to two words, the second emptied. The
    // category count of 2 matches the array and adds none.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
}

TEST(ChangeableBitFlagsTest, AReadThatFailsHalfWayLeavesTheCategoriesInStep) {
    ChangeableBitFlags flags({8, 8, 8});
    // The empty array is valid and the count is not a number. Taking the array alone would leave a
    // count of three over no sets.
    EXPECT_THROW(JsonSerializer::FromJsonOverwrite(R"({"_bitFlags":[],"_categoryNum":true})", flags),
                 engine::SerializationError);
    EXPECT_EQ(flags.CategoryNum(), 3);
    EXPECT_EQ(flags.BitFlags().size(), 3u);
    flags.SetFlag(2, 7, true);
    EXPECT_TRUE(flags.IsFlagOn(2, 7));
    // A null set in the array is a malformed shape: the read fails, nothing crashes.
    ChangeableBitFlags out;
    EXPECT_FALSE(JsonSerializer::TryFromJson(R"({"_bitFlags":[null],"_categoryNum":1})", out));
}

} // namespace
