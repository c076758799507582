#pragma once
// Engine-internal: the waits of one engine, polled in the update-phase
// continuations and at the end of the frame.

#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class AsyncScheduler final : public EngineModule {
public:
    explicit AsyncScheduler(Engine& engine);
    ~AsyncScheduler() override;
    static AsyncScheduler& Get();

    struct Wait {
        std::shared_ptr<detail::TaskState<void>> state;
        int64_t startFrame = 0;
        const Clock* clock = nullptr; // a timed wait
        double elapsed = 0;
        double duration = 0;
        int framesLeft = 0;         // a frame wait
        std::function<bool()> pred; // a condition wait
        CancellationToken ct;
        CancellationTokenRegistration reg;
        bool done = false;
    };
    // Returns the task of the wait; cancellation is registered when immediate.
    Task<> Add(std::unique_ptr<Wait> w, bool endOfFrame, bool cancelImmediately);
    int PendingCount() const;

private:
    void Poll(std::vector<std::unique_ptr<Wait>>& list);
    void DrainPosts();
    std::vector<std::unique_ptr<Wait>> _update;
    std::vector<std::unique_ptr<Wait>> _endOfFrame;
    bool _inEndOfFrame = false;
};

} // namespace engine
