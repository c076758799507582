#pragma once
// The store's in-app review flow: a request that yields the information needed to show
// the review card, then the launch of the card. LocalInAppReview is the stand-in: both
// steps complete after one frame and are logged; nothing is shown.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/platform/Deferred.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine::platform {

// What a successful request hands to the launch.
struct ReviewInfo {
    int32_t Id = 0;
    bool operator==(const ReviewInfo&) const = default;
};

class InAppReview {
public:
    virtual ~InAppReview() = default;
    // None when the service reports an error for the request; ct cancels the wait.
    virtual Task<std::optional<ReviewInfo>> RequestReviewFlowAsync(CancellationToken ct) = 0;
    virtual Task<> LaunchReviewFlowAsync(ReviewInfo info) = 0;
};

enum class ReviewMode {
    Succeeds,     // the request yields a ReviewInfo; the launch completes
    RequestError, // the request yields none (the service's error code is logged)
    Fails,        // the request's task fails with PlatformError
};

class LocalInAppReview final : public InAppReview {
public:
    // A request with ct already cancelled fails at once and contacts nothing.
    Task<std::optional<ReviewInfo>> RequestReviewFlowAsync(CancellationToken ct) override;
    // A launch with information no request gave completes without showing and warns.
    Task<> LaunchReviewFlowAsync(ReviewInfo info) override;

    void SetMode(ReviewMode mode) { _mode = mode; }
    // Switches to RequestError with this code.
    void SetRequestError(int32_t code);
    int RequestCount() const { return _requests; }
    const std::vector<ReviewInfo>& Launched() const { return _launched; }

private:
    ReviewMode _mode = ReviewMode::Succeeds;
    int32_t _errorCode = -1;
    int _requests = 0;
    int32_t _nextId = 1;
    std::vector<ReviewInfo> _issued;
    std::vector<ReviewInfo> _launched;
    LifetimeGuard _guard;
};

} // namespace engine::platform
