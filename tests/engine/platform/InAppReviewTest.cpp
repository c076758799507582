#include "engine/platform/InAppReview.h"

#include "engine/platform/PlatformError.h"
#include "tests/engine/platform/PlatformFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::platform;

namespace {

class InAppReviewTest : public platform_testing::PlatformFixture {
protected:
    LocalInAppReview review;
};

TEST_F(InAppReviewTest, RequestAndLaunchEachCompleteAfterOneFrameAndLog) {
    auto request = review.RequestReviewFlowAsync({});
    EXPECT_FALSE(request.IsCompleted());
    Step();
    ASSERT_TRUE(request.IsCompleted());
    const auto info = request.GetResult();
    ASSERT_TRUE(info.has_value());
    EXPECT_TRUE(log.Contains("review flow requested"));

    auto launch = review.LaunchReviewFlowAsync(*info);
    EXPECT_FALSE(launch.IsCompleted());
    Step();
    ASSERT_TRUE(launch.IsCompleted());
    EXPECT_EQ(launch.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(review.Launched(), (std::vector<ReviewInfo>{*info}));
    EXPECT_TRUE(log.Contains("review flow launched"));
}

TEST_F(InAppReviewTest, TheErrorModeYieldsNoneAndTheFailingModeFaults) {
    review.SetRequestError(-100);
    auto none = review.RequestReviewFlowAsync({});
    Step();
    ASSERT_TRUE(none.IsCompleted());
    EXPECT_EQ(none.GetResult(), std::nullopt);
    EXPECT_TRUE(log.Contains("code -100"));

    // The scripted error gives a completed task with an empty optional, while this mode faults the
    // task, so GetResult() throws. Both requests count, hence the 2 below.
    review.SetMode(ReviewMode::Fails);
    auto failed = review.RequestReviewFlowAsync({});
    Step();
    ASSERT_TRUE(failed.IsCompleted());
    EXPECT_THROW(failed.GetResult(), PlatformError);
    EXPECT_EQ(review.RequestCount(), 2);
}

TEST_F(InAppReviewTest, AnAlreadyCancelledRequestContactsNothingAndALateCancelEndsTheWait) {
    CancellationTokenSource cancelled;
    cancelled.Cancel();
    auto refused = review.RequestReviewFlowAsync(cancelled.Token());
    EXPECT_EQ(refused.Status(), TaskStatus::Canceled);
    // A token cancelled beforehand ends the task before the request is counted. The later cancel
    // below drops only the wait: that request was counted when it was made, so the count stays 1.
    EXPECT_EQ(review.RequestCount(), 0);

    CancellationTokenSource later;
    auto request = review.RequestReviewFlowAsync(later.Token());
    later.Cancel();
    EXPECT_EQ(request.Status(), TaskStatus::Canceled);
    Step();
    EXPECT_EQ(review.RequestCount(), 1);
}

TEST_F(InAppReviewTest, ReviewInformationServesOneLaunchOnly) {
    auto request = review.RequestReviewFlowAsync({});
    Step();
    const ReviewInfo info = *request.GetResult();
    auto first = review.LaunchReviewFlowAsync(info);
    auto second = review.LaunchReviewFlowAsync(info);
    auto forged = review.LaunchReviewFlowAsync(ReviewInfo{999});
    Step();
    EXPECT_TRUE(first.IsCompleted() && second.IsCompleted() && forged.IsCompleted());
    EXPECT_EQ(review.Launched().size(), 1u);
    // Reusing info and passing the made-up 999 log one warning each, which makes 2. Neither adds
    // to Launched(), yet both tasks complete, so a caller waiting on them does not hang.
    EXPECT_EQ(log.CountWithPrefix(LogType::Warning, "In-app review: launch with review information"), 2);
}

} // namespace
