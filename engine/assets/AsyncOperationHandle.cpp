/*
 * Takes an asset operation from pending to one final status. Success, failure and cancellation all
 * meet in Finish, which records the outcome, runs the Completed handlers and then sets the signal
 * that resumes awaiters; later attempts to finish are ignored. Force gets there within the call by
 * running the stored work stage by stage, while Abandon ends the signal and leaves the status
 * pending.
 */
#include "engine/assets/AsyncOperationHandle.h"

#include <string>

namespace engine::detail {

OperationStateBase::OperationStateBase() : _signal(std::make_shared<TaskState<void>>()) {}

OperationStateBase::~OperationStateBase() = default;

void OperationStateBase::Fail(std::exception_ptr e) {
    Finish(AsyncOperationStatus::Failed, std::move(e));
}

void OperationStateBase::FailLogged(std::string_view context, std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const OperationCanceled&) {
        Cancel();
        return;
    } catch (const std::exception& x) {
        Debug::LogError("Assets: cannot " + std::string(context) + ": " + x.what());
    } catch (...) {
        Debug::LogError("Assets: cannot " + std::string(context) + ": an unknown failure");
    }
    Fail(std::move(e));
}

void OperationStateBase::Cancel() {
    if (IsDone()) return;
    _canceled = true;
    Finish(AsyncOperationStatus::Failed, std::make_exception_ptr(OperationCanceled()));
}

void OperationStateBase::SetForce(std::function<void()> force) {
    _force = std::move(force);
    ++_forceStage;
}

bool OperationStateBase::Force() {
    auto self = shared_from_this();
    while (!IsDone()) {
        if (!_force) return false;
        const int stage = _forceStage;
        auto force = _force; // the work may replace it with the next stage
        force();
        // An unchanged stage number means the work neither finished nor called SetForce, so
        // another pass would only repeat it.
        if (!IsDone() && _forceStage == stage) return false;
    }
    return true;
}

void OperationStateBase::Release() {
    _released = true;
    // No copy of the handle can read it any more; holders of the asset keep their own.
    DropResult();
    // Emptied before the call, so a second or nested Release finds no action to run.
    auto release = std::move(_release);
    _release = nullptr;
    if (release) release();
}

void OperationStateBase::WhenDone(std::function<void()> fn) {
    _signal->AddCallback(std::move(fn));
}

void OperationStateBase::Abandon() {
    _force = nullptr;
    _signal->Abandon();
}

void OperationStateBase::Finish(AsyncOperationStatus status, std::exception_ptr e) {
    if (IsDone()) return;
    auto self = shared_from_this(); // a handler may drop the last handle
    // Set before the handlers run: they see IsDone() true, and a Fail or Cancel from inside one
    // returns at once.
    _status = status;
    _exception = std::move(e);
    _force = nullptr;
    InvokeCompleted();
    _signal->TrySetResult();
}

} // namespace engine::detail
