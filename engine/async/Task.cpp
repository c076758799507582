#include "engine/async/Task.h"

#include "engine/core/Debug.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

std::function<void(std::exception_ptr)>& Handler() {
    static std::function<void(std::exception_ptr)> handler;
    return handler;
}

} // namespace

void SetUnobservedFaultHandler(std::function<void(std::exception_ptr)> handler) {
    Handler() = std::move(handler);
}

void ReportUnobservedFault(std::exception_ptr e, const Object* context) {
    if (Handler()) {
        Handler()(e);
    } else {
        Debug::LogException(e, context);
    }
}

namespace detail {

TaskStateBase::~TaskStateBase() {
    // A fault that nobody awaited, forgot or joined is still reported once.
    if (_status == TaskStatus::Faulted && !_observed) ReportUnobservedFault(_exception, nullptr);
    if (!_continuations.empty()) Abandon();
}

void TaskStateBase::AddCallback(std::function<void()> fn) {
    if (IsCompleted()) {
        fn();
        return;
    }
    _continuations.push_back({nullptr, std::move(fn)});
}

bool TaskStateBase::TrySetException(std::exception_ptr e) {
    if (IsCompleted()) return false;
    _exception = e;
    _status = TaskStatus::Faulted;
    CompleteAndResume();
    return true;
}

bool TaskStateBase::TrySetCanceled() {
    if (IsCompleted()) return false;
    _status = TaskStatus::Canceled;
    CompleteAndResume();
    return true;
}

void TaskStateBase::ReportIfForgotten() {
    if (!_forgotten || _status != TaskStatus::Faulted || _observed) return;
    _observed = true;
    // The context may be gone by now: test its id before touching it.
    const Object* ctx = _forgetContext != nullptr && Object::IsAlive(_contextId) ? _forgetContext : nullptr;
    ReportUnobservedFault(_exception, ctx);
}

std::coroutine_handle<> TaskStateBase::CompleteAndTakeNext() {
    ReportIfForgotten();
    auto list = std::move(_continuations);
    _continuations.clear();
    std::coroutine_handle<> last;
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto& c = list[i];
        const bool isLast = i + 1 == list.size();
        if (c.handle) {
            if (isLast) {
                last = c.handle;
            } else {
                c.handle.resume();
            }
        } else if (c.callback) {
            c.callback();
        }
    }
    return last;
}

void TaskStateBase::CompleteAndResume() {
    if (auto next = CompleteAndTakeNext()) next.resume();
}

void TaskStateBase::ThrowIfFailed() {
    _observed = true;
    if (_status == TaskStatus::Faulted) std::rethrow_exception(_exception);
    if (_status == TaskStatus::Canceled) throw OperationCanceled();
}

void TaskStateBase::Forget(const Object* context) {
    _forgotten = true;
    _forgetContext = context;
    _contextId = context != nullptr ? context->InstanceId() : ObjectId{};
    if (IsCompleted()) ReportIfForgotten();
}

void TaskStateBase::Abandon() {
    auto list = std::move(_continuations);
    _continuations.clear();
    for (auto& c : list) {
        if (c.handle) c.handle.destroy();
    }
}

} // namespace detail

Task<void> WhenAll(std::vector<Task<void>> tasks) {
    struct Join {
        std::shared_ptr<detail::TaskState<void>> out = std::make_shared<detail::TaskState<void>>();
        std::size_t remaining = 0;
    };
    auto join = std::make_shared<Join>();
    join->remaining = tasks.size();
    auto out = join->out;
    if (tasks.empty()) {
        out->TrySetResult();
        return Task<void>(out);
    }
    for (auto& t : tasks) {
        if (!t.GetState()) throw ArgumentError("WhenAll: a task is not valid");
    }
    for (auto& t : tasks) {
        detail::TaskState<void>* s = t.GetState().get(); // called by the state itself
        t.GetState()->AddCallback([join, s] {
            s->MarkObserved();
            if (join->out->IsCompleted()) return;
            if (s->Status() == TaskStatus::Faulted) {
                join->out->TrySetException(s->Exception());
            } else if (s->Status() == TaskStatus::Canceled) {
                join->out->TrySetCanceled();
            } else if (--join->remaining == 0) {
                join->out->TrySetResult();
            }
        });
    }
    return Task<void>(out);
}

} // namespace engine
