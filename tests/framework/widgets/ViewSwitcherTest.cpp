/*
 * Checks which view is visible and which events fire, and in what order, as a switcher starts up
 * and is then told to change. MakeSwitcher builds the canvas and subscribes handlers that append
 * to one shared call log, so each test can compare exact event sequences. Nothing is initialised
 * until the first Step, so a test sets remaining fields before it and often clears the log after
 * it. Visibility is read from the canvas groups' alpha and input flags, not from object activity.
 */
#include "framework/widgets/ViewSwitcher.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/widgets/ToggleIndex.h"
#include "tests/framework/widgets/WidgetFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using framework::TabViewSwitcher;
using framework::ToggleIndex;
using framework::ViewSwitcher;

namespace {

class ViewSwitcherTest : public widget_testing::WidgetFixture {
protected:
    // Three views A, B, C (canvas groups) on a switcher of the given kind.
    template <class S> S* MakeSwitcher(int first, bool withTabs = false) {
        S* switcher = nullptr;
        Build([&](Transform*) {
            auto* canvas = Canvas();
            const char* names[] = {"A", "B", "C"};
            std::vector<Ref<CanvasGroup>> views;
            for (const char* name : names) {
                auto* view = Stretch(canvas, name);
                views.emplace_back(view->AddComponent<CanvasGroup>());
            }
            if (withTabs) {
                auto* group = Box(canvas, "Tabs", {300, 100})->AddComponent<ToggleGroup>();
                // Tabs start at 5, 7 and 9, numbers that match no view index, so a later 0, 1, 2
                // can only come from renumbering.
                for (int i = 0; i < 3; ++i) {
                    auto* tab = Box(&group->GetGameObject(), "Tab", {100, 100});
                    auto* toggle = tab->AddComponent<Toggle>();
                    toggle->SetGroup(group);
                    auto* index = tab->AddComponent<ToggleIndex>();
                    index->Index = 5 + 2 * i; // what the scene gave
                    tabList.push_back(index);
                }
            }
            switcher = canvas->AddComponent<S>();
            switcher->_views = views;
            switcher->_firstViewIndex = first;
            // Subscribed before the first Step, because the init events are raised during that
            // frame and a later handler would miss them.
            switcher->OnInitializeView.Add([this](int i) { calls.Add("init:" + std::to_string(i)); })
                .AddTo(subs);
            switcher->OnChangedView.Add([this](int i) { calls.Add("changed:" + std::to_string(i)); })
                .AddTo(subs);
            return canvas;
        });
        for (auto& v : switcher->_views)
            shown.push_back(v.Get());
        return switcher;
    }
    // All three properties must agree, so a half-switched group counts as neither Shown nor
    // Hidden.
    static bool Shown(const CanvasGroup* g) {
        return g->Alpha() == 1 && g->Interactable() && g->BlocksRaycasts();
    }
    static bool Hidden(const CanvasGroup* g) {
        return g->Alpha() == 0 && !g->Interactable() && !g->BlocksRaycasts();
    }

    std::vector<CanvasGroup*> shown;
    std::vector<ToggleIndex*> tabList;
    testing_support::CallLog calls;
    // Declared after calls, so it is destroyed before the log that the handlers write to through
    // this.
    CompositeDisposable subs;
};

TEST_F(ViewSwitcherTest, TheFirstFrameHidesEveryViewAndShowsTheFirstOne) {
    auto* switcher = MakeSwitcher<ViewSwitcher>(2);
    EXPECT_TRUE(Shown(shown[0])); // as the scene left them before the first frame
    Step();
    EXPECT_TRUE(Hidden(shown[0]));
    EXPECT_TRUE(Hidden(shown[1]));
    EXPECT_TRUE(Shown(shown[2]));
    EXPECT_EQ(switcher->CurrentIndex(), 2);
    // The log ends with the init events: showing view 2 at start-up raises no changed event.
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"init:0", "init:1", "init:2"}));
    for (auto* v : shown)
        EXPECT_TRUE(v->GetGameObject().ActiveSelf()); // never deactivated
}

TEST_F(ViewSwitcherTest, SelectViewSwapsViewsAndReportsEvenForTheShownView) {
    auto* switcher = MakeSwitcher<ViewSwitcher>(0);
    Step();
    calls.Clear();
    switcher->SelectView(1);
    EXPECT_TRUE(Hidden(shown[0]));
    EXPECT_TRUE(Shown(shown[1]));
    switcher->SelectView(1);
    EXPECT_TRUE(Shown(shown[1]));
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"changed:1", "changed:1"}));
    // With three views the valid indices are 0 to 2, so 3 is the first one past the end.
    EXPECT_THROW(switcher->SelectView(3), IndexOutOfRangeError);
}

TEST_F(ViewSwitcherTest, TabsAreRenumberedInOrderAndSwitchingOneOnShowsItsView) {
    auto* switcher = MakeSwitcher<TabViewSwitcher>(1, true);
    // The tabs are attached after the build but before the first Step, which is when they are
    // renumbered.
    for (auto* t : tabList)
        switcher->_tabs.emplace_back(t);
    // A scene listener on the first shown tab hears the index the scene gave it.
    tabList[1]->OnToggleEvent.Add([this](int i) { calls.Add("tab:" + std::to_string(i)); }).AddTo(subs);
    Step();
    // Position 3 follows the three init events, and 7 is the second tab's scene index (5 + 2 * 1),
    // so the tab is switched on before it is renumbered to 1.
    EXPECT_EQ(calls.IndexOf("tab:7"), 3);
    EXPECT_EQ(calls.CountOf("changed:1"), 0); // the switcher was not listening yet
    EXPECT_EQ(tabList[0]->Index, 0);
    EXPECT_EQ(tabList[1]->Index, 1);
    EXPECT_EQ(tabList[2]->Index, 2);
    EXPECT_TRUE(tabList[1]->isOn());

    calls.Clear();
    switcher->SelectTab(2);
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"changed:2"}));
    EXPECT_TRUE(Shown(shown[2]));
    EXPECT_TRUE(Hidden(shown[1]));
    switcher->SelectTab(2); // already on
    // Unlike SelectView, which reports a repeated index again, selecting a tab that is already on
    // changes no toggle and adds no event.
    EXPECT_EQ(calls.calls.size(), 1u);
}

TEST_F(ViewSwitcherTest, AToggleIndexReportsOnlyWhenItsToggleTurnsOn) {
    ToggleIndex* index = nullptr;
    Build([&](Transform*) {
        auto* canvas = Canvas();
        auto* tab = Box(canvas, "Tab", {100, 100});
        tab->AddComponent<Toggle>();
        index = tab->AddComponent<ToggleIndex>();
        index->Index = 4;
        return canvas;
    });
    index->OnToggleEvent.Add([this](int i) { calls.Add("tab:" + std::to_string(i)); }).AddTo(subs);
    index->SetIsOn(true);
    index->SetIsOn(true);
    index->SetIsOn(false);
    EXPECT_FALSE(index->isOn());
    // Of the three calls only the first turns the toggle on; repeating it and turning it off add
    // nothing.
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"tab:4"}));
}

} // namespace
