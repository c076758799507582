/*
 * Checks a controller that switches between pages with a sliding animation and reports tab
 * changes. The fixture builds three tabs and three pages once per test and records each tab report
 * as a pair of new and previous index. Page selection and tab changes are separate paths:
 * SelectView moves pages, while a toggle only raises the report. Animated selections are followed
 * over frames through each page's active state and x position.
 */
#include "framework/widgets/TabViewController.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/widgets/ItemDisplayView.h"
#include "tests/framework/widgets/WidgetFixture.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace engine;
using framework::ItemDisplayView;
using framework::TabViewController;

namespace {

// Three tabs in a group and three 800-wide pages under one main view.
class TabViewControllerTest : public widget_testing::WidgetFixture {
protected:
    TabViewControllerTest() {
        Build([&](Transform*) {
            auto* canvas = Canvas();
            auto* tabsObject = Box(canvas, "Tabs", {900, 100});
            tabs = tabsObject->AddComponent<ToggleGroup>();
            for (int i = 0; i < 3; ++i) {
                auto* tab = Box(tabsObject, "Tab" + std::to_string(i), {100, 100});
                tab->AddComponent<Image>();
                auto* toggle = tab->AddComponent<Toggle>();
                // The state is set silently and before the toggle joins the group, so tab 0 starts
                // as the selected one without a change being raised.
                toggle->SetIsOnWithoutNotify(i == 0);
                toggle->SetGroup(tabs);
                toggles.push_back(toggle);
            }
            auto* main = Box(canvas, "Main", {800, 600});
            for (int i = 0; i < 3; ++i) {
                auto* page = Stretch(main, "Page" + std::to_string(i));
                pages.push_back(page->AddComponent<ItemDisplayView>());
            }
            controller = canvas->AddComponent<TabViewController>();
            // The controller collects its tabs and pages from these two references. They are set
            // inside the builder, since the lists are already full when the build returns.
            controller->_tabGroup = tabs;
            controller->_mainView = main;
            return canvas;
        });
        // Added after the build, so reports holds only changes that a test makes itself.
        controller->OnTabChanged.Add([this](int n, int previous) { reports.emplace_back(n, previous); })
            .AddTo(subs);
    }

    bool Active(int i) const { return pages[i]->GetGameObject().ActiveSelf(); }
    float PageX(int i) const { return X(*pages[i]); }

    ToggleGroup* tabs = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<ItemDisplayView*> pages;
    TabViewController* controller = nullptr;
    std::vector<std::pair<int, int>> reports;
    CompositeDisposable subs;
};

TEST_F(TabViewControllerTest, CollectsTheTabsAndPagesAndShowsTheFirstPageAtTheFirstFrame) {
    EXPECT_EQ(controller->Toggles().size(), 3u);
    ASSERT_EQ(controller->Pages().size(), 3u);
    EXPECT_EQ(controller->Pages()[2].Get(), pages[2]);
    // Collecting the pages does not show one; even the first page waits for the first frame.
    EXPECT_FALSE(Active(0));
    Step();
    EXPECT_TRUE(Active(0));
    EXPECT_FLOAT_EQ(PageX(0), 0);
    EXPECT_FALSE(Active(1));
    EXPECT_FALSE(Active(2));
}

TEST_F(TabViewControllerTest, AHigherIndexEntersFromTheRightAndALowerFromTheLeft) {
    Step();
    controller->SelectView(2, false);
    // The index changes at once, while the slide still has to run and both pages are visible.
    EXPECT_EQ(controller->CurrentPageIndex(), 2);
    // Pages are 800 wide and are placed 1.1 widths aside: 800 * 1.1 = 880.
    EXPECT_FLOAT_EQ(PageX(2), 880); // comes in from the right
    Step(8);
    EXPECT_LT(PageX(0), 0); // pushed off to the left
    EXPECT_GT(PageX(2), 0);
    EXPECT_TRUE(Active(0));
    EXPECT_TRUE(Active(2));
    // With the 8 frames before, this is 38 frames, longer than the slide. The page that left is
    // switched off only at its end and stays parked at its side.
    Step(30);
    EXPECT_FALSE(Active(0));
    EXPECT_FLOAT_EQ(PageX(0), -880);
    EXPECT_TRUE(Active(2));
    EXPECT_FLOAT_EQ(PageX(2), 0);

    controller->SelectView(1, false);
    EXPECT_FLOAT_EQ(PageX(1), -880); // comes in from the left
    Step(8);
    EXPECT_GT(PageX(2), 0); // pushed off to the right
    EXPECT_LT(PageX(1), 0);
    Step(30);
    EXPECT_FALSE(Active(2));
    EXPECT_FLOAT_EQ(PageX(2), 880);
    EXPECT_TRUE(Active(1));
    EXPECT_FLOAT_EQ(PageX(1), 0);

    // And back to the first page, from the left.
    controller->SelectView(0, false);
    Step(40);
    EXPECT_TRUE(Active(0));
    EXPECT_FLOAT_EQ(PageX(0), 0);
    EXPECT_FALSE(Active(1));
    EXPECT_FLOAT_EQ(PageX(1), 880);
}

TEST_F(TabViewControllerTest, SwitchingBackWithinHalfASecondLeavesNoBlankPage) {
    Step();
    controller->SelectView(1, false);
    Step(10);
    // Page 0 is still on its way out when it is chosen again. The end of the first slide must no
    // longer switch it off, or the view would be left empty. The 60 frames that follow outlast
    // both slides.
    controller->SelectView(0, false);
    Step(60);
    EXPECT_TRUE(Active(0));
    EXPECT_FLOAT_EQ(PageX(0), 0);
    EXPECT_FALSE(Active(1));

    // And 0 -> 2 -> 0 -> 2 in quick steps ends on page 2 alone.
    controller->SelectView(2, false);
    // Five frames apart, so three slides overlap and only the last choice may decide which page
    // remains.
    Step(5);
    controller->SelectView(0, false);
    Step(5);
    controller->SelectView(2, false);
    Step(60);
    EXPECT_TRUE(Active(2));
    EXPECT_FLOAT_EQ(PageX(2), 0);
    EXPECT_FALSE(Active(0));
    EXPECT_FALSE(Active(1));
}

TEST_F(TabViewControllerTest, InstantAndSamePageSelections) {
    Step();
    controller->SelectView(2, true);
    // No frame is stepped in between: an instant selection has its full effect within the call.
    EXPECT_FALSE(Active(0));
    EXPECT_TRUE(Active(2));
    EXPECT_FLOAT_EQ(PageX(2), 0);

    // The shown page again: shown at once, nothing else changes.
    pages[2]->GetTransform().SetLocalPosition({55, 0, 0});
    controller->SelectView(2, false);
    // Choosing the shown page puts it back from x = 55 to 0 without a slide, even though instant
    // is false.
    EXPECT_FLOAT_EQ(PageX(2), 0);
    EXPECT_TRUE(Active(2));
    EXPECT_EQ(controller->CurrentPageIndex(), 2);

    // Three pages give valid indices 0 to 2, so 3 is the first one outside.
    EXPECT_THROW(controller->SelectView(3, true), IndexOutOfRangeError);
}

TEST_F(TabViewControllerTest, TabChangesReportTheNewAndThePreviousTabAndChangeNoPage) {
    Step();
    toggles[2]->SetIsOn(true);
    toggles[1]->SetIsOn(true);
    // Each switch changes two toggles, one on and one off by the group, but gives one report. The
    // second pair starts from tab 2, so the previous index follows each change.
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{2, 0}, {1, 2}}));
    EXPECT_EQ(controller->LastTabIndex(), 1);
    EXPECT_EQ(controller->CurrentPageIndex(), 0);
    EXPECT_TRUE(Active(0));

    // A tap on a tab reports the same way; the one that is on again reports nothing.
    reports.clear();
    toggles[1]->SetIsOn(true);
    EXPECT_TRUE(reports.empty());
}

TEST_F(TabViewControllerTest, WithoutATabGroupTabChangesDoNothing) {
    Step();
    controller->_tabGroup = nullptr;
    // Called directly, as a toggle would; without a group there is no tab to look up and the call
    // has to return quietly.
    controller->ChangeTab(true);
    EXPECT_TRUE(reports.empty());
}

} // namespace
