// One frame of 1,000 live float tweens against a plain loop that eases and lerps
// 1,000 floats the same way. per_tween is the time of one frame (or one pass of the
// plain loop) over 1,000, in seconds; the empty frame shows what the frame itself costs.

#include "engine/backend/null/HeadlessApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

constexpr int kTweens = 1000;
constexpr float kDt = 1.0f / 60;

void PerTween(benchmark::State& state) {
    state.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// By hand: each value keeps its own time, eases it and lerps. looped wraps the time
// as a looping tween does.
void BaselineEasedLerp(benchmark::State& state, float duration, bool looped) {
    std::vector<float> values(kTweens), from(kTweens), to(kTweens);
    std::vector<double> elapsed(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        from[i] = 0;
        to[i] = static_cast<float>(i);
        elapsed[i] = 0.001 * i;
    }
    for (auto _ : state) {
        for (int i = 0; i < kTweens; ++i) {
            elapsed[i] += kDt;
            const double t =
                looped ? std::fmod(elapsed[i], duration) / duration : std::min(elapsed[i] / duration, 1.0);
            const float f = engine::EvaluateEase(engine::Ease::OutQuad, static_cast<float>(t));
            values[i] = from[i] + (to[i] - from[i]) * f;
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(values.data());
    PerTween(state);
}

void ManagerStepFloats(benchmark::State& state, float duration, int loops) {
    engine::HeadlessApp app;
    std::vector<float> values(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[i];
        engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, static_cast<float>(i), duration)
            .SetEase(engine::Ease::OutQuad)
            .SetLoops(loops);
    }
    app.Step(1); // start values read
    for (auto _ : state) {
        app.Step(1);
        benchmark::ClobberMemory();
    }
    if (engine::TweenManager::Get().ActiveCount() != kTweens)
        state.SkipWithError("tweens ended during the run");
    benchmark::DoNotOptimize(values.data());
    PerTween(state);
}

// Long single tweens, live for the whole run.
void BM_TweenBaselineEasedLerp1000(benchmark::State& state) {
    BaselineEasedLerp(state, 1e7f, false);
}
BENCHMARK(BM_TweenBaselineEasedLerp1000);

void BM_TweenManagerStep1000Floats(benchmark::State& state) {
    ManagerStepFloats(state, 1e7f, 1);
}
BENCHMARK(BM_TweenManagerStep1000Floats);

// 1 s tweens looping forever: each step finds its cycle.
void BM_TweenBaselineEasedLerp1000Looped(benchmark::State& state) {
    BaselineEasedLerp(state, 1.0f, true);
}
BENCHMARK(BM_TweenBaselineEasedLerp1000Looped);

void BM_TweenManagerStep1000FloatsLooped(benchmark::State& state) {
    ManagerStepFloats(state, 1.0f, -1);
}
BENCHMARK(BM_TweenManagerStep1000FloatsLooped);

// Transform tweens: each step also checks that its transform is alive.
void BM_TweenManagerStep1000LocalMoves(benchmark::State& state) {
    engine::HeadlessApp app;
    for (int i = 0; i < kTweens; ++i) {
        engine::Transform& t = engine::GameObject::Create("moved")->GetTransform();
        engine::Tweens::LocalMoveX(t, static_cast<float>(i), 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    app.Step(1);
    for (auto _ : state)
        app.Step(1);
    PerTween(state);
}
BENCHMARK(BM_TweenManagerStep1000LocalMoves);

// The frame alone, with the tween manager made and no tweens.
void BM_TweenFrameWithoutTweens(benchmark::State& state) {
    engine::HeadlessApp app;
    engine::TweenManager::Get();
    for (auto _ : state)
        app.Step(1);
}
BENCHMARK(BM_TweenFrameWithoutTweens);

} // namespace
