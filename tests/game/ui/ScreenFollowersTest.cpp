// The followers and the notice: the boost gauge shown from a boost's start to its end or
// cancel and placed a twentieth of the screen below the slime, the enemy's label by its
// state, both standing still without a main camera, and the no-ad notice.

#include "game/ui/ScreenFollowers.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/save/BoostData.h"
#include "game/save/EnemyModelState.h"
#include "game/save/MovementModel.h"
#include "game/ui/StageHud.h"
#include "tests/game/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector2;
using engine::Vector3;

// Shows the controls under test the read-only interface, while the test writes through the two
// public properties behind it. The state starts at Normal, which matters for the order of the
// label cases below.
class FakeEnemy final : public game::IEnemyModelState {
public:
    const engine::ReadOnlyReactiveProperty<Vector3>& Position() const override { return position; }
    const engine::ReadOnlyReactiveProperty<game::EnemyState>& State() const override { return state; }
    engine::ReactiveProperty<Vector3> position{Vector3::Zero()};
    engine::ReactiveProperty<game::EnemyState> state{game::EnemyState::Normal};
};

// An overlay canvas of screen pixels, and a camera looking down the z axis from the origin.
class ScreenFollowersTest : public ui_test::UiFixture {
protected:
    ScreenFollowersTest() {
        canvas = engine::CreateUIObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    // One test installs its own screen size; clearing the provider here keeps that size from
    // reaching later tests.
    ~ScreenFollowersTest() override { engine::Screen::SetProvider(nullptr); }
    // Called only by tests that need a position on screen. The tag is what makes this the main
    // camera, and the object is left at its default place, the origin.
    void AddCamera() {
        auto* object = engine::GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        camera = object->AddComponent<engine::Camera>();
    }
    // Builds two levels: the component sits on the outer object, which is switched on and off,
    // while the inner Gauge object is the one that is moved and carries the fill image. The fields
    // are set before Setup, which connects the gauge to the boost and the movement.
    game::BoostGauge* MakeGauge(game::BoostData& boost, game::MovementModel& movement) {
        auto* object = engine::CreateUIObject("BoostGauge", &canvas->GetTransform());
        engine::FillParent(*object);
        auto* root = engine::CreateUIObject("Gauge", &object->GetTransform());
        gaugeRoot = &engine::RectTransformOf(*root);
        fill = root->AddComponent<engine::Image>();
        auto* gauge = object->AddComponent<game::BoostGauge>();
        gauge->SetFields(gaugeRoot, fill);
        gauge->Setup(boost, movement);
        return gauge;
    }
    // Where the camera puts a world point on the canvas (centre-based, as the anchored position).
    Vector2 CanvasPoint(Vector3 world) const {
        // Screen points count from the bottom left corner, so half the screen is taken off each
        // axis: on a 1080 x 1920 screen the point (540, 960) becomes (0, 0). This matches an
        // anchored position only while one canvas unit is one pixel.
        const Vector3 s = camera->WorldToScreenPoint(world);
        return Vector2(s.x - engine::Screen::Width() / 2.0f, s.y - engine::Screen::Height() / 2.0f);
    }

    engine::GameObject* canvas = nullptr;
    engine::Camera* camera = nullptr;
    engine::RectTransform* gaugeRoot = nullptr;
    engine::Image* fill = nullptr;
};

// Needs no camera, since only visibility and fill are checked.
TEST_F(ScreenFollowersTest, TheBoostGaugeFromAStartToItsEndOrCancel) {
    game::BoostData boost;
    game::MovementModel movement;
    game::BoostGauge* gauge = MakeGauge(boost, movement);
    Step();
    // Hidden from its first frame until a boost starts.
    EXPECT_FALSE(gauge->GetGameObject().ActiveSelf());
    EXPECT_FALSE(gauge->IsVisible());
    boost.StartBoost(2.0f, {});
    // No Step comes between the start and this check, so the gauge has to react to the boost's
    // notification itself and not to a later frame.
    EXPECT_TRUE(gauge->IsVisible());
    EXPECT_TRUE(gauge->GetGameObject().ActiveSelf());
    Step(30);
    // The image must mirror the boost's own gauge value. The next check makes sure that 30 steps
    // into a 2 second boost it has really begun to drain, so a fill stuck at full would fail.
    EXPECT_NEAR(fill->FillAmount(), boost.Gauge().Value(), 1e-6f);
    EXPECT_LT(fill->FillAmount(), 1.0f);
    // A cancel from the boost dialog hides it at once.
    boost.PublishCancel();
    EXPECT_FALSE(gauge->IsVisible());
    EXPECT_FALSE(gauge->GetGameObject().ActiveSelf());
    boost.Dispose();
}

// The 96 is a twentieth of the screen height: 1920 / 20 = 96.
TEST_F(ScreenFollowersTest, OnA1920PixelScreenTheGaugeSits96UnitsBelowTheSlime) {
    engine::FixedScreen screen(1080, 1920);
    // Installed before the camera and the gauge exist, so that placement and the expected point
    // both work from the same size.
    engine::Screen::SetProvider(&screen);
    AddCamera();
    game::BoostData boost;
    game::MovementModel movement;
    game::BoostGauge* gauge = MakeGauge(boost, movement);
    Step();
    boost.StartBoost(5.0f, {});
    // In front of the camera, which looks along z from the origin, and off centre on both axes, so
    // an error in either one shows.
    const Vector3 slime(1, 0.5f, 8);
    movement.SetPosition(slime);
    Step();
    // Screen y grows upwards, so below the slime means subtracting.
    const Vector2 expected = CanvasPoint(slime) - Vector2(0, 96);
    EXPECT_NEAR(gaugeRoot->AnchoredPosition().x, expected.x, 1e-3f);
    EXPECT_NEAR(gaugeRoot->AnchoredPosition().y, expected.y, 1e-3f);
    // Without a main camera it stays where it was.
    engine::Object::Destroy(&camera->GetGameObject());
    // Lets the camera's removal take effect before the slime moves. The new position is far from
    // the old one, so a gauge that still followed would miss the old point.
    Step();
    movement.SetPosition(Vector3(-3, 0, 9));
    Step();
    EXPECT_NEAR(gaugeRoot->AnchoredPosition().x, expected.x, 1e-3f);
    EXPECT_NEAR(gaugeRoot->AnchoredPosition().y, expected.y, 1e-3f);
    (void)gauge;
    boost.Dispose();
}

// Checks the label's text, colour and visibility for each state first, then its place, with no
// offset from the enemy's projected point.
TEST_F(ScreenFollowersTest, TheEnemyLabelByStateAndItsPlaceOverTheEnemy) {
    AddCamera();
    FakeEnemy enemy;
    auto* object = engine::CreateUIObject("EnemyName", &canvas->GetTransform());
    engine::FillParent(*object);
    auto* labelRoot = engine::CreateUIObject("Label", &object->GetTransform());
    auto* text = labelRoot->AddComponent<engine::Text>();
    auto* name = object->AddComponent<game::EnemyName>();
    name->SetFields(&engine::RectTransformOf(*labelRoot), text, nullptr);
    name->Setup(enemy);
    Step();
    // Hidden at its first frame; the next notification sets it again.
    EXPECT_FALSE(name->IsVisible());
    struct Case {
        game::EnemyState state;
        bool shown;
        engine::Color color;
    };
    // The order makes each SetValue a real change: Normal to Weak, Weak to Dead, Dead to Normal.
    // Dead hides the label but still sets its text and colour. Ending on Normal leaves the label
    // shown for the position check that follows.
    const Case cases[] = {{game::EnemyState::Weak, true, engine::Color(0, 0, 1, 1)},
                          {game::EnemyState::Dead, false, engine::Color(1, 0, 0, 1)},
                          {game::EnemyState::Normal, true, engine::Color(1, 0, 0, 1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        enemy.state.SetValue(c.state);
        // Checked without a Step, so the change has to be applied within the notification, even
        // when the object is inactive, as it is before the first case and after Dead.
        EXPECT_EQ(name->IsVisible(), c.shown);
        EXPECT_EQ(object->ActiveSelf(), c.shown);
        EXPECT_EQ(text->GetText(), game::EnemyName::LabelOf(c.state));
        EXPECT_EQ(text->GetColor(), c.color);
    }
    // The loop compares the text with LabelOf itself and would pass if all states shared one
    // label; this makes sure that Weak and Normal differ.
    EXPECT_NE(game::EnemyName::LabelOf(game::EnemyState::Weak),
              game::EnemyName::LabelOf(game::EnemyState::Normal));
    enemy.position.SetValue(Vector3(2, 1, 10));
    Step();
    const Vector2 expected = CanvasPoint(Vector3(2, 1, 10));
    EXPECT_NEAR(engine::RectTransformOf(*labelRoot).AnchoredPosition().x, expected.x, 1e-3f);
    EXPECT_NEAR(engine::RectTransformOf(*labelRoot).AnchoredPosition().y, expected.y, 1e-3f);
}

// Runs the notice through two rounds, because the second Show must work on an object that its own
// animation has switched off.
TEST_F(ScreenFollowersTest, TheNoAdNoticeHidesWhenCreatedAndPlaysOnShow) {
    game::StageHud hud = game::BuildStageHud();
    game::RewardNotReadyView* notice = hud.rewardNotReady;
    EXPECT_FALSE(notice->GetGameObject().ActiveSelf());
    notice->Show();
    EXPECT_TRUE(notice->GetGameObject().ActiveSelf());
    // Fetched once and used for both rounds, so the same animator has to enter Shown again after
    // the notice was inactive.
    auto* animator = notice->GetGameObject().GetComponent<engine::Animator>();
    // The object is active as soon as Show returns, but the animator is given two frames to reach
    // its state.
    Step(2);
    EXPECT_TRUE(animator->IsInState(0, "Shown"));
    // The animation that comes with it ends it.
    Step(120);
    EXPECT_FALSE(notice->GetGameObject().ActiveSelf());
    notice->Show();
    Step(2);
    EXPECT_TRUE(animator->IsInState(0, "Shown"));
}

} // namespace
