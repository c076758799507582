// Sequences: timeline layout, the order of nested ends and callbacks, loops, and misuse.

#include "tests/engine/tween/TweenTestSupport.h"

#include "engine/math/Random.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace tween_test;

namespace {

// The body-size feedback: a 0.5 s scale shake with a 0.3 s out-back scale to the new
// size starting at 0.4 s.
TEST_F(TweenTest, ShakeAndScaleSequenceEndsAtSevenTenthsWithTheTargetScale) {
    // Both cases describe the same timeline in different ways, so all checks below are shared.
    struct Case {
        const char* name;
        bool insert;
    };
    for (Case k : {Case{"joined with a delay", false}, Case{"inserted at 0.4 s", true}}) {
        // The same seed before each case keeps any random part of the shake equal between cases
        // and runs.
        Random::InitState(7);
        Transform& body = GameObject::Create("body")->GetTransform();
        auto c = std::make_shared<Counts>();
        auto shakeCounts = std::make_shared<Counts>();
        Sequence s = Tweens::NewSequence();
        Track(s, c);
        s.Append(Track(Tweens::ShakeScale(body, 0.5f, 0.5f, 12, 90, false), shakeCounts));
        if (k.insert) {
            // Insert takes a time counted from the start of the sequence. Join starts together
            // with the shake at 0, so there the delay supplies the 0.4 s.
            s.Insert(0.4f, Tweens::Scale(body, 2.0f, 0.3f).SetEase(Ease::OutBack));
        } else {
            s.Join(Tweens::Scale(body, 2.0f, 0.3f).SetEase(Ease::OutBack).SetDelay(0.4f));
        }
        // The longer branch decides: the shake ends at 0.5 s, the scale at 0.4 + 0.3 = 0.7 s.
        EXPECT_NEAR(s.Duration(), 0.7f, 1e-6f) << k.name;

        Step(12); // 0.2 s: shaking, not yet growing
        EXPECT_NE(body.LocalScale(), Vector3::One()) << k.name;
        // The shake's strength of 0.5 around a scale of 1 allows at most 1.5; the small extra is
        // for rounding.
        EXPECT_LT(body.LocalScale().x, 1.5f + 1e-5f) << k.name;
        Step(18); // 0.5 s: the shake has ended
        // A nested tween reports its own end while the sequence runs on.
        EXPECT_EQ(shakeCounts->completes, 1) << k.name;
        // 41 steps in all, one short of the end, so finishing a step early would be caught.
        Step(11);
        EXPECT_TRUE(s.IsActive()) << k.name;
        EXPECT_EQ(c->completes, 0) << k.name;
        Step(1); // the 42nd step: 0.7 s
        EXPECT_FALSE(s.IsActive()) << k.name;
        EXPECT_EQ(c->completes, 1) << k.name;
        // Shake and scale write the same property, so an exact 2 means that the shake leaves no
        // offset behind. The further steps show that nothing writes after the end.
        EXPECT_EQ(body.LocalScale(), Vector3(2, 2, 2)) << k.name;
        Step(5);
        EXPECT_EQ(body.LocalScale(), Vector3(2, 2, 2)) << k.name;
    }
}

TEST_F(TweenTest64, NestedEndsAndCallbacksRunInTimelineOrder) {
    auto log = NewLog();
    // Builds a callback that logs its name and the frame it ran in. Name and log pointer are
    // captured by value, since the callbacks run long after this call returns.
    auto at = [this, log](std::string name) {
        return [this, log, name] { log->push_back(name + "@" + std::to_string(Frame())); };
    };
    auto box = std::make_shared<Value>();
    // Append goes to the end of the timeline and Join to the start of the last appended item.
    // InsertCallback uses an absolute time and leaves the end alone, so C still starts at 0.5
    // although "ins" was added just before it.
    Sequence s = Tweens::NewSequence();
    s.AppendCallback(at("c0"))
        .Append(FloatTween(box, 1.0f, 0.25f).OnComplete(at("A"))) // 0 .. 0.25
        .Join(FloatTween(box, 1.0f, 0.125f).OnComplete(at("B")))  // 0 .. 0.125
        .AppendInterval(0.25f)                                    // 0.25 .. 0.5
        .AppendCallback(at("c1"))                                 // 0.5
        .InsertCallback(0.125f, at("ins"))                        // 0.125
        .Append(FloatTween(box, 1.0f, 0.25f).OnComplete(at("C"))) // 0.5 .. 0.75
        .OnComplete(at("seq"));
    EXPECT_EQ(s.Duration(), 0.75f);
    // Time 0.125 s is 8/64, reached in frame 7; 0.25, 0.5 and 0.75 s give frames 15, 31 and 47 in
    // the same way. Where two events share a frame, the nested tween's end comes first: B before
    // "ins", and C before the sequence's own completion.
    Step(60);
    // The tween phase of frame f has seen (f + 1) / 64 s.
    EXPECT_EQ(*log, (std::vector<std::string>{"c0@0", "B@7", "ins@7", "A@15", "c1@31", "C@47", "seq@47"}));
}

TEST_F(TweenTest64, NestedTweenReadsItsStartValueWhenTheSequenceReachesIt) {
    Transform& t = GameObject::Create("t")->GetTransform();
    Tweens::NewSequence()
        .Append(Tweens::Scale(t, 2.0f, 0.25f).SetEase(Ease::Linear))
        .Append(Tweens::Scale(t, 3.0f, 0.25f).SetEase(Ease::Linear));
    // 24 steps are 0.375 s, half way through the second scale. It must start from the 2 that the
    // first one reached, giving 2.5; a start value of 1 read while building would give 2.
    Step(24);
    EXPECT_EQ(t.LocalScale(), Vector3(2.5f, 2.5f, 2.5f));
}

TEST_F(TweenTest64, SequenceLoopsReplayItsItems) {
    struct Case {
        const char* name;
        LoopType type;
        float atFirstBoundary; // 0.25 s: the first cycle ends as the second begins
        float atSecondMidpoint;
        float atEnd;
        int callbacks; // fired each time the playhead passes it going forwards
    };
    // Restart jumps back to 0 at the boundary and plays forwards twice. Yoyo turns at 1 and runs
    // back to 0, so it passes the callback at the turning point forwards only once.
    for (Case k : {Case{"restart", LoopType::Restart, 0.0f, 0.5f, 1.0f, 2},
                   Case{"yoyo", LoopType::Yoyo, 1.0f, 0.5f, 0.0f, 1}}) {
        auto box = std::make_shared<Value>();
        auto ends = std::make_shared<int>(0);
        Sequence s = Tweens::NewSequence();
        s.Append(FloatTween(box, 1.0f, 0.25f).SetEase(Ease::Linear))
            .AppendCallback([ends] { ++*ends; })
            .SetLoops(2, k.type);
        Step(16);
        EXPECT_EQ(box->v, k.atFirstBoundary) << k.name;
        Step(8);
        EXPECT_EQ(box->v, k.atSecondMidpoint) << k.name;
        Step(8);
        EXPECT_FALSE(s.IsActive()) << k.name;
        EXPECT_EQ(box->v, k.atEnd) << k.name;
        EXPECT_EQ(*ends, k.callbacks) << k.name;
    }
}

TEST_F(TweenTest64, SequencesNest) {
    auto box = std::make_shared<Value>();
    auto log = NewLog();
    Sequence inner = Tweens::NewSequence();
    inner.AppendInterval(0.125f).AppendCallback([log] { log->push_back("inner"); });
    Sequence outer = Tweens::NewSequence();
    outer.Append(FloatTween(box, 1.0f, 0.125f).SetEase(Ease::Linear)).Append(inner).AppendCallback([log] {
        log->push_back("outer");
    });
    // The tween's 0.125 s plus the inner sequence's 0.125 s: a nested sequence takes up its own
    // length.
    EXPECT_EQ(outer.Duration(), 0.25f);
    Step(16);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive());
    // Both callbacks lie at 0.25 s, and the inner sequence's content runs before what was appended
    // after it.
    EXPECT_EQ(*log, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(TweenTest, CompleteOnASequenceRunsWhatItPassesInOrder) {
    auto box = std::make_shared<Value>();
    auto log = NewLog();
    Sequence s = Tweens::NewSequence();
    s.Append(FloatTween(box, 1.0f, 0.5f).OnComplete([log] { log->push_back("A"); }))
        .AppendCallback([log] { log->push_back("cb"); })
        .Append(FloatTween(box, 3.0f, 0.5f).OnComplete([log] { log->push_back("B"); }))
        .OnComplete([log] { log->push_back("seq"); });
    // Three steps leave the playhead inside the first tween, so everything else is still ahead
    // when Complete is called.
    Step(3);
    // Runs the rest at once, without another step: A ends, the callback fires, B goes to 3, and
    // only then does the sequence report its end.
    s.Complete();
    EXPECT_EQ(box->v, 3.0f);
    EXPECT_EQ(*log, (std::vector<std::string>{"A", "cb", "B", "seq"}));
}

TEST_F(TweenTest, NestedTweensAreControlledThroughTheirSequence) {
    auto box = std::make_shared<Value>();
    Tween nested = FloatTween(box, 1.0f, 1.0f);
    Sequence s = Tweens::NewSequence();
    s.Append(nested).SetLink(*GameObject::Create("holder"));
    Step();
    // Once nested, a tween can't be ended or paused through its own handle. These three calls
    // change nothing and log one warning each, which the count of 3 checks.
    nested.Kill();
    nested.Complete();
    nested.Pause();
    EXPECT_TRUE(nested.IsActive());
    EXPECT_TRUE(s.IsActive());
    EXPECT_TRUE(nested.IsPlaying());
    EXPECT_EQ(log.Count(LogType::Warning), 3);
    // Pausing and killing the sequence do reach the nested tween.
    s.Pause();
    EXPECT_FALSE(nested.IsPlaying());
    s.Kill();
    EXPECT_FALSE(nested.IsActive());
}

TEST_F(TweenTest, SequenceMisuseThrowsAndLeavesTheTweensAsTheyWere) {
    auto box = std::make_shared<Value>();
    Sequence started = Tweens::NewSequence();
    started.AppendInterval(1.0f);
    Tween steppedAlone = FloatTween(box, 1.0f, 1.0f);
    Sequence holder = Tweens::NewSequence();
    Tween held = FloatTween(box, 1.0f, 1.0f);
    holder.Append(held);
    // This step puts the sequence and the lone tween into the state that the checks need: both
    // have begun, and held is already owned by holder. fresh is created afterwards so that it can
    // still take items.
    Step();

    Sequence fresh = Tweens::NewSequence();
    Tween dead = FloatTween(box, 1.0f, 1.0f);
    dead.Kill();
    // Each call breaks one rule; here the added tween is new and valid, so only the started
    // sequence can be the cause.
    EXPECT_THROW(started.Append(FloatTween(box, 1.0f, 1.0f)), InvalidOperationError);
    EXPECT_THROW(started.AppendCallback([] {}), InvalidOperationError);
    EXPECT_THROW(started.SetLoops(2), InvalidOperationError);
    EXPECT_THROW(fresh.Append(steppedAlone), InvalidOperationError);
    EXPECT_THROW(fresh.Append(held), InvalidOperationError);
    EXPECT_THROW(fresh.Append(FloatTween(box, 1.0f, 1.0f).SetLoops(-1)), InvalidOperationError);
    EXPECT_THROW(fresh.Append(fresh), InvalidOperationError);
    // A dead or empty handle is a bad argument and has its own error type; the cases above pass
    // live tweens that are in the wrong state.
    EXPECT_THROW(fresh.Append(dead), ArgumentError);
    EXPECT_THROW(fresh.Append(Tween()), ArgumentError);
    // Here the sequence handle itself is empty, so it is the operation that is invalid, not the
    // argument.
    EXPECT_THROW(Sequence().Append(FloatTween(box, 1.0f, 1.0f)), InvalidOperationError);
    EXPECT_THROW(held.SetDelay(1.0f), InvalidOperationError);
    EXPECT_TRUE(steppedAlone.IsActive());
    EXPECT_TRUE(holder.IsActive());
    // Still zero after all the refused appends: none of them left a partly added item on the
    // timeline.
    EXPECT_EQ(fresh.Duration(), 0.0f);
}

TEST_F(TweenTest, EmptySequenceCompletesAtItsFirstStep) {
    auto c = std::make_shared<Counts>();
    Sequence s = Tweens::NewSequence();
    Track(s, c);
    // With a length of 0 it still waits for a step, so callbacks can be attached after it is
    // created.
    EXPECT_TRUE(s.IsActive());
    Step();
    EXPECT_EQ(c->completes, 1);
    EXPECT_FALSE(s.IsActive());
}

} // namespace
