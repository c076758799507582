/*
 * Plays both steps of the review flow with callbacks that run one frame later. A successful
 * request records a numbered ReviewInfo as issued, and a launch uses it up and moves it to the
 * launched list.
 */
#include "engine/platform/InAppReview.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/platform/PlatformError.h"

#include <algorithm>

namespace engine::platform {

void LocalInAppReview::SetRequestError(int32_t code) {
    _mode = ReviewMode::RequestError;
    _errorCode = code;
}

Task<std::optional<ReviewInfo>> LocalInAppReview::RequestReviewFlowAsync(CancellationToken ct) {
    if (ct.IsCancellationRequested()) return Task<std::optional<ReviewInfo>>::FromCanceled();
    // Counted after the cancellation check, so a request cancelled beforehand does not show in
    // RequestCount.
    ++_requests;
    TaskCompletionSource<std::optional<ReviewInfo>> done;
    RunAfterFrames(1, _guard, [this, done]() mutable {
        // The mode is read when the callback runs, so a change made during the one-frame wait
        // decides this request too.
        switch (_mode) {
        case ReviewMode::Succeeds: {
            const ReviewInfo info{_nextId++};
            _issued.push_back(info);
            Debug::Log("In-app review: review flow requested (local, nothing is shown)");
            done.TrySetResult(std::optional<ReviewInfo>(info));
            break;
        }
        case ReviewMode::RequestError:
            Debug::LogWarning(Format("In-app review: the request failed with code {0}", _errorCode));
            done.TrySetResult(std::optional<ReviewInfo>());
            break;
        case ReviewMode::Fails:
            done.TrySetException(
                std::make_exception_ptr(PlatformError(_errorCode, "The review service failed.")));
            break;
        }
    });
    // Cancelling ends only the caller's wait. The callback knows nothing of ct, so it can still
    // issue an id.
    return done.GetTask().WithCancellation(ct);
}

Task<> LocalInAppReview::LaunchReviewFlowAsync(ReviewInfo info) {
    TaskCompletionSource<> done;
    RunAfterFrames(1, _guard, [this, done, info]() mutable {
        // A second launch with the same information finds nothing here and takes the warning
        // branch.
        auto it = std::find(_issued.begin(), _issued.end(), info);
        if (it == _issued.end()) {
            Debug::LogWarning("In-app review: launch with review information no request gave; nothing shown");
        } else {
            // A review information serves one launch.
            _issued.erase(it);
            _launched.push_back(info);
            Debug::Log("In-app review: review flow launched (local, nothing is shown)");
        }
        // Completes on both branches, so the caller cannot tell from the task whether the launch
        // was accepted.
        done.TrySetResult();
    });
    return done.GetTask();
}

} // namespace engine::platform
