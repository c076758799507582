/*
 * Checks who may raise, clear or join an event, and how its handlers run and end. The first part
 * is settled at compile time by concepts and static_asserts. The tests then raise events through
 * Source and record the calls made. Where an owner is destroyed, they raise before and after Step,
 * which runs the destroy pass.
 */
#include "engine/core/Kernel.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class EventTest : public testing_support::EngineFixture {};

// Has no behaviour; it serves as a component that subscriptions can be tied to.
class Listener : public Component {};

// The class that declares an event is the only one that can raise it.
template <class... Args> struct Source {
    // Inside the template, Source means Source<Args...>, so the event names this very class as the
    // one allowed to raise it.
    Event<Source, Args...> event;
    void Raise(Args... args) const { event.Invoke(args...); }
    void Clear() { event.Clear(); }
};

// Because e has a template parameter's type, a call that is not accessible makes the concept false
// instead of stopping the build.
template <class E, class... A>
concept CanRaise = requires(const E& e, A... a) {
    e.Invoke(a...);
};
template <class E, class... A>
concept CanCall = requires(const E& e, A... a) {
    e(a...);
};
template <class E>
concept CanClear = requires(E& e) {
    e.Clear();
};
template <class E>
concept CanAdd = requires(E& e) {
    // The handler takes one int, so this concept fits events with a single argument an int can
    // accept.
    e.Add([](int) {});
};

static_assert(!CanRaise<Event<Source<int>, int>, int>, "outside code must not raise an event");
static_assert(!CanCall<Event<Source<int>, int>, int>, "an event is not callable from outside");
static_assert(!CanClear<Event<Source<int>, int>>, "outside code must not drop the handlers of others");
static_assert(CanAdd<Event<Source<int>, int>>, "anyone may subscribe");

TEST_F(EventTest, HandlersRunInAddOrderAndTwiceWhenAddedTwice) {
    Source<int> s;
    std::vector<std::string> calls;
    auto h = [&](int v) { calls.push_back("h" + std::to_string(v)); };
    CompositeDisposable subs;
    s.event.Add(h).AddTo(subs);
    s.event.Add([&](int v) { calls.push_back("g" + std::to_string(v)); }).AddTo(subs);
    s.event.Add(h).AddTo(subs);
    s.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"h1", "g1", "h1"}));
    EXPECT_EQ(s.event.Count(), 3);
    s.Clear();
    EXPECT_EQ(s.event.Count(), 0);
    s.Raise(2);
    EXPECT_EQ(calls.size(), 3u);
    Source<> empty;
    empty.Raise(); // nothing happens
}

TEST_F(EventTest, OwnerBoundHandlerIsDroppedOnceItsOwnerIsDestroyed) {
    Source<> s;
    auto* owner = GameObject::Create("owner")->AddComponent<Listener>();
    int calls = 0;
    // No subscription is kept; the handler's life hangs on the owner alone.
    s.event.Add(*owner, [&] { ++calls; });
    s.Raise();
    Object::Destroy(&owner->GetGameObject());
    s.Raise(); // still alive until the destroy pass
    Step();
    s.Raise();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(s.event.Count(), 0);
}

TEST_F(EventTest, RemovingDuringInvokeSkipsTheRemovedHandlerThatRound) {
    Source<> s;
    auto& e = s.event;
    std::vector<std::string> calls;
    CompositeDisposable subs;
    // Declared ahead of the first handler, which captures it by reference, and filled below before
    // anything is raised.
    Subscription second;
    e.Add([&] {
         calls.push_back("first");
         e.Remove(second);
         e.Add([&] { calls.push_back("added"); }).AddTo(subs);
     }).AddTo(subs);
    second = e.Add([&] { calls.push_back("second"); });
    e.Add([&] { calls.push_back("third"); }).AddTo(subs);
    s.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    s.Raise();
    // The handler added in the first round runs now. This round's first handler adds another,
    // which again waits for the next round, so "added" appears once.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "added"}));
}

TEST_F(EventTest, AnExceptionEndsTheRoundAndReachesTheCaller) {
    Source<> s;
    int after = 0;
    CompositeDisposable subs;
    s.event.Add([] { throw InvalidOperationError("handler failed"); }).AddTo(subs);
    s.event.Add([&] { ++after; }).AddTo(subs);
    EXPECT_THROW(s.Raise(), InvalidOperationError);
    // The second handler stays uncalled because the exception leaves the round before reaching it.
    EXPECT_EQ(after, 0);
}

TEST_F(EventTest, SubscriptionAddedToAComponentEndsInItsDestroyPass) {
    Source<> s;
    auto* owner = GameObject::Create("owner")->AddComponent<Listener>();
    int calls = 0;
    auto sub = s.event.Add([&] { ++calls; });
    sub.AddTo(*owner);
    // Destroys the component and not its game object, which must be enough to end the
    // subscription.
    Object::Destroy(owner);
    s.Raise();
    Step();
    s.Raise();
    EXPECT_EQ(calls, 1);
    // The local handle sees the end too, though it was the owner that disposed of the
    // subscription.
    EXPECT_TRUE(sub.IsDisposed());
}

} // namespace
