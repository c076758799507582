/*
 * Checks toggles, toggle groups and sliders, both when code sets them and when a pointer does, and
 * the list of active widgets. The main concern is which changes raise an event: toggles report
 * into the fixture's log and sliders into a vector local to the test, and the exact sequence is
 * compared.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

class WidgetTest : public ui_test::UiFixture {
protected:
    engine::CompositeDisposable subs;
    // The order matters. The state is set quietly before the toggle joins its group, and the
    // listener comes last, so building a toggle logs nothing about the toggle itself. Joining can
    // still switch off members that are already there, and those do log.
    Toggle* MakeToggle(GameObject* parent, const std::string& name, Vector2 at, ToggleGroup* group, bool on) {
        Image* image = MakeImage(parent, name, at, {100, 100});
        auto* t = image->GetGameObject().AddComponent<Toggle>();
        t->SetIsOnWithoutNotify(on);
        t->SetGroup(group);
        // The name is captured by value, because the parameter is a reference that may not outlive
        // this call.
        t->OnValueChanged.Add([this, name](bool v) { calls.Add(name + ":" + (v ? "true" : "false")); })
            .AddTo(subs);
        return t;
    }
    testing_support::CallLog calls;
};

TEST_F(WidgetTest, SwitchingAnotherToggleOnInAGroupRaisesTheOldOffFirst) {
    Canvas* canvas = MakeCanvas();
    auto* group = canvas->GetGameObject().AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle(&canvas->GetGameObject(), "A", {0, 0}, group, true);
    Toggle* b = MakeToggle(&canvas->GetGameObject(), "B", {200, 0}, group, false);
    Toggle* c = MakeToggle(&canvas->GetGameObject(), "C", {400, 0}, group, false);
    Step();
    // A is already on, so the group has nothing to correct at start.
    EXPECT_TRUE(calls.calls.empty());

    b->SetIsOn(true);
    // A listener that hears "B:true" can rely on A being off already.
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"A:false", "B:true"}));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{b}));

    // By a tap, the same.
    calls.Clear();
    // C covers x = 400 to 500 and y = 0 to 100.
    Tap({450, 50});
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"B:false", "C:true"}));

    // The one that is on cannot be switched off, by code or by a tap: nothing is raised.
    calls.Clear();
    c->SetIsOn(false);
    Tap({450, 50});
    EXPECT_TRUE(c->IsOn());
    EXPECT_TRUE(calls.calls.empty());
    // Setting the value it already has raises nothing.
    a->SetIsOn(false);
    // A is already off and C already on, so neither call is a change.
    c->SetIsOn(true);
    EXPECT_TRUE(calls.calls.empty());

    // With switching off allowed, it goes off and the group is empty.
    group->SetAllowSwitchOff(true);
    c->SetIsOn(false);
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"C:false"}));
    EXPECT_TRUE(group->ActiveToggles().empty());
    (void)a;
}

TEST_F(WidgetTest, GroupThatMustKeepOneSwitchesTheFirstOnAtStartAndActiveTogglesKeepRegistrationOrder) {
    Canvas* canvas = MakeCanvas();
    auto* group = canvas->GetGameObject().AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle(&canvas->GetGameObject(), "A", {0, 0}, group, false);
    // Both toggles start off, which this group does not allow, so the first frame has to correct
    // it.
    MakeToggle(&canvas->GetGameObject(), "B", {200, 0}, group, false);
    Step();
    EXPECT_TRUE(a->IsOn());
    // The correction is an ordinary change and is reported to listeners.
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"A:true"}));

    // A toggle that is on when it joins switches the members off.
    auto* other = canvas->GetGameObject().AddComponent<ToggleGroup>();
    other->SetAllowSwitchOff(true);
    Toggle* y = MakeToggle(&canvas->GetGameObject(), "Y", {0, 300}, other, true);
    // X is on but in no group yet, so Y can stay on next to it until X joins.
    Toggle* x = MakeToggle(&canvas->GetGameObject(), "X", {200, 300}, nullptr, true);
    calls.Clear();
    x->SetGroup(other);
    // The newcomer wins over the member that was there first. X keeps its state and so raises
    // nothing.
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"Y:false"}));
    EXPECT_EQ(other->ActiveToggles(), (std::vector<Toggle*>{x}));
    EXPECT_FALSE(y->IsOn());
}

TEST_F(WidgetTest, CheckGraphicShowsTheState) {
    Canvas* canvas = MakeCanvas();
    Toggle* t = MakeToggle(&canvas->GetGameObject(), "T", {0, 0}, nullptr, false);
    Image* check = MakeImage(&t->GetGameObject(), "Check", {10, 10}, {20, 20});
    // Setting the graphic applies the current state at once, without waiting for a frame or a
    // change.
    t->SetCheckGraphic(check);
    EXPECT_FALSE(check->Enabled());
    Tap({50, 50});
    EXPECT_TRUE(t->IsOn());
    EXPECT_TRUE(check->Enabled());
    // A quiet change skips the event but still has to update the graphic. The log at the end holds
    // the tap alone.
    t->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check->Enabled());
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"T:true"}));
}

TEST_F(WidgetTest, ValueObservableGivesTheCurrentValueOnSubscribeThenEachChange) {
    engine::CompositeDisposable subs;
    Canvas* canvas = MakeCanvas();
    Toggle* t = MakeToggle(&canvas->GetGameObject(), "T", {0, 0}, nullptr, true);
    std::vector<bool> first, second;
    t->OnValueChangedAsObservable().Subscribe([&](const bool& v) { first.push_back(v); }).AddTo(subs);
    // The current value arrives during Subscribe itself, before any change.
    EXPECT_EQ(first, (std::vector<bool>{true}));
    t->SetIsOn(false);
    // No change, so nothing is streamed.
    t->SetIsOn(false);
    t->SetIsOnWithoutNotify(true); // quiet: not streamed, but a new subscriber sees it
    t->OnValueChangedAsObservable().Subscribe([&](const bool& v) { second.push_back(v); }).AddTo(subs);
    t->SetIsOn(false);
    // Two falses in a row, because the quiet switch to true between them was not streamed.
    EXPECT_EQ(first, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(second, (std::vector<bool>{true, false}));

    // Destroying the toggle completes its subscribers.
    bool completed = false;
    t->OnValueChangedAsObservable().Subscribe([](const bool&) {}, [&] { completed = true; }).AddTo(subs);
    // A Step follows before completion is checked, unlike with DestroyImmediate in the last test.
    Object::Destroy(&t->GetGameObject());
    Step();
    EXPECT_TRUE(completed);
}

TEST_F(WidgetTest, SliderClampsAndRaisesOnlyWhenTheStoredValueChanges) {
    engine::CompositeDisposable subs;
    Canvas* canvas = MakeCanvas();
    Image* back = MakeImage(&canvas->GetGameObject(), "Slider", {100, 100}, {400, 40});
    auto* slider = back->GetGameObject().AddComponent<Slider>();
    std::vector<float> values;
    slider->OnValueChanged.Add([&](float v) { values.push_back(v); }).AddTo(subs);

    slider->SetValue(1.5f); // clamped to 1
    slider->SetValue(1);    // already 1
    slider->SetValue(-2);   // clamped to 0
    slider->SetValue(0);
    slider->SetValue(0.25f);
    slider->SetValueWithoutNotify(0.75f);
    // Five calls with notification give three events: the repeated 1 and 0 are compared after
    // clamping and raise nothing. The quiet 0.75 is stored but not reported.
    EXPECT_EQ(values, (std::vector<float>{1, 0, 0.25f}));
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);

    // A smaller maximum clamps the value and raises the change.
    slider->SetMaxValue(0.5f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    EXPECT_EQ(values.back(), 0.5f);
    // Raising the maximum leaves 0.5 in range, so it raises no event.
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true); // 0.5 rounds to 0 (half to even)
    EXPECT_FLOAT_EQ(slider->Value(), 0);
    // The three from above, then 0.5 from the smaller maximum and 0 from the rounding.
    EXPECT_EQ(values.size(), 5u);
}

TEST_F(WidgetTest, SliderFollowsThePointerAndShowsItsValueInTheFillAnchors) {
    engine::CompositeDisposable subs;
    Canvas* canvas = MakeCanvas();
    Image* back = MakeImage(&canvas->GetGameObject(), "Slider", {100, 100}, {400, 40});
    auto* slider = back->GetGameObject().AddComponent<Slider>();
    GameObject* area = Child(&back->GetGameObject(), "FillArea");
    // The area is stretched over the whole slider, so the anchors of the fill inside it are
    // fractions of the slider's size.
    RectTransform& art = RectTransformOf(*area);
    art.SetAnchorMin({0, 0});
    art.SetAnchorMax({1, 1});
    art.SetSizeDelta({0, 0});
    GameObject* fill = Child(area, "Fill");
    slider->SetFillRect(&RectTransformOf(*fill));
    std::vector<float> values;
    slider->OnValueChanged.Add([&](float v) { values.push_back(v); }).AddTo(subs);

    // The slider reaches from x = 100 to 500, so the value is (200 - 100) / 400 = 0.25.
    Pointer(PointerPhase::Down, {200, 120}); // a quarter along
    Pointer(PointerPhase::Move, {400, 120}); // three quarters
    Pointer(PointerPhase::Move, {900, 120}); // past the end
    Pointer(PointerPhase::Up, {900, 120});
    Step();
    // All events fall in one frame, yet each one raises its own value. The position past the end
    // is clamped to 1.
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.75f, 1}));
    EXPECT_EQ(RectTransformOf(*fill).AnchorMax(), Vector2(1, 1));
    slider->SetValue(0.5f);
    // The value drives only the x of the upper anchor; y stays at the full height.
    EXPECT_EQ(RectTransformOf(*fill).AnchorMax(), Vector2(0.5f, 1));

    // Not interactable: the pointer changes nothing.
    slider->SetInteractable(false);
    // On an interactable slider this tap would give (150 - 100) / 400 = 0.125.
    Tap({150, 120});
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
}

} // namespace

namespace {

// Compares addresses only and never follows the pointer, so it can also be asked about a widget
// that has been destroyed.
bool Listed(const Selectable* s) {
    const auto& all = Selectable::AllActive();
    return std::find(all.begin(), all.end(), s) != all.end();
}

TEST_F(WidgetTest, TheActiveWidgetsAreListedWhileActiveAndEnabled) {
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage(&canvas->GetGameObject(), "Button", {0, 0}, {100, 100});
    auto* button = image->GetGameObject().AddComponent<Button>();
    Toggle* toggle = MakeToggle(&canvas->GetGameObject(), "T", {200, 0}, nullptr, false);
    EXPECT_TRUE(Listed(button));
    EXPECT_TRUE(Listed(toggle));
    // Deactivating the object and, further down, disabling the component alone must both take a
    // widget off the list.
    image->GetGameObject().SetActive(false);
    EXPECT_FALSE(Listed(button));
    image->GetGameObject().SetActive(true);
    EXPECT_TRUE(Listed(button));
    toggle->SetEnabled(false);
    EXPECT_FALSE(Listed(toggle));
    toggle->SetEnabled(true);
    // Destroyed while enabled: gone from the list, never left dangling.
    Object::DestroyImmediate(&image->GetGameObject());
    EXPECT_FALSE(Listed(button));
    // Removing one widget must leave the others listed, which is why the toggle was enabled again
    // before this.
    EXPECT_TRUE(Listed(toggle));
}

} // namespace
