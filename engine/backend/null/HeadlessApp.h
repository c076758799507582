#pragma once
// An engine on the null backend: what tests and --headless runs step.

#include "engine/backend/null/NullBackend.h"
#include "engine/core/Engine.h"

#include <functional>
#include <memory>

namespace engine {

class HeadlessApp {
public:
    explicit HeadlessApp(double fixedDt = 1.0 / 60);
    ~HeadlessApp();

    NullBackend& Backend() { return _backend; }
    Engine& GetEngine() { return *_engine; }
    // Runs n frames, stopping early when the application asked to quit.
    void Step(int frames = 1);
    // Steps until pred holds (tested after each frame); false if maxFrames ran out first.
    bool RunUntil(const std::function<bool()>& pred, int maxFrames);

private:
    NullBackend _backend;
    std::unique_ptr<Engine> _engine;
};

} // namespace engine
