/*
 * Gives static access to device services through the engine's platform layer. The API level and
 * the vibrator are created on first request and kept in one function-local state, which the test
 * reset clears. The review flow is a task that its caller awaits and can cancel.
 */
#include "framework/core/PlatformServices.h"

#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/platform/BuildInfo.h"
#include "engine/platform/InAppReview.h"
#include "engine/platform/Platform.h"
#include "engine/platform/UrlOpener.h"

#include <memory>
#include <optional>

namespace framework {

namespace {

struct State {
    // A negative value marks a level not read yet. GetOsApiLevel stores a level after a successful
    // read, so a failed one is tried again on the next call.
    int32_t osApiLevel = -1;
    std::unique_ptr<AndroidVibrator> vibrator;
};

State& Shared() {
    static State state;
    return state;
}

} // namespace

int32_t PlatformServices::GetOsApiLevel() {
    auto& state = Shared();
    if (state.osApiLevel >= 0) return state.osApiLevel;
    auto level = engine::platform::BuildInfo::StaticIntField(engine::platform::BuildInfo::VersionClass,
                                                             engine::platform::BuildInfo::ApiLevelField);
    if (!level) throw engine::InvalidOperationError("PlatformServices: the OS API level cannot be read");
    state.osApiLevel = *level;
    return state.osApiLevel;
}

AndroidVibrator& PlatformServices::Vibrator() {
    auto& state = Shared();
    // The returned reference is valid until ResetForTests destroys the vibrator, so it must not be
    // kept across a reset.
    if (!state.vibrator) state.vibrator = std::make_unique<AndroidVibrator>();
    return *state.vibrator;
}

engine::Task<> PlatformServices::RequestReviewAsync(engine::CancellationToken ct) {
    // A token cancelled beforehand stops the flow before the review service is asked for anything.
    if (ct.IsCancellationRequested()) throw engine::OperationCanceled();
    auto& review = engine::platform::Platform::Review();
    auto info = co_await review.RequestReviewFlowAsync(ct);
    // Launching needs the info object, so without one the task completes normally and no review is
    // shown.
    if (!info) co_return;
    auto launch = review.LaunchReviewFlowAsync(*info).WithCancellation(ct);
    co_await launch;
}

void PlatformServices::OpenStorePage(std::string_view) {
    // Built from the app's own identifier: no outside text reaches the URL.
    engine::platform::Platform::Urls().OpenStorePage(engine::Application::Identifier());
}

void PlatformServices::RunStartupRequest(const std::function<void(std::string, bool)>& callback) {
    // Calling an empty std::function would throw std::bad_function_call, so a missing callback is
    // skipped.
    if (callback) callback(std::string(), false);
}

void PlatformServices::ResetForTests() {
    auto& state = Shared();
    state.osApiLevel = -1;
    state.vibrator.reset();
}

} // namespace framework
