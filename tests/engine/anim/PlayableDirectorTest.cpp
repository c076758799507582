/*
 * Tests how a director moves its play head over a timeline and which clip callbacks that causes.
 * Most tests build a timeline of recording clips, play it, step the engine by whole frames and
 * compare the shared record of enter and exit calls with the expected order. Frames last 1/60 s in
 * the first fixture, so frame counts translate directly into head positions: 30 frames are 0.5 s.
 * The second fixture uses 1/64 s and checks the position that an animation track writes to its
 * bound object instead of recorded calls.
 */
#include "engine/anim/PlayableDirector.h"
#include "engine/anim/AnimationClipAsset.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/core/Kernel.h"
#include "tests/engine/anim/AnimTestSupport.h"
#include "tests/engine/anim/TimelineTestSupport.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace engine;
using anim_test::ClipRecord;
using anim_test::RecordingClip;

namespace {

class PlayableDirectorTest : public testing_support::EngineFixture {
protected:
    engine::CompositeDisposable subs;
    // The asset is set before the stopped handler is added, so stoppedCount counts stops that come
    // after this helper returns.
    PlayableDirector* MakeDirector(std::shared_ptr<TimelineAsset> timeline) {
        auto* d = GameObject::Create("director")->AddComponent<PlayableDirector>();
        d->SetPlayableAsset(timeline);
        d->stopped.Add([this](PlayableDirector&) { ++stoppedCount; }).AddTo(subs);
        return d;
    }
    // The clip takes the record that is current at this moment. A test that swaps record must do
    // so before it makes its clips.
    std::shared_ptr<RecordingClip> Clip(const std::string& name) {
        return std::make_shared<RecordingClip>(name, record);
    }
    // A [0, 0.5) and B [0.5, 1) on one track: a 1 s timeline.
    std::shared_ptr<TimelineAsset> TwoClips() {
        auto t = std::make_shared<TimelineAsset>();
        auto& track = t->AddTrack("Events", TrackKind::Custom);
        track.AddClip(0.0, 0.5, Clip("A"));
        track.AddClip(0.5, 0.5, Clip("B"));
        return t;
    }

    std::shared_ptr<ClipRecord> record = std::make_shared<ClipRecord>();
    int stoppedCount = 0;
};

TEST_F(PlayableDirectorTest, ACustomClipAtTwoSecondsIsEnteredOnceAtTwoSeconds) {
    auto timeline = std::make_shared<TimelineAsset>();
    auto& slimeTrack = timeline->AddTrack("SlimeAnimationTrack", TrackKind::Animation);
    auto dance = std::make_shared<AnimationClipAsset>();
    dance->StateName = "Appear";
    slimeTrack.AddClip(0.0, 3.0, dance);
    // This clip ends at 2.5 s and the dance at 3.0 s, so the later end gives the duration of 3.0
    // checked at the bottom.
    timeline->AddTrack("Events", TrackKind::Custom).AddClip(2.0, 0.5, Clip("End"));

    Animator* slime = anim_test::MakeAnimator(anim_test::AppearController(5.0f), "slime");
    PlayableDirector* d = MakeDirector(timeline);
    // Bound as game code does it: the output found by its stream name.
    const auto outputs = d->Outputs();
    // An assertion and not an expectation, because the next lines index into outputs.
    ASSERT_EQ(outputs.size(), 2u);
    ASSERT_EQ(outputs[0].StreamName, "SlimeAnimationTrack");
    d->Bind(outputs[0], slime);
    EXPECT_EQ(d->GetGenericBinding(*outputs[0].SourceObject), slime);
    // A default OutputInfo names no source track, so there is nothing to bind to and the call
    // throws.
    EXPECT_THROW(d->Bind(OutputInfo{}, slime), NullReferenceError);

    d->Play();
    EXPECT_EQ(d->State(), PlayState::Playing);
    EXPECT_TRUE(slime->IsInState(0, "Appear")) << "the animation clip at 0 starts with the play";
    // 119 frames reach about 1.983 s, one frame before the clip is due.
    Step(119);
    EXPECT_EQ(record->Count("End:Enter"), 0);
    Step();
    ASSERT_EQ(record->Count("End:Enter"), 1);
    EXPECT_EQ(record->enterFrames[0], 119) << "the 120th frame: 2.0 s at 1/60 s";
    // The head is a sum of many 1/60 steps, so it may fall a hair below 2.0. The upper bound says
    // the clip was entered in the first frame that reached it.
    EXPECT_GE(record->enterTimes[0], 2.0 - 1e-6);
    EXPECT_LT(record->enterTimes[0], 2.0 + 1.0 / 60);
    // 320 frames in all are about 5.3 s, well past the end, which shows that the clip is not
    // entered a second time.
    Step(200);
    EXPECT_EQ(record->Count("End:Enter"), 1);
    EXPECT_EQ(record->Count("End:Exit"), 1);
    EXPECT_EQ(d->Duration(), 3.0);
}

TEST_F(PlayableDirectorTest, WrapModesDecideWhatHappensAtTheEnd) {
    // One row gives the wrap mode, the frames to step, and the state, head time and callback
    // counts expected after them.
    struct Case {
        DirectorWrapMode mode;
        int frames;
        PlayState state;
        double time;
        int stopped, aEnter, aExit, bEnter, bExit;
    };
    // Hold after 1.5 s keeps playing with the head at 1.0 and never leaves B. None stops and
    // returns the head to 0, whether the steps end exactly on the end (60) or past it (90). Loop
    // after 100 frames has run 1.667 s, so the head is at 0.667 in the second round: A was entered
    // and left twice, B entered twice but left once.
    const Case cases[] = {
        {DirectorWrapMode::Hold, 90, PlayState::Playing, 1.0, 0, 1, 1, 1, 0},
        {DirectorWrapMode::None, 60, PlayState::Stopped, 0.0, 1, 1, 1, 1, 1},
        {DirectorWrapMode::None, 90, PlayState::Stopped, 0.0, 1, 1, 1, 1, 1},
        {DirectorWrapMode::Loop, 100, PlayState::Playing, 100.0 / 60 - 1, 0, 2, 2, 2, 1},
    };
    for (const auto& k : cases) {
        // Replaced before TwoClips runs, so the new clips write to a fresh record and the counts
        // start from zero in each case.
        record = std::make_shared<ClipRecord>();
        stoppedCount = 0;
        PlayableDirector* d = MakeDirector(TwoClips());
        d->SetWrapMode(k.mode);
        d->Play();
        Step(k.frames);
        const int mode = static_cast<int>(k.mode);
        EXPECT_EQ(d->State(), k.state) << mode;
        EXPECT_NEAR(d->Time(), k.time, 1e-5) << mode;
        EXPECT_EQ(stoppedCount, k.stopped) << mode;
        EXPECT_EQ(record->Count("A:Enter"), k.aEnter) << mode;
        EXPECT_EQ(record->Count("A:Exit"), k.aExit) << mode;
        EXPECT_EQ(record->Count("B:Enter"), k.bEnter) << mode;
        EXPECT_EQ(record->Count("B:Exit"), k.bExit) << mode;
        // The Hold and Loop directors are still playing here. Without the destroy and the step
        // that carries it out, they would run on during the next case.
        Object::Destroy(&d->GetGameObject());
        Step();
    }
}

TEST_F(PlayableDirectorTest, BackToBackClipsHandOverInOneFrame) {
    PlayableDirector* d = MakeDirector(TwoClips());
    d->Play();
    // Play enters the clip at 0 within the call, before any frame has run.
    EXPECT_EQ(record->calls, (std::vector<std::string>{"A:Enter"}));
    Step(29);
    EXPECT_EQ(record->calls.size(), 1u);
    Step();
    // A is left before B is entered, both in the 30th frame, where the head reaches 0.5. A clip's
    // end is exclusive, so the two never overlap.
    EXPECT_EQ(record->calls, (std::vector<std::string>{"A:Enter", "A:Exit", "B:Enter"}));
    EXPECT_EQ(record->enterFrames[1], 29);
}

TEST_F(PlayableDirectorTest, ClipsShorterThanAFrameAreStillEnteredAndLeft) {
    auto t = std::make_shared<TimelineAsset>();
    auto& track = t->AddTrack("Events", TrackKind::Custom);
    // 0.004 s is about a quarter of a frame, so the head can step over the whole clip. It still
    // has to get one enter and one exit.
    track.AddClip(0.1, 0.004, Clip("Blink"));
    track.AddClip(0.2, 0.0, Clip("Instant"));
    // Added third but expected first: the calls follow the clips' start times, not the order in
    // which they were added.
    track.AddClip(0.0, 0.0, Clip("AtStart"));
    // A clip without length at 1.0 s also sets the duration to 1.0. It must be entered and left
    // before the None mode stops the director there.
    track.AddClip(1.0, 0.0, Clip("AtEnd"));
    PlayableDirector* d = MakeDirector(t);
    d->SetWrapMode(DirectorWrapMode::None);
    d->Play();
    EXPECT_EQ(record->calls, (std::vector<std::string>{"AtStart:Enter", "AtStart:Exit"}));
    Step(70);
    EXPECT_EQ(record->calls,
              (std::vector<std::string>{"AtStart:Enter", "AtStart:Exit", "Blink:Enter", "Blink:Exit",
                                        "Instant:Enter", "Instant:Exit", "AtEnd:Enter", "AtEnd:Exit"}));
    EXPECT_EQ(record->enterFrames[1], 5) << "the 6th frame reaches 0.1 s";
    EXPECT_EQ(stoppedCount, 1);
}

TEST_F(PlayableDirectorTest, StopLeavesTheClipsAndPlayBuildsThemAgain) {
    // Hides the fixture's member of the same name, so the subscription that captures the local
    // counter belongs to this test's own scope.
    engine::CompositeDisposable subs;
    PlayableDirector* d = MakeDirector(TwoClips());
    int played = 0;
    d->played.Add([&](PlayableDirector&) { ++played; }).AddTo(subs);
    d->Play();
    // 40 frames put the head at about 0.667, inside B.
    Step(40);
    ASSERT_EQ(record->Count("B:Enter"), 1);
    d->Stop();
    EXPECT_EQ(record->Count("B:Exit"), 1);
    EXPECT_EQ(stoppedCount, 1);
    EXPECT_EQ(d->State(), PlayState::Stopped);
    EXPECT_EQ(d->Time(), 0.0);
    d->Stop();
    EXPECT_EQ(stoppedCount, 1) << "stopping a stopped director does nothing";
    Step(10);
    // The four calls are A and B, each entered and left. Frames after the stop add nothing.
    EXPECT_EQ(record->calls.size(), 4u);

    d->Play();
    // Two clips built in each of two plays make 4.
    EXPECT_EQ(record->built, 4) << "each play builds the clips' behaviours once";
    EXPECT_EQ(record->Count("A:Enter"), 2);
    EXPECT_EQ(played, 2);
}

TEST_F(PlayableDirectorTest, PauseFreezesTheHeadAndPlayResumes) {
    engine::CompositeDisposable subs;
    PlayableDirector* d = MakeDirector(TwoClips());
    int pausedCount = 0;
    d->paused.Add([&](PlayableDirector&) { ++pausedCount; }).AddTo(subs);
    d->Play();
    Step(20);
    d->Pause();
    const double at = d->Time();
    Step(60);
    // An exact comparison is right here, because a paused director adds nothing to the head, not
    // even a rounding error.
    EXPECT_EQ(d->Time(), at);
    EXPECT_EQ(d->State(), PlayState::Paused);
    EXPECT_EQ(record->calls, (std::vector<std::string>{"A:Enter"}));
    d->Play();
    EXPECT_EQ(record->built, 2) << "resuming builds nothing";
    // 20 frames before the pause and 10 after it make 0.5 s, where A ends. The 60 paused frames do
    // not count.
    Step(10);
    EXPECT_EQ(record->Count("A:Exit"), 1);
    EXPECT_EQ(record->Count("A:Enter"), 1);
    EXPECT_EQ(pausedCount, 1);
}

TEST_F(PlayableDirectorTest, SetTimeJumpsWithoutCallingTheClipsItPasses) {
    auto t = TwoClips();
    t->AddTrack("More", TrackKind::Custom).AddClip(0.3, 0.1, Clip("Skipped"));
    PlayableDirector* d = MakeDirector(t);
    d->SetTime(0.6); // while stopped: where the play starts
    d->Play();
    EXPECT_EQ(record->calls, (std::vector<std::string>{"B:Enter"}));
    // While playing, a jump acts within the call: the clip under the old head is left first, then
    // the clip under the new head is entered. No step is needed.
    d->SetTime(0.25);
    EXPECT_EQ(record->calls, (std::vector<std::string>{"B:Enter", "B:Exit", "A:Enter"}));
    // The jump from 0.25 to 0.7 passes the whole of the clip at 0.3 to 0.4, which is neither
    // entered nor left.
    d->SetTime(0.7);
    EXPECT_EQ(record->calls, (std::vector<std::string>{"B:Enter", "B:Exit", "A:Enter", "A:Exit", "B:Enter"}));
    EXPECT_EQ(record->Count("Skipped:Enter"), 0);
    d->SetTime(5.0);
    EXPECT_EQ(d->Time(), 1.0) << "clamped to the duration";
    // NaN has no place in the range to be clamped to, so it is refused with an exception, unlike
    // 5.0 above.
    EXPECT_THROW(d->SetTime(std::numeric_limits<double>::quiet_NaN()), ArgumentOutOfRangeError);
    // Going back makes the clips ahead run again.
    d->SetTime(0.0);
    // 30 frames bring the head from 0 to 0.5 and so through the clip at 0.3. A's second enter came
    // from the jump to 0, its first from the jump to 0.25.
    Step(30);
    EXPECT_EQ(record->Count("Skipped:Enter"), 1);
    EXPECT_EQ(record->Count("A:Enter"), 2);
}

TEST_F(PlayableDirectorTest, FailingClipsAreLoggedAndTheTimelineGoesOn) {
    auto t = std::make_shared<TimelineAsset>();
    auto& track = t->AddTrack("Events", TrackKind::Custom);
    auto thrower = Clip("Throws");
    // The recording clip notes its enter before it calls this hook, so the throw does not remove
    // the enter from the record.
    thrower->onEnter = [](PlayableDirector&) { throw InvalidOperationError("clip failed"); };
    track.AddClip(0.1, 0.1, thrower);
    auto unbuildable = Clip("Unbuilt");
    unbuildable->throwOnBuild = true;
    track.AddClip(0.1, 0.1, unbuildable);
    track.AddClip(0.3, 0.1, Clip("After"));
    PlayableDirector* d = MakeDirector(t);
    d->Play();
    // Behaviours are built inside Play, so this error is there before the first frame.
    EXPECT_EQ(log.Count(LogType::Error), 1) << "the clip that cannot be built";
    Step(30);
    EXPECT_EQ(log.Count(LogType::Error), 2) << "the clip that throws on entering";
    // A clip that threw on entering still counts as entered and gets its exit. The clip at 0.3 s
    // then runs as usual.
    EXPECT_EQ(record->Count("Throws:Exit"), 1);
    EXPECT_EQ(record->Count("After:Enter"), 1);
    EXPECT_EQ(d->State(), PlayState::Playing);
}

TEST_F(PlayableDirectorTest, StoppingFromInsideAClipIsSafe) {
    auto t = std::make_shared<TimelineAsset>();
    auto& track = t->AddTrack("Events", TrackKind::Custom);
    auto ender = Clip("End");
    // Stops the director from within its own clip callbacks, while it is still going through the
    // clips of this frame.
    ender->onEnter = [](PlayableDirector& d) { d.Stop(); };
    track.AddClip(0.2, 0.5, Clip("Long"));
    track.AddClip(0.25, 0.1, ender);
    track.AddClip(0.25, 0.1, Clip("Same"));
    PlayableDirector* d = MakeDirector(t);
    d->Play();
    Step(20);
    // The stop leaves Long and then End before End's own enter call has returned. The third clip
    // starts at the same 0.25 s, but it must not be entered once the director has stopped.
    EXPECT_EQ(record->calls, (std::vector<std::string>{"Long:Enter", "End:Enter", "Long:Exit", "End:Exit"}));
    EXPECT_EQ(stoppedCount, 1);
    EXPECT_EQ(d->State(), PlayState::Stopped);
}

TEST_F(PlayableDirectorTest, DestroyingThePlayingDirectorEndsItQuietly) {
    PlayableDirector* d = MakeDirector(TwoClips());
    Ref<PlayableDirector> ref(d);
    d->Play();
    Step(10);
    Object::Destroy(&d->GetGameObject());
    Step(60);
    EXPECT_FALSE(ref);
    // There is no exit for A and no stopped event: destroying the object skips the callbacks that
    // Stop would make.
    EXPECT_EQ(record->calls, (std::vector<std::string>{"A:Enter"}));
    EXPECT_EQ(stoppedCount, 0);
}

TEST_F(PlayableDirectorTest, MutedTracksAndMissingAssetsPlayNothing) {
    auto t = TwoClips();
    auto& muted = t->AddTrack("Muted", TrackKind::Custom);
    muted.AddClip(0.0, 1.0, Clip("Muted"));
    // Set before Play, so the track is already muted when the play begins.
    muted.SetMuted(true);
    PlayableDirector* d = MakeDirector(t);
    d->Play();
    Step(30);
    EXPECT_EQ(record->Count("Muted:Enter"), 0);

    auto* empty = GameObject::Create("empty")->AddComponent<PlayableDirector>();
    empty->Play();
    // A director without an asset stays stopped and logs one warning. As the log is not cleared in
    // between, the count also shows that the muted track caused none.
    EXPECT_EQ(empty->State(), PlayState::Stopped);
    EXPECT_EQ(log.Count(LogType::Warning), 1);
}

TEST_F(PlayableDirectorTest, PlayOnAwakeStartsAtTheFirstFrame) {
    auto* g = GameObject::Create("auto");
    auto* d = g->AddComponent<PlayableDirector>();
    d->SetPlayableAsset(TwoClips());
    d->SetPlayOnAwake(true);
    // Setting the flag starts nothing by itself. The play begins in the next frame, which also
    // moves the head, hence 1/60 and not 0 after one step.
    EXPECT_EQ(d->State(), PlayState::Stopped);
    Step();
    EXPECT_EQ(d->State(), PlayState::Playing);
    EXPECT_NEAR(d->Time(), 1.0 / 60, 1e-9);
    EXPECT_EQ(record->Count("A:Enter"), 1);
}

TEST_F(PlayableDirectorTest, ChangingTheAssetStopsAndDropsTheBindings) {
    auto t = TwoClips();
    PlayableDirector* d = MakeDirector(t);
    auto* target = GameObject::Create("target");
    d->SetGenericBinding(t->Track(0), target);
    d->Play();
    Step(5);
    // Replacing the asset during a play leaves the current clip and raises stopped once. The
    // binding was made for a track of the old timeline, so it is dropped with it.
    d->SetPlayableAsset(TwoClips());
    EXPECT_EQ(stoppedCount, 1);
    EXPECT_EQ(record->Count("A:Exit"), 1);
    EXPECT_EQ(d->GetGenericBinding(t->Track(0)), nullptr);
    EXPECT_EQ(d->State(), PlayState::Stopped);
}

class AnimationTrackTest : public testing_support::EngineFixture {
protected:
    // 1/64 is a power of two and has an exact binary form, so the summed head time has no rounding
    // error and positions can be compared with EXPECT_EQ.
    AnimationTrackTest() : EngineFixture(1.0 / 64) {}

    // A 1 s clip that slides its target from x 0 to x 2.
    static std::shared_ptr<TimelineAsset> Slide() {
        auto t = std::make_shared<TimelineAsset>();
        auto clip = std::make_shared<AnimationClipAsset>();
        TransformCurve curve;
        // The first number of a key is its time, the rest are x, y and z.
        curve.LocalPosition = {{0, 0, 0, 0}, {1, 2, 0, 0}};
        clip->Curves = {curve};
        t->AddTrack("Slide", TrackKind::Animation).AddClip(0.5, 1.0, clip);
        // The clip covers 0.5 to 1.5 s. The fixed length keeps the director playing after it has
        // ended.
        t->SetFixedDuration(3.0);
        return t;
    }
};

TEST_F(AnimationTrackTest, CurvesDriveTheBoundObjectAndLandOnTheirLastKey) {
    struct Case {
        const char* what;
        bool bindAnimator;
    };
    for (Case k : {Case{"a game object", false}, Case{"an animator without a controller", true}}) {
        auto timeline = Slide();
        auto* target = GameObject::Create("target");
        Object* binding = target;
        if (k.bindAnimator) {
            auto* a = target->AddComponent<Animator>();
            a->SetController(anim_test::AppearController());
            a->SetController(nullptr); // as a sequence does before it moves the slime itself
            // The binding is an Object pointer, so the same track can be given a game object or
            // one of its components. Either way the target's transform is what moves.
            binding = a;
        }
        auto* d = GameObject::Create("director")->AddComponent<PlayableDirector>();
        d->SetPlayableAsset(timeline);
        d->SetGenericBinding(timeline->Track(0), binding);
        d->Play();
        Step(32); // 0.5 s: the clip starts
        EXPECT_EQ(target->GetTransform().LocalPosition(), Vector3::Zero()) << k.what;
        Step(32); // 1.0 s: half way
        EXPECT_EQ(target->GetTransform().LocalPosition(), Vector3(1, 0, 0)) << k.what;
        // 95 frames are 1.484375 s, so the clip's own time is 0.984375 and x is twice that,
        // 1.96875.
        Step(31);
        EXPECT_NEAR(target->GetTransform().LocalPosition().x, 1.96875f, 1e-6f) << k.what;
        Step(40); // past the clip's end within one frame
        // The last position seen inside the clip was 1.96875. Exactly 2 means the final key is
        // applied when the clip ends, so the object does not stop slightly short of it.
        EXPECT_EQ(target->GetTransform().LocalPosition(), Vector3(2, 0, 0)) << k.what;
        Object::Destroy(target);
        Object::Destroy(&d->GetGameObject());
        Step();
    }
}

TEST_F(AnimationTrackTest, AnUnboundAnimationTrackMovesNothing) {
    auto timeline = Slide();
    auto* d = GameObject::Create("director")->AddComponent<PlayableDirector>();
    d->SetPlayableAsset(timeline);
    d->Play();
    // 100 frames of 1/64 s are about 1.56 s, so the head passes the whole clip. A track without a
    // binding is no error and does not stop the play.
    Step(100);
    EXPECT_EQ(d->State(), PlayState::Playing);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

} // namespace
