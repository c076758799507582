// One cleaning contact of the player's floor cleaner over the centre of a fresh all-dirty 30 x 30
// floor tile (radius 0.5: a 21 x 21 window, 300 points cleaned; radius 1.0: the whole 30 x 30
// grid, 888 cleaned), against a bare loop over the same window of a plain bit array doing the same
// circle test and setting the same bits. The contact is the tile's whole trigger callback: the
// cleaner's checks, the window, the circle test, the record mirror, the weights sent to the
// material, the progress and the tank. Each iteration starts from a dirty tile; only the contact
// is timed (manual time), so per_contact is the time of one contact and the ratio of a pair is the
// cost of the tile over the bare loop.

#include "engine/backend/null/HeadlessApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/storage/MemoryFileSystem.h"
#include "framework/core/SaveStore.h"
#include "game/data/WorldServiceMasters.h"
#include "game/player/FloorCleaner.h"
#include "game/save/StageInterruptionStore.h"
#include "game/save/UserData.h"
#include "game/services/AssetLoader.h"
#include "game/stage/DirtyFloor.h"
#include "game/stage/DirtyFloorTemplate.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int kCount = 30;
constexpr int kPoints = kCount * kCount;

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

void Report(benchmark::State& state, int64_t cleaned) {
    state.counters["per_contact"] =
        benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["cleaned"] = static_cast<double>(cleaned) / static_cast<double>(state.iterations());
}

void BM_TileContact(benchmark::State& state) {
    const float radius = static_cast<float>(state.range(0)) / 10.0f;
    engine::HeadlessApp app(0.02);
    engine::MemoryFileSystem fs;
    framework::SaveStore::ResetForTests();
    framework::SaveStore::InitWithFile("data/savedata.dat", fs);
    game::StageInterruptionStore::ResetInstanceForTests();
    game::StageInterruptionStore& store = game::StageInterruptionStore::CreateInstance();
    store.Load();
    {
        auto user = std::make_unique<game::UserData>();
        user->FloorCleanProgress().Setup(0.0f, static_cast<float>(kPoints));

        game::DirtyFloorParam param;
        param._totalDirtCount = kPoints;
        param._totalInitDirtCount = kPoints;
        param._cleanedFlag = game::ChangeableBitFlag(kPoints);
        game::ChangeableBitFlags& record = store.GetStageData().GetFloorCleanFlags(0);
        record.Resize({kPoints});
        game::DirtyFloorTemplate::EnsureRegistered();
        engine::GameObject* object = game::AssetLoader::Instantiate(game::DirtyFloorTemplate::Address(), {});
        game::DirtyFloor& tile = *object->GetComponent<game::DirtyFloor>();
        const engine::Material base(engine::Shader::Find("Engine/DirtWeights"));
        tile.Setup(*user, base, param);

        engine::GameObject* slime = engine::GameObject::Create("Slime");
        auto* sphere = slime->AddComponent<engine::SphereCollider>();
        sphere->SetIsTrigger(true);
        sphere->SetRadius(radius);
        auto* cleaner = slime->AddComponent<game::FloorCleaner>();
        cleaner->SetSphereCollider(sphere);
        game::WorldMasterRow row;
        row.DirtRate = 1.0f;
        cleaner->Setup(*user, row);

        store.MarkInterrupted(); // the reset below takes the tile's bits from the cleared record
        int64_t cleaned = 0;
        const bool refill = state.range(1) != 0;
        for (auto _ : state) {
            if (refill) {
                for (int i = 0; i < kPoints; ++i)
                    record.SetFlag(0, i, false);
                tile.ApplyInterruptionData();
            }
            user->DirtTankData().SetLoad(0.0f);
            const auto t0 = std::chrono::steady_clock::now();
            tile.OnTriggerStay(*sphere);
            const auto t1 = std::chrono::steady_clock::now();
            state.SetIterationTime(Seconds(t0, t1));
            cleaned += refill ? param._totalCleanCount : 0;
        }
        Report(state, cleaned);
        engine::Object::Destroy(slime);
        engine::Object::Destroy(object);
        app.Step(1);
    }
    game::StageInterruptionStore::ResetInstanceForTests();
    framework::SaveStore::ResetForTests();
}
// Second argument 0: the tile stays clean after the first contact, so the time is that of a
// contact that cleans nothing (the fixed part of a contact).
BENCHMARK(BM_TileContact)->Args({5, 1})->Args({10, 1})->Args({5, 0})->UseManualTime();

// The same window, circle test and bit setting on a plain array, nothing else.
void BM_BareWindowLoop(benchmark::State& state) {
    const float radius = static_cast<float>(state.range(0)) / 10.0f;
    const float spacing = 1.5f / static_cast<float>(kCount - 1);
    std::vector<float> ox(kPoints), oz(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        ox[static_cast<std::size_t>(i)] = spacing * static_cast<float>(i % kCount) - 0.75f;
        oz[static_cast<std::size_t>(i)] = spacing * static_cast<float>(i / kCount) - 0.75f;
    }
    std::vector<uint32_t> words((kPoints + 31) / 32, 0u);
    // Read anew every iteration, so nothing of the window is known when compiling.
    volatile float at = 0.0f;
    int64_t cleaned = 0;
    for (auto _ : state) {
        std::fill(words.begin(), words.end(), 0u);
        benchmark::ClobberMemory();
        const auto t0 = std::chrono::steady_clock::now();
        const float x = at, z = at;
        const int reach = static_cast<int>(std::ceil(radius / spacing));
        const int cx = static_cast<int>(std::nearbyint((x + 0.75f) / spacing));
        const int cz = static_cast<int>(std::nearbyint((z + 0.75f) / spacing));
        const int x0 = std::max(0, cx - reach), x1 = std::min(kCount - 1, cx + reach);
        const int z0 = std::max(0, cz - reach), z1 = std::min(kCount - 1, cz + reach);
        int count = 0;
        for (int gx = x0; gx <= x1; ++gx) {
            for (int gz = z0; gz <= z1; ++gz) {
                const auto i = static_cast<uint32_t>(gx + gz * kCount);
                const uint32_t mask = 1u << (i & 31u);
                if ((words[i >> 5] & mask) != 0) continue;
                const float dx = ox[i] - x, dz = oz[i] - z;
                if (dx * dx + dz * dz <= radius * radius) {
                    words[i >> 5] |= mask;
                    ++count;
                }
            }
        }
        benchmark::DoNotOptimize(count);
        benchmark::DoNotOptimize(words.data());
        benchmark::ClobberMemory();
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(Seconds(t0, t1));
        cleaned += count;
    }
    Report(state, cleaned);
}
BENCHMARK(BM_BareWindowLoop)->Arg(5)->Arg(10)->UseManualTime();

} // namespace
