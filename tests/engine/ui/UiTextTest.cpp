/*
 * Checks how marked-up text is split into styled runs and links, and how text is laid out and hit.
 * The parser tests call free functions and need no engine. The layout tests put one text on a
 * canvas and compute the expected positions by hand, which works because every glyph of the test
 * font has the same width.
 */
#include "engine/render/RenderBackend.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// A run flattened for comparison. A size of -1 means that no size tag applies, and a link of -1
// that the run is in no link; otherwise link is an index into Links.
struct RunView {
    std::string text;
    bool bold;
    bool italic;
    float size;
    int link;
};

std::vector<RunView> Runs(const ParsedText& p) {
    std::vector<RunView> out;
    for (const auto& r : p.Runs)
        out.push_back({r.Text, r.Style.Bold, r.Style.Italic, r.Style.Size, r.Style.Link});
    return out;
}

bool operator==(const RunView& a, const RunView& b) {
    // Sizes are compared exactly, which is enough for whole numbers such as 40 and -1.
    return a.text == b.text && a.bold == b.bold && a.italic == b.italic && a.size == b.size &&
           a.link == b.link;
}

struct ParseCase {
    const char* name;
    const char* source;
    std::vector<RunView> runs;
};

class RichTextParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParseTest, SplitsIntoStyledRuns) {
    const ParseCase& c = GetParam();
    const ParsedText p = ParseRichText(c.source, true);
    const auto runs = Runs(p);
    // Must stop the test on a mismatch, since the loop indexes both vectors by the same counter.
    ASSERT_EQ(runs.size(), c.runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        // Compared on its own first, so that a failure prints both texts; the full comparison
        // below reports only true or false.
        EXPECT_EQ(runs[i].text, c.runs[i].text);
        EXPECT_TRUE(runs[i] == c.runs[i]);
    }
}

// A run ends wherever the style changes. In Nested, "c" is bold and italic because the outer tag
// is still open, and "d" is plain again. A tag that is not understood stays in the text and does
// not split the run.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextParseTest,
    ::testing::Values(
        ParseCase{"Plain", "hello", {{"hello", false, false, -1, -1}}},
        ParseCase{"Nested",
                  "a<b>b<i>c</i></b>d",
                  {{"a", false, false, -1, -1},
                   {"b", true, false, -1, -1},
                   {"c", true, true, -1, -1},
                   {"d", false, false, -1, -1}}},
        ParseCase{"SizeAndLink",
                  "<size=40>x</size><link=\"id\">y</link>",
                  {{"x", false, false, 40, -1}, {"y", false, false, -1, 0}}},
        // Closing out of order restores only what each tag changed.
        ParseCase{"Crossed", "<b><i>x</b>y</i>", {{"x", true, true, -1, -1}, {"y", false, true, -1, -1}}},
        ParseCase{"UnknownTagsAndStrayClosesShowAsText",
                  "a<u>b</i>c<size=x>",
                  {{"a<u>b</i>c<size=x>", false, false, -1, -1}}},
        ParseCase{"UnclosedAngle", "1 < 2", {{"1 < 2", false, false, -1, -1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextTest, LinksCoverTheirCharactersAndColoursParse) {
    const ParsedText p = ParseRichText("ab<link=\"https://a\">cdé</link>f<link=x>g", true);
    ASSERT_EQ(p.Links.size(), 2u);
    EXPECT_EQ(p.Links[0].Id, "https://a");
    EXPECT_EQ(p.Links[0].FirstCharacter, 2);
    EXPECT_EQ(p.Links[0].CharacterCount, 3); // code points, not bytes
    EXPECT_EQ(p.Links[1].Id, "x");
    // "ab", "cdé" and "f" are characters 0 to 5. Tags take up no index, so "g" is 6 and the total
    // is 7.
    EXPECT_EQ(p.Links[1].FirstCharacter, 6);
    EXPECT_EQ(p.Links[1].CharacterCount, 1); // left open: to the end
    EXPECT_EQ(p.CharacterCount, 7);

    Color c;
    // Eight digits include alpha, here 0x80 = 128 of 255.
    ASSERT_TRUE(ParseTextColor("#FF000080", c));
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_NEAR(c.a, 128.0f / 255, 1e-6);
    // The short form has one digit per channel, and f must give the full 1.
    ASSERT_TRUE(ParseTextColor("#0f0", c));
    EXPECT_FLOAT_EQ(c.g, 1);
    EXPECT_TRUE(ParseTextColor("Red", c));
    // Refused in turn: a wrong number of digits, digits that are not hexadecimal, and an unknown
    // name.
    EXPECT_FALSE(ParseTextColor("#12345", c));
    EXPECT_FALSE(ParseTextColor("#GG0000", c));
    EXPECT_FALSE(ParseTextColor("mauve", c));

    // With markup switched off, the tags are ordinary characters.
    const ParsedText off = ParseRichText("<b>x</b>", false);
    ASSERT_EQ(off.Runs.size(), 1u);
    EXPECT_EQ(off.Runs[0].Text, "<b>x</b>");
    EXPECT_TRUE(off.Links.empty());
}

class TextTest : public ui_test::UiFixture {
protected:
    // A 20-unit text whose rectangle's top-left is at (100, 500) on the overlay canvas:
    // glyphs are 12 wide and lines 24 high.
    Text* MakeText(const std::string& s, Vector2 size = {400, 100}) {
        Canvas* canvas = MakeCanvas();
        GameObject* g = Child(*canvas, "Text");
        // Place takes the bottom-left corner, so the height is subtracted to keep the top at 500
        // for any size.
        Place(g, {100, 500 - size.y}, size);
        auto* t = g->AddComponent<Text>();
        t->SetFontSize(20);
        t->SetText(s);
        return t;
    }
};

// The four glyphs of "here" cover x = 100 to 148 and y = 476 to 500. The points lie just inside
// and just outside these edges.
TEST_F(TextTest, LinkUnderThePointIsFoundWithTheFixedAdvanceFont) {
    Text* t = MakeText("<link=\"https://a\">here</link>");
    EXPECT_EQ(t->FindIntersectingLink({106, 488}, nullptr), 0);  // the first glyph
    EXPECT_EQ(t->FindIntersectingLink({147, 478}, nullptr), 0);  // the last
    EXPECT_EQ(t->FindIntersectingLink({149, 488}, nullptr), -1); // just past it
    EXPECT_EQ(t->FindIntersectingLink({106, 470}, nullptr), -1); // below the line
    EXPECT_EQ(t->Links().at(0).Id, "https://a");

    // A new text must drop the links of the old one, even under the same point.
    t->SetText("plain text");
    EXPECT_EQ(t->FindIntersectingLink({106, 488}, nullptr), -1);

    // With two links a tap on the second gives the second.
    t->SetText("<link=one>ab</link> <link=two>cd</link>");
    // The middle of the fourth glyph, "c", at x = 142. Glyphs 0 and 1 are the first link and glyph
    // 2 is the space.
    EXPECT_EQ(t->FindIntersectingLink({100 + 12 * 3 + 6, 488}, nullptr), 1);
    EXPECT_EQ(t->FindIntersectingLink({100 + 12 * 2 + 6, 488}, nullptr), -1); // the space
}

TEST_F(TextTest, LinesWrapAtSpacesAndAlign) {
    // 10 glyphs per 120-unit line.
    Text* t = MakeText("aaaa bbbb cccc\nd", {120, 200});
    const TextLayout& l = t->Layout();
    // 14 characters, the newline and "d": the newline has a box too, so box indices match
    // character indices.
    ASSERT_EQ(l.CharacterBoxes.size(), 16u);
    auto lineOf = [&](std::size_t c) {
        return static_cast<int>(std::lround((200 - l.CharacterBoxes[c].YMax()) / 24));
    };
    EXPECT_EQ(lineOf(0), 0);
    EXPECT_EQ(lineOf(5), 0);  // "bbbb" fits after "aaaa "
    EXPECT_EQ(lineOf(10), 1); // "cccc" wraps
    EXPECT_EQ(lineOf(15), 2); // after the newline
    // The space before the wrap stays on the upper line, so "cccc" starts at the left edge.
    EXPECT_FLOAT_EQ(l.CharacterBoxes[10].x, 0);
    EXPECT_FLOAT_EQ(l.Size.y, 72);

    // Centred: the trailing space of a line does not count.
    t->SetAlignment(TextAnchor::UpperCenter);
    // "aaaa bbbb" is 9 * 12 = 108 wide, which leaves 6 on each side. Counting the space would give
    // 0.
    EXPECT_FLOAT_EQ(t->Layout().CharacterBoxes[0].x, 6);
    // A word longer than the line is broken where it overflows.
    t->SetText("abcdefghijklmno");
    // 15 letters at 10 per line: a full line of 120, then five more letters on a second line.
    EXPECT_NEAR(t->Layout().Size.x, 120, 1e-3);
    EXPECT_FLOAT_EQ(t->Layout().Size.y, 48);
    // Overflow keeps one line.
    t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_FLOAT_EQ(t->Layout().Size.y, 24);
    // All 15 letters on one line: 15 * 12.
    EXPECT_FLOAT_EQ(t->PreferredWidth(), 180);
}

} // namespace
