/*
 * Checks streams driven by the frame loop on behalf of an owner component: one that ticks each
 * frame and one that polls a getter and emits when its result changes. Step runs frames, and
 * destroying the owner takes effect during a Step, not in the Destroy call. After that the streams
 * complete, their subscriptions read as disposed and the getter is no longer called. Handles are
 * kept in locals or a bag, because a dropped handle would end its handler.
 */
#include "engine/core/Kernel.h"
#include "engine/rx/ObservableEx.h"
#include "tests/support/EngineFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace engine;

namespace {

class FrameStreamsTest : public testing_support::EngineFixture {};

class Gauge : public Component {
public:
    float Level = 1;
};

Gauge* NewGauge() {
    return GameObject::Create("gauge")->AddComponent<Gauge>();
}

TEST_F(FrameStreamsTest, EveryUpdateEmitsOncePerFrameUntilItsOwnerIsDestroyed) {
    auto* owner = NewGauge();
    std::vector<int64_t> frames;
    int completed = 0;
    auto sub = ObservableEx::EveryUpdate(*owner).Subscribe([&](const Unit&) { frames.push_back(Frame()); },
                                                           [&] { ++completed; });
    // Subscribing emits nothing by itself: these two steps give frames 0 and 1, and the step with
    // the inactive owner gives frame 2.
    Step(2);
    owner->GetGameObject().SetActive(false); // inactive owners still tick
    Step();
    EXPECT_EQ(frames, (std::vector<int64_t>{0, 1, 2}));

    Object::Destroy(&owner->GetGameObject());
    Step(); // still alive in this frame's update phase
    EXPECT_EQ(frames.size(), 4u);
    EXPECT_EQ(completed, 0);
    // The stream completes once and adds no fifth tick, however many frames follow the owner's
    // destruction.
    Step(3);
    EXPECT_EQ(frames.size(), 4u);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(sub.IsDisposed());
    EXPECT_EQ(FrameStreams::Get().Count(), 0);
}

TEST_F(FrameStreamsTest, DisposingAnEveryUpdateSubscriptionFromItsHandlerStopsIt) {
    auto* owner = NewGauge();
    int ticks = 0;
    // Declared ahead of the assignment so that the handler can capture it by reference. The
    // handler first runs in Step, when sub already holds the subscription.
    Subscription sub;
    sub = ObservableEx::EveryUpdate(*owner).Subscribe([&] {
        if (++ticks == 2) sub.Dispose();
    });
    Step(5);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(FrameStreams::Get().Count(), 0);
}

TEST_F(FrameStreamsTest, AFailingHandlerIsLoggedOnceAndTheOthersKeepTicking) {
    engine::CompositeDisposable subs;
    auto* owner = NewGauge();
    int ticks = 0;
    // The handle must be kept: if it were dropped, the handler would end before its first tick and
    // nothing would be logged. The first throw disposes the subscription, so three frames log one
    // error.
    auto failing =
        ObservableEx::EveryUpdate(*owner).Subscribe([] { throw InvalidOperationError("tick failed"); });
    ObservableEx::EveryUpdate(*owner).Subscribe([&] { ++ticks; }).AddTo(subs);
    Step(3);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("tick failed"));
    EXPECT_TRUE(failing.IsDisposed());
}

TEST_F(FrameStreamsTest, ObserveEveryValueChangedEmitsAtSubscribeAndThenOnChangeOnly) {
    auto* g = NewGauge();
    int polls = 0;
    std::vector<float> seen;
    int completed = 0;
    auto sub = ObservableEx::ObserveEveryValueChanged<float>(*g, [g, &polls] {
                   ++polls;
                   return g->Level;
               }).Subscribe([&](float v) { seen.push_back(v); }, [&] { ++completed; });
    // The starting Level of 1 is delivered inside Subscribe, before any frame has run.
    EXPECT_EQ(seen, (std::vector<float>{1}));

    struct FrameCase {
        std::vector<float> sets; // applied before the frame, in order
        std::vector<float> seenAfter;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each seenAfter is the whole history so far, not just that frame's addition. In the third
    // frame Level goes 2, 3, 2, but the poll sees only the final 2, which equals the last value
    // emitted, so nothing is added.
    const std::vector<FrameCase> frames = {
        {{}, {1}},        {{2}, {1, 2}},           {{3, 2}, {1, 2}}, // changed and back within one frame
        {{5}, {1, 2, 5}}, {{nan}, {1, 2, 5, nan}}, {{nan}, {1, 2, 5, nan}}, // NaN equals NaN
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        for (float v : frames[i].sets)
            g->Level = v;
        Step();
        // Must be an ASSERT: the loop below indexes seenAfter by the size of seen, so a longer
        // seen would read past its end.
        ASSERT_EQ(seen.size(), frames[i].seenAfter.size());
        for (std::size_t k = 0; k < seen.size(); ++k) {
            // NaN compares unequal to itself, so EXPECT_EQ would fail here even when the stream is
            // right.
            if (std::isnan(frames[i].seenAfter[k])) {
                EXPECT_TRUE(std::isnan(seen[k]));
            } else {
                EXPECT_EQ(seen[k], frames[i].seenAfter[k]);
            }
        }
    }

    Object::Destroy(&g->GetGameObject());
    Step();
    // Read after the Step, since the owner is still alive in that frame's update phase and may be
    // polled once more.
    const int pollsAtDestroy = polls;
    Step(3); // the getter reads the owner: it must not run once the owner is freed
    EXPECT_EQ(polls, pollsAtDestroy);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(sub.IsDisposed());
}

TEST_F(FrameStreamsTest, SubscribingAfterTheOwnerIsGoneCompletesWithoutPolling) {
    auto* g = NewGauge();
    int polls = 0;
    // Both streams are built while the owner lives but subscribed after it is freed. The check
    // therefore has to happen at subscribe time, before the getter is called for a first value.
    auto changes = ObservableEx::ObserveEveryValueChanged<float>(*g, [g, &polls] {
        ++polls;
        return g->Level;
    });
    auto ticks = ObservableEx::EveryUpdate(*g);
    Object::Destroy(&g->GetGameObject());
    Step();

    int completed = 0;
    auto a = changes.Subscribe([](float) {}, [&] { ++completed; });
    auto b = ticks.Subscribe([](const Unit&) {}, [&] { ++completed; });
    Step();
    EXPECT_EQ(polls, 0);
    EXPECT_EQ(completed, 2);
    EXPECT_TRUE(a.IsDisposed());
    EXPECT_TRUE(b.IsDisposed());
}

} // namespace
