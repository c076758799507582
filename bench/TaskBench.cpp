// A coroutine that awaits NextFrame and resumes, per frame, against an empty frame.

#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/backend/null/HeadlessApp.h"

#include <benchmark/benchmark.h>

namespace {

// The pointer is taken by value so the coroutine frame shares ownership of the counter across
// suspensions. The loop has no exit of its own.
engine::Task<> FrameLoop(std::shared_ptr<int64_t> resumes) {
    for (;;) {
        co_await engine::NextFrame();
        ++*resumes;
    }
}

void BM_EmptyFrame(benchmark::State& state) {
    engine::HeadlessApp app;
    engine::MainThreadDispatcher::Ensure();
    for (auto _ : state)
        app.Step(1);
}
BENCHMARK(BM_EmptyFrame);

void BM_TaskNextFrameResume(benchmark::State& state) {
    engine::HeadlessApp app;
    auto resumes = std::make_shared<int64_t>(0);
    // Nothing can await a result from an endless loop, so the task is detached. It starts before
    // timing, leaving only frame steps measured.
    FrameLoop(resumes).Forget();
    for (auto _ : state)
        app.Step(1);
    benchmark::DoNotOptimize(*resumes);
}
BENCHMARK(BM_TaskNextFrameResume);

} // namespace
