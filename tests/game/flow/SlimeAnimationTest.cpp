// The slimes' animator on the first shipped stage in play: the player's movement hands it the
// walk speed and the cleaning value, so the body bobs while the keys are held and rocks while it
// cleans, and rests again when they are let go; at the stage clear the slime and its buddy
// celebrate with hops.

#include "game/player/SlimeAnimation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TransformCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/player/BuddySlimeManager.h"
#include "game/player/BuddySlimeMovement.h"
#include "game/player/PlayerController.h"
#include "game/player/SlimeBody.h"
#include "game/player/Talent.h"
#include "game/save/UserData.h"
#include "game/stage/DirtyFloor.h"
#include "tests/game/flow/WorldStageFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using game::SlimeAnimation;

constexpr const char* kBodyRootPath = "Root/BodyRoot";
// Wider than a tile's diagonal: one call clears the whole tile.
constexpr float kWholeTileRadius = 2.0f;

// How far the body root strayed from its rest pose over some frames.
struct Motion {
    float lowest = 0.0f;
    float highest = 0.0f;
    float widestTurn = 0.0f;
};

class SlimeAnimationTest : public flow_test::WorldStageFixture {
protected:
    // Every point of every floor tile cleaned and counted into the progress, as the tiles do for
    // the slime's cleaner: the display rate reaches 1.
    void CleanWholeFloor() {
        for (game::DirtyFloor* tile : engine::Object::FindObjectsByType<game::DirtyFloor>()) {
            const engine::Vector3 p = tile->GetTransform().Position();
            int count = 0;
            if (tile->CleanAround(kWholeTileRadius, p.x, p.z, count))
                data->FloorCleanProgress().AddCleaned(static_cast<float>(count), true);
        }
    }
    static engine::Animator* AnimatorOf(engine::Component& c) {
        return c.GetGameObject().GetComponent<engine::Animator>();
    }
    static engine::Transform& BodyRootOf(engine::Component& c) {
        return *engine::FindTransformPath(c.GetTransform(), kBodyRootPath);
    }
    Motion Watch(engine::Transform& body, int frames) {
        Motion m{body.LocalPosition().y, body.LocalPosition().y, 0.0f};
        for (int i = 0; i < frames; ++i) {
            Step();
            m.lowest = std::min(m.lowest, body.LocalPosition().y);
            m.highest = std::max(m.highest, body.LocalPosition().y);
            float z = body.LocalEulerAngles().z;
            if (z > 180.0f) z -= 360.0f;
            m.widestTurn = std::max(m.widestTurn, std::fabs(z));
        }
        return m;
    }
};

TEST_F(SlimeAnimationTest, WalkingBobsTheBodyCleaningRocksItAndLettingGoRestsIt) {
    BootToPlay();
    HoldStill();
    Step(10);
    game::PlayerController& player = *slime;
    ASSERT_NE(AnimatorOf(player), nullptr) << "the slime template has an animator";
    engine::Animator& animator = *AnimatorOf(player);
    engine::Transform& body = BodyRootOf(player);
    EXPECT_FLOAT_EQ(animator.GetFloat(game::AnimatorParams::MoveSpeed()), 0.0f);
    EXPECT_TRUE(animator.IsInState(SlimeAnimation::kBodyLayer, SlimeAnimation::kIdle));

    // The stick forward over the dirty floor from the start point: the slime walks and cleans.
    Stick({0.0f, 1.0f});
    Step();
    EXPECT_NEAR(animator.GetFloat(game::AnimatorParams::MoveSpeed()), 1.0f, 1e-4f);
    ASSERT_GT(StepUntil([&] { return animator.GetFloat(game::AnimatorParams::Cleaning()) == 1.0f; }, 60), 0);
    EXPECT_TRUE(animator.IsInState(SlimeAnimation::kBodyLayer, SlimeAnimation::kWalk));
    EXPECT_TRUE(animator.IsInState(SlimeAnimation::kWobbleLayer, SlimeAnimation::kWobble));
    const Motion walking = Watch(body, 30);
    EXPECT_GT(walking.highest - walking.lowest, 0.05f) << "the body bobs";
    EXPECT_GT(walking.widestTurn, 4.0f) << "the body rocks";

    Stick(engine::Vector2());
    Step(10);
    EXPECT_FLOAT_EQ(animator.GetFloat(game::AnimatorParams::MoveSpeed()), 0.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat(game::AnimatorParams::Cleaning()), 0.0f);
    EXPECT_TRUE(animator.IsInState(SlimeAnimation::kBodyLayer, SlimeAnimation::kIdle));
    EXPECT_TRUE(animator.IsInState(SlimeAnimation::kWobbleLayer, SlimeAnimation::kStill));
    const Motion resting = Watch(body, 10);
    EXPECT_NEAR(resting.lowest, 0.0f, 1e-5f);
    EXPECT_NEAR(resting.highest, 0.0f, 1e-5f);
    EXPECT_NEAR(resting.widestTurn, 0.0f, 1e-3f);
    EXPECT_NEAR(body.LocalScale().y, 1.0f, 1e-5f);
}

TEST_F(SlimeAnimationTest, AtTheStageClearTheSlimeAndItsBuddyHop) {
    BootToPlay();
    HoldStill();
    auto* buddies = engine::Object::FindFirstObjectByType<game::BuddySlimeManager>();
    ASSERT_NE(buddies, nullptr);
    auto* talent = dynamic_cast<game::Talent*>(data->BuddyTalent());
    ASSERT_NE(talent, nullptr);
    for (int i = 0; i < 20 && buddies->MaxCount() < 1; ++i)
        talent->LevelUp();
    game::BuddySlimeMovement* buddy = nullptr;
    ASSERT_GT(StepUntil(
                  [&] {
                      for (auto* b : engine::Object::FindObjectsByType<game::BuddySlimeMovement>())
                          if (b->State() == game::BuddySlimeState::Searching) buddy = b;
                      return buddy != nullptr;
                  },
                  240),
              0);
    ASSERT_NE(AnimatorOf(*buddy), nullptr) << "the buddy template has an animator";
    engine::Animator& buddyAnimator = *AnimatorOf(*buddy);
    EXPECT_FALSE(buddyAnimator.GetBool(game::AnimatorParams::Celebrate()));

    CleanWholeFloor();
    ASSERT_GT(
        StepUntil([this] { return data->StageProgressData().GetPhase() == game::GamePhase::StageClear; },
                  600),
        0);
    game::PlayerController& player = *slime;
    ASSERT_NE(AnimatorOf(player), nullptr);
    engine::Animator& animator = *AnimatorOf(player);
    EXPECT_TRUE(animator.GetBool(game::AnimatorParams::Celebrate()));
    const Motion hops = Watch(BodyRootOf(player), 60);
    EXPECT_TRUE(animator.IsInState(SlimeAnimation::kBodyLayer, SlimeAnimation::kCelebrate));
    EXPECT_GT(hops.highest, 0.3f) << "the slime hops";
    EXPECT_NEAR(hops.lowest, 0.0f, 1e-3f);

    // The buddy joins in within a second of the sweep (its start is staggered).
    EXPECT_TRUE(buddy->IsCelebrating());
    EXPECT_TRUE(buddyAnimator.GetBool(game::AnimatorParams::Celebrate()));
    EXPECT_TRUE(buddyAnimator.IsInState(SlimeAnimation::kBodyLayer, SlimeAnimation::kCelebrate));
    EXPECT_GT(Watch(BodyRootOf(*buddy), 60).highest, 0.3f) << "the buddy hops";
}

} // namespace
