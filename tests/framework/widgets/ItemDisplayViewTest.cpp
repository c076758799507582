/*
 * Checks a page that slides in from the side, slides out and then deactivates itself. Each test
 * builds a page on a canvas, starts a slide and steps frames, reading the position and active
 * state along the way. A slide-out leaves a deactivation pending, and showing the page again must
 * cancel it. The fixture also logs the page's display event.
 */
#include "framework/widgets/ItemDisplayView.h"
#include "tests/framework/widgets/WidgetFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using framework::ItemDisplayView;
using framework::SlideDirection;

namespace {

class ItemDisplayViewTest : public widget_testing::WidgetFixture {
protected:
    // Builds an 800 by 600 page when given 800. The content and the event subscription are set up
    // inside the build callback, so a display during the build would be logged too.
    ItemDisplayView* MakePage(float width) {
        ItemDisplayView* page = nullptr;
        Build([&](Transform*) {
            auto* canvas = Canvas();
            auto* object = Box(canvas, "Page", {width, 600});
            page = object->AddComponent<ItemDisplayView>();
            page->_content = Stretch(object, "Content");
            page->_onStartDisplay
                .Add([this](ItemDisplayView& shown) { started.Add(shown.GetGameObject().Name()); })
                .AddTo(subs);
            return canvas;
        });
        return page;
    }
    bool Active(const ItemDisplayView* page) const { return page->GetGameObject().ActiveSelf(); }

    testing_support::CallLog started;
    CompositeDisposable subs;
};

TEST_F(ItemDisplayViewTest, APageMeasuresItselfAndHidesWhenCreatedAndReportsOnlyItsFirstDisplay) {
    ItemDisplayView* page = MakePage(800);
    EXPECT_EQ(page->PageWidth(), 800);
    EXPECT_FALSE(Active(page));
    EXPECT_NE(page->Content(), nullptr);
    Step(2);
    // Being created and hidden does not count as a display.
    EXPECT_TRUE(started.calls.empty());

    page->SetActive(true);
    Step();
    page->SetActive(false);
    Step();
    page->SlideIn(SlideDirection::Left);
    Step(40);
    // The page was shown twice, by SetActive and by SlideIn, yet the log holds one entry.
    EXPECT_EQ(started.calls, (std::vector<std::string>{"Page"}));
}

TEST_F(ItemDisplayViewTest, SlidesInAndOutByElevenTenthsOfItsWidthAndDeactivatesHalfASecondAfterASlideOut) {
    ItemDisplayView* page = MakePage(800);
    page->SlideIn(SlideDirection::Right);
    EXPECT_TRUE(Active(page));
    // The page jumps to its start at once, before any frame: 800 * 1.1 = 880.
    EXPECT_FLOAT_EQ(X(*page), 880);
    Step(16);
    EXPECT_GT(X(*page), 0);
    EXPECT_LT(X(*page), 880);
    Step(16); // 0.5 s of tween steps
    EXPECT_FLOAT_EQ(X(*page), 0);

    page->SlideOut(SlideDirection::Left);
    EXPECT_FLOAT_EQ(X(*page), 0);
    Step(20);
    // The page has to stay active while it moves, or the slide would not be seen.
    EXPECT_TRUE(Active(page));
    EXPECT_TRUE(page->IsDeactivationPending());
    Step(14);
    EXPECT_FALSE(Active(page));
    EXPECT_FALSE(page->IsDeactivationPending());
    EXPECT_FLOAT_EQ(X(*page), -880);

    // Shown again at once: back in its place.
    page->SetActive(true);
    EXPECT_TRUE(Active(page));
    // No frame is stepped here, so SetActive itself must move the page from -880 back to 0.
    EXPECT_FLOAT_EQ(X(*page), 0);
}

TEST_F(ItemDisplayViewTest, ADirectionOutsideTheTwoKeepsTheStartOrEndAtTheCurrentPlace) {
    ItemDisplayView* page = MakePage(800);
    page->SetActive(true);
    Step();
    page->GetTransform().SetLocalPosition({300, 0, 0});
    // With no side to come from, the slide starts at the current 300 and still ends at 0.
    page->SlideIn(static_cast<SlideDirection>(7));
    EXPECT_FLOAT_EQ(X(*page), 300);
    Step(33);
    EXPECT_FLOAT_EQ(X(*page), 0);

    // The end is the current place, so nothing moves, but the page is still deactivated after the
    // usual delay.
    page->SlideOut(static_cast<SlideDirection>(-1));
    Step(10);
    EXPECT_FLOAT_EQ(X(*page), 0);
    EXPECT_TRUE(Active(page));
    Step(24);
    EXPECT_FLOAT_EQ(X(*page), 0);
    EXPECT_FALSE(Active(page));
}

TEST_F(ItemDisplayViewTest, ShowingAPageAgainBeforeItsSlideOutEndsCancelsThePendingDeactivation) {
    struct Case {
        const char* name;
        bool bySlideIn;
    };
    for (const Case c : {Case{"SlideIn", true}, Case{"SetActive", false}}) {
        SCOPED_TRACE(c.name);
        ItemDisplayView* page = MakePage(800);
        page->SetActive(true);
        Step();
        page->SlideOut(SlideDirection::Right);
        Step(10);
        if (c.bySlideIn) {
            page->SlideIn(SlideDirection::Right);
        } else {
            page->SetActive(true);
        }
        EXPECT_FALSE(page->IsDeactivationPending());
        // Well past the 34 frames after which a slide-out has hidden the page in the tests above,
        // so a deactivation left pending would have struck by now.
        Step(60);
        EXPECT_TRUE(Active(page));
        EXPECT_FLOAT_EQ(X(*page), 0);
    }
}

} // namespace
