// The fade overlay: half a second of engine frame time from wherever the alpha stands, also
// while the game clock is paused; two fades at once; the overlay hides itself when it starts.

#include "game/flow/FadeController.h"
#include "engine/core/Cancellation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/base/GameClock.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using game::FadeController;

class FadeControllerTest : public testing_support::EngineFixture {
protected:
    FadeControllerTest() {
        auto* object = engine::CreateUIObject("Fade");
        image = object->AddComponent<engine::Image>();
        image->SetColor(engine::Color(0.1f, 0.2f, 0.3f, 1));
        fade = object->AddComponent<FadeController>();
        fade->SetImage(image);
    }
    ~FadeControllerTest() override { game::GameClock::ResetPause(); }

    // Steps until the task has completed; the frames it took, or -1.
    int StepUntilDone(engine::Task<>& task, int maxFrames = 120) {
        for (int i = 1; i <= maxFrames; ++i) {
            Step();
            if (task.IsCompleted()) return i;
        }
        return -1;
    }

    engine::Image* image = nullptr;
    FadeController* fade = nullptr;
    engine::CancellationTokenSource cts;
};

TEST_F(FadeControllerTest, HidesItsObjectWhenItStarts) {
    EXPECT_TRUE(fade->GetGameObject().ActiveSelf());
    Step();
    EXPECT_FALSE(fade->GetGameObject().ActiveSelf());
    fade->SetActive(true);
    Step();
    EXPECT_TRUE(fade->GetGameObject().ActiveSelf());
}

TEST_F(FadeControllerTest, FadesTakeHalfASecondFromTheCurrentAlphaAndKeepTheColour) {
    // Out from opaque, then in again, then out from an alpha already 0 (still 0.5 s).
    struct Case {
        float start;
        bool fadeIn;
        float end;
    };
    for (const Case c : {Case{1, false, 0}, Case{0, true, 1}, Case{0, false, 0}, Case{0.5f, true, 1}}) {
        SCOPED_TRACE(testing::Message() << "from " << c.start << (c.fadeIn ? " in" : " out"));
        fade->SetAlpha(c.start);
        auto task = c.fadeIn ? fade->FadeIn(cts.Token()) : fade->FadeOut(cts.Token());
        EXPECT_TRUE(fade->IsRunning());
        Step(15);
        const float half = c.start + (c.end - c.start) * 0.5f;
        EXPECT_NEAR(fade->Alpha(), half, 0.02f);
        EXPECT_TRUE(fade->IsRunning());
        const int rest = StepUntilDone(task);
        ASSERT_GT(rest, 0);
        // 0.5 s at 60 fps: the timer's 30th step ends it, seen by the wait at most a frame later.
        EXPECT_GE(15 + rest, 30);
        EXPECT_LE(15 + rest, 31);
        EXPECT_FALSE(fade->IsRunning());
        EXPECT_FLOAT_EQ(fade->Alpha(), c.end);
        EXPECT_FLOAT_EQ(image->GetColor().a, c.end);
        EXPECT_FLOAT_EQ(image->GetColor().r, 0.1f);
        EXPECT_FLOAT_EQ(image->GetColor().b, 0.3f);
    }
}

TEST_F(FadeControllerTest, FadesRunWhileTheGameClockIsPaused) {
    game::GameClock::SetPause(true);
    auto task = fade->FadeOut(cts.Token());
    const int frames = StepUntilDone(task);
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 31);
    EXPECT_FLOAT_EQ(fade->Alpha(), 0);
    EXPECT_TRUE(game::GameClock::IsPaused());
}

TEST_F(FadeControllerTest, TwoFadesAtOnceEndOnTheLaterOnesValueAndTheFlagDropsWithTheFirst) {
    auto out = fade->FadeOut(cts.Token());
    Step(10);
    auto in = fade->FadeIn(cts.Token());
    const int firstEnd = StepUntilDone(out);
    ASSERT_GT(firstEnd, 0);
    EXPECT_FALSE(fade->IsRunning()); // the first to end clears it
    EXPECT_FALSE(in.IsCompleted());
    ASSERT_GT(StepUntilDone(in), 0);
    EXPECT_FLOAT_EQ(fade->Alpha(), 1);
}

TEST_F(FadeControllerTest, ACancelledFadeLeavesTheRunningFlagSet) {
    auto task = fade->FadeOut(cts.Token());
    Step(5);
    cts.Cancel();
    Step(2);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_TRUE(fade->IsRunning());
    const float alpha = fade->Alpha();
    Step(40);
    EXPECT_FLOAT_EQ(fade->Alpha(), alpha);
}

} // namespace
