#include "app/BootCounter.h"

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

} // namespace app
