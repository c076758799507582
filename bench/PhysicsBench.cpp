// One fixed physics step (simulate and contact dispatch) of a stage-sized scene: 300
// static floor-tile triggers of 1.5 x 1.5 and 1, 6 or 30 moving kinematic sphere
// triggers that wander over them. The grid broad phase is compared with the brute-force
// check of every pair; per_step is the time of one step, and the pairs counter shows
// that both find the same contacts.

#include "engine/backend/null/HeadlessApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

constexpr int kColumns = 20, kRows = 15;
constexpr float kTile = 1.5f;

// What a dirty tile does with a contact, at its cheapest: count it.
class StayCounter : public engine::Behaviour {
public:
    explicit StayCounter(long* count) : _count(count) {}
    void OnTriggerEnter(engine::Collider&) override { ++*_count; }
    void OnTriggerStay(engine::Collider&) override { ++*_count; }

private:
    long* _count;
};

// The stage floor: static box triggers in a grid, each counting its Stay callbacks.
void BuildTiles(long& contacts) {
    for (int i = 0; i < kColumns * kRows; ++i) {
        engine::GameObject* g = engine::GameObject::Create("tile");
        g->GetTransform().SetPosition(engine::Vector3(static_cast<float>(i % kColumns) * kTile, 0,
                                                      static_cast<float>(i / kColumns) * kTile));
        auto* box = g->AddComponent<engine::BoxCollider>();
        box->SetSize(engine::Vector3(kTile, 0.3f, kTile));
        box->SetIsTrigger(true);
        g->AddComponent<StayCounter>(&contacts);
    }
}

void Step(benchmark::State& state, engine::PhysicsWorld::BroadPhase mode) {
    const int bodies = static_cast<int>(state.range(0));
    engine::HeadlessApp app(0.02);
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
    world.SetBroadPhase(mode);
    long contacts = 0;
    BuildTiles(contacts);
    std::vector<engine::Transform*> movers;
    for (int i = 0; i < bodies; ++i) {
        engine::GameObject* g = engine::GameObject::Create("cleaner");
        g->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto* s = g->AddComponent<engine::SphereCollider>();
        s->SetRadius(0.5f);
        s->SetIsTrigger(true);
        movers.push_back(&g->GetTransform());
    }
    app.Step(1); // everything indexed
    long step = 0;
    long pairs = 0;
    const float width = kColumns * kTile, depth = kRows * kTile;
    for (auto _ : state) {
        // Each sphere circles over its own part of the stage.
        for (int i = 0; i < bodies; ++i) {
            const float a = 0.01f * static_cast<float>(step) + static_cast<float>(i);
            const float cx = width * (0.2f + 0.6f * static_cast<float>(i % 5) / 4.0f);
            const float cz = depth * (0.2f + 0.6f * static_cast<float>(i / 5 % 6) / 5.0f);
            movers[static_cast<std::size_t>(i)]->SetPosition(
                engine::Vector3(cx + 3.0f * std::cos(a), 0.3f, cz + 3.0f * std::sin(a)));
        }
        world.Simulate();
        world.DispatchContacts();
        pairs += world.ContactPairCount();
        ++step;
    }
    benchmark::DoNotOptimize(contacts);
    state.counters["per_step"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["pairs"] = static_cast<double>(pairs) / static_cast<double>(step > 0 ? step : 1);
}

void BM_PhysicsStepGrid(benchmark::State& state) {
    Step(state, engine::PhysicsWorld::BroadPhase::Grid);
}
BENCHMARK(BM_PhysicsStepGrid)->Arg(1)->Arg(6)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepBruteForceBaseline(benchmark::State& state) {
    Step(state, engine::PhysicsWorld::BroadPhase::BruteForce);
}
BENCHMARK(BM_PhysicsStepBruteForceBaseline)->Arg(1)->Arg(6)->Arg(30)->Unit(benchmark::kMicrosecond);

// Nothing moves near the tiles: what 300 idle triggers cost each step.
void BM_PhysicsStepIdleStage(benchmark::State& state) {
    engine::HeadlessApp app(0.02);
    long contacts = 0;
    BuildTiles(contacts);
    app.Step(1);
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
    for (auto _ : state) {
        world.Simulate();
        world.DispatchContacts();
    }
    benchmark::DoNotOptimize(contacts);
}
BENCHMARK(BM_PhysicsStepIdleStage)->Unit(benchmark::kMicrosecond);

} // namespace
