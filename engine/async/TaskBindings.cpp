// The tasks bound to a component, ended in its destroy pass.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/OwnedTasks.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace engine::detail {
namespace {

// A frame that swallows each cancellation in new inner coroutines is given up on after this.
constexpr int kMaxCancelRounds = 64;

using WeakState = std::weak_ptr<TaskStateBase>;

bool Expand(const TaskStateBase& s, std::coroutine_handle<> awaitedBy, ObjectId owner,
            std::vector<WeakState>& out);

// The frames of a chain that wait on something outside the owner's work: from a frame
// down through what it awaits, as long as that is a coroutine (or a combinator of
// coroutines) that nothing else awaits and no other owner holds.
void CollectWaiting(PromiseCore& p, ObjectId owner, std::vector<WeakState>& out) {
    const TaskStateBase* s = p.Awaiting();
    if (s == nullptr) return; // running: it ends on its own
    if (!Expand(*s, p.Handle(), owner, out)) out.push_back(p.SharedSelf());
}

bool Expand(const TaskStateBase& s, std::coroutine_handle<> awaitedBy, ObjectId owner,
            std::vector<WeakState>& out) {
    if (s.IsCompleted()) return false;
    if (s.Owner().Generation != 0 && !(s.Owner() == owner)) return false;
    if (awaitedBy ? !s.IsOnlyContinuation(awaitedBy) : !s.HasOneContinuation()) return false;
    if (PromiseCore* inner = s.Coroutine()) {
        CollectWaiting(*inner, owner, out);
        return true;
    }
    bool expanded = false;
    if (const auto* inputs = s.Inputs()) {
        for (const auto& w : *inputs) {
            if (auto in = w.lock()) expanded = Expand(*in, {}, owner, out) || expanded;
        }
    }
    return expanded;
}

std::vector<WeakState> Waiting(const WeakState& weak, ObjectId owner) {
    std::vector<WeakState> out;
    auto root = weak.lock();
    if (root && !root->IsCompleted() && root->Coroutine() != nullptr)
        CollectWaiting(*root->Coroutine(), owner, out);
    return out;
}

class TaskBindings final : public OwnedTasks {
public:
    void Bind(const std::shared_ptr<TaskStateBase>& state, Component& owner) {
        // A member coroutine of one component run by another ends with either.
        if (state->Owner() == owner.InstanceId()) return; // already listed
        if (state->Owner().Generation == 0) state->SetOwner(owner.InstanceId());
        if (_ended) {
            End(state, owner); // bound after the pass (from a coroutine unwinding in it)
            return;
        }
        if (_roots.size() >= _pruneAt) {
            std::erase_if(_roots, [](const std::weak_ptr<TaskStateBase>& w) {
                auto s = w.lock();
                return !s || s->IsCompleted();
            });
            _pruneAt = std::max<std::size_t>(8, _roots.size() * 2);
        }
        _roots.push_back(state);
    }

    void EndWithOwner(Component& owner) override {
        _ended = true;
        // Index loop: a task bound while others unwind is appended and ended too.
        for (std::size_t i = 0; i < _roots.size(); ++i) {
            std::weak_ptr<TaskStateBase> root = _roots[i];
            End(root, owner);
        }
        _roots.clear();
    }

private:
    static void End(const WeakState& weak, Component& owner) {
        const ObjectId id = owner.InstanceId();
        // Cancelling the frames that wait on outside work unwinds the frames above them as
        // OperationCanceled. A frame that catches it and waits again is cancelled once only.
        std::vector<WeakState> canceled;
        for (int round = 0; round < kMaxCancelRounds; ++round) {
            bool any = false;
            for (auto& w : Waiting(weak, id)) {
                auto s = w.lock();
                if (!s || s->IsCompleted() || s->Coroutine() == nullptr) continue;
                canceled.push_back(w);
                any = s->Coroutine()->CancelFromOwner() || any;
            }
            if (!any) break;
        }
        // What still waits is destroyed: its task is abandoned, which destroys the frame
        // awaiting it, up the chain.
        auto left = Waiting(weak, id);
        left.insert(left.end(), canceled.begin(), canceled.end());
        bool reported = false;
        for (auto& w : left) {
            auto s = w.lock();
            if (!s || s->IsCompleted() || s->Coroutine() == nullptr || s->Coroutine()->Awaiting() == nullptr)
                continue;
            if (!reported) {
                reported = true;
#ifndef NDEBUG
                Debug::LogError("A task run by a component of '" + owner.GetGameObject().Name() +
                                    "' is still suspended after the component's destroy pass (it went on "
                                    "waiting after its cancellation); it is destroyed",
                                &owner);
#endif
            }
            s->Coroutine()->Handle().destroy();
        }
    }

    std::vector<std::weak_ptr<TaskStateBase>> _roots;
    std::size_t _pruneAt = 8;
    bool _ended = false;
};

} // namespace

void BindToOwner(const std::shared_ptr<TaskStateBase>& state, Component& owner) {
    auto& list = owner.OwnedTaskList();
    if (!list) list = std::make_unique<TaskBindings>();
    static_cast<TaskBindings&>(*list).Bind(state, owner);
}

} // namespace engine::detail
