/*
 * Tests the colour types: HTML strings, named constants, arithmetic, conversion to bytes, HSV, and
 * linear and gamma space. The parser tests fill the output with a known colour first, so that they
 * can tell whether it was written. Round trips through text, HSV or gamma space go through Near
 * with a tolerance, because those steps round. The byte round trip has to come back unchanged.
 */
#include "engine/math/Color.h"

#include "MathTestUtil.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>

namespace engine {
namespace {

using test::Near;

TEST(ColorTest, TryParseHtmlStringAcceptsHashRGBAndRRGGBBAndRRGGBBAA) {
    struct Case {
        std::string_view text;
        Color expected;
    };
    // A short form doubles each digit, so #abc reads as AA BB CC. Without an alpha pair the alpha
    // is 1; with one, 80 gives 128 / 255.
    const Case cases[] = {
        {"#FF0000", Color::Red()},
        {"#00ff00", Color::Green()},
        {"#0000FF", Color::Blue()},
        {"#FFFFFF", Color::White()},
        {"#000000", Color::Black()},
        {"#ff000080", Color(1, 0, 0, 128 / 255.0f)},
        {"#00000000", Color::Clear()},
        {"#123456", Color(0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1)},
        {"#aBcDeF", Color(0xAB / 255.0f, 0xCD / 255.0f, 0xEF / 255.0f, 1)},
        {"#F00", Color::Red()},
        {"#abc", Color(0xAA / 255.0f, 0xBB / 255.0f, 0xCC / 255.0f, 1)},
        {"#000", Color::Black()},
    };
    for (const auto& c : cases) {
        // No expected colour has a channel of 0.5, so a channel the parser failed to set would
        // show up.
        Color out(0.5f, 0.5f, 0.5f, 0.5f);
        EXPECT_TRUE(Color::TryParseHtmlString(c.text, out)) << c.text;
        EXPECT_EQ(out, c.expected) << c.text; // exactly byte / 255
    }
}

TEST(ColorTest, TryParseHtmlStringRejectsEverythingElseAndLeavesTheOutputAlone) {
    // Text passes only with a hash and exactly 3, 6 or 8 hex digits, so there is no four-digit
    // form with alpha. Signs, spaces and an 0x prefix are listed because common number-parsing
    // functions accept them.
    const std::string_view cases[] = {
        "",        "#",       "FF0000",   "#FF00",    "#FF000",   "#FF00000",  "#FF0000000",
        "#GG0000", "#FF 000", " #FF0000", "#FF0000 ", "red",      "#F0F0",     "##F0000",
        "#-F0000", "#+F0000", "#0x1234",  "#FF00zz",  "0xFF0000", "#ＦＦ0000",
    };
    for (std::string_view text : cases) {
        Color out(0.25f, 0.5f, 0.75f, 1.0f);
        EXPECT_FALSE(Color::TryParseHtmlString(text, out)) << text;
        EXPECT_EQ(out, Color(0.25f, 0.5f, 0.75f, 1.0f)) << text;
    }
    Color out;
    // The literal is split because "\000" would be read as one octal escape. The explicit length
    // of 7 carries the view past the NUL and matches #RRGGBB, so it is the NUL as a digit that has
    // to be refused, not the length.
    EXPECT_FALSE(Color::TryParseHtmlString(std::string_view("#FF0\0"
                                                            "00",
                                                            7),
                                           out)); // embedded NUL
}

TEST(ColorTest, ToHtmlStringIsUpperCaseWithoutHash) {
    // 0.5 * 255 is 127.5, which becomes 128, or 80 in hex.
    EXPECT_EQ(Color::ToHtmlStringRGB(Color(1, 0.5f, 0)), "FF8000");
    EXPECT_EQ(Color::ToHtmlStringRGBA(Color(0, 0, 1, 0.5f)), "0000FF80");
    EXPECT_EQ(Color::ToHtmlStringRGB(Color(2, -1, 0.2f)), "FF0033"); // clamped
    Color parsed;
    // The formatter leaves out the hash and the parser insists on it, so it is added here.
    std::string html = "#";
    html += Color::ToHtmlStringRGBA(Color(0.2f, 0.4f, 0.6f, 0.8f));
    ASSERT_TRUE(Color::TryParseHtmlString(html, parsed));
    // Rounding to a byte moves a channel by at most half a step of 1 / 255.
    EXPECT_TRUE(Near(parsed, Color(0.2f, 0.4f, 0.6f, 0.8f), 0.5f / 255.0f));
}

TEST(ColorTest, ConstantsAndDefault) {
    EXPECT_EQ(Color(), Color(0, 0, 0, 0));
    // Three arguments give an opaque colour, while the default constructor above gives a fully
    // transparent one.
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
    EXPECT_EQ(Color::White(), Color(1, 1, 1, 1));
    EXPECT_EQ(Color::Clear(), Color(0, 0, 0, 0));
    EXPECT_EQ(Color::Black(), Color(0, 0, 0, 1));
    // Not pure (1, 1, 0): the green and blue values are 235 / 255 and 4 / 255.
    EXPECT_EQ(Color::Yellow(), Color(1, 0.921568632f, 0.0156862754f, 1));
    EXPECT_EQ(Color::Grey(), Color::Gray());
    EXPECT_EQ(Color::Cyan(), Color(0, 1, 1, 1));
    EXPECT_EQ(Color::Magenta(), Color(1, 0, 1, 1));
}

TEST(ColorTest, LerpClampsAndOperatorsWorkPerChannel) {
    // The channels are zero or powers of two, so the halves and doubles below are exact in float
    // and can be compared without a tolerance.
    Color a(0, 0, 0, 0), b(1, 0.5f, 0.25f, 1);
    EXPECT_EQ(Color::Lerp(a, b, 0.5f), Color(0.5f, 0.25f, 0.125f, 0.5f));
    EXPECT_EQ(Color::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Color::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Color::LerpUnclamped(a, b, 2.0f), Color(2, 1, 0.5f, 2));
    EXPECT_EQ(b * Color(0.5f, 0.5f, 0.5f, 0.5f), Color(0.5f, 0.25f, 0.125f, 0.5f));
    // Alpha is scaled like the other channels and nothing is clamped, hence the 2s.
    EXPECT_EQ(b * 2.0f, Color(2, 1, 0.5f, 2));
    EXPECT_EQ(b + b, b * 2.0f);
    EXPECT_EQ(b - b, a);
    EXPECT_EQ(b / 2.0f, Color(0.5f, 0.25f, 0.125f, 0.5f));
    EXPECT_EQ(b.WithAlpha(0.3f), Color(1, 0.5f, 0.25f, 0.3f));
    EXPECT_EQ(Vector4(b), Vector4(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(Color(Vector4(1, 0.5f, 0.25f, 1)), b);
    EXPECT_FLOAT_EQ(Color::White().Grayscale(), 1.0f);
    EXPECT_EQ(b.MaxColorComponent(), 1.0f);
}

TEST(ColorTest, Color32ConvertsWithRoundingAndClamping) {
    EXPECT_EQ(Color32(Color(1, 0, 0.5f, 1)), Color32(255, 0, 128, 255)); // 127.5 rounds half to even: 128
    // Out-of-range channels clamp to 255 and 0, and a NaN becomes 0.
    EXPECT_EQ(Color32(Color(2, -1, 0.2f, std::numeric_limits<float>::quiet_NaN())), Color32(255, 0, 51, 0));
    Color c = Color32(255, 0, 51, 128);
    EXPECT_EQ(c, Color(1, 0, 51 / 255.0f, 128 / 255.0f));
    // Each byte value must survive the trip to float and back; truncating instead of rounding
    // could lose one wherever v / 255 * 255 lands just below v.
    for (int v = 0; v < 256; ++v) {
        auto byte = static_cast<uint8_t>(v);
        EXPECT_EQ(Color32(Color(Color32(byte, byte, byte, byte))), Color32(byte, byte, byte, byte)) << v;
    }
    // Lerp truncates where the conversion from Color rounds: halfway to 255 is 127.5 and gives
    // 127, and halfway to 1 gives 0.
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 100, 10, 1), 0.5f), Color32(127, 50, 5, 0));
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 100, 10, 1), 2.0f), Color32(255, 100, 10, 1));
}

TEST(ColorTest, HSVRoundTrip) {
    const Color cases[] = {Color::Red(),
                           Color::Green(),
                           Color::Blue(),
                           Color(0.2f, 0.4f, 0.6f),
                           Color(0.9f, 0.1f, 0.5f),
                           Color::White(),
                           Color::Black(),
                           Color(0.5f, 0.5f, 0.5f)};
    for (Color c : cases) {
        float h = 0, s = 0, v = 0;
        Color::RGBToHSV(c, h, s, v);
        // White, black and grey have no hue of their own, but with zero saturation the hue does
        // not affect the result. Near also compares alpha, so HSVToRGB must return 1 there.
        EXPECT_TRUE(Near(Color::HSVToRGB(h, s, v), c, 1e-5f)) << testing::PrintToString(c);
    }
    // Hue is a fraction of a full turn: red at 0, green at a third, blue at two thirds.
    EXPECT_TRUE(Near(Color::HSVToRGB(1.0f / 3.0f, 1, 1), Color::Green(), 1e-5f));
    EXPECT_TRUE(Near(Color::HSVToRGB(1.0f, 1, 1), Color::Red(), 1e-5f)); // hue wraps
    float h = 0, s = 0, v = 0;
    Color::RGBToHSV(Color::Blue(), h, s, v);
    EXPECT_NEAR(h, 2.0f / 3.0f, 1e-6f);
    EXPECT_EQ(s, 1.0f);
    EXPECT_EQ(v, 1.0f);
}

TEST(ColorTest, LinearAndGammaAreInverse) {
    Color c(0.2f, 0.5f, 0.9f, 0.3f);
    EXPECT_TRUE(Near(c.Linear().Gamma(), c, 1e-5f));
    // The sRGB curve, not a plain power of 2.2: ((0.5 + 0.055) / 1.055) ^ 2.4 is about 0.21404.
    EXPECT_NEAR(Color(0.5f, 0.5f, 0.5f).Linear().r, 0.21404f, 1e-4f);
    // Alpha is not a light intensity, so the conversion passes it through.
    EXPECT_EQ(c.Linear().a, 0.3f);
}

} // namespace
} // namespace engine
