// The player loop's Update walk against a plain loop of virtual calls over the
// same components (the loop's own cost), and over small packed objects (what the
// memory layout of components costs on top).

#include "engine/backend/null/HeadlessApp.h"
#include "engine/core/Kernel.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int kComponents = 10000;

class Tickable : public engine::Behaviour {
public:
    virtual void Tick() = 0;
};

class Ticker final : public Tickable {
public:
    int ticks = 0;
    void Tick() override { benchmark::DoNotOptimize(++ticks); }

protected:
    void Update() override { Tick(); }
};

std::vector<Tickable*> BuildScene() {
    auto* root = engine::GameObject::Create("root");
    std::vector<Tickable*> list;
    for (int i = 0; i < kComponents; ++i) {
        list.push_back(engine::GameObject::Create("t", &root->GetTransform())->AddComponent<Ticker>());
    }
    return list;
}

void PerComponent(benchmark::State& state) {
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kComponents,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PlayerLoopUpdate10k(benchmark::State& state) {
    engine::HeadlessApp app;
    BuildScene();
    app.Step(1);
    for (auto _ : state)
        app.Step(1);
    PerComponent(state);
}
BENCHMARK(BM_PlayerLoopUpdate10k)->Unit(benchmark::kMicrosecond);

void BM_PlainVirtualLoopSameComponents10k(benchmark::State& state) {
    engine::HeadlessApp app;
    auto list = BuildScene();
    for (auto _ : state) {
        for (auto* t : list)
            t->Tick();
        benchmark::ClobberMemory();
    }
    PerComponent(state);
}
BENCHMARK(BM_PlainVirtualLoopSameComponents10k)->Unit(benchmark::kMicrosecond);

// GCC turns the loop above into direct increments (Ticker is the only Tickable, so
// the call is devirtualised). This one makes the player loop's own call: the virtual
// Update hook through Component*, which no other case here changes.
struct UpdateHook : engine::Component {
    static void Call(engine::Component* c) { (c->*&UpdateHook::Update)(); }
};

void BM_VirtualUpdateLoopSameComponents10k(benchmark::State& state) {
    engine::HeadlessApp app;
    auto list = BuildScene();
    for (auto _ : state) {
        for (auto* t : list)
            UpdateHook::Call(t);
        benchmark::ClobberMemory();
    }
    PerComponent(state);
}
BENCHMARK(BM_VirtualUpdateLoopSameComponents10k)->Unit(benchmark::kMicrosecond);

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Tick() = 0;
};
struct PlainTicker final : PlainBase {
    int ticks = 0;
    void Tick() override { benchmark::DoNotOptimize(++ticks); }
};

void BM_PlainVirtualLoopPackedObjects10k(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    std::vector<PlainBase*> list;
    for (int i = 0; i < kComponents; ++i) {
        objects.push_back(std::make_unique<PlainTicker>());
        list.push_back(objects.back().get());
    }
    for (auto _ : state) {
        for (auto* o : list)
            o->Tick();
        benchmark::ClobberMemory();
    }
    PerComponent(state);
}
BENCHMARK(BM_PlainVirtualLoopPackedObjects10k)->Unit(benchmark::kMicrosecond);

} // namespace
