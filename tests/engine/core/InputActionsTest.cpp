/*
 * Checks how a change of a control's value turns into the phases Started, Performed and Canceled
 * of an input action. MakePlayer hooks a recorder to a PlayerInput, and the tests then move
 * controls in three ways: Stick sets a value directly and is heard at once, while injected keys
 * and backend events arrive with the next Step. The recorded strings show which phases were
 * reported, in what order and with which value. Disabling, competing bindings and an action that
 * outlives the engine are covered as well.
 */
#include "engine/core/InputActions.h"
#include "engine/core/Format.h"
#include "engine/core/InputModule.h"
#include "engine/core/InputSystem.h"
#include "engine/core/Kernel.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

const char* Name(InputActionPhase p) {
    switch (p) {
    case InputActionPhase::Disabled:
        return "Disabled";
    case InputActionPhase::Waiting:
        return "Waiting";
    case InputActionPhase::Started:
        return "Started";
    case InputActionPhase::Performed:
        return "Performed";
    case InputActionPhase::Canceled:
        return "Canceled";
    }
    // Reached only by a value that is no enumerator. Without a default label the compiler can warn
    // when a new phase is not handled above.
    return "?";
}

class InputActionsTest : public testing_support::EngineFixture {
protected:
    engine::CompositeDisposable subs;
    // Adds no action itself: the Move action that the tests look up comes with the component.
    PlayerInput* MakePlayer() {
        auto* p = GameObject::Create("Player")->AddComponent<PlayerInput>();
        p->OnActionTriggered
            .Add([this](const InputAction& a) {
                const Vector2 v = a.ReadValue<Vector2>();
                // A stick at (0.5, 0) is recorded as Move:Started(0.5,0). The value is read during
                // the callback, so it is the one that belongs to that phase.
                calls.Add(a.Name() + ":" + Name(a.Phase()) + "(" + ToString(v.x) + "," + ToString(v.y) + ")");
            })
            .AddTo(subs);
        return p;
    }
    static void Stick(Vector2 v) { InputSystem::SetControlValue(InputSystem::LeftStickPath, v); }
    testing_support::CallLog calls;
};

TEST_F(InputActionsTest, MoveStartsPerformsOnEachChangeAndCancelsAtZero) {
    PlayerInput* player = MakePlayer();
    Stick({0.5f, 0});
    Stick({0.5f, 0}); // unchanged: nothing
    Stick({0, 1});
    Stick({0, 0});
    Stick({0, 0});
    Stick({-1, 0}); // starts again
    // Six stick calls, six entries: the first gives Started and Performed, the third Performed,
    // the fourth Canceled, and the last starts over with two. The second and fifth repeat the
    // value and give nothing.
    EXPECT_EQ(calls.calls,
              (std::vector<std::string>{"Move:Started(0.5,0)", "Move:Performed(0.5,0)", "Move:Performed(0,1)",
                                        "Move:Canceled(0,0)", "Move:Started(-1,0)", "Move:Performed(-1,0)"}));
    const InputAction* move = player->FindAction("Move");
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->Phase(), InputActionPhase::Performed);
    // Read as a float, the vector (-1, 0) gives its length 1 and not its x of -1.
    EXPECT_FLOAT_EQ(move->ReadValue<float>(), 1);
    EXPECT_TRUE(move->ReadValue<bool>());
    EXPECT_EQ(player->FindAction("Jump"), nullptr);
}

TEST_F(InputActionsTest, DisablingIsSilentAndEnablingCatchesUpWithAControlAlreadyOn) {
    PlayerInput* player = MakePlayer();
    Stick({1, 0});
    calls.Clear();
    player->SetEnabled(false);
    EXPECT_TRUE(calls.calls.empty());
    EXPECT_EQ(player->FindAction("Move")->Phase(), InputActionPhase::Disabled);
    // A disabled action reads zero even though the stick itself is still at (1, 0).
    EXPECT_EQ(player->FindAction("Move")->ReadValue<Vector2>(), Vector2::Zero());
    Stick({0, 1}); // not heard while disabled
    EXPECT_TRUE(calls.calls.empty());
    player->SetEnabled(true);
    Step(); // the next flush
    // The stick moved to (0, 1) while the action was off. The action begins again with Started,
    // because disabling ended the earlier run without a Canceled.
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"Move:Started(0,1)", "Move:Performed(0,1)"}));
}

TEST_F(InputActionsTest, TheMostActuatedBindingWinsAndKeysMakeAUnitVector) {
    MakePlayer();
    Stick({0.25f, 0});
    calls.Clear();
    Input::InjectKey(KeyCode::W, true);
    Input::InjectKey(KeyCode::D, true);
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    // Both keys went down in the same frame and make one change. The stick had already started the
    // action, so the keys, of length 1 against 0.25, only cause a further Performed.
    ASSERT_EQ(calls.calls.size(), 1u);
    // Only the 15 characters up to the bracket are compared, because the diagonal's components are
    // rounded floats.
    EXPECT_EQ(calls.calls[0].substr(0, 15), "Move:Performed(");
    // W and D together would give (1, 1) with a length of about 1.414 if the vector were not
    // normalised.
    EXPECT_NEAR(InputSystem::ControlValue(InputSystem::KeyboardMovePath).Magnitude(), 1, 1e-6);
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W)); // only in the frame it went down
    EXPECT_TRUE(Input::GetKey(KeyCode::W));

    // The keys released: the stick, still at 0.25, is the value again.
    calls.Clear();
    Input::InjectKey(KeyCode::W, false);
    Input::InjectKey(KeyCode::D, false);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    // No Canceled appears, since the action's value passes from the keys to the stick without
    // being zero.
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"Move:Performed(0.25,0)"}));
}

TEST_F(InputActionsTest, BackendControlEventsReachTheActionInTheirFrameAndPathsIgnoreCase) {
    MakePlayer();
    Step();
    App().Backend().ScheduleControl(Frame(), "<GAMEPAD>/LeftStick", {0, -1});
    Step();
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"Move:Started(0,-1)", "Move:Performed(0,-1)"}));
    // The event used other capitals than the constant, yet both name one control.
    EXPECT_EQ(InputSystem::ControlValue(InputSystem::LeftStickPath), Vector2(0, -1));
    EXPECT_EQ(InputSystem::ControlValue("<Gamepad>/never"), Vector2::Zero());
}

TEST_F(InputActionsTest, HandlerThatDisablesTheActionOnStartStopsItThere) {
    engine::CompositeDisposable subs;
    PlayerInput* player = MakePlayer();
    // This handler is added after the recorder, which has thus noted Started before the action is
    // switched off. Performed must then not follow, although the same stick change would normally
    // report both.
    player->OnActionTriggered
        .Add([player](const InputAction& a) {
            if (a.Phase() == InputActionPhase::Started) player->SetEnabled(false);
        })
        .AddTo(subs);
    Stick({1, 1});
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"Move:Started(1,1)"}));
    EXPECT_EQ(player->FindAction("Move")->Phase(), InputActionPhase::Disabled);
    Stick({0, 0});
    EXPECT_EQ(calls.calls.size(), 1u);
}

TEST_F(InputActionsTest, ActionsOutlivingTheEngineAreLeftDisabled) {
    // The test owns this action, with no PlayerInput in between, so it still exists after Shutdown
    // and can be asked for its state.
    auto action = std::make_unique<InputAction>("Aim", std::vector<std::string>{"<Mouse>/delta"});
    action->Enable();
    EXPECT_TRUE(action->Enabled());
    Shutdown();
    EXPECT_FALSE(action->Enabled());
    EXPECT_EQ(action->Phase(), InputActionPhase::Disabled);
}

} // namespace
