// Two whole frames in order: every lifecycle hook of the components and every phase of the
// loop, recorded into one list. An object made before the first frame lives through both; an
// object (with a child) made in the first frame's Update is destroyed in the second frame's.

#include "engine/core/Kernel.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> g_calls;

class Recorder : public Behaviour {
public:
    explicit Recorder(std::string tag) : _tag(std::move(tag)) {}
    std::function<void()> onUpdate;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { g_calls.push_back(_tag + ":" + hook); }
    std::string _tag;
};

class FrameOrderTest : public testing_support::EngineFixture {
protected:
    // One fixed step (0.02 s) per frame.
    FrameOrderTest() : EngineFixture(0.02) { g_calls.clear(); }

    void RecordPhases() {
        const std::pair<LoopPhase, const char*> phases[] = {
            {LoopPhase::EarlyUpdate, "EarlyUpdate"},
            {LoopPhase::FixedUpdate, "Simulate"},
            {LoopPhase::FixedContacts, "Contacts"},
            {LoopPhase::InputDispatch, "InputDispatch"},
            {LoopPhase::UpdateContinuations, "UpdateContinuations"},
            {LoopPhase::Tweens, "Tweens"},
            {LoopPhase::PostLateUpdate, "PostLateUpdate"},
            {LoopPhase::Layout, "Layout"},
            {LoopPhase::Render, "Render"},
            {LoopPhase::EndOfFrame, "EndOfFrame"},
        };
        for (const auto& [phase, name] : phases) {
            std::string entry = std::string("phase:") + name;
            Engine::Get().AddPhaseCallback(phase, [entry, this] {
                g_calls.push_back(entry);
                // What a holder of a Ref to the doomed object reads at the edges of the pass.
                if (entry == "phase:PostLateUpdate" || entry == "phase:Layout") NoteDoomed();
            });
        }
    }
    void NoteDoomed() {
        if (!watching) return;
        if (!doomed) {
            g_calls.push_back("b reads null");
        } else if (doomed->IsDestroyPending()) {
            g_calls.push_back("b alive, destroy pending");
        }
    }

    Ref<GameObject> doomed;
    bool watching = false;
};

TEST_F(FrameOrderTest, EveryHookAndPhaseOfTwoFramesInOrder) {
    RecordPhases();
    GameObject* a = GameObject::Create("a");
    auto* ra = a->AddComponent<Recorder>("a");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:Awake", "a:OnEnable"})); // inside AddComponent
    g_calls.clear();

    int64_t frame = 0;
    ra->onUpdate = [&] {
        if (frame == 0) {
            GameObject* b = GameObject::Create("b");
            b->AddComponent<Recorder>("b");
            GameObject* c = GameObject::Create("c", &b->GetTransform());
            c->AddComponent<Recorder>("c");
            doomed = b;
            watching = true;
        } else if (frame == 1) {
            g_calls.push_back("a destroys b");
            Object::Destroy(doomed.Get());
        }
    };

    Step();
    const std::vector<std::string> frame0 = {
        "phase:EarlyUpdate",
        "a:Start",
        "a:FixedUpdate",
        "phase:Simulate",
        "phase:Contacts",
        "phase:InputDispatch",
        "a:Update",
        // Made during Update: woken inside the calls that made them, started next frame.
        "b:Awake",
        "b:OnEnable",
        "c:Awake",
        "c:OnEnable",
        "phase:UpdateContinuations",
        "phase:Tweens",
        "a:LateUpdate",
        "phase:PostLateUpdate",
        "phase:Layout",
        "phase:Render",
        "phase:EndOfFrame",
    };
    EXPECT_EQ(g_calls, frame0);

    g_calls.clear();
    frame = 1;
    Step();
    const std::vector<std::string> frame1 = {
        "phase:EarlyUpdate",
        "b:Start",
        "c:Start",
        "a:FixedUpdate",
        "b:FixedUpdate",
        "c:FixedUpdate",
        "phase:Simulate",
        "phase:Contacts",
        "phase:InputDispatch",
        "a:Update",
        "a destroys b",
        // Marked only: b and its child keep their callbacks until the destroy pass.
        "b:Update",
        "c:Update",
        "phase:UpdateContinuations",
        "phase:Tweens",
        "a:LateUpdate",
        "b:LateUpdate",
        "c:LateUpdate",
        "phase:PostLateUpdate",
        "b alive, destroy pending",
        // The destroy pass: OnDisable of the whole subtree, then OnDestroy, children first.
        "c:OnDisable",
        "b:OnDisable",
        "c:OnDestroy",
        "b:OnDestroy",
        "phase:Layout",
        "b reads null",
        "phase:Render",
        "phase:EndOfFrame",
    };
    EXPECT_EQ(g_calls, frame1);
}

} // namespace
