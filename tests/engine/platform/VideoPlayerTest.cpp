/*
 * Checks when a video player reports the end of its clip, counted in frames of a headless engine.
 * A test makes a player through MakePlayer, starts it, steps an exact number of frames and
 * compares the end times gathered in an Ends object. The fixture runs at 60 frames per second, so
 * a one-second clip is still playing after 59 steps and ends in the 60th. Looping, seeking, time
 * scale, pauses and handlers are checked by the same counting.
 */
#include "engine/platform/VideoPlayer.h"

#include "engine/backend/null/HeadlessApp.h"
#include "engine/core/Kernel.h"
#include "tests/support/EngineFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace engine;
using namespace engine::platform;

namespace {

// Engine time at each end of the clip.
struct Ends {
    // Keeps the subscriptions made by Watch. Their handlers capture `this`, so an Ends must stay
    // where it is while they can still be called.
    engine::CompositeDisposable subs;
    std::vector<double> at;
    void Watch(VideoPlayer& p) {
        p.LoopPointReached.Add([this](VideoPlayer&) { at.push_back(Time::ScaledTime()); }).AddTo(subs);
    }
};

VideoPlayer* MakePlayer(const VideoClip& clip, Ends& ends, bool playOnStart = false) {
    auto* p = GameObject::Create("video")->AddComponent<VideoPlayer>();
    p->SetPlayOnStart(playOnStart);
    // The player keeps the pointer and not a copy, so the clip has to outlive its use by the
    // player. Both settings are made before the first frame, in which play on start is decided.
    p->SetClip(&clip);
    ends.Watch(*p);
    return p;
}

class VideoPlayerTest : public testing_support::EngineFixture {
protected:
    VideoClip second{"splash", 1.0, "splash_still"};
    Ends ends;
};

TEST_F(VideoPlayerTest, AOneSecondClipReachesItsEndOnceAfterOneSecondOfEngineTime) {
    auto* p = MakePlayer(second, ends);
    p->Play();
    Step(59);
    EXPECT_TRUE(ends.at.empty());
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_NEAR(p->Time(), 59.0 / 60, 1e-5);
    Step(1);
    ASSERT_EQ(ends.at.size(), 1u);
    EXPECT_NEAR(ends.at[0], 1.0, 1e-6);
    EXPECT_FALSE(p->IsPlaying());
    // A finished player rests at the end of the clip and does not jump back to zero. Two more
    // seconds of frames raise no second end.
    EXPECT_DOUBLE_EQ(p->Time(), 1.0);
    Step(120);
    EXPECT_EQ(ends.at.size(), 1u);
}

TEST(VideoPlayerFrameRateTest, TheEndComesInTheFirstFrameThatCompletesTheClip) {
    // Float frame deltas do not sum to exactly 1 s (at 1/25 and 1/50 they fall just short); the
    // end must neither come early nor a frame late.
    for (double dt : {1.0 / 60, 1.0 / 64, 1.0 / 30, 1.0 / 25, 1.0 / 50, 1.0 / 144, 0.05, 0.3}) {
        SCOPED_TRACE(dt);
        // The frame length is fixed when the app is built, so each rate gets its own.
        HeadlessApp app(dt);
        VideoClip clip{"c", 1.0, ""};
        Ends ends;
        auto* p = MakePlayer(clip, ends);
        p->Play();
        // The number of frames that first covers 1 s: 20 for 0.05, and 4 for 0.3, where the end
        // comes at 1.2 s. Taking off 1e-6 keeps a rounding error in the division from turning an
        // exact 20 into 21.
        const int expectedFrames = static_cast<int>(std::ceil(1.0 / dt - 1e-6));
        app.Step(expectedFrames - 1);
        EXPECT_TRUE(ends.at.empty());
        app.Step(1);
        ASSERT_EQ(ends.at.size(), 1u);
        EXPECT_GE(ends.at[0], 1.0 - 1e-6);
        EXPECT_LT(ends.at[0], 1.0 + dt);
        app.Step(expectedFrames);
        EXPECT_EQ(ends.at.size(), 1u);
    }
}

TEST_F(VideoPlayerTest, ALoopingClipReportsEveryLoopAndKeepsPlaying) {
    auto* p = MakePlayer(second, ends);
    p->SetLooping(true);
    p->Play();
    // 180 frames are 3 s, which gives ends at about 1, 2 and 3 s.
    Step(180);
    ASSERT_EQ(ends.at.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(ends.at[k], static_cast<double>(k + 1), 1e-5) << k;
    EXPECT_TRUE(p->IsPlaying());
    // The third loop has just ended, so the position has wrapped around and is less than one frame
    // into the clip.
    EXPECT_LT(p->Time(), 1.0 / 60);
}

TEST(VideoPlayerShortClipTest, AClipShorterThanAFrameLoopsAsOftenAsItFits) {
    HeadlessApp app(1.0 / 64); // exact binary steps: 2 loops of 1/128 s per frame
    VideoClip clip{"blink", 1.0 / 128, ""};
    Ends ends;
    auto* p = MakePlayer(clip, ends);
    p->SetLooping(true);
    p->Play();
    app.Step(64);
    EXPECT_EQ(ends.at.size(), 128u);

    // Without looping, the first frame again covers twice the clip's length, but the end must be
    // raised once and not twice.
    p->SetLooping(false);
    p->Stop();
    ends.at.clear();
    p->Play();
    app.Step(10);
    EXPECT_EQ(ends.at.size(), 1u);
}

// Starts the player from inside its own Update, before the player's Update of that frame.
class PlayInUpdate : public Behaviour {
public:
    VideoPlayer* player = nullptr;
    double startedAt = -1;

protected:
    void Update() override {
        // The check on startedAt lets the start happen once, and frame 10 puts it well after the
        // first frame.
        if (startedAt < 0 && Time::FrameCount() == 10) {
            player->Play();
            startedAt = Time::ScaledTime();
        }
    }
};

TEST_F(VideoPlayerTest, APlayInsideAFrameCountsFromTheNextFrame) {
    auto* starter = GameObject::Create("starter")->AddComponent<PlayInUpdate>();
    // Created after the starter, so that its Update comes later in the same frame. If it counted
    // that frame's delta, the clip would end one frame early, after about 0.983 s.
    starter->player = MakePlayer(second, ends);
    Step(100);
    ASSERT_EQ(ends.at.size(), 1u);
    EXPECT_NEAR(ends.at[0] - starter->startedAt, 1.0, 1e-5);
}

TEST_F(VideoPlayerTest, PlaybackRunsOnScaledEngineTime) {
    struct Case {
        float scale;
        int framesToEnd; // 0: never
    };
    // At half speed the 60 frames of the clip become 120, and at double speed 30. At scale 0 the
    // player stays in the playing state but does not advance.
    for (const Case c : {Case{0.5f, 120}, Case{2.0f, 30}, Case{0.0f, 0}}) {
        SCOPED_TRACE(c.scale);
        Ends local;
        auto* p = MakePlayer(second, local);
        Time::SetTimeScale(c.scale);
        p->Play();
        if (c.framesToEnd == 0) {
            Step(240);
            EXPECT_TRUE(local.at.empty());
            EXPECT_TRUE(p->IsPlaying());
        } else {
            Step(c.framesToEnd - 1);
            EXPECT_TRUE(local.at.empty());
            Step(1);
            EXPECT_EQ(local.at.size(), 1u);
        }
        // The player's object lives on after this pass, so it is stopped before `local` goes away
        // and the next scale is set.
        p->Stop();
    }
    // Puts the normal scale back after the last case, which left the engine's time standing still.
    Time::SetTimeScale(1);
}

TEST_F(VideoPlayerTest, TimeSpentDisabledOrInactiveIsNotPlayed) {
    const std::vector<std::pair<const char*, std::function<void(VideoPlayer&, bool)>>> ways = {
        {"component disabled", [](VideoPlayer& p, bool on) { p.SetEnabled(on); }},
        {"object inactive", [](VideoPlayer& p, bool on) { p.GetGameObject().SetActive(on); }},
    };
    for (const auto& [name, setOn] : ways) {
        SCOPED_TRACE(name);
        Ends local;
        auto* p = MakePlayer(second, local);
        p->Play();
        Step(30);
        // The 45 frames spent switched off must not count: 30 before and 29 after make 59, so the
        // end is due one frame later.
        setOn(*p, false);
        Step(45);
        setOn(*p, true);
        Step(29);
        EXPECT_TRUE(local.at.empty());
        Step(1);
        EXPECT_EQ(local.at.size(), 1u);
    }
}

TEST_F(VideoPlayerTest, PlayOnStartStartsAPlayerNothingElseStarted) {
    Ends auto_, manual, stopped;
    auto* automatic = MakePlayer(second, auto_, true);
    auto* off = MakePlayer(second, manual, false);
    auto* early = MakePlayer(second, stopped, true);
    early->Play();
    early->Stop(); // a decision made before Start stands
    Step(1);
    EXPECT_TRUE(automatic->IsPlaying());
    EXPECT_FALSE(off->IsPlaying());
    EXPECT_FALSE(early->IsPlaying());
    // With the first step this makes 121 frames, about twice the clip's length, enough for a
    // wrongly started player to show an end.
    Step(120);
    EXPECT_EQ(auto_.at.size(), 1u);
    EXPECT_TRUE(manual.at.empty());
    EXPECT_TRUE(stopped.at.empty());
}

TEST_F(VideoPlayerTest, ClipsThatCannotBePlayedAreRefused) {
    auto* p = MakePlayer(second, ends);
    // 0.0005 is positive and still refused, so there is a shortest permitted length above it;
    // 1/128 s is accepted in another test.
    const double bad[] = {0, -1, 0.0005, std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity()};
    for (double d : bad) {
        SCOPED_TRACE(d);
        VideoClip clip{"bad", d, ""};
        EXPECT_THROW(p->SetClip(&clip), ArgumentOutOfRangeError);
        // A refused clip leaves the one set before in place.
        EXPECT_EQ(p->Clip(), &second);
    }
    // Null is accepted and takes the clip away. Play then logs a warning and does not throw, and
    // the length is 0.
    p->SetClip(nullptr);
    p->Play();
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_EQ(p->Length(), 0);
}

TEST_F(VideoPlayerTest, AHandlerMayReplayTheClipAndAThrowingHandlerIsLogged) {
    engine::CompositeDisposable subs;
    auto* p = MakePlayer(second, ends);
    int replays = 0;
    p->LoopPointReached
        .Add([&](VideoPlayer& v) {
            // Replays at the first end and not at the second, so the clip runs twice and the ends
            // fall at about 1 and 2 s.
            if (replays++ == 0) v.Play();
        })
        .AddTo(subs);
    // Throws at both ends, hence two logged errors; the exception does not reach the engine's loop
    // or prevent the replay.
    p->LoopPointReached.Add([](VideoPlayer&) { throw InvalidOperationError("handler failed"); }).AddTo(subs);
    p->Play();
    Step(200);
    ASSERT_EQ(ends.at.size(), 2u);
    EXPECT_NEAR(ends.at[1], 2.0, 1e-5);
    EXPECT_EQ(log.Count(LogType::Error), 2);
    EXPECT_TRUE(log.Contains("handler failed"));
    EXPECT_FALSE(p->IsPlaying());
}

TEST_F(VideoPlayerTest, SeekingStoppingAndChangingTheClip) {
    auto* p = MakePlayer(second, ends);
    p->SetTime(5);
    EXPECT_DOUBLE_EQ(p->Time(), 1.0) << "clamped to the clip";
    p->SetTime(-1);
    EXPECT_DOUBLE_EQ(p->Time(), 0.0);

    // A position set before Play is kept as the starting point. Five frames lead to about 0.983 s
    // and the sixth to 1.0 s.
    p->SetTime(0.9);
    p->Play();
    Step(5);
    EXPECT_TRUE(ends.at.empty());
    Step(1);
    EXPECT_EQ(ends.at.size(), 1u) << "0.1 s after a seek to 0.9 s";

    p->Play(); // after the end: from the start
    Step(30);
    p->Stop();
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_DOUBLE_EQ(p->Time(), 0.0);
    Step(60);
    EXPECT_EQ(ends.at.size(), 1u) << "a stop raises nothing";

    VideoClip half{"half", 0.5, ""};
    p->Play();
    Step(10);
    // Changing the clip during playback stops it without raising an end, so a new Play is needed;
    // 30 frames then cover the 0.5 s of the new clip and bring the count to two.
    p->SetClip(&half);
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_DOUBLE_EQ(p->Length(), 0.5);
    p->Play();
    Step(30);
    EXPECT_EQ(ends.at.size(), 2u);
}

} // namespace
