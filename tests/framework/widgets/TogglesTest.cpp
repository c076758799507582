/*
 * Checks two kinds of switch: a cell that can be locked, and a switch look with a sliding knob and
 * a tinted background. For the cell, the tests set a starting state, touch it or call its setters,
 * and compare the opacity of its two looks and the log of reported touches. For the switch look,
 * they flip the underlying toggle and follow knob and colour over frames. The cell changes its
 * look at once, whereas the switch look needs frames to get there.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "framework/widgets/IOSStyleToggle.h"
#include "framework/widgets/LockedToggle.h"
#include "tests/framework/widgets/WidgetFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using framework::IOSStyleToggle;
using framework::LockedToggle;

namespace {

class LockedToggleTest : public widget_testing::WidgetFixture {
protected:
    LockedToggle* MakeCell(bool on, bool locked) {
        LockedToggle* cell = nullptr;
        Build([&](Transform*) {
            auto* canvas = Canvas();
            auto* root = Box(canvas, "Cell", {200, 200});
            cell = root->AddComponent<LockedToggle>();
            cell->_toggledCanvasGroup = Stretch(root, "On")->AddComponent<CanvasGroup>();
            cell->_lockedCanvasGroup = Stretch(root, "Locked")->AddComponent<CanvasGroup>();
            auto* area = Stretch(root, "Touch");
            area->AddComponent<Image>();
            cell->_touchArea = area->AddComponent<Button>();
            // The starting state goes straight into the fields before the first frame, as a scene
            // would hold it, so no setter runs and nothing is reported.
            cell->_isOn = on;
            cell->_isLocked = locked;
            return canvas;
        });
        // The state is read while the event is being raised, so the log shows whether a report
        // comes before or after the flip.
        cell->OnTouch.Add([this](LockedToggle& c) { touches.Add(c.IsOn() ? "on" : "off"); }).AddTo(subs);
        Step();
        return cell;
    }
    // (on look opacity, locked look opacity)
    static std::pair<float, float> Looks(const LockedToggle* c) {
        return {c->_toggledCanvasGroup->Alpha(), c->_lockedCanvasGroup->Alpha()};
    }

    testing_support::CallLog touches;
    CompositeDisposable subs;
};

TEST_F(LockedToggleTest, TheFirstFrameDrawsTheLookOfTheSceneState) {
    struct Case {
        bool on, locked;
        std::pair<float, float> looks;
    };
    // The locked look wins: a cell that is both on and locked shows {0, 1}, the same as one that
    // is off and locked.
    const Case cases[] = {
        {false, false, {0, 0}}, {true, false, {1, 0}}, {false, true, {0, 1}}, {true, true, {0, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "on " << c.on << " locked " << c.locked);
        auto* cell = MakeCell(c.on, c.locked);
        EXPECT_EQ(Looks(cell), c.looks);
        EXPECT_EQ(cell->IsOn(), c.on);
        EXPECT_EQ(cell->IsLocked(), c.locked);
    }
}

TEST_F(LockedToggleTest, ATapFlipsAnOpenCellAndIsReportedWithTheNewState) {
    auto* cell = MakeCell(false, false);
    Tap({540, 960});
    Step();
    EXPECT_TRUE(cell->IsOn());
    EXPECT_EQ(Looks(cell), std::make_pair(1.0f, 0.0f));
    // Pressing the button directly needs no pointer and no frame; the flip and its report happen
    // within the call.
    cell->_touchArea->Press();
    EXPECT_FALSE(cell->IsOn());
    EXPECT_EQ(touches.calls, (std::vector<std::string>{"on", "off"}));
}

TEST_F(LockedToggleTest, ALockedCellKeepsItsStateAndLookButReportsEveryTap) {
    auto* cell = MakeCell(true, true);
    cell->_touchArea->Press();
    EXPECT_TRUE(cell->IsOn());
    EXPECT_EQ(Looks(cell), std::make_pair(0.0f, 1.0f));
    // The report carries the unchanged state, so a listener can answer a tap on a locked cell.
    EXPECT_EQ(touches.calls, (std::vector<std::string>{"on"}));

    // The on state survives the lock.
    cell->SetLocked(false);
    EXPECT_EQ(Looks(cell), std::make_pair(1.0f, 0.0f));
}

TEST_F(LockedToggleTest, ChangesWhileLockedAreIgnoredAndSettingTheSameStateRaisesNothing) {
    auto* cell = MakeCell(false, true);
    cell->SetToggled(true);
    cell->SetLocked(false);
    // The change made under the lock is dropped, not kept for later: unlocking shows the cell
    // still off.
    EXPECT_FALSE(cell->IsOn());
    EXPECT_EQ(Looks(cell), std::make_pair(0.0f, 0.0f)); // neither look

    cell->SetToggled(false);
    EXPECT_EQ(Looks(cell), std::make_pair(0.0f, 0.0f));
    EXPECT_TRUE(touches.calls.empty());
}

class IOSStyleToggleTest : public widget_testing::WidgetFixture {
protected:
    // The knob's position in the scene defines the travel, so knobX must lie on the side that
    // matches the state: negative for off, positive for on. No frame is stepped here, so the
    // caller's first Step sets the look up.
    IOSStyleToggle* MakeSwitch(bool on, float knobX) {
        IOSStyleToggle* look = nullptr;
        Build([&](Transform*) {
            auto* canvas = Canvas();
            auto* root = Box(canvas, "Switch", {160, 80});
            auto* toggle = root->AddComponent<Toggle>();
            toggle->SetIsOnWithoutNotify(on);
            look = root->AddComponent<IOSStyleToggle>();
            look->_toggle = toggle;
            look->_backgroundImage = Stretch(root, "Background")->AddComponent<Image>();
            auto* knob = Box(root, "Knob", {60, 60});
            RectTransformOf(*knob).SetAnchoredPosition({knobX, 0});
            look->_handle = &RectTransformOf(*knob);
            return canvas;
        });
        return look;
    }
    static float Knob(const IOSStyleToggle* t) { return t->_handle->AnchoredPosition().x; }
};

TEST_F(IOSStyleToggleTest, TheKnobTravelsBetweenTheEndsTheSceneSetAndTheBackgroundIsTinted) {
    auto* look = MakeSwitch(false, -40);
    Step();
    // The travel is the distance from the centre to one end: a knob at -40 gives 40, and the ends
    // are -40 and 40.
    EXPECT_EQ(look->HandleTravel(), 40);
    EXPECT_FLOAT_EQ(Knob(look), -40);
    EXPECT_EQ(look->_backgroundImage->GetColor(), IOSStyleToggle::OffColor);

    look->_toggle->SetIsOn(true);
    // 6 frames are about 0.09 s, so the knob is under way. 12 frames are 0.1875 s, just past the
    // knob's 0.18 s, and 24 frames are 0.375 s, just past the colour's 0.36 s.
    Step(6);
    EXPECT_GT(Knob(look), -40);
    EXPECT_LT(Knob(look), 40);
    Step(6); // the knob takes 0.18 s, the colour 0.36 s
    EXPECT_FLOAT_EQ(Knob(look), 40);
    EXPECT_NE(look->_backgroundImage->GetColor(), IOSStyleToggle::OnColor);
    Step(12);
    EXPECT_EQ(look->_backgroundImage->GetColor(), IOSStyleToggle::OnColor);
}

TEST_F(IOSStyleToggleTest, ASecondSwitchFirstCompletesTheRunningAnimation) {
    auto* look = MakeSwitch(true, 40);
    Step();
    EXPECT_FLOAT_EQ(Knob(look), 40);
    EXPECT_EQ(look->_backgroundImage->GetColor(), IOSStyleToggle::OnColor);

    look->_toggle->SetIsOn(false);
    // Two frames are far too few to finish, so the off end can only be reached by a jump.
    Step(2);
    look->_toggle->SetIsOn(true);
    // The off animation jumped to its end; the on animation starts from there.
    EXPECT_FLOAT_EQ(Knob(look), -40);
    EXPECT_EQ(look->_backgroundImage->GetColor(), IOSStyleToggle::OffColor);
    // The on animation takes its full time from the off end, so 24 frames are needed for the
    // colour again.
    Step(24);
    EXPECT_FLOAT_EQ(Knob(look), 40);
    EXPECT_EQ(look->_backgroundImage->GetColor(), IOSStyleToggle::OnColor);
}

} // namespace
