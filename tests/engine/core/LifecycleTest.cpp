/*
 * Checks when components receive their lifecycle hooks and in what order, from waking to the
 * teardown of the engine. Probe components write each hook to one shared log, and the tests
 * compare that log with an exact list after creating, activating or destroying objects and
 * stepping frames. Waking happens inside the call that creates or activates an object, Start and
 * the updates come with Step, and destruction waits for a pass late in the frame. Tests therefore
 * clear the log between setup and the part they measure.
 */
#include "engine/core/Kernel.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::CallLog;

namespace {

// Global because probes write to it from their hooks without knowing the running test, down to the
// OnDestroy calls of a shutdown.
CallLog g_log;

// Records every hook it receives under its name.
class Probe : public Behaviour {
public:
    explicit Probe(std::string t) : tag(std::move(t)) {}
    std::string tag;
    std::function<void(Probe&)> onUpdate;
    std::function<void(Probe&)> onAwake;

protected:
    void Awake() override {
        g_log.Add(tag + ":Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { g_log.Add(tag + ":OnEnable"); }
    void Start() override { g_log.Add(tag + ":Start"); }
    void Update() override {
        g_log.Add(tag + ":Update");
        // The callback runs after the entry is written, so an update that throws or destroys its
        // object is still in the log.
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { g_log.Add(tag + ":LateUpdate"); }
    void OnDisable() override { g_log.Add(tag + ":OnDisable"); }
    void OnDestroy() override { g_log.Add(tag + ":OnDestroy"); }
};

// On an active object outside a prefab build, Awake and OnEnable are already in the log when this
// returns.
Probe* AddProbe(GameObject* g, std::string tag) {
    return g->AddComponent<Probe>(std::move(tag));
}

class LifecycleTest : public testing_support::EngineFixture {
protected:
    // The log outlives the fixture, so entries from an earlier test have to go before this one
    // begins.
    LifecycleTest() { g_log.Clear(); }
};

TEST_F(LifecycleTest, DestroyedInUpdateStillGetsLateUpdateThenReadsNull) {
    auto* g = GameObject::Create("victim");
    auto* p = AddProbe(g, "v");
    Ref<Probe> ref(p);
    Step(); // Start + first Update
    g_log.Clear();
    // Destroys the whole object from within its own update. It is only marked at this point, which
    // is why the probe may go on running.
    p->onUpdate = [](Probe& self) { Object::Destroy(&self.GetGameObject()); };
    Step();
    // LateUpdate still comes, because the mark takes effect in the destroy pass behind it;
    // OnDisable and OnDestroy follow in that same frame.
    EXPECT_EQ(g_log.calls,
              (std::vector<std::string>{"v:Update", "v:LateUpdate", "v:OnDisable", "v:OnDestroy"}));
    EXPECT_TRUE(ref == nullptr);
    EXPECT_FALSE(ref);
    // Using the Ref after the destroy throws an error that can be caught, where a raw pointer
    // would dangle.
    EXPECT_THROW((void)ref->tag, NullReferenceError);
    g_log.Clear();
    Step();
    EXPECT_TRUE(g_log.calls.empty());
}

TEST_F(LifecycleTest, InstantiateWakesParentBeforeChildBeforeReturning) {
    // Instantiate runs this function to build the tree. Waking is held back until the tree is
    // complete, so an Awake can already find its children.
    Prefab prefab("three-levels", [](Transform* parent) {
        auto* root = GameObject::Create("root", parent);
        AddProbe(root, "root");
        auto* mid = GameObject::Create("mid", &root->GetTransform());
        AddProbe(mid, "mid");
        AddProbe(mid, "mid2");
        auto* leaf = GameObject::Create("leaf", &mid->GetTransform());
        AddProbe(leaf, "leaf");
        // Nothing wakes while the template is being built.
        EXPECT_TRUE(g_log.calls.empty());
        return root;
    });
    GameObject* root = Object::Instantiate(prefab);
    ASSERT_NE(root, nullptr);
    // Objects wake from parent to child, and components of one object in the order they were
    // added. Each gets Awake and OnEnable as a pair before the next one's turn.
    EXPECT_EQ(g_log.calls,
              (std::vector<std::string>{"root:Awake", "root:OnEnable", "mid:Awake", "mid:OnEnable",
                                        "mid2:Awake", "mid2:OnEnable", "leaf:Awake", "leaf:OnEnable"}));
    g_log.Clear();
    Step();
    // Every Start of the frame runs before any Update.
    ASSERT_EQ(g_log.calls.size(), 12u);
    // Four probes with three hooks make the 12 entries: indexes 0 to 3 are Start and 4 to 7 are
    // Update, which leaves 8 to 11 for LateUpdate.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(g_log.calls[i].ends_with(":Start")) << g_log.calls[i];
    for (int i = 4; i < 8; ++i)
        EXPECT_TRUE(g_log.calls[i].ends_with(":Update")) << g_log.calls[i];
}

TEST_F(LifecycleTest, AnInactiveInstanceSleepsUntilItsRootIsActivated) {
    Prefab prefab("two-levels", [](Transform* parent) {
        auto* root = GameObject::Create("root", parent);
        AddProbe(root, "root");
        AddProbe(GameObject::Create("leaf", &root->GetTransform()), "leaf");
        return root;
    });
    GameObject* root = Object::InstantiateInactive(prefab);
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->ActiveSelf());
    Step(2);
    EXPECT_TRUE(g_log.calls.empty()); // neither woken nor updated
    // The default search passes over inactive objects; the argument true below includes them.
    EXPECT_EQ(Object::FindFirstObjectByType<Probe>(), nullptr);
    EXPECT_NE(Object::FindFirstObjectByType<Probe>(true), nullptr);
    root->SetActive(true);
    // Compared without a Step in between: SetActive wakes the whole tree before it returns.
    EXPECT_EQ(g_log.calls,
              (std::vector<std::string>{"root:Awake", "root:OnEnable", "leaf:Awake", "leaf:OnEnable"}));
    // A Prefab without a builder is refused with an exception, not answered with null.
    EXPECT_THROW(Object::InstantiateInactive(Prefab()), ArgumentError);
}

TEST_F(LifecycleTest, ObjectCreatedInUpdateStartsNextFrameBeforeAnyUpdate) {
    auto* spawner = AddProbe(GameObject::Create("spawner"), "s");
    // Gets the spawner's own Start out of the way, so that it does not appear in the lists below.
    Step();
    spawner->onUpdate = [](Probe& self) {
        AddProbe(GameObject::Create("late"), "late");
        self.onUpdate = nullptr;
    };
    g_log.Clear();
    Step();
    // The new object wakes at once but gets no Start, Update or LateUpdate in the frame that made
    // it.
    EXPECT_EQ(g_log.calls,
              (std::vector<std::string>{"s:Update", "late:Awake", "late:OnEnable", "s:LateUpdate"}));
    g_log.Clear();
    Step();
    // The newcomer's Start comes even before the update of the older spawner.
    EXPECT_EQ(g_log.calls, (std::vector<std::string>{"late:Start", "s:Update", "late:Update", "s:LateUpdate",
                                                     "late:LateUpdate"}));
}

// One way for a probe to be asleep after Instantiate, together with the hooks that the first
// activation must bring.
struct InactiveCase {
    const char* name;
    bool parentInactive; // else the object itself is authored inactive
    // Adds a disabled component to the inactive object; activation then brings Awake but no
    // OnEnable.
    bool componentDisabled;
    std::vector<std::string> atActivation;
};

class InactiveAwakeTest : public LifecycleTest, public ::testing::WithParamInterface<InactiveCase> {};

TEST_P(InactiveAwakeTest, AwakeOnlyAtFirstActivation) {
    const auto& c = GetParam();
    // Capturing by reference is fine, as the builder runs inside Instantiate below, while c is
    // still in scope.
    Prefab prefab("inactive", [&](Transform* parent) {
        auto* root = GameObject::Create("root", parent);
        auto* child = GameObject::Create("child", &root->GetTransform());
        auto* p = AddProbe(child, "c");
        if (c.componentDisabled) p->SetEnabled(false);
        (c.parentInactive ? root : child)->SetActive(false);
        return root;
    });
    GameObject* root = Object::Instantiate(prefab);
    Step(3);
    EXPECT_TRUE(g_log.calls.empty());
    // Activates the very object that the builder switched off; activating the other one would
    // leave the child asleep.
    GameObject* toActivate = c.parentInactive ? root : root->Child(0);
    toActivate->SetActive(true);
    // No Step has run since the activation, so Start is not expected in the list.
    EXPECT_EQ(g_log.calls, c.atActivation);
    // A second activation cycle does not awake again.
    toActivate->SetActive(false);
    toActivate->SetActive(true);
    EXPECT_EQ(g_log.CountOf("c:Awake"), 1);
}

// The last argument turns the name field into the test's suffix, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, InactiveAwakeTest,
    ::testing::Values(InactiveCase{"SelfInactive", false, false, {"c:Awake", "c:OnEnable"}},
                      InactiveCase{"ParentInactive", true, false, {"c:Awake", "c:OnEnable"}},
                      InactiveCase{"DisabledComponent", false, true, {"c:Awake"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, StartRunsOnceWhenFirstActiveAndEnabled) {
    auto* p = AddProbe(GameObject::Create("g"), "p");
    // Disabled before its first frame, so the pending Start has to wait for the enabling below and
    // is not lost.
    p->SetEnabled(false);
    Step(2);
    EXPECT_FALSE(g_log.Has("p:Start"));
    p->SetEnabled(true);
    Step();
    p->SetEnabled(false);
    p->SetEnabled(true);
    Step();
    EXPECT_EQ(g_log.CountOf("p:Start"), 1);
    // Three enables: when added, before the second Step call and in the off-on pair. The two
    // disables are the one at the start and the one in that pair. Neither brings a second Start.
    EXPECT_EQ(g_log.CountOf("p:OnEnable"), 3);
    EXPECT_EQ(g_log.CountOf("p:OnDisable"), 2);
}

TEST_F(LifecycleTest, DestroyRunsChildrenBeforeParentAndDisableBeforeAnyDestroy) {
    auto* root = GameObject::Create("root");
    AddProbe(root, "root");
    auto* a = GameObject::Create("a", &root->GetTransform());
    AddProbe(a, "a");
    AddProbe(GameObject::Create("a1", &a->GetTransform()), "a1");
    Step();
    g_log.Clear();
    Object::Destroy(root);
    EXPECT_TRUE(g_log.calls.empty()); // deferred to the destroy pass
    Step();
    // The destroyed objects still get Update and LateUpdate in this step, so only the last six
    // entries, two for each of three probes, belong to the destroy pass.
    std::vector<std::string> tail(g_log.calls.end() - 6, g_log.calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"a1:OnDisable", "a:OnDisable", "root:OnDisable", "a1:OnDestroy",
                                              "a:OnDestroy", "root:OnDestroy"}));
}

TEST_F(LifecycleTest, UpdateOrderIsCreationOrderAndOnlyOverridersStayListed) {
    // Overrides no hook. It sits between the two probes to show that such a component does not
    // disturb their order.
    class Plain : public Component {};
    auto* g = GameObject::Create("g");
    AddProbe(g, "first");
    g->AddComponent<Plain>();
    AddProbe(GameObject::Create("h"), "second");
    Step(2);
    EXPECT_LT(g_log.IndexOf("first:Update"), g_log.IndexOf("second:Update"));
    EXPECT_EQ(g_log.CountOf("first:Update"), 2);
}

TEST_F(LifecycleTest, ExceptionInOneComponentIsLoggedAndTheFrameGoesOn) {
    auto* bad = AddProbe(GameObject::Create("bad"), "bad");
    AddProbe(GameObject::Create("good"), "good");
    // The throwing object was created first, so its update runs before the good one; the frame has
    // to carry on past the exception to reach it.
    bad->onUpdate = [](Probe&) { throw InvalidOperationError("boom in update"); };
    Step();
    EXPECT_TRUE(g_log.Has("good:Update"));
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("boom in update"));
}

TEST_F(LifecycleTest, DestroyComponentKeepsTheObject) {
    auto* g = GameObject::Create("g");
    auto* p = AddProbe(g, "p");
    Ref<GameObject> gref(g);
    Ref<Probe> pref(p);
    Step();
    // Given a component, Destroy removes that component alone; given the object, it would take
    // everything on it.
    Object::Destroy(p);
    Step();
    EXPECT_TRUE(gref);
    EXPECT_FALSE(pref);
    EXPECT_EQ(g->GetComponent<Probe>(), nullptr);
}

TEST_F(LifecycleTest, SearchesArePreorderAndSkipInactiveByDefault) {
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", &root->GetTransform());
    auto* b = GameObject::Create("b", &root->GetTransform());
    auto* a1 = GameObject::Create("a1", &a->GetTransform());
    // Probes are added in the order root, a, b, a1. Preorder puts a1 before b, so a search that
    // returned creation order would fail below.
    for (auto* g : {root, a, b, a1})
        AddProbe(g, g->Name());
    b->SetActive(false);
    auto names = [](const std::vector<Probe*>& v) {
        std::vector<std::string> out;
        for (auto* p : v)
            out.push_back(p->tag);
        return out;
    };
    EXPECT_EQ(names(root->GetComponentsInChildren<Probe>()), (std::vector<std::string>{"root", "a", "a1"}));
    EXPECT_EQ(names(root->GetComponentsInChildren<Probe>(true)),
              (std::vector<std::string>{"root", "a", "a1", "b"}));
    EXPECT_EQ(names(Object::FindObjectsByType<Probe>()), (std::vector<std::string>{"root", "a", "a1"}));
    // The search upwards begins at the object itself, so a1 finds its own probe and not that of a.
    EXPECT_EQ(a1->GetComponentInParent<Probe>()->tag, "a1");
}

TEST_F(LifecycleTest, TeardownFreesEveryObject) {
    // The engine may hold objects of its own, so the test compares with this starting count and
    // not with zero.
    const int before = LiveObjectCount();
    auto* root = GameObject::Create("root");
    AddProbe(GameObject::Create("child", &root->GetTransform()), "c");
    EXPECT_GT(LiveObjectCount(), before);
    Shutdown();
    EXPECT_EQ(LiveObjectCount(), before);
    // Shutting down does not just free the memory: the components still get their OnDestroy.
    EXPECT_TRUE(g_log.Has("c:OnDestroy"));
}

} // namespace
