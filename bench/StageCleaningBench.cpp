// One fixed physics step (simulate and contact dispatch) of the largest shipped stage, built from
// its record as the game builds it, with the slime's stand-in floor cleaner (radius 0.75) and five
// buddy cleaner markers (radius 0.5) circling over the floor and cleaning. per_step is the time of
// one step; cleaned counts the dirt points taken per step (it falls as the floor comes clean), and
// pairs the tile contacts. The idle stage (nobody on it) is the baseline.

#include "engine/backend/null/HeadlessApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/storage/MemoryFileSystem.h"
#include "framework/core/SaveStore.h"
#include "game/data/WorldServiceMasters.h"
#include "game/player/CleanerObject.h"
#include "game/player/FloorCleaner.h"
#include "game/save/StageInterruptionStore.h"
#include "game/save/UserData.h"
#include "game/save/UserDataNeighbours.h"
#include "game/services/AssetLoader.h"
#include "game/stage/DirtyFloorManager.h"
#include "game/stage/StageCatalogue.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr const char* kStage = "Stage_4_2";
constexpr const char* kMaterial = "Materials/Floor_Night";
constexpr int kBuddies = 5;

// The stage set up on a fresh save, with its cleaners; torn down in reverse.
class StageScene {
public:
    explicit StageScene(int cleaners) : _app(0.02) {
        framework::SaveStore::ResetForTests();
        framework::SaveStore::InitWithFile("data/savedata.dat", _fs);
        game::UserDataNeighbours::ResetForTests();
        game::StageInterruptionStore::CreateInstance().Load();
        _user = std::make_unique<game::UserData>();
        static const int registered = game::StageCatalogue::Register(); // once per process
        benchmark::DoNotOptimize(registered);
        engine::Task<engine::GameObject*> loading =
            game::AssetLoader::InstantiateAsync(game::StageCatalogue::StageAddress(kStage), {});
        _app.RunUntil([&] { return loading.IsCompleted(); }, 20);
        if (loading.Status() != engine::TaskStatus::Succeeded)
            throw std::runtime_error("the stage did not load");
        engine::GameObject* stage = loading.GetResult();
        floors = stage->GetComponentInChildren<game::DirtyFloorManager>();
        engine::Task<> setup = floors->SetupAsync(_user.get(), kMaterial, {});
        _app.RunUntil([&] { return setup.IsCompleted(); }, 50);
        if (setup.Status() != engine::TaskStatus::Succeeded)
            throw std::runtime_error("the floors were not set up");

        for (int i = 0; i < cleaners; ++i) {
            engine::GameObject* g = engine::GameObject::Create(i == 0 ? "Slime" : "Buddy");
            g->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
            auto* sphere = g->AddComponent<engine::SphereCollider>();
            sphere->SetIsTrigger(true);
            sphere->SetRadius(i == 0 ? 0.75f : 0.5f);
            if (i == 0) {
                auto* cleaner = g->AddComponent<game::FloorCleaner>();
                cleaner->SetSphereCollider(sphere);
                cleaner->Setup(*_user, _row);
            } else {
                g->AddComponent<game::CleanerObject>()->SetSphereCollider(sphere);
            }
            movers.push_back(&g->GetTransform());
        }
        _app.Step(1); // everything indexed
    }
    ~StageScene() {
        game::StageInterruptionStore::ResetInstanceForTests();
        framework::SaveStore::ResetForTests();
    }
    float Cleaned() const { return _user->FloorCleanProgress().CleanedAmount(); }

    game::DirtyFloorManager* floors = nullptr;
    std::vector<engine::Transform*> movers;

private:
    engine::HeadlessApp _app;
    engine::MemoryFileSystem _fs;
    game::WorldMasterRow _row;
    std::unique_ptr<game::UserData> _user;
};

void BM_StageStepSlimeAndBuddiesCleaning(benchmark::State& state) {
    StageScene scene(1 + kBuddies);
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
    long step = 0;
    long pairs = 0;
    const float before = scene.Cleaned();
    for (auto _ : state) {
        // Each cleaner circles over its own part of the 16.5 x 16.5 floor, the circles growing
        // slowly so they keep reaching dirt.
        for (std::size_t i = 0; i < scene.movers.size(); ++i) {
            const float a = 0.03f * static_cast<float>(step) + static_cast<float>(i);
            const float r = 1.0f + std::fmod(0.0005f * static_cast<float>(step), 4.5f);
            const float cx = -4.5f + 4.5f * static_cast<float>(i % 3);
            const float cz = i < 3 ? -3.5f : 3.5f;
            scene.movers[i]->SetPosition(engine::Vector3(cx + r * std::cos(a), 0.4f, cz + r * std::sin(a)));
        }
        world.Simulate();
        world.DispatchContacts();
        pairs += world.ContactPairCount();
        ++step;
    }
    state.counters["per_step"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["pairs"] = static_cast<double>(pairs) / static_cast<double>(step > 0 ? step : 1);
    state.counters["cleaned"] =
        static_cast<double>(scene.Cleaned() - before) / static_cast<double>(step > 0 ? step : 1);
}
BENCHMARK(BM_StageStepSlimeAndBuddiesCleaning)->Unit(benchmark::kMicrosecond);

// The same stage with nobody on it: what its tiles and walls cost each step.
void BM_StageStepIdleBaseline(benchmark::State& state) {
    StageScene scene(0);
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
    for (auto _ : state) {
        world.Simulate();
        world.DispatchContacts();
    }
    state.counters["per_step"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StageStepIdleBaseline)->Unit(benchmark::kMicrosecond);

} // namespace
