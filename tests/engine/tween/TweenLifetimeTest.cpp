// Tweens and the objects they move: links, freed targets, KillAll by target.

#include "tests/engine/tween/TweenTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace tween_test;

namespace {

// Records, in OnDestroy, whether the linked tween was still alive then.
class Probe : public Behaviour {
public:
    // Shared so that the test can still read the answer after the component has been freed.
    std::shared_ptr<bool> tweenAliveInOnDestroy = std::make_shared<bool>(false);
    Tween tween;

protected:
    // Reads the state at the moment of the callback. True means that the link had not yet killed
    // the tween when OnDestroy ran.
    void OnDestroy() override { *tweenAliveInOnDestroy = tween.IsActive(); }
};

// Follows one frame in order: the tween steps, the destroy pass runs OnDestroy while the tween is
// still active, and then the link kills it. OnKill runs once and OnComplete not at all.
TEST_F(TweenTest, LinkedTweenDiesInItsOwnersDestroyPassWithoutOnComplete) {
    auto* owner = GameObject::Create("owner");
    auto* probe = owner->AddComponent<Probe>();
    auto box = std::make_shared<Value>();
    auto c = std::make_shared<Counts>();
    Tween tween = Track(FloatTween(box, 1.0f, 1.0f).SetLink(*owner), c);
    probe->tween = tween;
    // Copied out now because the probe is freed with its owner, and probe must not be dereferenced
    // after that.
    auto aliveInOnDestroy = probe->tweenAliveInOnDestroy;
    Step(3);
    const float before = box->v;

    Object::Destroy(owner);
    EXPECT_TRUE(tween.IsActive()); // Destroy only marks; the pass ends the frame
    Step();
    EXPECT_TRUE(*aliveInOnDestroy);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(c->kills, 1);
    EXPECT_EQ(c->completes, 0);
    // It stepped in the frame of the Destroy call, and never after.
    EXPECT_GT(box->v, before);
    const float last = box->v;
    // 60 steps are a full second, the tween's whole length, so a tween that was still running
    // would have changed the value and completed.
    Step(60);
    EXPECT_EQ(box->v, last);
    EXPECT_EQ(c->kills, 1);
}

// Destroy is called on the parent alone. The child goes with it, and a link to the child must
// notice that just like a direct Destroy.
TEST_F(TweenTest, LinkToAChildDiesWithItsDestroyedParent) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", &parent->GetTransform());
    auto box = std::make_shared<Value>();
    Tween tween = FloatTween(box, 1.0f, 1.0f).SetLink(*child);
    Object::Destroy(parent);
    Step();
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, NestedTweenLinkedToADestroyedObjectTakesItsSequence) {
    auto* owner = GameObject::Create("owner");
    auto box = std::make_shared<Value>();
    auto sequenceCounts = std::make_shared<Counts>();
    auto nestedCounts = std::make_shared<Counts>();
    Sequence s = Tweens::NewSequence();
    // The returned handle can be dropped: Track sets the callbacks through its copy, and the copy
    // refers to the same sequence as s.
    Track(s, sequenceCounts);
    s.Append(Track(FloatTween(box, 1.0f, 1.0f).SetLink(*owner), nestedCounts));
    Step(2);
    Object::Destroy(owner);
    Step();
    // A sequence can't go on without one of its parts, so the nested tween's link ends both, with
    // one OnKill for each and no OnComplete.
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(sequenceCounts->kills, 1);
    EXPECT_EQ(sequenceCounts->completes, 0);
    EXPECT_EQ(nestedCounts->kills, 1);
    EXPECT_EQ(nestedCounts->completes, 0);
}

// There is no link here, only the transform as target. Such a tween is not ended by the destroy
// pass; it finds its target gone before it would next write, and stops without logging an error.
TEST_F(TweenTest, TransformTweenWhoseObjectIsFreedStopsQuietlyBeforeItsNextStep) {
    struct Case {
        const char* name;
        bool nested;
    };
    for (Case k : {Case{"alone", false}, Case{"inside a sequence", true}}) {
        auto* go = GameObject::Create("moved");
        auto c = std::make_shared<Counts>();
        Tween tween = Track(Tweens::LocalMoveX(go->GetTransform(), 5.0f, 1.0f), c);
        Tween root = tween;
        // For the nested case the sequence is the handle to check, since it is the sequence that
        // must stop. The interval makes it longer than the move.
        if (k.nested) root = Tweens::NewSequence().Append(tween).AppendInterval(1.0f);
        Step(2);
        Object::Destroy(go);
        Step(); // steps while the object is still valid, then frees it
        // Taken after the frame that freed the object; any later update would mean that the tween
        // stepped without its target.
        const int updates = c->updates;
        Step(2); // never writes through the freed transform (ASan watches)
        EXPECT_FALSE(root.IsActive()) << k.name;
        EXPECT_EQ(c->updates, updates) << k.name;
        EXPECT_EQ(c->completes, 0) << k.name;
        EXPECT_EQ(log.Count(LogType::Error), 0) << k.name;
        // Keeps a root that failed the check above from running on into the next case.
        root.Kill();
    }
}

TEST_F(TweenTest, CompleteAfterTheTargetWasFreedKillsWithoutWriting) {
    auto* go = GameObject::Create("moved");
    auto c = std::make_shared<Counts>();
    Tween tween = Track(Tweens::Scale(go->GetTransform(), 2.0f, 1.0f), c);
    // Frees the object at once, with no step in between, so Complete is the first call to meet the
    // missing target. It would normally write the end scale and run OnComplete; here it may only
    // kill.
    Object::DestroyImmediate(go);
    tween.Complete();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(c->completes, 0);
    EXPECT_EQ(c->kills, 1);
}

TEST_F(TweenTest, KillAllByTargetFindsTargetsLinksKeysAndNestedTweens) {
    auto* view = GameObject::Create("view");
    auto* other = GameObject::Create("other");
    auto box = std::make_shared<Value>();

    Tween ofTransform = Tweens::Scale(view->GetTransform(), 2.0f, 1.0f);
    // A link and a target key both tie a tween of plain functions to an object, and KillAll has to
    // find it by either.
    Tween linked = FloatTween(box, 1.0f, 1.0f).SetLink(*view);
    Tween keyed = FloatTween(box, 1.0f, 1.0f).SetTarget(*view);
    Sequence holding = Tweens::NewSequence();
    holding.Append(Tweens::ShakeScale(view->GetTransform()));
    Tween elsewhere = Tweens::Scale(other->GetTransform(), 2.0f, 1.0f);
    Tween unrelated = FloatTween(box, 1.0f, 1.0f);

    // Four: the scale tween, the linked one, the keyed one and the sequence. The shake inside the
    // sequence adds nothing of its own, because the sequence is counted once for both.
    EXPECT_EQ(Tweens::KillAll(*view), 4);
    EXPECT_FALSE(ofTransform.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_FALSE(keyed.IsActive());
    EXPECT_FALSE(holding.IsActive());
    EXPECT_TRUE(elsewhere.IsActive());
    EXPECT_TRUE(unrelated.IsActive());

    // By the transform itself, and with complete: the tween ends at its end value.
    EXPECT_EQ(Tweens::KillAll(other->GetTransform(), true), 1);
    EXPECT_EQ(other->GetTransform().LocalScale(), Vector3(2, 2, 2));
}

TEST_F(TweenTest, ATargetKeyThatIsFreedStopsTheTween) {
    auto* view = GameObject::Create("view");
    auto box = std::make_shared<Value>();
    Tween keyed = FloatTween(box, 1.0f, 1.0f).SetTarget(*view);
    Step();
    Object::Destroy(view);
    // The first step frees the object at its end and the second finds the key dead. Three steps in
    // all are far from the tween's 60, so it can't have ended by itself.
    Step(2);
    EXPECT_FALSE(keyed.IsActive());
}

// Teardown destroys the owner, so the linked tween gets its OnKill. The tween without a link is
// dropped and no callback runs. The counters are shared pointers because callbacks run as late as
// this.
TEST_F(TweenTest, EngineTeardownEndsLinkedTweensAndDropsTheRest) {
    auto* owner = GameObject::Create("owner");
    auto box = std::make_shared<Value>();
    auto linkedCounts = std::make_shared<Counts>();
    auto freeCounts = std::make_shared<Counts>();
    Track(FloatTween(box, 1.0f, 1.0f).SetLink(*owner), linkedCounts);
    Track(FloatTween(box, 1.0f, 1.0f), freeCounts);
    Step();
    Shutdown();
    EXPECT_EQ(linkedCounts->kills, 1);
    EXPECT_EQ(freeCounts->kills, 0);
    EXPECT_EQ(LiveObjectCount(), 0);
}

} // namespace
