/*
 * Pins the exact text that the core formatting helpers produce and accept, so that a change of one
 * digit, sign or capital shows up. Tables of numbers go through ToString and ToStringGeneral,
 * tables of text go through the parsers, and one test joins the two by parsing what ToString
 * wrote. Format, Split, Join, the blank, compare and trim helpers and NewGuid are checked by their
 * results, and bad format strings also by what they log. The tests share nothing but constants and
 * one small helper, so they do not depend on their order.
 */
#include "engine/core/Format.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float kNaNf = std::numeric_limits<float>::quiet_NaN();
constexpr float kInff = std::numeric_limits<float>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------------------------------------
// ToString

TEST(FormatTest, FloatToStringIsShortestRoundTrip) {
    // The text is the fewest digits that read back as the same float, in fixed or scientific form,
    // whichever is shorter: 1e-7f gives 1e-07 (5 characters), not 0.0000001 (9). Zero keeps its
    // minus sign, while NaN loses it.
    const std::pair<float, const char*> cases[] = {
        {62.5f, "62.5"},
        {16.0f, "16"},
        {0.99902344f, "0.99902344"},
        {0.1f, "0.1"},
        {1e-7f, "1e-07"},
        {1e20f, "1e+20"},
        {-0.0f, "-0"},
        {0.0f, "0"},
        {-1.25f, "-1.25"},
        {123456789.0f, "123456792"}, // fixed wins the length tie; then the nearest digits
        {3.4028235e38f, "3.4028235e+38"},
        {1.0e-45f, "1e-45"},
        {kNaNf, "NaN"},
        {-kNaNf, "NaN"},
        {kInff, "Infinity"},
        {-kInff, "-Infinity"},
    };
    for (const auto& [in, want] : cases) {
        // The bits tell apart inputs that look alike when printed, such as the two NaN rows.
        EXPECT_EQ(ToString(in), want) << "input bits " << std::bit_cast<uint32_t>(in);
    }
}

TEST(FormatTest, FloatToStringRoundTripsThroughTryParseFloat) {
    // Covers the largest float, the smallest normal one and 7/3, which has no finite decimal form.
    const float values[] = {0.1f,  62.5f,         0.99902344f,     1e-7f,
                            1e20f, 3.4028235e38f, 1.17549435e-38f, 7.0f / 3.0f};
    for (float v : values) {
        float back = 0;
        // A failed parse ends the test here, since comparing back would then say nothing about the
        // digits.
        ASSERT_TRUE(TryParseFloat(ToString(v), back)) << ToString(v);
        // Comparing bits demands the identical float, with no tolerance for a last digit that is
        // off by one.
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(v)) << ToString(v);
    }
}

TEST(FormatTest, DoubleToStringIsShortestRoundTrip) {
    // Widening 0.1f to double keeps the float's rounding error, so the shortest double text is
    // 0.10000000149011612 and not 0.1. The digit count therefore has to follow the argument's own
    // type.
    const std::pair<double, const char*> cases[] = {
        {0.1, "0.1"},
        {62.5, "62.5"},
        {16.0, "16"},
        {0.0012345, "0.0012345"},
        {1e21, "1e+21"},
        {1.0 / 3.0, "0.3333333333333333"},
        {static_cast<double>(0.1f), "0.10000000149011612"},
        {-0.0, "-0"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
    };
    for (const auto& [in, want] : cases)
        EXPECT_EQ(ToString(in), want);
}

TEST(FormatTest, IntegerAndBoolToString) {
    EXPECT_EQ(ToString(0), "0");
    EXPECT_EQ(ToString(-42), "-42");
    // The minimum has no positive counterpart in int64_t, so code that negates first and then
    // prints digits would overflow here.
    EXPECT_EQ(ToString(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    // Read as a signed 32-bit value this would come out as -1.
    EXPECT_EQ(ToString(4294967295u), "4294967295");
    // Booleans must not fall into the integer path, which would print 1 and 0; the capital letter
    // is part of the expected text.
    EXPECT_EQ(ToString(true), "True");
    EXPECT_EQ(ToString(false), "False");
}

// ---------------------------------------------------------------------------------------------
// ToStringGeneral ("G7")

TEST(FormatTest, ToStringGeneralMatchesTheInvariantGFormat) {
    struct Case {
        double in;
        int digits;
        const char* want;
    };
    // With G7 the fixed form holds while the decimal exponent is above -5 and below 7. So 1234567
    // (exponent 6) stays fixed and 12345678 (exponent 7) becomes 1.234568E+07; 0.0001 stays fixed
    // and 0.00001 becomes 1E-05. The exponent has to be taken after rounding: 9999999.5 has
    // exponent 6, but rounds to 10000000 and so prints as 1E+07. Trailing zeros are dropped, and
    // the exponent has at least two digits.
    const Case cases[] = {
        {1234567.0, 7, "1234567"},
        {12345678.0, 7, "1.234568E+07"},
        {0.0001, 7, "0.0001"},
        {0.00001, 7, "1E-05"},
        {1.5, 7, "1.5"},
        {0.0, 7, "0"},
        {-0.0, 7, "-0"},
        {100.0, 7, "100"},
        {1000000.0, 7, "1000000"},
        {10000000.0, 7, "1E+07"},
        {9999999.0, 7, "9999999"},
        {9999999.5, 7, "1E+07"},    // rounding carries into the exponent
        {99999.995, 7, "99999.99"}, // the double is 99999.99499999...
        {99999.9996, 7, "100000"},
        {-1234.5678, 7, "-1234.568"},
        {0.000123456789, 7, "0.0001234568"},
        {1.0 / 3.0, 7, "0.3333333"},
        {2.0 / 3.0, 7, "0.6666667"},
        {1e100, 7, "1E+100"},
        {1.5e-300, 7, "1.5E-300"},
        {123.456, 2, "1.2E+02"},
        {0.125, 2, "0.12"}, // exact tie: to even
        {0.375, 2, "0.38"}, // exact tie: to even
        {12345.0, 1, "1E+04"},
        {5.0, 1, "5"},
        {kNaN, 7, "NaN"},
        {kInf, 7, "Infinity"},
        {-kInf, 7, "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToStringGeneral(c.in, c.digits), c.want) << c.in << " G" << c.digits;
    }
}

TEST(FormatTest, ToStringGeneralRejectsDigitCountsBelowOne) {
    EXPECT_THROW(ToStringGeneral(1.0, 0), ArgumentOutOfRangeError);
    EXPECT_THROW(ToStringGeneral(1.0, -3), ArgumentOutOfRangeError);
    // Seventeen digits are enough to show that the double nearest to 0.1 lies slightly above it,
    // so no shortening to 0.1 may happen here.
    EXPECT_EQ(ToStringGeneral(0.1, 17), "0.10000000000000001");
}

// ---------------------------------------------------------------------------------------------
// Parsing

TEST(FormatTest, TryParseIntTable) {
    struct Case {
        const char* in;
        bool ok;
        int32_t value;
    };
    // Accepted text is optional ASCII white space around one optional sign and at least one
    // decimal digit, within the int32_t range. The range is not symmetric: -2147483648 passes
    // while 2147483648 fails. The last literal is split in two because a hex escape takes in all
    // hex digits that follow, so the 1 would otherwise become part of \xA0.
    const Case cases[] = {
        {" 42 ", true, 42},
        {"42", true, 42},
        {"+7", true, 7},
        {"-7", true, -7},
        {"-0", true, 0},
        {"0", true, 0},
        {"007", true, 7},
        {"\t\r\n 5\v\f", true, 5},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<int32_t>::min()},
        {"", false, 0},
        {" ", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {"12a", false, 0},
        {"a12", false, 0},
        {"1 2", false, 0},
        {"1.0", false, 0},
        {"1e3", false, 0},
        {"0x10", false, 0},
        {"+-1", false, 0},
        {"--1", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999999", false, 0},
        {"\xC2\xA0"
         "1",
         false, 0}, // only ASCII white space is trimmed
    };
    for (const auto& c : cases) {
        // No row expects -999, so a parser that writes to its out parameter before it fails is
        // caught below.
        int32_t v = -999;
        EXPECT_EQ(TryParseInt(c.in, v), c.ok) << '"' << c.in << '"';
        if (c.ok) {
            EXPECT_EQ(v, c.value) << '"' << c.in << '"';
        } else {
            EXPECT_EQ(v, -999) << "out is untouched on failure: \"" << c.in << '"';
        }
    }
}

TEST(FormatTest, TryParseInt64CoversTheFullRange) {
    // Both limits parse, and one step beyond either fails. The limits need the full 64 bits, so a
    // detour through double, which holds 53 bits exactly, would not give these results.
    int64_t v = 0;
    EXPECT_TRUE(TryParseInt64("9223372036854775807", v));
    EXPECT_EQ(v, std::numeric_limits<int64_t>::max());
    EXPECT_TRUE(TryParseInt64(" -9223372036854775808", v));
    EXPECT_EQ(v, std::numeric_limits<int64_t>::min());
    EXPECT_FALSE(TryParseInt64("9223372036854775808", v));
    EXPECT_FALSE(TryParseInt64("-9223372036854775809", v));
    EXPECT_FALSE(TryParseInt64("", v));
}

TEST(FormatTest, ParseIntThrowsFormatErrorOrOverflowError) {
    EXPECT_EQ(ParseInt(" -15 "), -15);
    EXPECT_THROW(ParseInt(""), FormatError);
    EXPECT_THROW(ParseInt("abc"), FormatError);
    EXPECT_THROW(ParseInt("1.5"), FormatError);
    // Well-formed digits that do not fit are an OverflowError, while text that is no integer is a
    // FormatError.
    EXPECT_THROW(ParseInt("2147483648"), OverflowError);
    EXPECT_THROW(ParseInt("-99999999999"), OverflowError);
    // The digits before the x already overflow, yet bad syntax takes precedence. The parser must
    // therefore look at the whole text before it reports a range error.
    EXPECT_THROW(ParseInt("99999999999x"), FormatError); // not a number at all
    EXPECT_EQ(ParseInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    EXPECT_THROW(ParseInt64("9223372036854775808"), OverflowError);
}

TEST(FormatTest, TryParseFloatIsLocaleFree) {
    struct Case {
        const char* in;
        bool ok;
        float value;
    };
    // The decimal separator is a point whatever the locale, so 1,5 fails. A digit may be missing
    // on one side of the point, but a suffix such as f or a hex float is refused. Results outside
    // the range fail instead of turning into infinity or zero: 1e40 is above the largest float,
    // about 3.4e38, and 1e-50 is below the smallest subnormal, about 1.4e-45.
    const Case cases[] = {
        {"1.5", true, 1.5f},
        {" 1.5 ", true, 1.5f},
        {"+2.25", true, 2.25f},
        {"-0.5", true, -0.5f},
        {".5", true, 0.5f},
        {"5.", true, 5.0f},
        {"1e3", true, 1000.0f},
        {"1E-2", true, 0.01f},
        {"16", true, 16.0f},
        {"0.1", true, 0.1f},
        {"3.4028235e38", true, 3.4028235e38f},
        {"Infinity", true, kInff},
        {"-inf", true, -kInff},
        {"", false, 0},
        {"  ", false, 0},
        {"+", false, 0},
        {"1,5", false, 0},
        {"1.5f", false, 0},
        {"0x1p3", false, 0},
        {"+-1", false, 0},
        {"1e40", false, 0},  // overflow
        {"1e-50", false, 0}, // underflow to zero
        {"abc", false, 0},
    };
    for (const auto& c : cases) {
        float v = -999.0f;
        EXPECT_EQ(TryParseFloat(c.in, v), c.ok) << '"' << c.in << '"';
        if (c.ok) {
            EXPECT_EQ(v, c.value) << '"' << c.in << '"';
        }
    }
    // NaN stays out of the table because it compares unequal to itself, so EXPECT_EQ would fail
    // even on a correct parse.
    float nan = 0;
    EXPECT_TRUE(TryParseFloat("NaN", nan));
    EXPECT_TRUE(std::isnan(nan));
}

TEST(FormatTest, TryParseDouble) {
    double v = 0;
    EXPECT_TRUE(TryParseDouble(" 0.1 ", v));
    EXPECT_EQ(v, 0.1);
    // 1e300 fits a double but not a float, so this fails if the text is parsed as a float first.
    EXPECT_TRUE(TryParseDouble("+1e300", v));
    EXPECT_EQ(v, 1e300);
    EXPECT_FALSE(TryParseDouble("1e400", v));
    // A valid number at the front is not enough; the text left over after 1.0 makes the parse
    // fail.
    EXPECT_FALSE(TryParseDouble("1.0.0", v));
}

// ---------------------------------------------------------------------------------------------
// Format

TEST(FormatTest, FormatTable) {
    EXPECT_EQ(Format("{0} / {1}", 3, 10), "3 / 10");
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    EXPECT_EQ(Format("no items"), "no items");
    EXPECT_EQ(Format(""), "");
    // Doubled braces stand for one literal brace, so {{0}} yields {0} and is not replaced by the
    // argument.
    EXPECT_EQ(Format("{{0}} = {0}", 5), "{0} = 5");
    EXPECT_EQ(Format("}}{{"), "}{");
    // A space between the index and the closing brace is allowed.
    EXPECT_EQ(Format("{0 }", 1), "1");
    // Surplus arguments are ignored without complaint, unlike an index that has no argument.
    EXPECT_EQ(Format("unused {0}", 1, 2, 3), "unused 1");
    EXPECT_EQ(Format("{0}", 62.5f), "62.5");
    // The float has to keep its type inside the argument; stored as a double it would print
    // 0.10000000149011612.
    EXPECT_EQ(Format("{0}", 0.1f), "0.1");
    EXPECT_EQ(Format("{0}", 0.1), "0.1");
    EXPECT_EQ(Format("{0}|{1}", true, false), "True|False");
    EXPECT_EQ(Format("{0}", std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(Format("{0}", std::numeric_limits<uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(Format("{0}", uint32_t{4294967295u}), "4294967295");
    // int8_t is a character type in C++, so without its own handling -5 would come out as a raw
    // byte. The plain char below does stay a character.
    EXPECT_EQ(Format("{0}", static_cast<int8_t>(-5)), "-5");
    EXPECT_EQ(Format("{0}", 'x'), "x");
    const std::string s = "str";
    const std::string_view sv = "view";
    // A null C string is formatted as empty text, which the square brackets in the expected result
    // make visible.
    const char* nullText = nullptr;
    EXPECT_EQ(Format("{0},{1},{2},[{3}]", s, sv, std::string("temp"), nullText), "str,view,temp,[]");
    // The index is read to its last digit: taking one digit only would pick argument 1 and leave a
    // stray 0.
    EXPECT_EQ(Format("{10}", 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, "ten"), "ten");
    EXPECT_EQ(Format("\xE3\x81\x82{0}\xE3\x81\x84", 1), "\xE3\x81\x82"
                                                        "1\xE3\x81\x84"); // UTF-8 passes through
}

TEST(FormatTest, BadFormatsLogOneErrorAndReturnTheFormatUnchanged) {
    // The loop passes two arguments, so 0 and 1 are the valid indexes. In {0} {2} the first item
    // is fine, yet nothing is replaced: one bad item leaves the whole format as it was. The last
    // index is larger than 64 bits can hold, so reading it must not wrap round to a small, valid
    // number.
    const char* bad[] = {
        "{2}",                    // index out of range
        "{0} {2}",                // index out of range
        "{0",                     // unclosed
        "{",                      // unclosed
        "abc {",                  // unclosed at the end
        "}",                      // lone closing brace
        "a } b",                  // lone closing brace
        "{}",                     // no index
        "{x}",                    // no index
        "{-1}",                   // no index
        "{0:N0}",                 // format strings are not supported
        "{0,5}",                  // alignment is not supported
        "{0a}",                   // malformed
        "{99999999999999999999}", // index too large
    };
    for (const char* fmt : bad) {
        // A new capture for each format keeps the counts apart, so exactly one error belongs to
        // this format.
        ScopedLogCapture log;
        EXPECT_EQ(Format(fmt, 7, 8), fmt) << fmt;
        EXPECT_EQ(log.Count(LogType::Error), 1) << fmt;
        EXPECT_EQ(log.CountWithPrefix(LogType::Error, "Format: "), 1) << fmt;
    }
    // The counterpart to the loop: a good format logs no error.
    ScopedLogCapture log;
    EXPECT_EQ(Format("{0}", 1), "1");
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST(FormatTest, FormatArgsTakesARunTimeList) {
    // A string and an int both become FormatArg, so a list whose length is known only at run time
    // can feed the same format syntax.
    std::vector<FormatArg> args;
    const std::string name = "Slime";
    args.emplace_back(name);
    args.emplace_back(3);
    EXPECT_EQ(FormatArgs("{0} x{1}", args), "Slime x3");
}

// ---------------------------------------------------------------------------------------------
// Split, Join, blank, compare, trim, case

TEST(FormatTest, SplitKeepsOrDropsEmptyParts) {
    struct Case {
        const char* in;
        bool keepEmpty;
        std::vector<std::string> want;
    };
    // With empty parts kept, n separators give n + 1 parts: a,,b, has three commas and four parts,
    // and empty input has one empty part. Dropping them can leave an empty list, so callers cannot
    // count on a first element.
    const Case cases[] = {
        {"a,b,c", true, {"a", "b", "c"}},
        {"a,b,c", false, {"a", "b", "c"}},
        {"a,,b,", true, {"a", "", "b", ""}},
        {"a,,b,", false, {"a", "b"}},
        {",", true, {"", ""}},
        {",", false, {}},
        {"", true, {""}},
        {"", false, {}},
        {"abc", true, {"abc"}},
        {" a , b ", true, {" a ", " b "}}, // no trimming
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Split(c.in, ',', c.keepEmpty), c.want) << '"' << c.in << "\" keepEmpty=" << c.keepEmpty;
    }
}

TEST(FormatTest, JoinFormatsEachElement) {
    EXPECT_EQ(Join(",", std::vector<std::string>{"a", "b", "c"}), "a,b,c");
    EXPECT_EQ(Join(", ", std::vector<int>{1, 2, 3}), "1, 2, 3");
    // The elements get the same shortest form as ToString, hence 16 and not 16.0.
    EXPECT_EQ(Join("/", std::vector<float>{0.5f, 16.0f}), "0.5/16");
    // The separator goes only between elements, so an empty list gives empty text and a single
    // element stands alone.
    EXPECT_EQ(Join(",", std::vector<std::string>{}), "");
    EXPECT_EQ(Join(",", std::vector<std::string>{"only"}), "only");
}

TEST(FormatTest, IsNullOrWhiteSpace) {
    EXPECT_TRUE(IsNullOrWhiteSpace(std::optional<std::string>()));
    EXPECT_TRUE(IsNullOrWhiteSpace(std::optional<std::string>("")));
    EXPECT_TRUE(IsNullOrWhiteSpace(std::optional<std::string>(" \t\r\n")));
    EXPECT_FALSE(IsNullOrWhiteSpace(std::optional<std::string>(" x ")));
    EXPECT_TRUE(IsNullOrWhiteSpace(std::nullopt));
    EXPECT_TRUE(IsNullOrWhiteSpace(""));
    // The cast gives the null the type const char*, so this checks a null C string and not an
    // empty optional.
    EXPECT_TRUE(IsNullOrWhiteSpace(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(IsNullOrWhiteSpace(std::string("   ")));
    EXPECT_TRUE(IsNullOrWhiteSpace(std::string_view("\xE3\x80\x80"))); // U+3000 ideographic space
    EXPECT_TRUE(IsNullOrWhiteSpace("\xC2\xA0\xE2\x80\x83"));           // U+00A0, U+2003
    EXPECT_FALSE(IsNullOrWhiteSpace("\xE3\x81\x82"));                  // U+3042
    // A lone lead byte is not a character, so it counts as content and the text is not blank.
    EXPECT_FALSE(IsNullOrWhiteSpace("\xC2"));                          // truncated UTF-8
    EXPECT_FALSE(IsNullOrWhiteSpace("\xE2\x80"));                      // truncated UTF-8
    EXPECT_TRUE(IsNullOrEmpty(std::nullopt));
    EXPECT_TRUE(IsNullOrEmpty(std::optional<std::string>("")));
    // A single space is where the two helpers part: blank for IsNullOrWhiteSpace, but not empty.
    EXPECT_FALSE(IsNullOrEmpty(std::optional<std::string>(" ")));
}

TEST(FormatTest, OrdinalComparisons) {
    EXPECT_TRUE(OrdinalEquals("Title", "Title"));
    EXPECT_FALSE(OrdinalEquals("Title", "title"));
    EXPECT_FALSE(OrdinalEquals("Title", "Title "));
    EXPECT_TRUE(OrdinalEqualsIgnoreCase("Title", "tITLE"));
    EXPECT_FALSE(OrdinalEqualsIgnoreCase("Title", "Titles"));
    EXPECT_TRUE(StartsWith("UICamera", "UI"));
    // A prefix longer than the text is simply no match; the comparison must not run past the end
    // of the text.
    EXPECT_FALSE(StartsWith("UI", "UICamera"));
    EXPECT_TRUE(EndsWith("save.bak", ".bak"));
    EXPECT_TRUE(Contains("abcdef", "cde"));
    EXPECT_FALSE(Contains("abcdef", "x"));
}

TEST(FormatTest, TrimAndCase) {
    EXPECT_EQ(Trim("  a b \t\n"), "a b");
    EXPECT_EQ(Trim("\xE3\x80\x80"
                   "x"
                   "\xC2\xA0"),
              "x");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim(""), "");
    // U+3042 and the ideographic space U+3000 both begin with the byte E3, so trimming has to
    // decode the whole character before it judges.
    EXPECT_EQ(Trim("\xE3\x81\x82"), "\xE3\x81\x82");
    // The stray bytes at both ends stop the trimming, so the spaces inside them survive.
    EXPECT_EQ(Trim("\x80 x \x80"), "\x80 x \x80"); // ill-formed bytes are not white space
    // TrimAscii does not know the no-break space, which therefore stays and shields the space
    // behind it; only the ASCII tail goes.
    EXPECT_EQ(TrimAscii("\xC2\xA0 x \t"), "\xC2\xA0 x");
    // Only A to Z change; the two bytes of U+00C9 pass through, so the UTF-8 stays well formed.
    EXPECT_EQ(ToLowerAscii("AbC-\xC3\x89"), "abc-\xC3\x89");
    EXPECT_EQ(ToUpperAscii("aBc1"), "ABC1");
}

// ---------------------------------------------------------------------------------------------
// NewGuid

bool IsLowerHex(char c) {
    // Capital A to F are refused, so an upper-case guid fails the test.
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

TEST(FormatTest, NewGuidIsAVersion4Uuid) {
    std::set<std::string> seen;
    for (int n = 0; n < 200; ++n) {
        const std::string g = NewGuid();
        // The fixed positions read below, up to index 23, exist only if the length is right, so
        // the test stops here otherwise.
        ASSERT_EQ(g.size(), 36u) << g;
        for (std::size_t i = 0; i < g.size(); ++i) {
            // These dashes split the 32 hex digits into groups of 8, 4, 4, 4 and 12.
            if (i == 8 || i == 13 || i == 18 || i == 23) {
                EXPECT_EQ(g[i], '-') << g;
            } else {
                EXPECT_TRUE(IsLowerHex(g[i])) << g;
            }
        }
        EXPECT_EQ(g[14], '4') << "version nibble: " << g;
        // The variant is the bit pair 10 at the top of this digit, which leaves 1000 to 1011 in
        // binary, that is 8, 9, a or b.
        EXPECT_TRUE(g[19] == '8' || g[19] == '9' || g[19] == 'a' || g[19] == 'b') << "variant bits: " << g;
        seen.insert(g);
    }
    // The set drops duplicates, so 200 entries mean that no two of the 200 guids were equal.
    EXPECT_EQ(seen.size(), 200u) << "guids differ";
    EXPECT_NE(NewGuid(), NewGuid());
}

} // namespace
} // namespace engine
