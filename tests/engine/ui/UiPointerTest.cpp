/*
 * Feeds pointer events into a headless engine and checks which UI handlers run, in what order and
 * with what data. A test builds a tree of images, hangs recorders on some of them, queues events
 * with Pointer or Tap and runs a frame with Step. The recorders write into one log owned by the
 * fixture, so the expected lists also fix the order between different objects. The log keeps
 * growing until a test clears it. Tests near the end skip the events and ask UiModule directly for
 * hits and for the draw list.
 */
#include "engine/core/InputActions.h"
#include "engine/core/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiModule.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Logs every pointer event it receives as "name:Event".
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Not owned, and used without a null check, so it must be set before the first event arrives.
    // Listen does that.
    testing_support::CallLog* log = nullptr;
    // Copies of the events taken inside OnDrag, so that a test can still read Delta and
    // PressPosition after the frame.
    std::vector<PointerEventData> drags;
    void OnPointerDown(PointerEventData&) override { Add("Down"); }
    void OnPointerUp(PointerEventData&) override { Add("Up"); }
    void OnPointerClick(PointerEventData&) override { Add("Click"); }
    void OnBeginDrag(PointerEventData&) override { Add("BeginDrag"); }
    void OnDrag(PointerEventData& e) override {
        Add("Drag");
        drags.push_back(e);
    }
    void OnEndDrag(PointerEventData&) override { Add("EndDrag"); }

private:
    // The object's name comes first because several recorders share one log, as in "Front:Down".
    void Add(const std::string& what) { log->Add(GetGameObject().Name() + ":" + what); }
};

class PointerTest : public ui_test::UiFixture {
protected:
    // Adds a recorder to the object that holds the given component and connects it to the shared
    // log. The result is needed only by tests that read the recorded drags.
    Recorder* Listen(Component& on) {
        auto* r = on.GetGameObject().AddComponent<Recorder>();
        r->log = &calls;
        return r;
    }
    testing_support::CallLog calls;
};

TEST_F(PointerTest, FrontMostTargetTakesTheDownAndAClickNeedsUpOnTheSameObject) {
    Canvas* canvas = MakeCanvas();
    Image* back = MakeImage(&canvas->GetGameObject(), "Back", {0, 0}, {1080, 1920});
    // Covers 400 to 600 on both axes, so (500, 500) lies on both images while (100, 100) lies on
    // Back alone.
    Image* front = MakeImage(&canvas->GetGameObject(), "Front", {400, 400}, {200, 200});
    Listen(*back);
    Listen(*front);
    Step();

    Tap({500, 500});
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"Front:Down", "Front:Up", "Front:Click"}));

    // Released over another object: the press ends, nobody clicks.
    calls.Clear();
    Pointer(PointerPhase::Down, {500, 500});
    Pointer(PointerPhase::Up, {100, 100});
    Step();
    // The up goes to Front, which took the down, although the pointer is over Back by then. Back
    // hears nothing at all, as it never took a press.
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"Front:Down", "Front:Up"}));

    // A later sibling is on top: moving the back image last puts it in front.
    calls.Clear();
    // Only the sibling order changes. The positions stay as they were, so the new result can come
    // from nothing else.
    back->GetTransform().SetAsLastSibling();
    Tap({500, 500});
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"Back:Down", "Back:Up", "Back:Click"}));
}

TEST_F(PointerTest, TargetsThatAreNotRaycastTargetsOrDisabledAreSeenThrough) {
    Canvas* canvas = MakeCanvas();
    Image* back = MakeImage(&canvas->GetGameObject(), "Back", {0, 0}, {1080, 1920});
    Image* front = MakeImage(&canvas->GetGameObject(), "Front", {400, 400}, {200, 200});
    Listen(*back);
    Listen(*front);
    // Front is still active and drawn on top, but the tap has to pass through it to Back.
    front->SetRaycastTarget(false);
    Tap({500, 500});
    EXPECT_TRUE(calls.Has("Back:Click"));
    calls.Clear();
    // Switched back on first, so that only the inactive object can explain why the second tap also
    // reaches Back.
    front->SetRaycastTarget(true);
    front->GetGameObject().SetActive(false);
    Tap({500, 500});
    EXPECT_TRUE(calls.Has("Back:Click"));
    EXPECT_FALSE(calls.Has("Front:Down"));
}

TEST_F(PointerTest, CanvasGroupThatDoesNotBlockRaycastsHidesItsWholeSubtree) {
    Canvas* canvas = MakeCanvas();
    Image* back = MakeImage(&canvas->GetGameObject(), "Back", {0, 0}, {1080, 1920});
    GameObject* panel = Child(*canvas, "Panel");
    Place(panel, {0, 0}, {1080, 1920});
    auto* group = panel->AddComponent<CanvasGroup>();
    Image* inner = MakeImage(panel, "Inner", {400, 400}, {200, 200});
    // Placed relative to Inner, so it covers 450 to 550 on the screen. (500, 500) hits Deeper, and
    // (420, 420) hits Inner beside it.
    Image* deeper = MakeImage(&inner->GetGameObject(), "Deeper", {50, 50}, {100, 100});
    Listen(*back);
    Listen(*inner);
    Listen(*deeper);
    Tap({500, 500});
    EXPECT_TRUE(calls.Has("Deeper:Click"));

    // Invisible is not untouchable: a group at alpha 0 still catches (a hidden stick's area).
    calls.Clear();
    group->SetAlpha(0);
    Tap({500, 500});
    EXPECT_TRUE(calls.Has("Deeper:Click"));

    calls.Clear();
    group->SetBlocksRaycasts(false);
    // One tap over Deeper and one over Inner alone. Both must fall through to Back, hence the
    // count of two below.
    Tap({500, 500});
    Tap({420, 420});
    EXPECT_EQ(calls.CountOf("Back:Click"), 2);
    EXPECT_FALSE(calls.Has("Inner:Down"));
    EXPECT_FALSE(calls.Has("Deeper:Down"));

    // A group further down that ignores its parents catches again.
    calls.Clear();
    // The panel's group still does not block. Inner catches only because its own group blocks and
    // no longer takes its parents into account.
    auto* own = inner->GetGameObject().AddComponent<CanvasGroup>();
    own->SetIgnoreParentGroups(true);
    Tap({420, 420});
    EXPECT_TRUE(calls.Has("Inner:Click"));
}

// The label has no handler of its own, so a hit on it has to travel up to the Button on its
// parent. Both ways of listening, the event and the observable, must report each tap exactly once.
TEST_F(PointerTest, ParentHandlesWhatItsChildGraphicIsHitFor) {
    engine::CompositeDisposable subs;
    Canvas* canvas = MakeCanvas();
    GameObject* buttonObject = Child(*canvas, "Button");
    Place(buttonObject, {100, 100}, {300, 100});
    buttonObject->AddComponent<Image>();
    auto* button = buttonObject->AddComponent<Button>();
    // Covers (110, 110) to (210, 160) on the screen. The first tap below is inside it, and the
    // second is outside it but still on the button.
    Image* label = MakeImage(buttonObject, "Label", {10, 10}, {100, 50});
    label->SetRaycastTarget(true);
    int clicks = 0;
    button->OnClick.Add([&] { ++clicks; }).AddTo(subs);
    int streamed = 0;
    button->OnClickAsObservable().Subscribe([&] { ++streamed; }).AddTo(subs);
    Tap({150, 130}); // on the label
    Tap({350, 130}); // on the button's own image
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(streamed, 2);
}

// One combination of the button's own flag and its parent group's flag. The last field is the
// expected result for the click, for IsInteractable and for the tint alike.
struct InteractableCase {
    const char* name;
    bool own;
    bool group;
    bool clicks;
};

class ButtonInteractableTest : public PointerTest, public ::testing::WithParamInterface<InteractableCase> {};

TEST_P(ButtonInteractableTest, OnlyAnInteractableButtonRaisesClicks) {
    engine::CompositeDisposable subs;
    const InteractableCase& c = GetParam();
    Canvas* canvas = MakeCanvas();
    GameObject* panel = Child(*canvas, "Panel");
    Place(panel, {0, 0}, {1080, 1920});
    // The flag is set on the parent, not on the button, so the button has to take it from its
    // ancestors.
    panel->AddComponent<CanvasGroup>()->SetInteractable(c.group);
    Image* image = MakeImage(panel, "Button", {100, 100}, {300, 100});
    auto* button = image->GetGameObject().AddComponent<Button>();
    button->SetInteractable(c.own);
    int clicks = 0;
    button->OnClick.Add([&] { ++clicks; }).AddTo(subs);
    Tap({200, 150});
    EXPECT_EQ(clicks, c.clicks ? 1 : 0);
    // The query must agree with the behaviour: with the group off it is false although the
    // button's own flag is true.
    EXPECT_EQ(button->IsInteractable(), c.clicks);
    // A non-interactable button shows its disabled tint.
    EXPECT_EQ(image->StateTint() == button->DisabledColor(), !c.clicks);
}

// Each flag is switched off alone to show that either one is enough to block the click. The lambda
// turns the name field into the test name, for which gtest accepts only unique names of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Flags, ButtonInteractableTest,
                         ::testing::Values(InteractableCase{"Both", true, true, true},
                                           InteractableCase{"OwnOff", false, true, false},
                                           InteractableCase{"GroupOff", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The on-screen stick's shape: a drag handler that feeds the "Move" control.
class StickLike : public Behaviour,
                  public IPointerDownHandler,
                  public IDragHandler,
                  public IPointerUpHandler {
public:
    // Where the press began. Drags are measured from here and not from the previous event.
    Vector2 origin;
    int drags = 0;
    void OnPointerDown(PointerEventData& e) override {
        origin = e.Position;
        // A press alone must not move anything, so the control starts from zero.
        InputSystem::SetControlValue(InputSystem::LeftStickPath, Vector2::Zero());
    }
    void OnDrag(PointerEventData& e) override {
        ++drags;
        // A distance of 130 units gives a full deflection of 1, so 65 units to the right give
        // (0.5, 0).
        InputSystem::SetControlValue(InputSystem::LeftStickPath, (e.Position - origin) / 130.0f);
    }
    void OnPointerUp(PointerEventData&) override {
        // Going back to zero is what ends the action: the test below sees Canceled from it.
        InputSystem::SetControlValue(InputSystem::LeftStickPath, Vector2::Zero());
    }
};

// Follows one drag through the whole chain: backend event, drag handler, control value, input
// action, callback. Frame numbers are recorded to show that no link in the chain adds a frame of
// delay.
TEST_F(PointerTest, DragReachesTheHandlerAndItsControlValueReachesMoveInTheSameFrame) {
    engine::CompositeDisposable subs;
    Canvas* canvas = MakeCanvas();
    Image* area = MakeImage(&canvas->GetGameObject(), "TouchArea", {0, 0}, {1080, 1920});
    auto* stick = area->GetGameObject().AddComponent<StickLike>();
    auto* player = GameObject::Create("Player")->AddComponent<PlayerInput>();
    // The values are copied out in the callback, since the action itself moves on to other phases
    // later.
    struct Seen {
        InputActionPhase phase;
        Vector2 value;
        int64_t frame;
    };
    std::vector<Seen> seen;
    player->OnActionTriggered
        .Add([&](const InputAction& a) {
            // Other actions may come through the same event, so they are filtered out to keep the
            // counts below exact.
            if (a.Name() == "Move")
                seen.push_back({a.Phase(), a.ReadValue<Vector2>(), Engine::Get().FrameCount()});
        })
        .AddTo(subs);
    Step();

    // The scripted backend delivers the pointer at the start of the next frame.
    const int64_t frame = Frame();
    // Both events are due in the same frame, so the down, the drag and the action's callbacks must
    // all happen within the single Step.
    App().Backend().Schedule(frame, PointerEvent{0, PointerPhase::Down, {500, 500}});
    App().Backend().Schedule(frame, PointerEvent{0, PointerPhase::Move, {565, 500}});
    Step();
    EXPECT_EQ(stick->drags, 1);
    // An assert and not an expect, because the lines below index into the vector.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].phase, InputActionPhase::Started);
    EXPECT_EQ(seen[1].phase, InputActionPhase::Performed);
    // (565 - 500) / 130 = 0.5.
    EXPECT_EQ(seen[1].value, Vector2(0.5f, 0));
    EXPECT_EQ(seen[1].frame, frame);

    // The id has to match the scheduled down. The helper's default of -1 would be a different
    // pointer, and the stick would not be released.
    Pointer(PointerPhase::Up, {565, 500}, 0);
    Step();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].phase, InputActionPhase::Canceled);
    EXPECT_EQ(seen[2].value, Vector2::Zero());
    // One Step later than the drag, so the cancel also arrives in the frame of its own event.
    EXPECT_EQ(seen[2].frame, frame + 1);
}

TEST_F(PointerTest, DragBeginsPastTheThresholdAndEndsWithTheUp) {
    Canvas* canvas = MakeCanvas();
    // The test brings its own event system so that the threshold is a known number.
    GameObject::Create("EventSystem")->AddComponent<EventSystem>()->SetDragThreshold(20);
    Image* area = MakeImage(&canvas->GetGameObject(), "Area", {0, 0}, {1080, 1920});
    Recorder* r = Listen(*area);
    Pointer(PointerPhase::Down, {500, 500});
    Pointer(PointerPhase::Move, {515, 500}); // inside the threshold
    Step();
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"Area:Down"}));
    // 25 units from the press but only 10 from the last move. The drag starts here, so the
    // distance is measured from the press point.
    Pointer(PointerPhase::Move, {525, 500});
    Pointer(PointerPhase::Move, {530, 510});
    Step();
    Pointer(PointerPhase::Up, {530, 510});
    Step();
    // The move that crosses the threshold gives BeginDrag and a first Drag, and the next move
    // gives the second Drag. The release is still on the same object, so it counts as a click as
    // well, and EndDrag comes last.
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"Area:Down", "Area:BeginDrag", "Area:Drag", "Area:Drag",
                                                     "Area:Up", "Area:Click", "Area:EndDrag"}));
    ASSERT_EQ(r->drags.size(), 2u);
    // Delta is counted from the previous event: (530, 510) - (525, 500). PressPosition keeps the
    // point of the down throughout.
    EXPECT_EQ(r->drags[1].Delta, Vector2(5, 10));
    EXPECT_EQ(r->drags[1].PressPosition, Vector2(500, 500));
}

TEST_F(PointerTest, PointersAreTrackedApartAndADisabledEventSystemStopsThem) {
    Canvas* canvas = MakeCanvas();
    auto* events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    Image* left = MakeImage(&canvas->GetGameObject(), "Left", {0, 0}, {500, 1920});
    Image* right = MakeImage(&canvas->GetGameObject(), "Right", {500, 0}, {580, 1920});
    Listen(*left);
    Listen(*right);
    // Both presses are open at once. With shared state, the second down would overwrite the first
    // and Left would lose its click.
    Pointer(PointerPhase::Down, {100, 100}, 0);
    Pointer(PointerPhase::Down, {900, 100}, 1);
    Pointer(PointerPhase::Up, {100, 100}, 0);
    Pointer(PointerPhase::Cancel, {900, 100}, 1);
    Step();
    // A cancelled pointer gets its Up, so that handlers can let go, but no Click.
    EXPECT_EQ(calls.calls,
              (std::vector<std::string>{"Left:Down", "Right:Down", "Left:Up", "Left:Click", "Right:Up"}));
    calls.Clear();
    events->SetEnabled(false);
    Tap({100, 100});
    EXPECT_TRUE(calls.calls.empty());
}

TEST_F(PointerTest, HandlerThatThrowsIsLoggedAndTheOthersStillRun) {
    struct Thrower : Behaviour, IPointerDownHandler {
        void OnPointerDown(PointerEventData&) override { throw InvalidOperationError("boom"); }
    };
    Canvas* canvas = MakeCanvas();
    Image* area = MakeImage(&canvas->GetGameObject(), "Area", {0, 0}, {1080, 1920});
    // Added before the recorder on the same object, so the recorder's Down shows that the
    // exception did not stop the remaining handlers. The press also goes on to a normal Up and
    // Click.
    area->GetGameObject().AddComponent<Thrower>();
    Listen(*area);
    Tap({10, 10});
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"Area:Down", "Area:Up", "Area:Click"}));
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST_F(PointerTest, DraggingAScrollViewMovesItsContentAndCancelsTheButtonClick) {
    engine::CompositeDisposable subs;
    Canvas* canvas = MakeCanvas();
    Image* view = MakeImage(&canvas->GetGameObject(), "View", {100, 100}, {400, 400});
    auto* scroll = view->GetGameObject().AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    GameObject* content = Child(&view->GetGameObject(), "Content");
    RectTransform& crt = RectTransformOf(*content);
    // The content hangs from the view's top edge, as wide as the view and 1000 high. At y = 0 its
    // top is in view, and at y = 1000 - 400 = 600 its bottom is.
    crt.SetAnchorMin({0, 1});
    crt.SetAnchorMax({1, 1});
    crt.SetPivot({0.5f, 1});
    crt.SetSizeDelta({0, 1000});
    crt.SetAnchoredPosition({0, 0});
    scroll->SetContent(&crt);
    // The top 100 units of the content, on the screen from y = 400 to 500, so the press at (300,
    // 450) lands on the button.
    Image* item = MakeImage(content, "Item", {0, 900}, {400, 100});
    auto* button = item->GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button->OnClick.Add([&] { ++clicks; }).AddTo(subs);
    Step();
    // 1 stands for the top of the content and 0 for its bottom.
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);

    Pointer(PointerPhase::Down, {300, 450});
    // This move starts the drag, so the content is moved by 750 - 500 = 250 and not by the 300
    // since the press.
    Pointer(PointerPhase::Move, {300, 500});
    Pointer(PointerPhase::Move, {300, 750});
    Pointer(PointerPhase::Up, {300, 750});
    Step();
    // The content follows the pointer from where the drag began (past the threshold).
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(crt.AnchoredPosition().y, 250);
    // 250 of the 600 units that can be scrolled are used up, which leaves about 0.583.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 250.0f / 600, 1e-4);

    // Clamped at the end: the content still covers the view.
    Pointer(PointerPhase::Down, {300, 300});
    Pointer(PointerPhase::Move, {300, 320});
    // 1000 units past the start of this drag. Without the clamp the content would end at 250 +
    // 1000 = 1250.
    Pointer(PointerPhase::Move, {300, 1320});
    Pointer(PointerPhase::Up, {300, 1320});
    Step();
    EXPECT_FLOAT_EQ(crt.AnchoredPosition().y, 600);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4);
    scroll->SetVerticalNormalizedPosition(1);
    // Read without a Step in between, so the setter must move the content at once.
    EXPECT_FLOAT_EQ(crt.AnchoredPosition().y, 0);
}

TEST_F(PointerTest, RotatedAndScaledElementsAreHitWhereTheyAreDrawn) {
    Canvas* canvas = MakeCanvas();
    GameObject* holder = Child(*canvas, "Holder");
    // The holder has no size, so it only serves as an origin at (500, 500) for the scale and the
    // bar.
    Place(holder, {500, 500}, {0, 0});
    holder->GetTransform().SetLocalScale({2, 2, 1});
    GameObject* bar = Child(holder, "Bar");
    RectTransform& rt = RectTransformOf(*bar);
    rt.SetSizeDelta({100, 20}); // centred on its pivot, at the holder's origin
    bar->GetTransform().SetLocalEulerAngles({0, 0, 90});
    bar->AddComponent<Image>();
    // Standing up, twice as large: 40 wide and 200 high around (500, 500).
    EXPECT_EQ(UiModule::Get().Raycast({500, 590}).Object, bar);
    EXPECT_EQ(UiModule::Get().Raycast({515, 420}).Object, bar);
    // The bar would cover this point if the rotation were ignored, as it would then reach from x =
    // 400 to 600.
    EXPECT_EQ(UiModule::Get().Raycast({590, 500}).Object, nullptr);
    // Just past the upper end at y = 600.
    EXPECT_EQ(UiModule::Get().Raycast({500, 610}).Object, nullptr);
    // Drawn where it is hit; turned by 30 degrees it becomes a polygon.
    DrawList l;
    UiModule::Get().BuildDrawList(l);
    ASSERT_EQ(l.Size(), 1u);
    // At 90 degrees the sides are still parallel to the axes, so the command carries a plain
    // rectangle.
    EXPECT_RECT_NEAR(l.Commands()[0].Area, 480, 400, 40, 200, 1e-3);
    bar->GetTransform().SetLocalEulerAngles({0, 0, 30});
    l.Clear();
    UiModule::Get().BuildDrawList(l);
    ASSERT_EQ(l.Size(), 1u);
    ASSERT_EQ(l.Commands()[0].Type, DrawCommand::Kind::FillPolygon);
    ASSERT_EQ(l.Commands()[0].Points.size(), 4u);
    // The corner (50, 10) of the bar, turned by 30 degrees, doubled by the holder and moved to its
    // origin: about (576.6, 567.3).
    EXPECT_NEAR(l.Commands()[0].Points[2].x, 500 + 2 * (50 * 0.8660254f - 10 * 0.5f), 1e-3);
    EXPECT_NEAR(l.Commands()[0].Points[2].y, 500 + 2 * (50 * 0.5f + 10 * 0.8660254f), 1e-3);
}

TEST_F(PointerTest, RaycastAllListsFrontMostFirstAcrossCanvasSortingOrders) {
    Canvas* low = MakeCanvas("Low");
    Canvas* high = MakeCanvas("High");
    // Low gets the higher order although High was created later, so creation order alone would
    // give the opposite result.
    low->SetSortingOrder(5);
    high->SetSortingOrder(-1);
    MakeImage(&low->GetGameObject(), "OnLow", {0, 0}, {100, 100});
    MakeImage(&high->GetGameObject(), "OnHigh", {0, 0}, {100, 100});
    // RaycastAll also returns what is covered, so the image behind is listed as well.
    const auto hits = UiModule::Get().RaycastAll({50, 50});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].Object->Name(), "OnLow");
    EXPECT_EQ(hits[1].Object->Name(), "OnHigh");
}

} // namespace
