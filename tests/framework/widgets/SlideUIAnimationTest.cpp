/*
 * Checks a panel that slides in or out sideways by animating its horizontal anchors. MakePanel
 * builds a panel with a given direction and a duration of half a second, which is 32 frames, and
 * the finish event writes frame numbers into finishedAt. Tests compare the anchors right after the
 * build, at the end of the slide and some frames later.
 */
#include "framework/widgets/SlideUIAnimation.h"
#include "tests/framework/widgets/WidgetFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using framework::SlideType;
using framework::SlideUIAnimation;

namespace {

class SlideUIAnimationTest : public widget_testing::WidgetFixture {
protected:
    // A panel stretched over its parent horizontally and over 0.2..0.8 vertically.
    SlideUIAnimation* MakePanel(bool playOnAwake, SlideType type) {
        SlideUIAnimation* slide = nullptr;
        Build([&](Transform*) {
            auto* canvas = Canvas();
            auto* panel = Stretch(canvas, "Panel");
            RectTransformOf(*panel).SetAnchorMin({0, 0.2f});
            RectTransformOf(*panel).SetAnchorMax({1, 0.8f});
            slide = panel->AddComponent<SlideUIAnimation>();
            // These settings are made inside the builder because the slide starts with the build:
            // the starting anchors are already in place before the first Step.
            slide->PlayOnAwake = playOnAwake;
            slide->Type = type;
            slide->DurationTime = 0.5f;
            // Frame() inside a frame is one less than the count after it.
            slide->OnAnimationFinish.Add([this] { finishedAt.push_back(Frame() + 1); }).AddTo(subs);
            return canvas;
        });
        return slide;
    }
    // Inside this class the name hides engine::Rect.
    static RectTransform& Rect(SlideUIAnimation* s) { return RectTransformOf(s->GetGameObject()); }

    std::vector<int64_t> finishedAt;
    CompositeDisposable subs;
};

TEST_F(SlideUIAnimationTest, EachSlideMovesBothAnchorsByElevenTenthsOfTheParentAndKeepsTheVerticals) {
    struct Case {
        SlideType type;
        float startMin, startMax, endMin, endMax;
    };
    // The panel spans 0 to 1, and a shift of 1.1 parent widths puts it at 1.1 to 2.1 on the right
    // or -1.1 to -0.1 on the left, a tenth of a width clear of the parent's edge.
    const Case cases[] = {
        {SlideType::RightIn, 1.1f, 2.1f, 0, 1},
        {SlideType::LeftIn, -1.1f, -0.1f, 0, 1},
        {SlideType::RightOut, 0, 1, 1.1f, 2.1f},
        {SlideType::LeftOut, 0, 1, -1.1f, -0.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The list is shared by the panels of all four cases, so an earlier finish must not count
        // for this one.
        finishedAt.clear();
        auto* slide = MakePanel(true, c.type);
        EXPECT_FLOAT_EQ(Rect(slide).AnchorMin().x, c.startMin);
        EXPECT_FLOAT_EQ(Rect(slide).AnchorMax().x, c.startMax);
        Step(16);
        EXPECT_TRUE(finishedAt.empty());
        const int64_t before = Frame();
        // 16 + 16 frames make up the full half second, so the end position and the event both fall
        // on the last of them.
        Step(16);
        EXPECT_FLOAT_EQ(Rect(slide).AnchorMin().x, c.endMin);
        EXPECT_FLOAT_EQ(Rect(slide).AnchorMax().x, c.endMax);
        EXPECT_FLOAT_EQ(Rect(slide).AnchorMin().y, 0.2f);
        EXPECT_FLOAT_EQ(Rect(slide).AnchorMax().y, 0.8f);
        // Raised once, in the frame the panel reached its end.
        EXPECT_EQ(finishedAt, (std::vector<int64_t>{before + 16}));
        // A finished slide leaves the object active, even when the panel has gone out of view.
        EXPECT_TRUE(slide->GetGameObject().ActiveSelf());
        Step(10);
        EXPECT_EQ(finishedAt.size(), 1u);
    }
}

TEST_F(SlideUIAnimationTest, WithoutPlayOnAwakeOrWithAnUnknownTypeNothingMoves) {
    auto* still = MakePanel(false, SlideType::RightIn);
    auto* unknown = MakePanel(true, static_cast<SlideType>(9));
    // Longer than a whole slide, so a late start would show as well.
    Step(40);
    for (auto* s : {still, unknown}) {
        EXPECT_FLOAT_EQ(Rect(s).AnchorMin().x, 0);
        EXPECT_FLOAT_EQ(Rect(s).AnchorMax().x, 1);
    }
    EXPECT_TRUE(finishedAt.empty());
}

} // namespace
