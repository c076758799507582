// The player loop's Update walk against a plain loop of virtual calls over the
// same number of objects.

#include "engine/backend/null/HeadlessApp.h"
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int kComponents = 10000;

class Ticker final : public engine::Behaviour {
public:
    int ticks = 0;

protected:
    void Update() override { benchmark::DoNotOptimize(++ticks); }
};

void BM_PlayerLoopUpdate10k(benchmark::State& state) {
    engine::HeadlessApp app;
    auto* root = engine::GameObject::Create("root");
    for (int i = 0; i < kComponents; ++i) {
        engine::GameObject::Create("t", &root->GetTransform())->AddComponent<Ticker>();
    }
    app.Step(1);
    for (auto _ : state)
        app.Step(1);
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kComponents,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlayerLoopUpdate10k)->Unit(benchmark::kMicrosecond);

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
struct PlainTicker final : PlainBase {
    int ticks = 0;
    void Update() override { benchmark::DoNotOptimize(++ticks); }
};

void BM_PlainVirtualLoop10k(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    std::vector<PlainBase*> list;
    for (int i = 0; i < kComponents; ++i) {
        objects.push_back(std::make_unique<PlainTicker>());
        list.push_back(objects.back().get());
    }
    for (auto _ : state) {
        for (auto* o : list)
            o->Update();
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kComponents,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainVirtualLoop10k)->Unit(benchmark::kMicrosecond);

} // namespace
