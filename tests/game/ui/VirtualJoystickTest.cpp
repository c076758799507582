// The floating stick: where the ring goes on a press, the knob and the vector of a drag, the
// rim, the switch (also in the middle of a drag) and the hidden drawing; through injected
// pointers, the stick follows a drag that starts anywhere and feeds the "Move" action.

#include "game/ui/VirtualJoystick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/InputActions.h"
#include "engine/core/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/StageHud.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector2;

// An overlay canvas without a scaler: canvas units are screen pixels (1080 x 1920).
class VirtualJoystickTest : public testing_support::EngineFixture {
protected:
    VirtualJoystickTest() {
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        auto* canvas = engine::CreateUIObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        stick = game::BuildVirtualJoystick(canvas->GetTransform());
        group = stick->GetGameObject().GetComponent<engine::CanvasGroup>();
        root = &engine::RectTransformOf(stick->GetTransform().GetChild(0)->GetGameObject());
        knob = &engine::RectTransformOf(root->GetChild(0)->GetGameObject());
        Step(); // first frame: laid out, and the stick hidden
    }

    engine::PointerEventData At(Vector2 screen) {
        engine::PointerEventData e;
        e.Position = screen;
        return e;
    }
    void Down(Vector2 p) {
        auto e = At(p);
        stick->OnPointerDown(e);
    }
    void Drag(Vector2 p) {
        auto e = At(p);
        stick->OnDrag(e);
    }
    void Up(Vector2 p) {
        auto e = At(p);
        stick->OnPointerUp(e);
    }
    static void ExpectNear(Vector2 actual, Vector2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    }
    Vector2 Control() const { return engine::InputSystem::ControlValue(engine::InputSystem::LeftStickPath); }

    game::VirtualJoystick* stick = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::RectTransform* root = nullptr;
    engine::RectTransform* knob = nullptr;
};

TEST_F(VirtualJoystickTest, HiddenUntilTouchedAndTheRingGoesUnderTheFinger) {
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_EQ(stick->StickRange(), 130.0f);
    EXPECT_EQ(stick->ControlPath(), engine::InputSystem::LeftStickPath);
    Down(Vector2(300, 700)); // the area's centre is (540, 960)
    EXPECT_EQ(group->Alpha(), 1.0f);
    ExpectNear(root->AnchoredPosition(), Vector2(-240, -260));
    ExpectNear(knob->AnchoredPosition(), Vector2(0, 0));
    ExpectNear(stick->Output(), Vector2(0, 0));
    // A touch and a lift without a drag: (0, 0) both times, the stick flashes.
    Up(Vector2(300, 700));
    EXPECT_EQ(group->Alpha(), 0.0f);
    ExpectNear(stick->Output(), Vector2(0, 0));
}

struct DragCase {
    Vector2 offset; // of the finger from the touch-down point
    Vector2 knob;
    Vector2 output;
};

TEST_F(VirtualJoystickTest, TheKnobAndTheVectorOfADrag) {
    const DragCase cases[] = {
        {{65, 0}, {65, 0}, {0.5f, 0}},               // half the range to the right
        {{0, 260}, {0, 130}, {0, 1}},                // twice the range up: stops on the rim
        {{0, 130}, {0, 130}, {0, 1}},                // exactly on the rim: unchanged
        {{-300, -400}, {-78, -104}, {-0.6f, -0.8f}}, // beyond the rim, same direction
        {{1, 0}, {1, 0}, {1.0f / 130, 0}},           // no dead zone
        {{0, 0}, {0, 0}, {0, 0}},
    };
    const Vector2 press(700, 400);
    for (const DragCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset.x << ", " << c.offset.y);
        Down(press);
        Drag(press + c.offset);
        ExpectNear(knob->AnchoredPosition(), c.knob);
        ExpectNear(stick->Output(), c.output);
        ExpectNear(Control(), c.output);
        EXPECT_EQ(group->Alpha(), 1.0f);
        Up(press + c.offset);
        ExpectNear(Control(), Vector2(0, 0));
        // The knob keeps its place until the next press.
        ExpectNear(knob->AnchoredPosition(), c.knob);
    }
}

TEST_F(VirtualJoystickTest, SwitchedOffInTheMiddleOfADragTheMovementStopsAtTheNextStep) {
    const Vector2 press(540, 500);
    Down(press);
    Drag(press + Vector2(65, 0));
    ExpectNear(Control(), Vector2(0.5f, 0));
    stick->SetEnable(false);
    // Hidden at once and no longer hit by touches; no vector is sent yet.
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(group->BlocksRaycasts());
    ExpectNear(Control(), Vector2(0.5f, 0));
    // The next drag step, the finger held still: (0, 0), the knob where it was.
    Drag(press + Vector2(65, 0));
    ExpectNear(Control(), Vector2(0, 0));
    ExpectNear(stick->Output(), Vector2(0, 0));
    Drag(press + Vector2(0, 100));
    ExpectNear(Control(), Vector2(0, 0));
    ExpectNear(knob->AnchoredPosition(), Vector2(65, 0));
    EXPECT_EQ(group->Alpha(), 0.0f);
    // On again: touches reach it and drags steer.
    stick->SetEnable(true);
    EXPECT_TRUE(group->BlocksRaycasts());
    Drag(press + Vector2(0, 65));
    ExpectNear(Control(), Vector2(0, 0.5f));
}

TEST_F(VirtualJoystickTest, WithoutACanvasGroupTheSwitchDoesNothing) {
    stick->SetFields(nullptr, nullptr, &engine::RectTransformOf(stick->GetGameObject()), root, knob);
    stick->SetEnable(false);
    EXPECT_TRUE(stick->IsEnabled());
    Down(Vector2(540, 960));
    Drag(Vector2(605, 960));
    ExpectNear(Control(), Vector2(0.5f, 0));
}

TEST_F(VirtualJoystickTest, AHiddenDrawingStillSteers) {
    stick->SetStickDisplay(false);
    EXPECT_FALSE(root->GetGameObject().ActiveSelf());
    Down(Vector2(540, 960));
    Drag(Vector2(540, 895));
    ExpectNear(Control(), Vector2(0, -0.5f));
    stick->SetStickDisplay(true);
    EXPECT_TRUE(root->GetGameObject().ActiveSelf());
}

// Through the event system: a press anywhere on the screen starts the stick there, and the
// vector reaches the player's "Move" action in the same frame.
TEST_F(VirtualJoystickTest, ADragThatStartsAnywhereSteersTheMoveAction) {
    auto* player = engine::GameObject::Create("Player")->AddComponent<engine::PlayerInput>();
    engine::InputAction* move = player->FindAction(engine::PlayerInput::MoveActionName);
    ASSERT_NE(move, nullptr);
    for (const Vector2 press : {Vector2(100, 150), Vector2(900, 1700), Vector2(540, 960)}) {
        SCOPED_TRACE(testing::Message() << "press " << press.x << ", " << press.y);
        engine::Input::Inject({0, engine::PointerPhase::Down, press});
        Step();
        ExpectNear(root->AnchoredPosition(), press - Vector2(540, 960));
        engine::Input::Inject({0, engine::PointerPhase::Move, press + Vector2(65, 0)});
        Step();
        ExpectNear(move->ReadValue<Vector2>(), Vector2(0.5f, 0));
        EXPECT_EQ(move->Phase(), engine::InputActionPhase::Performed);
        engine::Input::Inject({0, engine::PointerPhase::Up, press + Vector2(65, 0)});
        Step();
        ExpectNear(move->ReadValue<Vector2>(), Vector2(0, 0));
        EXPECT_EQ(group->Alpha(), 0.0f);
    }
    // Switched off, touches do not reach it.
    stick->SetEnable(false);
    engine::Input::Inject({0, engine::PointerPhase::Down, Vector2(200, 200)});
    engine::Input::Inject({0, engine::PointerPhase::Move, Vector2(265, 200)});
    Step();
    ExpectNear(move->ReadValue<Vector2>(), Vector2(0, 0));
    EXPECT_EQ(group->Alpha(), 0.0f);
    engine::Input::Inject({0, engine::PointerPhase::Up, Vector2(265, 200)});
    Step();
}

} // namespace
