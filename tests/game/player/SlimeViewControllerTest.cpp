/*
 * Drives a slime built from the player template through its view controller and checks what shows:
 * sizes, material values, expression, particles, guide arrow and cameras. SetUp loads the masters,
 * builds the slime and hands the controller the fixture's user data, so a test can act on either
 * side and read the result on the other. Timed behaviour is checked by stepping 1/64 s frames to
 * just before and just after the expected moment. Several effects depend on the stage phase, which
 * the tests set on the user data themselves.
 */
#include "game/player/SlimeViewController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/VirtualCamera.h"
#include "game/base/GameClock.h"
#include "game/player/PlayerSlimeTemplate.h"
#include "game/player/Talent.h"
#include "game/save/UserData.h"
#include "tests/game/player/SlimeTestSupport.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vector3;
using game::GamePhase;
using game::SlimeExpression;
using game::SlimeViewController;
using game::TalentKind;

class SlimeViewControllerTest : public player_test::SlimeFixture {
protected:
    // The masters must be published before User() creates the user data, which happens here while
    // Setup's arguments are evaluated. Setup also starts a one-second return to the normal
    // expression, and tests about expressions have to allow for it.
    void SetUp() override {
        LoadMasters();
        slime = game::PlayerSlimeTemplate::Build(nullptr);
        view = slime->GetComponent<SlimeViewController>();
        view->Setup(&User(), 10, 4, 0);
    }
    // The pause flag is static and the fixture's own reset does not cover it, so a test that
    // pauses would otherwise leave the next one standing still.
    void TearDown() override { game::GameClock::ResetPause(); }

    SlimeExpression Expression() { return User().SkinData().GetExpression(); }
    // Searches inactive objects too, as the dirt view and the arrow start out hidden. The first
    // match wins; null means that no object has the name.
    GameObject* Named(const char* name) const {
        for (auto* t : slime->GetComponentsInChildren<engine::Transform>(true))
            if (t->GetGameObject().Name() == name) return &t->GetGameObject();
        return nullptr;
    }
    game::ParticleController* Effect(const char* name) const {
        GameObject* go = Named(name);
        return go != nullptr ? go->GetComponent<game::ParticleController>() : nullptr;
    }
    engine::VirtualCamera* GazeCamera() const { return view->GazeCamera().VcCamera(); }
    // Seconds of frames at 1/64 s.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 64 + 0.5f)); }

    GameObject* slime = nullptr;
    SlimeViewController* view = nullptr;
};

TEST_F(SlimeViewControllerTest, BodySizeScalesCollidersCamerasAndBubbles) {
    game::ParticleController* bubble = Effect("Bubble");
    ASSERT_NE(bubble, nullptr);
    // Taken by value before the size changes, as the base for the doubled rate expected below.
    const engine::MinMax rate = bubble->RateOverTime();
    view->UpdateBodySize(2, 1.5f);
    EXPECT_FLOAT_EQ(view->SphereColliderRadius(), 1.2f);
    auto* controller = slime->GetComponent<engine::CharacterController>();
    // The second argument caps the size the character controller follows. With size 2 and cap 1.5
    // the height is 1.1 × 1.5 = 1.65 and the centre sits at half of it, 0.825, while cameras and
    // bubbles take the full 2.
    EXPECT_FLOAT_EQ(controller->Radius(), 0.66f);
    EXPECT_FLOAT_EQ(controller->Center().y, 0.825f);
    EXPECT_FLOAT_EQ(controller->Height(), 1.65f);
    EXPECT_EQ(view->DefaultCamera().DistanceRatio(), 2.0f);
    EXPECT_EQ(view->GazeCamera().DistanceRatio(), 2.0f);
    EXPECT_FLOAT_EQ(bubble->RateOverTime().ConstantMax, rate.ConstantMax * 2);
    // The root shakes and grows to the size (0.4 s delay, 0.3 s growth).
    StepSeconds(0.8f);
    EXPECT_NEAR(view->RootTransform()->LocalScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(view->RootTransform()->LocalScale().y, 2.0f, 1e-4f);
    // Below the cap the controller follows the size itself.
    view->UpdateBodySize(1.2f, 1.5f);
    EXPECT_FLOAT_EQ(controller->Height(), 1.1f * 1.2f);
}

TEST_F(SlimeViewControllerTest, ANewSizeRestartsTheGrowthFromTheCurrentScale) {
    view->UpdateBodySize(2, 3);
    // 0.5 s is 32 frames: the 0.4 s delay is over and about 0.1 s of the 0.3 s growth has run, so
    // the scale lies between 1 and 2.
    StepSeconds(0.5f); // the first growth is under way
    const float midway = view->RootTransform()->LocalScale().x;
    EXPECT_GT(midway, 1.0f);
    view->UpdateBodySize(3, 3);
    // The first sequence would have reached 2 at 0.7 s and the clock is now near 0.8 s. The second
    // is still inside its own 0.4 s delay, so a scale of 2 here could only come from a first
    // sequence left running.
    StepSeconds(0.3f); // past the first sequence's end: it no longer runs
    EXPECT_NE(view->RootTransform()->LocalScale().x, 2.0f);
    StepSeconds(0.5f);
    EXPECT_NEAR(view->RootTransform()->LocalScale().x, 3.0f, 1e-4f);
}

TEST_F(SlimeViewControllerTest, DirtShowsOnTheMaterialAndAFullTankLooksSad) {
    engine::Material material(engine::Shader::Find("Engine/Lit"));
    view->OnMaterialChanged(&material);
    EXPECT_EQ(material.GetInt(game::AnimatorParams::MaterialSwitch()), 1);
    EXPECT_FLOAT_EQ(material.GetFloat(game::AnimatorParams::BodyHeight()), 0.6353f);
    EXPECT_EQ(material.GetFloat(game::AnimatorParams::DirtVisible()), 0.0f);

    view->UpdateDirt(0.3f);
    EXPECT_FLOAT_EQ(material.GetFloat(game::AnimatorParams::DirtAmount()), 0.3f);
    // The visible value acts as a switch, not a proportion: it is 0.1 for dirt of 0.3 as well as
    // 0.7 further down, and 0 only when the dirt is 0.
    EXPECT_FLOAT_EQ(material.GetFloat(game::AnimatorParams::DirtVisible()), 0.1f);
    GameObject* fullDirt = Named("FullDirtView");
    ASSERT_NE(fullDirt, nullptr);
    EXPECT_FALSE(fullDirt->ActiveSelf());

    // A ratio of 1 is the full tank. It changes three things together, the expression, the
    // full-dirt view and the looping effect, and dropping below 1 has to take all three back.
    view->UpdateDirt(1);
    EXPECT_EQ(Expression(), SlimeExpression::Sad);
    EXPECT_TRUE(fullDirt->ActiveSelf());
    EXPECT_TRUE(Effect("DirtyMax")->IsPlaying());

    view->UpdateDirt(0.5f);
    EXPECT_EQ(Expression(), SlimeExpression::Normal);
    EXPECT_FALSE(fullDirt->ActiveSelf());
    EXPECT_FALSE(Effect("DirtyMax")->IsPlaying());

    // Leaving a full tank does not undo another expression.
    view->UpdateDirt(1);
    // Replaces Sad while the tank is still full. The return to Normal applies only if the
    // expression is still the Sad that the full tank set.
    User().SkinData().SetExpression(SlimeExpression::Smile);
    view->UpdateDirt(0.5f);
    EXPECT_EQ(Expression(), SlimeExpression::Smile);
    view->UpdateDirt(0);
    EXPECT_EQ(material.GetFloat(game::AnimatorParams::DirtVisible()), 0.0f);

    // A material that arrives later takes the stored dirt.
    view->UpdateDirt(0.7f);
    engine::Material later(engine::Shader::Find("Engine/Lit"));
    view->OnMaterialChanged(&later);
    EXPECT_FLOAT_EQ(later.GetFloat(game::AnimatorParams::DirtAmount()), 0.7f);
    EXPECT_FLOAT_EQ(later.GetFloat(game::AnimatorParams::DirtVisible()), 0.1f);
}

TEST_F(SlimeViewControllerTest, TradingSmilesUntilASecondOfGameTimeAfterwards) {
    // Lets the one-second return started by Setup run out first; otherwise it could end the smile
    // and be mistaken for the trade timer.
    StepSeconds(1.1f);
    User().SkinData().SetExpression(SlimeExpression::Sad);
    view->OnTradeArea();
    EXPECT_EQ(Expression(), SlimeExpression::Smile);
    StepSeconds(0.5f);
    view->OnTradeArea(); // still trading: the second starts again
    // 1.4 s after the first call but only 0.9 s after the second, so the smile lasts only if the
    // second call restarted the timer.
    StepSeconds(0.9f);
    EXPECT_EQ(Expression(), SlimeExpression::Smile);
    game::GameClock::SetPause(true);
    StepSeconds(1.0f);
    EXPECT_EQ(Expression(), SlimeExpression::Smile); // game time stands still
    game::GameClock::SetPause(false);
    // The paused second does not count: 0.9 s + 0.2 s of game time make 1.1 s, just past the
    // limit.
    StepSeconds(0.2f);
    EXPECT_EQ(Expression(), SlimeExpression::Normal);
}

TEST_F(SlimeViewControllerTest, SetupReturnsToNormalAfterASecond) {
    // The timer tested here was started by Setup in SetUp. No frame has run since, so 0.9 s falls
    // short of the second and 1.1 s is past it.
    User().SkinData().SetExpression(SlimeExpression::Smile);
    StepSeconds(0.9f);
    EXPECT_EQ(Expression(), SlimeExpression::Smile);
    StepSeconds(0.2f);
    EXPECT_EQ(Expression(), SlimeExpression::Normal);
}

TEST_F(SlimeViewControllerTest, BubblesRunWhileCleaningAndStopAFifthOfASecondAfter) {
    // Cleaning is reported anew before every frame, as during play, so the timer is refilled
    // before it can run out.
    for (int frame = 0; frame < 10; ++frame) {
        view->CleanDirt();
        Step();
    }
    EXPECT_TRUE(Effect("Bubble")->IsPlaying());
    EXPECT_TRUE(Effect("Clean")->IsPlaying());
    EXPECT_GT(view->BubbleSoundTimer(), 0.0f);
    // 0.2 s is 12.8 frames of 1/64 s; one has passed since the last clean.
    Step(11);
    EXPECT_GT(view->BubbleSoundTimer(), 0.0f);
    Step(1);
    EXPECT_LE(view->BubbleSoundTimer(), 0.0f);
}

TEST_F(SlimeViewControllerTest, LevelUpEffectOnlyDuringPlayAboveLevelOne) {
    // Clean, Bubble, ScrapGet, DirtyMax, Slug, ClearNotes, then one per talent kind.
    std::vector<game::ParticleController*> effects =
        slime->GetComponentsInChildren<game::ParticleController>(true);
    // The index relies on the component order of the template: six other effects come first, then
    // the talents' in the order of TalentKind. An effect added before them shifts the 6.
    game::ParticleController* speed = engine::At(effects, 6 + static_cast<int>(TalentKind::WalkSpeed));
    ASSERT_NE(speed, nullptr);
    // Each of the two refusals breaks one condition only: here the level is high enough but the
    // phase is wrong, next the phase is right but the level is 1.
    User().StageProgressData().SetPhase(GamePhase::CleanSweep);
    view->LevelUpEffect(TalentKind::WalkSpeed, 2);
    EXPECT_FALSE(speed->IsPlaying());
    User().StageProgressData().SetPhase(GamePhase::Playing);
    view->LevelUpEffect(TalentKind::WalkSpeed, 1);
    EXPECT_FALSE(speed->IsPlaying());
    view->LevelUpEffect(TalentKind::WalkSpeed, 2);
    EXPECT_TRUE(speed->IsPlaying());
    game::ParticleController* capacity = engine::At(effects, 6 + static_cast<int>(TalentKind::CleanCapacity));
    // Phase and level both qualify here and the capacity effect still stays stopped, so the kind
    // of talent matters too.
    view->LevelUpEffect(TalentKind::CleanCapacity, 3);
    EXPECT_FALSE(capacity->IsPlaying());
}

TEST_F(SlimeViewControllerTest, GuideArrowPointsAtTheTargetOnlyDuringPlay) {
    GameObject* arrow = Named("DirtySearchArrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->ActiveSelf());
    view->UpdateSearchArrowTransform(true, {0, 5, 4});
    EXPECT_FALSE(arrow->ActiveSelf()); // not playing yet
    User().StageProgressData().SetPhase(GamePhase::Playing);
    view->UpdateSearchArrowTransform(true, {0, 5, 4});
    EXPECT_TRUE(arrow->ActiveSelf());
    // The arrow points along its local right axis. The target lies 5 up and 4 ahead, yet z comes
    // out as 1, the whole length of a unit vector: the height is ignored and the arrow stays
    // level.
    const Vector3 pointing = arrow->GetTransform().Rotation() * Vector3::Right();
    EXPECT_NEAR(pointing.x, 0.0f, 1e-5f);
    EXPECT_NEAR(pointing.z, 1.0f, 1e-5f);
    view->UpdateSearchArrowTransform(false, {0, 0, 0});
    EXPECT_FALSE(arrow->ActiveSelf());

    view->OnStageCleanSweep();
    User().StageProgressData().SetPhase(GamePhase::CleanSweep);
    // The caller still asks for the arrow here, so it is the end of the playing phase that keeps
    // it hidden.
    view->UpdateSearchArrowTransform(true, {3, 0, 0});
    EXPECT_FALSE(arrow->ActiveSelf());
}

TEST_F(SlimeViewControllerTest, BoostSetsTheFinalMultipliersAndShakes) {
    const auto* row = masters->PlayerSettings()->GetRow(0);
    auto* size = dynamic_cast<game::Talent*>(User().BodySizeTalent());
    // The casts reach Talent's final multiplier, so they depend on the user data holding the real
    // talents.
    auto* speed = dynamic_cast<game::Talent*>(User().WalkSpeedTalent());
    auto* capacity = dynamic_cast<game::Talent*>(User().CleanCapacityTalent());
    // Nothing is called on the view and no frame is stepped: starting the boost on the user data
    // is enough to change the multipliers and the camera noise within the call.
    User().BoostData().StartBoost(5, {});
    EXPECT_EQ(size->GetFinalMultiplier(), row->BoostSizeRate);
    EXPECT_EQ(speed->GetFinalMultiplier(), row->BoostSpeedRate);
    EXPECT_EQ(capacity->GetFinalMultiplier(), row->BoostCapacityRate);
    EXPECT_NEAR(size->GetValue(), size->Value().Value() * row->BoostSizeRate, 1e-5f);
    EXPECT_EQ(view->DefaultCamera().VcCamera()->NoiseAmplitudeGain(), 2.0f);
    // The shake is shorter than the boost. After 0.9 s the noise is back to 0 with the boost still
    // running; the 5 s stepped next take it past its end, and the multipliers return to 1.
    StepSeconds(0.9f);
    EXPECT_EQ(view->DefaultCamera().VcCamera()->NoiseAmplitudeGain(), 0.0f);
    StepSeconds(5);
    EXPECT_EQ(size->GetFinalMultiplier(), 1.0f);
    EXPECT_EQ(capacity->GetFinalMultiplier(), 1.0f);
}

TEST_F(SlimeViewControllerTest, GazeCameraAtLoadedTradeAreasAndStageClear) {
    view->StageStart();
    EXPECT_TRUE(slime->GetComponent<engine::SphereCollider>()->Enabled());
    EXPECT_FALSE(GazeCamera()->Enabled());
    // The gaze camera needs both a load in the tank and an unlocked area. Three entries try this:
    // empty and unlocked, loaded and locked, then loaded and unlocked.
    view->OnEnterTradeArea(false); // an empty tank
    EXPECT_FALSE(GazeCamera()->Enabled());
    User().DirtTankData().AddLoad(5);
    view->OnEnterTradeArea(true); // locked
    EXPECT_FALSE(GazeCamera()->Enabled());
    view->OnEnterTradeArea(false);
    EXPECT_TRUE(GazeCamera()->Enabled());
    // The load is judged on entry only. Trading empties the tank while the slime stands in the
    // area, and the camera must not jump back before it leaves.
    User().DirtTankData().AddLoad(-5); // emptying inside keeps it
    EXPECT_TRUE(GazeCamera()->Enabled());
    view->OnExitTradeArea();
    EXPECT_FALSE(GazeCamera()->Enabled());
    // Stage clear turns the gaze camera on by itself; the tank is empty and the slime is outside a
    // trade area.
    view->OnStageClear();
    EXPECT_TRUE(GazeCamera()->Enabled());
    EXPECT_TRUE(Named("ClearNotes")->GetComponent<engine::ParticleSystem>()->EmissionEnabled());
}

TEST_F(SlimeViewControllerTest, ACaughtItemIsPulledInAndReported) {
    GameObject* item = GameObject::Create("Item");
    item->GetTransform().SetPosition({3, 0, 0});
    item->GetTransform().SetLocalScale({2, 2, 2});
    std::vector<GameObject*> caught;
    view->OnCachedDirtyItemEvent.Add(*view, [&](GameObject* g) { caught.push_back(g); });
    view->UpdateCatchedDirtyItem(item);
    // The item changes parent at once, before a frame runs; only the movement and the report take
    // time.
    EXPECT_EQ(item->GetTransform().Parent(), view->RootCatchedItem());
    StepSeconds(0.2f);
    EXPECT_TRUE(caught.empty());
    // 13 frames gave no report; 10 more make about 0.36 s, by which time the pull has ended. The
    // item then rests at its new parent's origin with its scale brought from 2 to 1, and is
    // reported exactly once.
    StepSeconds(0.15f);
    ASSERT_EQ(caught, std::vector<GameObject*>{item});
    EXPECT_NEAR(item->GetTransform().LocalPosition().Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR(item->GetTransform().LocalScale().x, 1.0f, 1e-5f);
}

} // namespace
