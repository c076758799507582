// The JSON text layer: the engine's writer (numbers, strings, UTF-8 repair) and the parser's
// failure reports.

#include "engine/core/Errors.h"
#include "engine/serial/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace engine {
namespace {

TEST(JsonTextTest, NumbersAreWrittenShortestAndLocaleFree) {
    struct Case {
        Json value;
        const char* want;
    };
    // A whole double loses its fraction (16.0 becomes 16), but -0.0 keeps one because an integer
    // zero has no sign. JSON has no literal for NaN or the infinities, so they become quoted
    // strings. The two 64-bit limits need exact integer output, since a double would round their
    // last digits.
    const Case cases[] = {
        {Json(0.1), "0.1"},
        {Json(16.0), "16"},
        {Json(62.5), "62.5"},
        {Json(1e21), "1e+21"},
        {Json(1e-7), "1e-07"},
        {Json(-0.0), "-0.0"},
        {Json(0.0), "0"},
        {Json(1.0 / 3.0), "0.3333333333333333"},
        {Json(std::numeric_limits<double>::quiet_NaN()), "\"NaN\""},
        {Json(std::numeric_limits<double>::infinity()), "\"Infinity\""},
        {Json(-std::numeric_limits<double>::infinity()), "\"-Infinity\""},
        {Json(std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {Json(std::numeric_limits<uint64_t>::max()), "18446744073709551615"},
        {Json(true), "true"},
        {Json(nullptr), "null"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DumpJson(c.value), c.want);
}

TEST(JsonTextTest, NegativeZeroKeepsItsSignThroughText) {
    const Json back = ParseJson(DumpJson(Json(-0.0)));
    // The sign survives only if the text parses back as a float. The next check uses signbit
    // because -0.0 == 0.0 is true.
    ASSERT_TRUE(back.is_number_float());
    EXPECT_TRUE(std::signbit(back.get<double>()));
}

TEST(JsonTextTest, ObjectsKeepInsertionOrderAndAreCompact) {
    Json j = Json::object();
    // The keys are added out of alphabetical order, so an object that sorted them would give a, m,
    // z and fail.
    j["z"] = 1;
    j["a"] = Json::array({1, "x", nullptr});
    j["m"] = Json::object();
    EXPECT_EQ(DumpJson(j), R"({"z":1,"a":[1,"x",null],"m":{}})");
}

TEST(JsonTextTest, StringsAreEscapedAndInvalidUtf8IsReplaced) {
    struct Case {
        std::string in;
        const char* want;
    };
    // A sequence cut short gives one U+FFFD for all its bytes, and the byte after it is kept: E2
    // 82 x becomes U+FFFD x. Bytes that can't begin or continue a valid sequence are replaced one
    // by one, so ED A0 80 gives three. The NUL case passes its length, as a plain literal would
    // end at the NUL.
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"q\"b\\s/", R"("q\"b\\s/")"},
        {"\n\r\t\b\f", R"("\n\r\t\b\f")"},
        {std::string("a\0b", 3), R"("a\u0000b")"},
        {"\x01\x1f\x7f", "\"\\u0001\\u001f\x7f\""},
        {"\xE3\x81\x82\xF0\x9F\x98\x80", "\"\xE3\x81\x82\xF0\x9F\x98\x80\""}, // valid UTF-8 as is
        {"\xFF", "\"\xEF\xBF\xBD\""},
        {"a\x80"
         "b",
         "\"a\xEF\xBF\xBD"
         "b\""},
        {"\xC3", "\"\xEF\xBF\xBD\""},     // truncated 2-byte
        {"\xE2\x82", "\"\xEF\xBF\xBD\""}, // truncated 3-byte: one U+FFFD
        {"\xE2\x82x", "\"\xEF\xBF\xBDx\""},
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                                 // overlong
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},                 // surrogate
        {"\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""}, // above U+10FFFF
        {"\xF0\x9F\x98", "\"\xEF\xBF\xBD\""},                                         // truncated 4-byte
    };
    for (const auto& c : cases) {
        const std::string text = DumpJson(Json(c.in));
        EXPECT_EQ(text, c.want);
        Json back;
        // The parser refuses raw invalid UTF-8, so this also fails if a bad byte gets through the
        // repair.
        EXPECT_TRUE(TryParseJson(text, back)) << "the output is always valid JSON";
    }
}

TEST(JsonTextTest, MalformedTextReportsLineAndColumnWithoutTheContent) {
    std::string error;
    Json out;
    EXPECT_FALSE(TryParseJson("{\n  \"secret\": tru\n}", out, &error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_EQ(error.find("secret"), std::string::npos) << error;
    EXPECT_EQ(error.find("tru"), std::string::npos) << error;

    EXPECT_FALSE(TryParseJson("", out, &error));
    // The string still holds the previous message, so the exact match also shows that a new
    // failure replaces it.
    EXPECT_EQ(error, "JSON parse error: empty text");
    EXPECT_FALSE(TryParseJson("{\"a\":", out, &error));
    EXPECT_NE(error.find("end of text"), std::string::npos) << error;
}

TEST(JsonTextTest, ParseNeverThrowsLibraryExceptions) {
    // Besides broken syntax, the list holds a number too large for a double, a lone surrogate, raw
    // control characters and a nesting depth that could exhaust the stack of a recursive parser.
    const std::string bad[] = {
        "",
        "   ",
        "{",
        "}",
        "[",
        "{\"a\":}",
        "{\"a\":1,}",
        "{'a':1}",
        "{\"a\":1} x",
        "nul",
        "NaN",
        "{\"a\":NaN}",
        "{\"a\":1e999}",
        "{\"s\":\"\xFF\"}",
        "{\"s\":\"\\ud800\"}",
        "{\"s\":\"\x01\"}",
        std::string(100000, '['),
        std::string("{\"a\":\"\0\"}", 9),
        "\xEF\xBB\xBF",
        "/* c */ {}",
    };
    for (const auto& text : bad) {
        // The starting value 5 reveals a parser that clears or partly fills its output before
        // failing.
        Json out = 5;
        std::string error;
        EXPECT_FALSE(TryParseJson(text, out, &error)) << text.substr(0, 40);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(out, Json(5)) << "out is untouched";
        EXPECT_THROW(ParseJson(text), SerializationError);
    }
}

TEST(JsonTextTest, DeepButLegalNestingParses) {
    const std::string text = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
    Json out;
    EXPECT_TRUE(TryParseJson(text, out));
    // These brackets are balanced, so depth is the only reason to refuse them: kMaxJsonDepth
    // levels pass and one more fails.
    const std::string tooDeep = std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']');
    std::string error;
    EXPECT_FALSE(TryParseJson(tooDeep, out, &error));
    EXPECT_NE(error.find("nested"), std::string::npos);
    // Brackets inside strings do not count.
    EXPECT_TRUE(TryParseJson("[\"" + std::string(2000, '[') + "\\\"\"]", out));
}

TEST(JsonTextTest, Utf8TextRoundTrips) {
    // The value of esc is a backslash followed by u00e9, six plain characters. Unless the writer
    // escapes the backslash, it would read back as one accented letter.
    const Json j =
        Json::object({{"name", "\xE3\x82\xB9\xE3\x83\xA9\xE3\x82\xA4\xE3\x83\xA0"}, {"esc", "\\u00e9"}});
    const Json back = ParseJson(DumpJson(j));
    EXPECT_EQ(back, j);
    EXPECT_EQ(ParseJson("\"\\u00e9\\ud83d\\ude00\"").get<std::string>(), "\xC3\xA9\xF0\x9F\x98\x80");
}

} // namespace
} // namespace engine
