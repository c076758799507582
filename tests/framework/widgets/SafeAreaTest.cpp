/*
 * Checks that a panel's anchors are fitted to the safe area of the screen. A replaceable screen
 * provider feeds made-up sizes and safe rectangles, and the component reads them while frames are
 * stepped. The first fit comes with the first frame; later fits need a change of width, height or
 * orientation, so the tests change the provider's fields and then call Step.
 */
#include "framework/widgets/SafeArea.h"
#include "engine/core/Screen.h"
#include "tests/framework/widgets/WidgetFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using framework::SafeArea;

namespace {

// A screen a test can turn and resize.
class MutableScreen final : public ScreenProvider {
public:
    int w = 1080, h = 2340;
    Rect safe{0, 102, 1080, 2133};
    int Width() const override { return w; }
    int Height() const override { return h; }
    Rect SafeArea() const override { return safe; }
};

class SafeAreaTest : public widget_testing::WidgetFixture {
protected:
    SafeAreaTest() { Screen::SetProvider(&screen); }
    // The provider points at a member, so it is withdrawn here, before that member is destroyed.
    ~SafeAreaTest() override { Screen::SetProvider(nullptr); }

    RectTransform& MakePanel() {
        auto* canvas = Canvas();
        auto* panel = Stretch(canvas, "Panel");
        panel->AddComponent<SafeArea>();
        return RectTransformOf(*panel);
    }

    MutableScreen screen;
};

struct FitCase {
    const char* name;
    int w, h;
    Rect safe;
    Vector2 min, max;
};

TEST_F(SafeAreaTest, TheFirstFrameSetsTheAnchorsToTheSafeAreaAsFractionsOfTheScreen) {
    // Each anchor is an edge of the safe rectangle divided by the screen size. In the first case
    // the bottom is 102 / 2340 = 0.0435897 and the top is (102 + 2133) / 2340 = 0.9551282.
    const FitCase cases[] = {
        {"notched portrait phone", 1080, 2340, Rect(0, 102, 1080, 2133), {0, 0.0435897f}, {1, 0.9551282f}},
        {"whole screen safe", 1080, 1920, Rect(0, 0, 1080, 1920), {0, 0}, {1, 1}},
        {"landscape with side cut-outs",
         2340,
         1080,
         Rect(132, 0, 2076, 1080),
         {132.0f / 2340, 0},
         {2208.0f / 2340, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen.w = c.w;
        screen.h = c.h;
        screen.safe = c.safe;
        RectTransform& panel = MakePanel();
        EXPECT_EQ(panel.AnchorMin(), Vector2(0, 0)); // not before the first frame
        Step();
        EXPECT_NEAR(panel.AnchorMin().x, c.min.x, 1e-6f);
        EXPECT_NEAR(panel.AnchorMin().y, c.min.y, 1e-6f);
        EXPECT_NEAR(panel.AnchorMax().x, c.max.x, 1e-6f);
        EXPECT_NEAR(panel.AnchorMax().y, c.max.y, 1e-6f);
    }
}

TEST_F(SafeAreaTest, AResolutionOrOrientationChangeRefitsInTheFrameItIsSeenButASafeAreaChangeAloneDoesNot) {
    RectTransform& panel = MakePanel();
    Step();
    EXPECT_NEAR(panel.AnchorMin().y, 0.0435897f, 1e-6f);

    // Same orientation, smaller resolution: noticed through the width.
    screen.w = 720;
    screen.h = 1560;
    screen.safe = Rect(0, 120, 720, 1380);
    Step();
    EXPECT_NEAR(panel.AnchorMin().y, 120.0f / 1560, 1e-6f);
    EXPECT_NEAR(panel.AnchorMax().y, 1500.0f / 1560, 1e-6f);
    auto* fitter = panel.GetGameObject().GetComponent<SafeArea>();
    EXPECT_EQ(fitter->LastScreenWidth(), 720);
    EXPECT_EQ(fitter->LastScreenHeight(), 1560);

    // Only the safe area changes: no new fit.
    screen.safe = Rect(0, 0, 720, 1560);
    // The component compares the screen size and orientation, not the safe rectangle, so the
    // bottom anchor keeps 120 / 1560 although the new rectangle starts at 0.
    Step(3);
    EXPECT_NEAR(panel.AnchorMin().y, 120.0f / 1560, 1e-6f);

    // Turned to landscape: orientation, width and height change; fitted in that frame.
    screen.w = 1560;
    screen.h = 720;
    screen.safe = Rect(60, 0, 1440, 720);
    Step();
    // MutableScreen overrides no orientation; a screen of 1560 x 720 is seen as LandscapeLeft.
    EXPECT_EQ(fitter->LastOrientation(), static_cast<int>(ScreenOrientation::LandscapeLeft));
    EXPECT_NEAR(panel.AnchorMin().x, 60.0f / 1560, 1e-6f);
    EXPECT_NEAR(panel.AnchorMax().x, 1500.0f / 1560, 1e-6f);
    // Both axes are fitted anew: the portrait inset of the bottom is gone, not carried over.
    EXPECT_NEAR(panel.AnchorMin().y, 0, 1e-6f);
    EXPECT_NEAR(panel.AnchorMax().y, 1, 1e-6f);
}

} // namespace
