// ObjectPool: taking, returning and pre-warming objects built from a template, and the
// misuses that must fail loudly instead of corrupting the pool.

#include "engine/core/ObjectPool.h"
#include "engine/core/Kernel.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <string>

using namespace engine;
using testing_support::CallLog;

namespace {

CallLog g_log;

// A pooled effect: logs its hooks, and can hand itself back through the action the pool's
// creation hook gives it (the way the game's money items return themselves).
class Spark : public Behaviour {
public:
    std::function<void()> release;
    int serialNo = 0;

protected:
    void Awake() override { g_log.Add("Awake"); }
    void OnEnable() override { g_log.Add("OnEnable"); }
    void OnDisable() override { g_log.Add("OnDisable"); }
};

Prefab SparkTemplate() {
    return Prefab("fx/spark", [](Transform* parent) {
        GameObject* g = GameObject::Create("spark", parent);
        g->AddComponent<Spark>();
        return g;
    });
}

class ObjectPoolTest : public testing_support::EngineFixture {
protected:
    ObjectPoolTest() {
        g_log.Clear();
        home = &GameObject::Create("pool")->GetTransform();
        home->SetPosition(Vector3(10, 0, 0));
    }
    static bool Active(Spark* s) { return s->GetGameObject().ActiveSelf(); }
    static Transform* ParentOf(Spark* s) { return s->GetTransform().Parent(); }

    Transform* home = nullptr;
};

TEST_F(ObjectPoolTest, TakeReusesReturnedObjectsLastInFirstOut) {
    ObjectPool<Spark> pool(SparkTemplate(), home);
    Spark* a = pool.Take();
    Spark* b = pool.Take(); // a is out: a second one is built
    ASSERT_NE(a, b);
    EXPECT_TRUE(Active(a));
    EXPECT_EQ(ParentOf(a), home);
    EXPECT_EQ(g_log.CountOf("Awake"), 2);
    EXPECT_EQ(pool.IdleCount(), 0);

    g_log.Clear();
    pool.Return(a);
    pool.Return(b);
    EXPECT_FALSE(Active(a));
    EXPECT_FALSE(Active(b));
    EXPECT_EQ(g_log.calls, (std::vector<std::string>{"OnDisable", "OnDisable"}));
    EXPECT_EQ(pool.IdleCount(), 2);

    g_log.Clear();
    EXPECT_EQ(pool.Take(), b);
    EXPECT_EQ(pool.Take(), a);
    EXPECT_TRUE(Active(a));
    EXPECT_EQ(g_log.calls, (std::vector<std::string>{"OnEnable", "OnEnable"})); // nothing built
    EXPECT_EQ(pool.IdleCount(), 0);
}

TEST_F(ObjectPoolTest, TakeReparentsAsAskedAndReturnBringsItHomeWhereItIs) {
    ObjectPool<Spark> pool(SparkTemplate(), home);
    Transform* effects = &GameObject::Create("effects")->GetTransform();
    effects->SetPosition(Vector3(0, 5, 0));
    Spark* s = pool.Take(effects, false);
    EXPECT_EQ(ParentOf(s), effects);
    EXPECT_TRUE(Active(s));
    s->GetTransform().SetLocalPosition(Vector3(1, 0, 0));
    pool.Return(s);
    EXPECT_EQ(ParentOf(s), home);
    EXPECT_EQ(s->GetTransform().Position(), Vector3(1, 5, 0));
    // Taken again to the scene root.
    EXPECT_EQ(pool.Take(nullptr, true), s);
    EXPECT_EQ(ParentOf(s), nullptr);
    EXPECT_EQ(s->GetTransform().Position(), Vector3(1, 5, 0));
}

TEST_F(ObjectPoolTest, PrewarmBuildsIdleObjectsSoLaterTakesBuildNone) {
    ObjectPool<Spark> pool(SparkTemplate(), home, 4);
    pool.Prewarm(3);
    EXPECT_EQ(pool.IdleCount(), 3);
    EXPECT_EQ(g_log.CountOf("Awake"), 3);
    EXPECT_EQ(home->ChildCount(), 3);
    for (int i = 0; i < home->ChildCount(); ++i)
        EXPECT_FALSE(home->GetChild(i)->GetGameObject().ActiveSelf()) << i;
    // Topping up builds only the missing ones, and never beyond maxIdle.
    pool.Prewarm(10);
    EXPECT_EQ(pool.IdleCount(), 4);
    EXPECT_EQ(g_log.CountOf("Awake"), 4);
    for (int i = 0; i < 4; ++i)
        pool.Take();
    EXPECT_EQ(g_log.CountOf("Awake"), 4);
    pool.Take();
    EXPECT_EQ(g_log.CountOf("Awake"), 5);
}

TEST_F(ObjectPoolTest, ReturnsBeyondMaxIdleAreDestroyed) {
    ObjectPool<Spark> pool(SparkTemplate(), home, 2);
    Spark* taken[3] = {pool.Take(), pool.Take(), pool.Take()};
    for (Spark* s : taken)
        pool.Return(s);
    EXPECT_EQ(pool.IdleCount(), 2);
    Ref<Spark> extra(taken[2]);
    EXPECT_FALSE(Active(taken[2])); // inactive at once, freed at the end of the frame
    Step();
    EXPECT_FALSE(extra);
    EXPECT_TRUE(Object::IsAlive(taken[1]->InstanceId()));
}

TEST_F(ObjectPoolTest, MisusesAreNamedErrorsAndLeaveThePoolIntact) {
    ObjectPool<Spark> pool(SparkTemplate(), home);
    ObjectPool<Spark> other(SparkTemplate(), home);
    Spark* mine = pool.Take();
    Spark* theirs = other.Take();
    auto* stray = GameObject::Create("stray")->AddComponent<Spark>();
    pool.Return(mine);

    EXPECT_THROW(pool.Return(nullptr), ArgumentError);
    struct Case {
        const char* name;
        Spark* item;
        std::string message;
    };
    const Case cases[] = {
        {"from another pool", theirs, "ObjectPool.Return: 'spark' was not taken from this pool"},
        {"never pooled", stray, "ObjectPool.Return: 'stray' was not taken from this pool"},
        {"returned twice", mine, "ObjectPool.Return: 'spark' was returned twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            pool.Return(c.item);
            ADD_FAILURE() << "no error";
        } catch (const InvalidOperationError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    EXPECT_TRUE(Active(theirs));
    EXPECT_TRUE(Active(stray));
    EXPECT_EQ(pool.IdleCount(), 1);
    // The repeat did not put it on the stack twice: two takes give two objects.
    EXPECT_EQ(pool.Take(), mine);
    EXPECT_NE(pool.Take(), mine);

    // Inside a callback the engine logs it under its name, and the frame goes on.
    mine->release = [&] { pool.Return(mine); };
    pool.Return(mine);
    struct Twice : Behaviour {
        std::function<void()> act;
        void Update() override {
            if (act) std::exchange(act, nullptr)();
        }
    };
    GameObject::Create("caller")->AddComponent<Twice>()->act = mine->release;
    Step();
    EXPECT_EQ(log.CountWithPrefix(LogType::Error, "ObjectPool.Return: 'spark' was returned twice"), 1);
}

TEST_F(ObjectPoolTest, ObjectsDestroyedByOthersAreForgotten) {
    ObjectPool<Spark> pool(SparkTemplate(), home);
    pool.Prewarm(2);
    Spark* a = pool.Take();
    Spark* b = pool.Take();
    pool.Return(b);
    pool.Return(a);
    // a (on top) is marked for destroy: no take may hand it out, though it is still alive.
    Object::Destroy(&a->GetGameObject());
    EXPECT_EQ(pool.Take(), b);
    // A taken object marked for destroy and then returned is dropped, not kept idle.
    Object::Destroy(&b->GetGameObject());
    pool.Return(b);
    EXPECT_EQ(pool.IdleCount(), 0);
    Step();
    g_log.Clear();
    Spark* c = pool.Take();
    EXPECT_NE(c, nullptr);
    EXPECT_EQ(g_log.CountOf("Awake"), 1); // built anew
    // Idle objects destroyed with their home: the pool builds new ones at the scene root.
    pool.Return(c);
    Object::Destroy(&home->GetGameObject());
    Step();
    EXPECT_EQ(pool.IdleCount(), 0);
    Spark* d = pool.Take();
    EXPECT_EQ(ParentOf(d), nullptr);
    EXPECT_TRUE(Active(d));
}

TEST_F(ObjectPoolTest, TheCreationHookRunsOnceForEachObjectBuilt) {
    int built = 0;
    ObjectPool<Spark>* self = nullptr;
    ObjectPool<Spark> pool(SparkTemplate(), home, ObjectPool<Spark>::DefaultMaxIdle, [&](Spark& s) {
        s.serialNo = ++built;
        s.release = [&self, &s] { self->Return(&s); };
    });
    self = &pool;
    pool.Prewarm(2);
    EXPECT_EQ(built, 2);
    Spark* s = pool.Take();
    const int no = s->serialNo;
    s->release(); // hands itself back
    EXPECT_EQ(pool.IdleCount(), 2);
    EXPECT_EQ(pool.Take()->serialNo, no);
    pool.Take();
    pool.Take();
    EXPECT_EQ(built, 3);
}

TEST_F(ObjectPoolTest, GameObjectsPoolToo) {
    ObjectPool<GameObject> pool(SparkTemplate(), home);
    GameObject* g = pool.Take();
    EXPECT_EQ(g->Name(), "spark");
    pool.Return(g);
    EXPECT_FALSE(g->ActiveSelf());
    EXPECT_EQ(pool.Take(), g);
}

TEST_F(ObjectPoolTest, BadTemplatesAreRefused) {
    EXPECT_THROW(ObjectPool<Spark>(Prefab(), home), ArgumentError);
    EXPECT_THROW(ObjectPool<Spark>(SparkTemplate(), home, -1), ArgumentOutOfRangeError);
    // A template whose root lacks the pooled component: the error names it, and the object
    // built is not left behind.
    Prefab bare("fx/bare", [](Transform* parent) { return GameObject::Create("bare", parent); });
    ObjectPool<Spark> pool(bare, home);
    try {
        pool.Take();
        ADD_FAILURE() << "no error";
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "ObjectPool: the template 'fx/bare' has no component of the pooled type on its root");
    }
    Step();
    EXPECT_EQ(home->ChildCount(), 0);
}

} // namespace
