// Who ends a handler: the last copy of its handle, its owner, or nothing for the process.
#include "engine/core/Kernel.h"
#include "engine/rx/Rx.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class HandleLifetimeTest : public testing_support::EngineFixture {};

class Listener : public Component {};

struct Source {
    Event<Source> event;
    void Raise() const { event.Invoke(); }
};

TEST_F(HandleLifetimeTest, AHandlerEndsWithTheLastCopyOfItsHandleUnlessOwnedOrKeptForTheProcess) {
    Source s;
    Subject<int> values;
    int eventCalls = 0;
    int streamCalls = 0;
    {
        // Both handles live only in this block, so its closing brace is what ends the two
        // handlers.
        Subscription first = s.event.Add([&] { ++eventCalls; });
        Subscription streamHandle = values.Subscribe([&](const int&) { ++streamCalls; });
        {
            Subscription copy = first; // a second holder
            // Moving hands the hold on to dropped, which then goes out of scope. The handler
            // survives because first still holds it.
            Subscription dropped = std::move(copy);
        }
        s.Raise();
        values.OnNext(1);
        EXPECT_EQ(eventCalls, 1) << "a copy going must not end what another copy holds";
        EXPECT_EQ(streamCalls, 1);
    }
    s.Raise();
    values.OnNext(2);
    EXPECT_EQ(eventCalls, 1) << "the last copy gone ends the handler at once";
    EXPECT_EQ(streamCalls, 1);
    EXPECT_EQ(s.event.Count(), 0);
    EXPECT_FALSE(values.HasObservers());

    auto* owner = GameObject::Create("owner")->AddComponent<Listener>();
    {
        // Passing an owner gives an OwnedSubscription. Letting it go at the end of this block does
        // not end the handler; the owner's destruction does.
        OwnedSubscription ownedEvent = s.event.Add(*owner, [&] { ++eventCalls; });
        OwnedSubscription ownedStream = values.Subscribe(*owner, [&](const int&) { ++streamCalls; });
    }
    // These add 10 where the owned handlers add 1, so the totals tell who ran: 1 + 1 + 10 = 12
    // with the owner alive, then 12 + 10 = 22 without it.
    s.event.AddForProcess([&] { eventCalls += 10; });
    values.SubscribeForProcess([&](const int&) { streamCalls += 10; });
    s.Raise();
    values.OnNext(3);
    EXPECT_EQ(eventCalls, 12) << "owned and named handlers outlive their dropped handles";
    EXPECT_EQ(streamCalls, 12);
    Object::Destroy(&owner->GetGameObject());
    Step();
    s.Raise();
    values.OnNext(4);
    EXPECT_EQ(eventCalls, 22);
    EXPECT_EQ(streamCalls, 22);
}

TEST_F(HandleLifetimeTest, AStreamChainEndsWithItsHandleAndABagEndsWhatItHolds) {
    Subject<int> values;
    std::vector<int> seen;
    {
        CompositeDisposable bag;
        // Only 1 and 2 get through before the block closes, so Take(5) is not exhausted and it is
        // the bag's destruction that ends the chain.
        values.Where([](const int& v) { return v > 0; })
            .Take(5)
            .Subscribe([&](const int& v) { seen.push_back(v); })
            .AddTo(bag);
        Subscription merged =
            Observable<int>::Merge({&values}).Subscribe([&](const int& v) { seen.push_back(-v); });
        // The chain subscribed first, so 1 is recorded before -1. With merged disposed, 2 reaches
        // only the chain, and 3 reaches nobody.
        values.OnNext(1);
        merged.Dispose();
        values.OnNext(2);
    }
    values.OnNext(3);
    EXPECT_EQ(seen, (std::vector<int>{1, -1, 2}));
    EXPECT_FALSE(values.HasObservers());
}

} // namespace
