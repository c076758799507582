// A buddy that comes out beside the resting player slime on the first shipped stage in play: it
// jumps out of the slime's centre (its first move goes up), flies on a parabola for about 20 / 18.9
// seconds with a peak of about 2.65 x the body-size rate, moving along its heading at 1 unit a
// second, lands, and walks on the ground's top; the buddy manager's puff plays where it came out.

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/BuddySlimeController.h"
#include "game/player/BuddySlimeManager.h"
#include "game/player/BuddySlimeMovement.h"
#include "game/player/PlayerController.h"
#include "game/player/Talent.h"
#include "game/save/UserData.h"
#include "game/services/ParticleController.h"
#include "tests/game/flow/WorldStageFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using engine::Vector3;
using game::BuddySlimeState;

constexpr float kFrame = 1.0f / 60.0f;
// The slab's top, and the skin the character controller keeps above it.
constexpr float kGroundTop = -0.01f;
constexpr float kStandingGap = 0.1f;

class BuddyAppearanceTest : public flow_test::WorldStageFixture {
protected:
    // The buddy talent raised until the manager lets one buddy out, with the slime at rest.
    game::BuddySlimeManager& AllowOneBuddy() {
        HoldStill();
        Step(30);
        auto* buddies = engine::Object::FindFirstObjectByType<game::BuddySlimeManager>();
        EXPECT_NE(buddies, nullptr);
        auto* talent = dynamic_cast<game::Talent*>(data->BuddyTalent());
        EXPECT_NE(talent, nullptr);
        for (int i = 0; i < 20 && buddies->MaxCount() < 1; ++i)
            talent->LevelUp();
        EXPECT_EQ(buddies->MaxCount(), 1);
        return *buddies;
    }
    // The first buddy's movement once it has started its appearance, or null.
    static game::BuddySlimeMovement* Appearing() {
        for (auto* buddy : engine::Object::FindObjectsByType<game::BuddySlimeMovement>())
            if (buddy->State() != BuddySlimeState::Initializing) return buddy;
        return nullptr;
    }
};

TEST_F(BuddyAppearanceTest, ABuddyJumpsOutOfTheRestingSlimeLandsAfterItsParabolaAndWalksOnTheGround) {
    BootToPlay();
    AllowOneBuddy();
    const Vector3 start = slime->CenterPosition();
    const Vector3 rest = SlimePosition();
    const float rate = data->BodySizeTalent()->GetValue();
    game::BuddySlimeMovement* buddy = nullptr;
    ASSERT_GT(StepUntil([&] { return (buddy = Appearing()) != nullptr; }, 120), 0);
    ASSERT_EQ(buddy->State(), BuddySlimeState::Appear);

    // The frame it came out in has made its first move.
    std::vector<Vector3> flight{buddy->GetTransform().Position()};
    EXPECT_GT(flight[0].y, start.y) << "the first move goes up, out of the slime";
    const int landed = StepUntil(
        [&] {
            flight.push_back(buddy->GetTransform().Position());
            return buddy->State() != BuddySlimeState::Appear;
        },
        180);
    ASSERT_GT(landed, 0) << "the jump never landed";
    EXPECT_EQ(buddy->State(), BuddySlimeState::Searching);
    const float seconds = static_cast<float>(landed) * kFrame;
    EXPECT_GT(seconds, 0.9f);
    EXPECT_LT(seconds, 1.15f) << "about 20 / 18.9 s in the air";
    float peak = start.y;
    for (const Vector3& p : flight)
        peak = std::max(peak, p.y);
    EXPECT_NEAR(peak - start.y, 2.65f * rate, 0.15f);
    const Vector3 down = flight.back();
    EXPECT_NEAR(std::hypot(down.x - start.x, down.z - start.z), seconds, 0.15f) << "1 unit a second ahead";

    // Then it walks the ground's top, never sinking into it.
    float lowest = down.y, highest = down.y;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        if (buddy->State() != BuddySlimeState::Searching) continue;
        const float y = buddy->GetTransform().Position().y;
        if (frame >= 10) {
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
        }
    }
    EXPECT_GE(lowest, kGroundTop - 1e-3f);
    EXPECT_LE(highest, kGroundTop + kStandingGap);
    EXPECT_NEAR(SlimePosition().x, rest.x, 1e-3f) << "the slime was never pushed";
    EXPECT_NEAR(SlimePosition().z, rest.z, 1e-3f);
}

TEST_F(BuddyAppearanceTest, TheAppearPuffPlaysWhereTheBuddyCameOutSizedByItsBody) {
    BootToPlay();
    game::BuddySlimeManager& buddies = AllowOneBuddy();
    game::ParticleController* puff = buddies.AppearParticle();
    ASSERT_NE(puff, nullptr) << "the world scene gives the buddy manager its puff";
    EXPECT_FALSE(puff->IsPlaying());
    const Vector3 start = slime->CenterPosition();
    ASSERT_GT(StepUntil([] { return Appearing() != nullptr; }, 120), 0);
    EXPECT_TRUE(puff->IsPlaying());
    const Vector3 at = puff->GetTransform().Position();
    EXPECT_NEAR((at - start).Magnitude(), 0.0f, 1e-4f);
    const Vector3 body = buddies.Buddies().front()->BodyScale();
    const Vector3 scale = puff->GetTransform().LocalScale();
    EXPECT_FLOAT_EQ(scale.x, 2.0f + body.x);
    EXPECT_FLOAT_EQ(scale.y, 2.0f + body.y);
    EXPECT_FLOAT_EQ(scale.z, 2.0f + body.z);
    Step();
    EXPECT_GT(puff->GetParticleSystem()->ParticleCount(), 0);
    // A short burst: it is over well before the buddy lands.
    EXPECT_GT(StepUntil([puff] { return !puff->IsPlaying(); }, 60), 0);
}

} // namespace
