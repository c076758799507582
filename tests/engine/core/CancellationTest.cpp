#include "engine/core/Cancellation.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace engine;

namespace {

TEST(CancellationTest, DroppedLinkedSourcesLeaveNothingRegisteredOnTheirParents) {
    CancellationTokenSource a;
    CancellationTokenSource b;
    for (int i = 0; i < 100000; ++i) {
        auto linked = CancellationTokenSource::CreateLinkedTokenSource(a.Token(), b.Token());
        (void)linked.Token();
    }
    EXPECT_EQ(a.Token().RegistrationCount(), 0);
    EXPECT_EQ(b.Token().RegistrationCount(), 0);

    // A live linked source stays registered; moving it keeps the link, not a copy of it.
    auto kept = CancellationTokenSource::CreateLinkedTokenSource(a.Token(), b.Token());
    CancellationTokenSource moved = std::move(kept);
    EXPECT_EQ(a.Token().RegistrationCount(), 1);
    EXPECT_FALSE(kept.Token().CanBeCanceled());
    b.Cancel();
    EXPECT_TRUE(moved.IsCancellationRequested());
}

TEST(CancellationTest, ADisposedLinkedSourceNoLongerHearsItsParents) {
    CancellationTokenSource parent;
    auto linked = CancellationTokenSource::CreateLinkedTokenSource(parent.Token(), CancellationToken::None());
    CancellationToken token = linked.Token();
    linked.Dispose();
    EXPECT_EQ(parent.Token().RegistrationCount(), 0);
    parent.Cancel();
    EXPECT_FALSE(token.IsCancellationRequested());
    // The source itself still cancels.
    linked.Cancel();
    EXPECT_TRUE(token.IsCancellationRequested());
}

TEST(CancellationTest, ASourceGoneUncancelledReleasesWhatItsTokenHeld) {
    auto held = std::make_shared<int>(0);
    CancellationToken token;
    {
        CancellationTokenSource source;
        token = source.Token();
        auto registration = token.Register([held] { ++*held; });
        EXPECT_EQ(held.use_count(), 2);
    }
    // Nothing can run the callback any more: it is let go, not kept with the token.
    EXPECT_EQ(token.RegistrationCount(), 0);
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_FALSE(token.IsCancellationRequested());
}

} // namespace
