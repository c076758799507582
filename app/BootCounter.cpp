/*
 * Queues the boot's writes to the save store as steps of the system scene's initialisation: the
 * boot count in each run, then the start stage when the options name a world. Both steps end with
 * their own Save.
 */
#include "app/BootCounter.h"

#include "app/AppOptions.h"
#include "engine/core/Debug.h"
#include "framework/core/GameSystemScene.h"
#include "framework/core/SaveStore.h"
#include "game/save/StageProgressData.h"

#include <string>

namespace app {
namespace {

void CountBoot() {
    const int count = framework::SaveStore::GetInt(BootCountKey) + 1;
    framework::SaveStore::SetInt(BootCountKey, count);
    framework::SaveStore::Save();
    engine::Debug::Log("boot count: " + std::to_string(count));
}

void StoreStartStage(int world, int stage) {
    game::StageProgressData::StoreStartStage(world, stage);
    framework::SaveStore::Save();
    engine::Debug::Log("start at world " + std::to_string(world) + " stage " + std::to_string(stage));
}

} // namespace

void AddBootSteps(framework::GameSystemScene& scene, const AppOptions& options) {
    scene.OnInitialize().Add(scene, CountBoot);
    // A world of 0 or less means that no start stage was asked for. The lambda copies both
    // numbers, so the step does not depend on options when it runs.
    if (options.startWorld > 0)
        scene.OnInitialize().Add(scene,
                                 [w = options.startWorld, s = options.startStage] { StoreStartStage(w, s); });
}

} // namespace app
