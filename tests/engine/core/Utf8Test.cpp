/*
 * Checks the UTF-8 decoder, the ill-formed prefix measure and the validator against one shared
 * table, then against longer text and the whole code point range. A table row holds the expected
 * answers for all three functions, so a new edge case needs just a new row. The decoder returns a
 * sequence length, or 0 with its output left alone; the prefix function then says how many bytes
 * the bad sequence takes up. The last test leaves the table aside and builds its input with an
 * encoder of its own.
 */
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace engine {
namespace {

// Above U+10FFFF, so no successful decode can yield it. Finding it after a call means that the
// output was not written.
constexpr char32_t kUntouched = 0xFFFFFFFF;

struct Case {
    const char* name;
    // A std::string rather than a pointer, because the NUL row needs a real zero byte; a plain
    // "\0" literal would convert to an empty string.
    std::string bytes;
    std::size_t decoded; // DecodeUtf8 at 0: the length, or 0 for ill-formed
    char32_t cp;         // when decoded
    // For a decoded row this equals the length. Otherwise it counts the leading bytes that could
    // still begin a well-formed sequence, and is at least 1. In E2 82 78 the first two fit and 78
    // does not, giving 2; in E0 80 AF the 80 may not follow E0, giving 1.
    std::size_t prefix;  // Utf8MaximalPrefix at 0
};

// Rows sit on both sides of each limit: the lowest and highest code point per length, the
// surrogate gap, the overlong forms and the sequences cut short. In "\xE2\x82x" and "\xC3(" the
// escape ends by itself, as x and ( are not hex digits; a following letter a to f would be
// swallowed by it.
const Case kCases[] = {
    {"ASCII letter", "A", 1, U'A', 1},
    {"NUL", std::string(1, '\0'), 1, 0x00, 1},
    {"DEL", "\x7F", 1, 0x7F, 1},
    {"2-byte lowest", "\xC2\x80", 2, 0x80, 2},
    {"2-byte", "\xC3\xA9", 2, 0xE9, 2},
    {"2-byte highest", "\xDF\xBF", 2, 0x7FF, 2},
    {"3-byte lowest", "\xE0\xA0\x80", 3, 0x800, 3},
    {"3-byte", "\xE2\x82\xAC", 3, 0x20AC, 3},
    {"3-byte before the surrogates", "\xED\x9F\xBF", 3, 0xD7FF, 3},
    {"3-byte after the surrogates", "\xEE\x80\x80", 3, 0xE000, 3},
    {"3-byte highest", "\xEF\xBF\xBF", 3, 0xFFFF, 3},
    {"4-byte lowest", "\xF0\x90\x80\x80", 4, 0x10000, 4},
    {"4-byte", "\xF0\x9F\x98\x80", 4, 0x1F600, 4},
    {"4-byte highest", "\xF4\x8F\xBF\xBF", 4, 0x10FFFF, 4},
    {"overlong NUL", "\xC0\x80", 0, 0, 1},
    {"overlong 2-byte", "\xC1\xBF", 0, 0, 1},
    {"overlong 3-byte", "\xE0\x80\xAF", 0, 0, 1},
    {"overlong 3-byte highest", "\xE0\x9F\xBF", 0, 0, 1},
    {"overlong 4-byte", "\xF0\x80\x80\xAF", 0, 0, 1},
    {"overlong 4-byte highest", "\xF0\x8F\xBF\xBF", 0, 0, 1},
    {"surrogate U+D800", "\xED\xA0\x80", 0, 0, 1},
    {"surrogate U+DFFF", "\xED\xBF\xBF", 0, 0, 1},
    {"U+110000", "\xF4\x90\x80\x80", 0, 0, 1},
    {"lead byte F5", "\xF5\x80\x80\x80", 0, 0, 1},
    {"byte FF", "\xFF", 0, 0, 1},
    {"truncated 2-byte", "\xC3", 0, 0, 1},
    {"truncated 3-byte", "\xE2\x82", 0, 0, 2},
    {"truncated 4-byte after 2", "\xF0\x9F", 0, 0, 2},
    {"truncated 4-byte after 3", "\xF0\x9F\x98", 0, 0, 3},
    {"3-byte cut by ASCII", "\xE2\x82x", 0, 0, 2},
    {"4-byte cut by a lead byte", "\xF0\x9F\x98\xC3\xA9", 0, 0, 3},
    {"2-byte cut by ASCII", "\xC3(", 0, 0, 1},
    {"lone continuation 80", "\x80", 0, 0, 1},
    {"lone continuation BF", "\xBF", 0, 0, 1},
    {"continuation after ASCII", "a\x80", 1, U'a', 1},
};

TEST(Utf8Test, DecodeUtf8FollowsTheWellFormedTable) {
    for (const Case& c : kCases) {
        char32_t cp = kUntouched;
        EXPECT_EQ(DecodeUtf8(c.bytes, 0, cp), c.decoded) << c.name;
        // A failed decode must not write to cp, so the marker value has to survive.
        EXPECT_EQ(cp, c.decoded != 0 ? c.cp : kUntouched) << c.name;
    }
}

TEST(Utf8Test, MaximalPrefixIsWhatOneReplacementCharacterStandsFor) {
    for (const Case& c : kCases) {
        bool complete = c.decoded == 0; // the opposite of the answer
        EXPECT_EQ(Utf8MaximalPrefix(c.bytes, 0, complete), c.prefix) << c.name;
        // Since the flag began as the wrong answer, a call that forgets to set it fails here.
        EXPECT_EQ(complete, c.decoded != 0) << c.name;
    }
}

TEST(Utf8Test, IsValidUtf8AcceptsOnlyWholeWellFormedText) {
    for (const Case& c : kCases) {
        // A valid sequence alone is valid text; an ill-formed one spoils any text around it.
        const bool valid = c.decoded == c.bytes.size();
        // A row is valid only if its first sequence spans the whole string. "a\x80" decodes one
        // byte of two, so it is invalid although position 0 is fine.
        EXPECT_EQ(IsValidUtf8(c.bytes), valid) << c.name;
        // In this form a truncated sequence is cut by a space instead of by the end of the string,
        // so both ways of ending early are tried.
        EXPECT_EQ(IsValidUtf8("ok " + c.bytes + " ok"), valid) << c.name;
    }
    EXPECT_TRUE(IsValidUtf8(""));
    EXPECT_TRUE(IsValidUtf8("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"));
    EXPECT_FALSE(IsValidUtf8("caf\xC3\xA9\xC3")); // cut off at the end
}

TEST(Utf8Test, PositionsInsideTheTextAreReadFromThere) {
    const std::string s = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xE2\x82";
    const std::pair<std::size_t, char32_t> want[] = {{1, U'a'}, {2, 0xE9}, {3, 0x20AC}, {4, 0x1F600}};
    std::size_t i = 0;
    for (const auto& [length, code] : want) {
        char32_t cp = 0;
        // ASSERT, not EXPECT: a wrong length would put the later offsets off and bury the real
        // failure.
        ASSERT_EQ(DecodeUtf8(s, i, cp), length) << "at " << i;
        EXPECT_EQ(cp, code) << "at " << i;
        i += length;
    }
    // The end of s cuts the last sequence.
    char32_t cp = kUntouched;
    // The loop leaves i at 1 + 2 + 3 + 4 = 10, where only E2 82 remain of a three-byte sequence.
    EXPECT_EQ(DecodeUtf8(s, i, cp), 0U);
    bool complete = true;
    EXPECT_EQ(Utf8MaximalPrefix(s, i, complete), 2U);
    EXPECT_FALSE(complete);
    // So does the end of a view, whatever bytes follow it in memory.
    EXPECT_EQ(DecodeUtf8(std::string_view(s).substr(0, 4), 3, cp), 0U);
}

// Every scalar value, written by the textbook encoder, decodes back to itself; surrogates,
// which that encoder would also write, are refused.
TEST(Utf8Test, EveryScalarValueRoundTripsAndNoSurrogateDoes) {
    auto encode = [](char32_t v) {
        std::string s;
        if (v < 0x80) {
            s += static_cast<char>(v);
        } else if (v < 0x800) {
            s += static_cast<char>(0xC0 | (v >> 6));
            s += static_cast<char>(0x80 | (v & 0x3F));
        } else if (v < 0x10000) {
            // The lead byte takes the top bits and each later byte takes six. For 0x20AC, v >> 12
            // is 2, giving E2; the middle six bits are 2, giving 82; the low six are 2C, giving
            // AC.
            s += static_cast<char>(0xE0 | (v >> 12));
            s += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (v & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (v >> 18));
            s += static_cast<char>(0x80 | ((v >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (v & 0x3F));
        }
        return s;
    };
    int wrong = 0;
    for (char32_t v = 0; v <= 0x10FFFF; ++v) {
        const std::string s = encode(v);
        const bool surrogate = v >= 0xD800 && v <= 0xDFFF;
        char32_t cp = kUntouched;
        const std::size_t n = DecodeUtf8(s, 0, cp);
        // A surrogate must fail in both functions. Any other value must use up its whole encoding,
        // give v back and count as valid text.
        const bool ok = surrogate ? n == 0 && !IsValidUtf8(s) : n == s.size() && cp == v && IsValidUtf8(s);
        // Counts each failure but prints the first five, so a broken decoder does not flood the
        // output with up to a million messages.
        if (!ok && ++wrong <= 5) ADD_FAILURE() << "U+" << std::hex << static_cast<std::uint32_t>(v);
    }
    EXPECT_EQ(wrong, 0);
}

} // namespace
} // namespace engine
