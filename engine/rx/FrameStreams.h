#pragma once
// Engine-internal: the per-frame pollers behind ObservableEx's frame streams. They run
// in the update-phase continuations of the engine that created them, and die with it.

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class FrameStreams final : public EngineModule {
public:
    explicit FrameStreams(Engine& engine);
    // The module of the running engine (InvalidOperationError when none runs).
    static FrameStreams& Get();

    // Calls tick once a frame while the owner is alive, starting with the next update
    // phase. Once the owner is gone, ends the subscription and calls onCompleted. A
    // tick that throws is logged and ended.
    Subscription Add(ObjectId owner, std::function<void()> tick, std::function<void()> onCompleted);
    int Count() const;

private:
    struct Poller {
        ObjectId owner;
        std::function<void()> tick;
        std::function<void()> onCompleted;
        Subscription handle;
        bool removed = false;
    };
    void Poll();
    static void End(Poller& p, bool complete);

    std::vector<std::shared_ptr<Poller>> _pollers;
};

} // namespace engine
