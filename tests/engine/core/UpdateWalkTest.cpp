// The rules of the Update, FixedUpdate and LateUpdate walks: who is called, who is
// skipped, and who leaves the lists, when components change during a walk.

#include "engine/core/Kernel.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::CallLog;

namespace {

// Shared by the behaviours below, so a single list shows the order of hooks across components. It
// outlives a test, and most tests clear it again after a setup frame so that the first OnEnable
// and Start entries stay out of the expected list.
CallLog g_log;

class Walker : public Behaviour {
public:
    explicit Walker(std::string t) : tag(std::move(t)) {}
    std::string tag;
    // Lets a test change components from inside the walk. Update logs before it calls this, so the
    // log shows the walker's own entry first and then whatever the callback caused.
    std::function<void(Walker&)> onUpdate;

protected:
    void OnEnable() override { g_log.Add(tag + ":OnEnable"); }
    void Start() override { g_log.Add(tag + ":Start"); }
    void Update() override {
        g_log.Add(tag + ":Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { g_log.Add(tag + ":OnDisable"); }
    void OnDestroy() override { g_log.Add(tag + ":OnDestroy"); }
};

Walker* AddWalker(GameObject* g, std::string tag) {
    return g->AddComponent<Walker>(std::move(tag));
}

// Overrides every walked hook but hands each call on to the default one.
class HandsOn : public Behaviour {
public:
    bool throwAfter = false;

protected:
    void FixedUpdate() override {
        g_log.Add("h:FixedUpdate");
        Behaviour::FixedUpdate();
    }
    void Update() override {
        g_log.Add("h:Update");
        Behaviour::Update();
        // Thrown after the default hook has run, so the component is already marked for removal
        // when the exception leaves Update.
        if (throwAfter) throw InvalidOperationError("after the default hook");
    }
    void LateUpdate() override {
        g_log.Add("h:LateUpdate");
        Behaviour::LateUpdate();
    }
};

// Runs the default Update from Start, before its own Update was ever called.
class MarkedInStart : public Behaviour {
protected:
    // Start runs ahead of the frame's Update walk, so the mark is made while this component has
    // not yet had an Update. Its own Update never calls the default hook, so a removal can come
    // from this line alone.
    void Start() override { Behaviour::Update(); }
    void Update() override { g_log.Add("m:Update"); }
};

class UpdateWalkTest : public testing_support::EngineFixture {
protected:
    // GoogleTest builds a new fixture object for each test, so this drops the entries left by the
    // test before.
    UpdateWalkTest() { g_log.Clear(); }
};

TEST_F(UpdateWalkTest, ComponentDisabledEarlierInTheWalkIsNotCalledLaterInIt) {
    auto* a = AddWalker(GameObject::Create("a"), "a");
    auto* b = AddWalker(GameObject::Create("b"), "b");
    AddWalker(GameObject::Create("c"), "c");
    Step();
    // The walk follows creation order here, so a runs before b and can switch it off before the
    // walk gets there.
    a->onUpdate = [b](Walker&) { b->SetEnabled(false); };
    g_log.Clear();
    Step();
    // SetEnabled calls OnDisable on the spot, inside a's Update. The walk then passes over b and
    // still reaches c.
    EXPECT_EQ(g_log.calls, (std::vector<std::string>{"a:Update", "b:OnDisable", "c:Update"}));
    a->onUpdate = nullptr;
    // Done before the clear, so OnEnable is not in the next list. That list shows b back in its
    // old place between a and c, and with no second Start.
    b->SetEnabled(true);
    g_log.Clear();
    Step();
    EXPECT_EQ(g_log.calls, (std::vector<std::string>{"a:Update", "b:Update", "c:Update"}));
}

TEST_F(UpdateWalkTest, ParentDeactivatedDuringTheWalkSkipsItsSubtreeUntilReactivated) {
    auto* a = AddWalker(GameObject::Create("a"), "a");
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", &parent->GetTransform());
    auto* grandchild = GameObject::Create("grandchild", &child->GetTransform());
    AddWalker(child, "child");
    AddWalker(grandchild, "grandchild");
    Step();
    // The parent carries no Walker, so it logs nothing itself; its effect shows only through the
    // two descendants.
    a->onUpdate = [parent](Walker&) { parent->SetActive(false); };
    g_log.Clear();
    Step();
    // Deactivation reaches down two levels at once, with the child's OnDisable before the
    // grandchild's, and neither gets the Update that was still due in this walk.
    EXPECT_EQ(g_log.calls, (std::vector<std::string>{"a:Update", "child:OnDisable", "grandchild:OnDisable"}));
    a->onUpdate = nullptr;
    g_log.Clear();
    Step();
    EXPECT_EQ(g_log.calls, (std::vector<std::string>{"a:Update"}));

    // Switching the child off and the parent on keeps the child's subtree out.
    child->SetActive(false);
    parent->SetActive(true);
    g_log.Clear();
    Step();
    EXPECT_EQ(g_log.calls, (std::vector<std::string>{"a:Update"}));
    // Cleared before the child is switched on, so this time the OnEnable entries are part of the
    // expected list. They come first because SetActive runs them at once, before the frame starts.
    // Start is absent, as both walkers had it in the first frame.
    g_log.Clear();
    child->SetActive(true);
    Step();
    EXPECT_EQ(g_log.calls, (std::vector<std::string>{"child:OnEnable", "grandchild:OnEnable", "a:Update",
                                                     "child:Update", "grandchild:Update"}));
}

TEST_F(UpdateWalkTest, ReenabledLaterInTheWalkIsCalledOnlyIfItHadStarted) {
    auto* a = AddWalker(GameObject::Create("a"), "a");
    auto* started = AddWalker(GameObject::Create("started"), "started");
    auto* fresh = AddWalker(GameObject::Create("fresh"), "fresh");
    // Disabled before its first frame, so the Step below does not run its Start. The other walker
    // does start there and is disabled afterwards, which leaves the two differing only in whether
    // they have started.
    fresh->SetEnabled(false);
    Step();
    started->SetEnabled(false);
    a->onUpdate = [started, fresh](Walker& self) {
        started->SetEnabled(true);
        fresh->SetEnabled(true);
        self.onUpdate = nullptr;
    };
    g_log.Clear();
    Step();
    // Both get OnEnable at once, but only the started one is updated in the same walk. An Update
    // for the fresh one would come before its Start, so it has to wait a frame.
    EXPECT_EQ(g_log.calls,
              (std::vector<std::string>{"a:Update", "started:OnEnable", "fresh:OnEnable", "started:Update"}));
    g_log.Clear();
    Step();
    // The pending Start runs before the walk begins, hence before a:Update, and the fresh walker
    // is then updated in its creation-order place.
    EXPECT_EQ(g_log.calls,
              (std::vector<std::string>{"fresh:Start", "a:Update", "started:Update", "fresh:Update"}));
}

TEST_F(UpdateWalkTest, ComponentDestroyedByAnotherGetsThisFramesUpdateThenLeaves) {
    auto* a = AddWalker(GameObject::Create("a"), "a");
    auto* b = AddWalker(GameObject::Create("b"), "b");
    // Compares equal to nullptr once the component is destroyed, which a raw pointer could not
    // tell us.
    Ref<Walker> ref(b);
    Step();
    a->onUpdate = [b](Walker& self) {
        Object::Destroy(&b->GetGameObject());
        // The callback must run once: b is gone after this frame, and a second call would go
        // through its dead pointer.
        self.onUpdate = nullptr;
    };
    g_log.Clear();
    Step();
    // Destroy only marks the object. Its walker still gets this frame's Update, and OnDisable and
    // OnDestroy follow later in the same Step.
    EXPECT_EQ(g_log.calls, (std::vector<std::string>{"a:Update", "b:Update", "b:OnDisable", "b:OnDestroy"}));
    EXPECT_TRUE(ref == nullptr);
    g_log.Clear();
    Step();
    EXPECT_EQ(g_log.calls, (std::vector<std::string>{"a:Update"}));
}

TEST_F(UpdateWalkTest, ComponentFreedInsideItsOwnUpdateLeavesTheWalkIntact) {
    AddWalker(GameObject::Create("a"), "a");
    auto* b = AddWalker(GameObject::Create("b"), "b");
    AddWalker(GameObject::Create("c"), "c");
    auto* d = AddWalker(GameObject::Create("d"), "d");
    Ref<Walker> refB(b), refD(d);
    Step();
    // b frees itself and d (not yet reached) at once.
    b->onUpdate = [d](Walker& self) {
        // DestroyImmediate does its work on the spot, unlike Destroy. d goes first because this
        // lambda and its captured pointer live in b's onUpdate, and b is destroyed by the next
        // call.
        Object::DestroyImmediate(&d->GetGameObject());
        Object::DestroyImmediate(&self.GetGameObject());
    };
    g_log.Clear();
    Step();
    // Both teardowns are logged inside b's Update. d never gets its Update although it was due,
    // and c is still reached after its predecessor has vanished.
    EXPECT_EQ(g_log.calls, (std::vector<std::string>{"a:Update", "b:Update", "d:OnDisable", "d:OnDestroy",
                                                     "b:OnDisable", "b:OnDestroy", "c:Update"}));
    EXPECT_TRUE(refB == nullptr);
    EXPECT_TRUE(refD == nullptr);
    g_log.Clear();
    Step();
    EXPECT_EQ(g_log.calls, (std::vector<std::string>{"a:Update", "c:Update"}));
}

TEST_F(UpdateWalkTest, HandingOnToTheDefaultHookLeavesEachListAfterOneCall) {
    auto* g = GameObject::Create("g");
    auto* h = g->AddComponent<HandsOn>();
    AddWalker(g, "w");
    Step(4); // one fixed step per frame at this fixture's rate
    EXPECT_EQ(g_log.CountOf("h:FixedUpdate"), 1);
    EXPECT_EQ(g_log.CountOf("h:Update"), 1);
    EXPECT_EQ(g_log.CountOf("h:LateUpdate"), 1);
    // Removal concerns one component, not its GameObject: the Walker beside it is still called in
    // each of the four frames.
    EXPECT_EQ(g_log.CountOf("w:Update"), 4);
    // Off the lists for good: switching it off and on does not bring it back.
    h->SetEnabled(false);
    h->SetEnabled(true);
    Step(3);
    EXPECT_EQ(g_log.CountOf("h:Update"), 1);
    EXPECT_EQ(g_log.CountOf("h:LateUpdate"), 1);
    // Four frames before the switch and three after it.
    EXPECT_EQ(g_log.CountOf("w:Update"), 7);
}

TEST_F(UpdateWalkTest, DefaultHookThenThrowStillLeavesTheList) {
    auto* h = GameObject::Create("g")->AddComponent<HandsOn>();
    h->throwAfter = true;
    AddWalker(GameObject::Create("w"), "w");
    Step(3);
    EXPECT_EQ(g_log.CountOf("h:Update"), 1);
    EXPECT_EQ(g_log.CountOf("w:Update"), 3);
    // Here log is the fixture's record of engine messages, not g_log. The exception is caught and
    // reported once; had h stayed on the list, three frames would have given three errors. w's
    // count shows that the throw does not end the walk.
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST_F(UpdateWalkTest, MarkedBeforeItsFirstUpdateIsCalledOnceThenLeaves) {
    GameObject::Create("g")->AddComponent<MarkedInStart>();
    AddWalker(GameObject::Create("w"), "w");
    Step(3);
    // The early mark does not cost the component its first Update. It is called in frame one, then
    // dropped, so frames two and three add nothing.
    EXPECT_EQ(g_log.CountOf("m:Update"), 1);
    EXPECT_EQ(g_log.CountOf("w:Update"), 3);
}

} // namespace
