/*
 * Tests a static registry that maps a name, alone or together with a component type, to something
 * callable. Each test registers names, calls them through Invoke and then reads two things: the
 * counters on the target components and the number of errors in the fixture's log. The last test
 * goes through a timeline instead: a director reaches a clip, and the clip's behaviour calls
 * Invoke on a target it looked up by id. The registry is shared by the whole process, so the
 * fixture resets it before and after each test.
 */
#include "engine/anim/NamedActions.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/core/Kernel.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace engine;

namespace {

class Sequence : public Behaviour {
public:
    int ended = 0;
    void EndSequence() { ++ended; }
    void Fail() { throw InvalidOperationError("cannot end"); }
};

class Other : public Behaviour {
public:
    int ended = 0;
    // Adds 10 where Sequence adds 1, so a call that reached the wrong type's function would show
    // in the sum.
    void EndSequence() { ended += 10; }
};

class NamedActionsTest : public testing_support::EngineFixture {
protected:
    NamedActionsTest() { NamedActions::ResetForTests(); }
    // The second reset matters as much as the first: the Ping action captures a local variable by
    // reference and must not stay registered after its test.
    ~NamedActionsTest() override { NamedActions::ResetForTests(); }
};

TEST_F(NamedActionsTest, RegisteredNamesAreCalledOnTheirTarget) {
    NamedActions::Register<Sequence>("EndSequence", &Sequence::EndSequence);
    NamedActions::Register<Other>("EndSequence", &Other::EndSequence);
    auto* seq = GameObject::Create("s")->AddComponent<Sequence>();
    auto* other = GameObject::Create("o")->AddComponent<Other>();
    EXPECT_TRUE(NamedActions::Invoke(*seq, "EndSequence"));
    EXPECT_TRUE(NamedActions::Invoke(*other, "EndSequence"));
    EXPECT_EQ(seq->ended, 1);
    EXPECT_EQ(other->ended, 10);

    int calls = 0;
    NamedActions::Register("Ping", [&] { ++calls; });
    EXPECT_TRUE(NamedActions::Invoke("Ping"));
    // The first action added 1 and this one adds 100, so 101 means the second Invoke ran the new
    // action alone. Had both stayed registered, the sum would be 102.
    NamedActions::Register("Ping", [&] { calls += 100; });
    EXPECT_TRUE(NamedActions::Invoke("Ping"));
    EXPECT_EQ(calls, 101) << "registering again replaces";
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(NamedActionsTest, NamesThatCannotRunLogOneErrorEach) {
    NamedActions::Register<Sequence>("EndSequence", &Sequence::EndSequence);
    NamedActions::Register<Sequence>("Fail", &Sequence::Fail);
    auto* seq = GameObject::Create("s")->AddComponent<Sequence>();
    auto* other = GameObject::Create("o")->AddComponent<Other>();
    struct Case {
        const char* what;
        // Wraps the call so that targeted and free invocations fit in one table. The result is the
        // bool that Invoke returns.
        std::function<bool()> call;
    };
    const Case cases[] = {
        {"an unregistered name", [&] { return NamedActions::Invoke(*seq, "EndWorld"); }},
        {"a name of another type", [&] { return NamedActions::Invoke(*other, "EndSequence"); }},
        {"a name without a free action", [&] { return NamedActions::Invoke("EndSequence"); }},
        {"an action that throws", [&] { return NamedActions::Invoke(*seq, "Fail"); }},
    };
    for (const auto& k : cases) {
        // Cleared for each case, so the count of 1 below belongs to this call alone.
        log.Clear();
        EXPECT_FALSE(k.call()) << k.what;
        EXPECT_EQ(log.Count(LogType::Error), 1) << k.what;
    }
    EXPECT_EQ(seq->ended, 0);
    EXPECT_EQ(other->ended, 0);
    NamedActions::Unregister("EndSequence");
    EXPECT_FALSE(NamedActions::Has("EndSequence"));
}

// A clip that calls a named operation of a scene object, resolved when the timeline is built.
class CallClip final : public ClipAsset {
public:
    std::string targetId;
    std::string methodName;

    std::unique_ptr<ClipBehaviour> CreateBehaviour(PlayableDirector& director, const TrackAsset&) override {
        // The target is looked up here, when the behaviour is built, so SetReferenceValue has to
        // come before Play.
        return std::make_unique<Call>(director.GetReferenceValue(targetId), methodName);
    }

private:
    class Call final : public ClipBehaviour {
    public:
        Call(Object* target, std::string method) : _target(target), _method(std::move(method)) {}
        void OnClipEnter() override {
            // The target is held through a Ref and read again on entry. If it is empty, the clip
            // does nothing and logs nothing.
            if (Object* t = _target.Get()) NamedActions::Invoke(*t, _method);
        }

    private:
        Ref<Object> _target;
        std::string _method;
    };
};

TEST_F(NamedActionsTest, ATimelineClipCallsItsNamedOperationWhenReached) {
    NamedActions::Register<Sequence>("EndSequence", &Sequence::EndSequence);
    auto* seq = GameObject::Create("sequence")->AddComponent<Sequence>();
    auto timeline = std::make_shared<TimelineAsset>();
    auto& track = timeline->AddTrack("Calls", TrackKind::Custom);
    auto end = std::make_shared<CallClip>();
    end->targetId = "timeline";
    end->methodName = "EndSequence";
    track.AddClip(1.0, 0.1, end);
    auto typo = std::make_shared<CallClip>();
    typo->targetId = "timeline";
    // The misspelling is intended. With the right name this clip would raise ended to 2 and the
    // log would hold no error.
    typo->methodName = "EndSeqeunce";
    track.AddClip(1.2, 0.1, typo);

    auto* d = seq->GetGameObject().AddComponent<PlayableDirector>();
    d->SetReferenceValue("timeline", seq);
    d->SetPlayableAsset(timeline);
    d->Play();
    // 59 frames of 1/60 s reach about 0.983 s, just short of the clip at 1.0 s. The next frame
    // enters it, and 60 more pass the second clip at 1.2 s.
    Step(59);
    EXPECT_EQ(seq->ended, 0);
    Step();
    EXPECT_EQ(seq->ended, 1);
    Step(60);
    EXPECT_EQ(seq->ended, 1);
    EXPECT_EQ(log.Count(LogType::Error), 1) << "the misspelt name";
}

} // namespace
