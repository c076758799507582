/*
 * Checks that subscriptions bound to a component end when that component is destroyed, and that
 * ones added to a bag end with the bag. A component is bound either by adding the handle to it or
 * by passing it as the owner in Subscribe. Object::Destroy only schedules the end: values
 * published before the next Step still arrive, and later ones do not. The tests destroy properties
 * and their watchers in different orders, then publish again to show that no handler runs on a
 * freed object.
 */
#include "engine/core/Kernel.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {

class RxLifetimeTest : public testing_support::EngineFixture {};

class Holder : public Component {
public:
    ReactiveProperty<int> Score{0};
};

// Watches a holder's score, as a view does: the handler captures this, so the
// subscription is bound to this.
class Watcher : public Component {
public:
    void Watch(Holder& h) {
        // Skip(1) drops the score delivered at subscribe, so Seen records changes only.
        h.Score.Skip(1).Subscribe([this](int v) { Seen.push_back(v); }).AddTo(*this);
    }
    std::vector<int> Seen;
};

TEST_F(RxLifetimeTest, AddToAComponentEndsTheSubscriptionInItsDestroyPass) {
    ReactiveProperty<int> p(0);
    auto* owner = GameObject::Create("owner")->AddComponent<Holder>();
    std::vector<int> seen;
    Subscription sub = p.Where([](int v) { return v >= 0; }).Subscribe([&](int v) { seen.push_back(v); });
    sub.AddTo(*owner);

    Object::Destroy(owner);
    p.SetValue(1); // alive until the pass
    Step();
    p.SetValue(2);
    // 0 comes from subscribing and 1 from the gap between Destroy and Step. 2 is published after
    // the pass and is not seen.
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
    EXPECT_TRUE(sub.IsDisposed());
    EXPECT_FALSE(p.HasObservers());
}

TEST_F(RxLifetimeTest, AWatcherAndThePropertyItWatchesMayBeDestroyedInEitherOrder) {
    struct Case {
        const char* name;
        bool holderFirst;
        bool sameFrame;
    };
    for (const Case& c : {Case{"holder first", true, false}, Case{"watcher first", false, false},
                          Case{"both in one frame", true, true}}) {
        SCOPED_TRACE(c.name);
        // Taken before either object exists, so the comparison at the end of the case shows that
        // both were freed whichever went first.
        const int before = LiveObjectCount();
        auto* holder = GameObject::Create("holder")->AddComponent<Holder>();
        auto* watcher = GameObject::Create("watcher")->AddComponent<Watcher>();
        watcher->Watch(*holder);
        holder->Score.SetValue(1);
        EXPECT_EQ(watcher->Seen, (std::vector<int>{1}));

        Object* first =
            c.holderFirst ? static_cast<Object*>(&holder->GetGameObject()) : &watcher->GetGameObject();
        Object* second =
            c.holderFirst ? static_cast<Object*>(&watcher->GetGameObject()) : &holder->GetGameObject();
        Object::Destroy(first);
        // Both destructions are then pending when the next Step runs, so one pass handles the two
        // objects.
        if (c.sameFrame) Object::Destroy(second);
        Step();
        // The holder may be touched only in this case; in the others it has already been freed by
        // the Step above.
        if (!c.holderFirst) {
            // The property lives on without the watcher; publishing reaches nobody.
            EXPECT_FALSE(holder->Score.HasObservers());
            holder->Score.SetValue(2);
        }
        // In the holder-first case the watcher goes a frame after the property it was subscribed
        // to, so its destruction must cope with a source that no longer exists.
        if (!c.sameFrame) Object::Destroy(second);
        Step();
        EXPECT_EQ(LiveObjectCount(), before);
    }
}

// Subscribes with itself as the owner and nothing else: no AddTo, no handle kept.
class Viewer : public Component {
public:
    void Watch(ReactiveProperty<int>& score, Subject<Unit>& ticks) {
        // The handlers capture this, so the owner has to be this same component: its destruction
        // is what stops them, as no handle is kept.
        score.Subscribe(
            *this, [this](int v) { Seen.push_back(v); }, [this] { ++Completions; });
        score.Skip(1).Where([](int v) { return v > 0; }).Subscribe(*this, [this](int v) {
            Positive.push_back(v);
        });
        ticks.Subscribe(*this, [this] { ++Ticks; });
    }
    std::vector<int> Seen, Positive;
    int Completions = 0;
    int Ticks = 0;
};

TEST_F(RxLifetimeTest, AnOwnerBoundSubscriptionEndsWithItsOwnerWithoutAHandle) {
    // The subscriptions must end both when the component alone is destroyed and when its whole
    // game object goes.
    for (bool destroyObject : {false, true}) {
        SCOPED_TRACE(destroyObject ? "game object destroyed" : "component destroyed");
        // Held by pointer so that the property can be destroyed, and so complete, at a chosen
        // moment after the viewer is gone.
        auto score = std::make_unique<ReactiveProperty<int>>(0);
        Subject<Unit> ticks;
        auto* viewer = GameObject::Create("viewer")->AddComponent<Viewer>();
        viewer->Watch(*score, ticks);
        score->SetValue(1);
        ticks.OnNext();
        // Seen includes the 0 delivered at subscribe. Positive starts at 1, because Skip(1) drops
        // that 0 before Where sees it.
        EXPECT_EQ(viewer->Seen, (std::vector<int>{0, 1}));
        EXPECT_EQ(viewer->Positive, (std::vector<int>{1}));
        EXPECT_EQ(viewer->Ticks, 1);

        if (destroyObject) {
            Object::Destroy(&viewer->GetGameObject());
        } else {
            Object::Destroy(viewer);
        }
        Step();
        // The handlers capture the freed viewer: any call now is a use after free.
        EXPECT_FALSE(score->HasObservers());
        EXPECT_FALSE(ticks.HasObservers());
        score->SetValue(2);
        ticks.OnNext();
        score.reset(); // completing reaches no freed owner either
    }
}

TEST_F(RxLifetimeTest, ACompositeDisposableEndsEverythingAddedToIt) {
    ReactiveProperty<int> a(0), b(0);
    CompositeDisposable bag;
    int calls = 0;
    a.Subscribe([&](int) { ++calls; }).AddTo(bag);
    b.Skip(1).Subscribe([&](int) { ++calls; }).AddTo(bag);
    bag.Dispose();
    a.SetValue(1);
    b.SetValue(1);
    // The one call is a's initial 0, delivered at subscribe. Skip(1) dropped b's, and both later
    // values come after the bag was disposed.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(a.HasObservers());
    EXPECT_FALSE(b.HasObservers());
}

} // namespace
