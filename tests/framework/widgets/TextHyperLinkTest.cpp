/*
 * Checks that taps on link tags inside a text reach the right link. MakeText lays out a text at a
 * known place, Glyph turns a character index into a screen point, and TapAndStep sends a tap there
 * and lets a frame handle it. A link's id goes to the click handlers if there are some and
 * otherwise to the local opener, whose lists of opened and refused links the tests read.
 */
#include "framework/widgets/TextHyperLink.h"
#include "engine/platform/Platform.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Text.h"
#include "tests/framework/widgets/WidgetFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using framework::TextHyperLink;

namespace {

// A 20-unit text whose top-left is at (100, 500) on the overlay canvas: glyphs are 12 wide and
// the first line spans y 476 to 500 with the headless font.
class TextHyperLinkTest : public widget_testing::WidgetFixture {
protected:
    // The opener's records outlive a single test, so they are cleared on both sides of each one.
    TextHyperLinkTest() { platform::Platform::ResetForTests(); }
    ~TextHyperLinkTest() override { platform::Platform::ResetForTests(); }

    TextHyperLink* MakeText(const std::string& s) {
        TextHyperLink* link = nullptr;
        Build([&](Transform*) {
            auto* canvas = Canvas();
            auto* g = CreateUIObject("Text", &canvas->GetTransform());
            auto& rt = RectTransformOf(*g);
            rt.SetAnchorMin({0, 0});
            rt.SetAnchorMax({0, 0});
            // With anchors and pivot in the lower left corner, the position (100, 400) is that
            // corner, and the height of 100 puts the top edge at 500.
            rt.SetPivot({0, 0});
            rt.SetSizeDelta({400, 100});
            rt.SetAnchoredPosition({100, 400});
            auto* text = g->AddComponent<Text>();
            text->SetFontSize(20);
            text->SetText(s);
            link = g->AddComponent<TextHyperLink>();
            return canvas;
        });
        Step();
        return link;
    }
    // The centre of a glyph on the first line. Only visible characters count, not tags: in "ab cd"
    // index 3 is the 'c', at x = 100 + 36 + 6 = 142.
    static Vector2 Glyph(int i) { return {100 + 12.0f * static_cast<float>(i) + 6, 488}; }
    void TapAndStep(Vector2 at) {
        Tap(at);
        Step();
    }
    static const std::vector<std::string>& Opened() {
        return dynamic_cast<platform::LocalUrlOpener&>(platform::Platform::Urls()).Opened();
    }
    static int Refused() {
        return dynamic_cast<platform::LocalUrlOpener&>(platform::Platform::Urls()).RefusedCount();
    }

    std::vector<std::string> reported;
};

TEST_F(TextHyperLinkTest, ATapOnALinkOpensThatLinkAndATapBesideEveryLinkDoesNothing) {
    MakeText("<link=\"https://a.example\">ab</link> <link=\"https://b.example/x?y=1\">cd</link>");
    TapAndStep(Glyph(3));
    EXPECT_EQ(Opened(), (std::vector<std::string>{"https://b.example/x?y=1"}));
    TapAndStep(Glyph(2));   // the space between them
    TapAndStep({106, 440}); // below the line
    EXPECT_EQ(Opened().size(), 1u);
    TapAndStep(Glyph(0));
    EXPECT_EQ(Opened().back(), "https://a.example");
}

TEST_F(TextHyperLinkTest, ATextWithoutLinksIgnoresTaps) {
    MakeText("no links here");
    TapAndStep(Glyph(1));
    EXPECT_TRUE(Opened().empty());
    // Neither opened nor refused: the opener is not even asked.
    EXPECT_EQ(Refused(), 0);
}

TEST_F(TextHyperLinkTest, HandlersTakeTheIdInsteadOfTheOpenerUntilTheyAreRemoved) {
    auto* link = MakeText("<link=\"https://a.example\">ab</link> <link=\"\">cd</link>");
    auto first = link->OnClick.Add([this](const std::string& id) { reported.push_back("1:" + id); });
    auto second = link->OnClick.Add([this](const std::string& id) { reported.push_back("2:" + id); });
    TapAndStep(Glyph(0));
    TapAndStep(Glyph(3)); // an empty id reaches the handlers as it is
    // Both handlers get every tap, in the order they were added.
    EXPECT_EQ(reported, (std::vector<std::string>{"1:https://a.example", "2:https://a.example", "1:", "2:"}));
    // While a handler listens, the opener is left out, even for a link it would accept.
    EXPECT_TRUE(Opened().empty());

    first.Dispose();
    second.Dispose();
    TapAndStep(Glyph(0));
    EXPECT_EQ(Opened(), (std::vector<std::string>{"https://a.example"}));
    // With nobody listening, an empty id is refused by the opener, not opened.
    TapAndStep(Glyph(3));
    EXPECT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Refused(), 1);
}

TEST_F(TextHyperLinkTest, OnlyWebAndMailLinksAreOpenedWhateverTheTextHolds) {
    struct Case {
        const char* id;
        bool opened;
    };
    // The start of the id decides: http, https and mailto pass, while other schemes and an id
    // without a scheme are refused.
    const Case cases[] = {
        {"https://a.example/page", true},
        {"http://a.example", true},
        {"mailto:help@a.example", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"x;rm", false},
        // Handed to the opener as one argument, never through a shell: it cannot run.
        {"https://a.example/$(reboot)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The list keeps growing over the cases, so each one is measured against its length just
        // before the tap.
        const std::size_t before = Opened().size();
        MakeText(std::string("<link=\"") + c.id + "\">go</link>");
        TapAndStep(Glyph(0));
        EXPECT_EQ(Opened().size(), before + (c.opened ? 1 : 0));
        // After a refusal the last entry still belongs to an earlier case, so it is compared only
        // when something was opened.
        if (c.opened) {
            EXPECT_EQ(Opened().back(), c.id);
        }
    }
}

} // namespace
