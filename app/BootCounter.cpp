#include "app/BootCounter.h"

#include "game/save/StageProgressData.h"

#include <cstdio>

#include "engine/core/Debug.h"
#include "framework/core/SaveStore.h"

#include <string>

namespace app {

void CountBoot() {
    const int count = framework::SaveStore::GetInt(BootCountKey) + 1;
    framework::SaveStore::SetInt(BootCountKey, count);
    framework::SaveStore::Save();
    engine::Debug::Log("boot count: " + std::to_string(count));
}

void StoreStartStage(const std::string& at) {
    int world = 0, stage = 0;
    if (std::sscanf(at.c_str(), "%d-%d", &world, &stage) != 2) return;
    game::StageProgressData::StoreStartStage(world, stage);
    framework::SaveStore::Save();
    engine::Debug::Log("start at world " + std::to_string(world) + " stage " + std::to_string(stage));
}

} // namespace app
