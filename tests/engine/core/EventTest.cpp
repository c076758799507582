#include "engine/core/Engine.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class EventTest : public testing_support::EngineFixture {};

class Listener : public Component {};

TEST_F(EventTest, HandlersRunInAddOrderAndTwiceWhenAddedTwice) {
    Event<int> e;
    std::vector<std::string> calls;
    auto h = [&](int v) { calls.push_back("h" + std::to_string(v)); };
    e.Add(h);
    e.Add([&](int v) { calls.push_back("g" + std::to_string(v)); });
    e.Add(h);
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"h1", "g1", "h1"}));
    EXPECT_EQ(e.Count(), 3);
    Event<> empty;
    empty.Invoke(); // nothing happens
}

TEST_F(EventTest, OwnerBoundHandlerIsDroppedOnceItsOwnerIsDestroyed) {
    Event<> e;
    auto* owner = GameObject::Create("owner")->AddComponent<Listener>();
    int calls = 0;
    e.Add(*owner, [&] { ++calls; });
    e.Invoke();
    Object::Destroy(&owner->GetGameObject());
    e.Invoke(); // still alive until the destroy pass
    Step();
    e.Invoke();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(e.Count(), 0);
}

TEST_F(EventTest, RemovingDuringInvokeSkipsTheRemovedHandlerThatRound) {
    Event<> e;
    std::vector<std::string> calls;
    Subscription second;
    e.Add([&] {
        calls.push_back("first");
        e.Remove(second);
        e.Add([&] { calls.push_back("added"); });
    });
    second = e.Add([&] { calls.push_back("second"); });
    e.Add([&] { calls.push_back("third"); });
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "added"}));
}

TEST_F(EventTest, AnExceptionEndsTheRoundAndReachesTheCaller) {
    Event<> e;
    int after = 0;
    e.Add([] { throw InvalidOperationError("handler failed"); });
    e.Add([&] { ++after; });
    EXPECT_THROW(e.Invoke(), InvalidOperationError);
    EXPECT_EQ(after, 0);
}

TEST_F(EventTest, SubscriptionAddedToAComponentEndsInItsDestroyPass) {
    Event<> e;
    auto* owner = GameObject::Create("owner")->AddComponent<Listener>();
    int calls = 0;
    auto sub = e.Add([&] { ++calls; });
    sub.AddTo(*owner);
    Object::Destroy(owner);
    e.Invoke();
    Step();
    e.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(sub.IsDisposed());
}

} // namespace
