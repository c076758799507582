#include "engine/rx/FrameStreams.h"

#include "engine/core/Debug.h"

namespace engine {

FrameStreams::FrameStreams(Engine& engine) {
    engine.AddPhaseCallback(LoopPhase::UpdateContinuations, [this] { Poll(); });
}

FrameStreams& FrameStreams::Get() {
    return Engine::Get().Module<FrameStreams>();
}

Subscription FrameStreams::Add(ObjectId owner, std::function<void()> tick,
                               std::function<void()> onCompleted) {
    auto p = std::make_shared<Poller>();
    p->owner = owner;
    p->tick = std::move(tick);
    p->onCompleted = std::move(onCompleted);
    // Marks only: the poller may be the one running. The next poll drops it.
    std::weak_ptr<Poller> weak = p;
    p->handle = Subscription([weak] {
        if (auto q = weak.lock()) q->removed = true;
    });
    Subscription handle = p->handle;
    p->handle = handle.Weak();
    _pollers.push_back(std::move(p));
    return handle;
}

int FrameStreams::Count() const {
    int n = 0;
    for (auto& p : _pollers) {
        if (!p->removed) ++n;
    }
    return n;
}

void FrameStreams::End(Poller& p, bool complete) {
    auto completed = std::move(p.onCompleted);
    p.onCompleted = nullptr;
    Subscription h = p.handle;
    h.Dispose();
    if (!complete || !completed) return;
    try {
        completed();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

void FrameStreams::Poll() {
    // Pollers added during the walk start next frame.
    const std::size_t n = _pollers.size();
    for (std::size_t i = 0; i < n; ++i) {
        Poller& p = *_pollers[i];
        if (p.removed) continue;
        // Only the id is tested: a dead owner is never touched.
        if (!Object::IsAlive(p.owner)) {
            End(p, true);
            continue;
        }
        try {
            p.tick();
        } catch (...) {
            // One failing poller must not stop the others; it would fail every frame.
            Debug::LogException(std::current_exception());
            End(p, false);
        }
    }
    std::vector<std::shared_ptr<Poller>> dead;
    std::size_t live = 0;
    for (std::size_t i = 0; i < _pollers.size(); ++i) {
        if (_pollers[i]->removed) {
            dead.push_back(std::move(_pollers[i]));
        } else {
            if (i != live) _pollers[live] = std::move(_pollers[i]);
            ++live;
        }
    }
    _pollers.resize(live);
    // Freed once the list is whole again: a capture's destructor may add a poller.
    dead.clear();
}

} // namespace engine
