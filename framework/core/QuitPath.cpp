#include "framework/core/QuitPath.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "framework/core/SaveStore.h"

namespace framework {

void ShutDownAndSave(engine::Engine& engine) {
    engine.Shutdown();
    // After the scenes: a value set in any OnApplicationQuit or OnDestroy is written too. A
    // failure is logged by the store; the run ends all the same.
    SaveStore::SavePending();
    engine::platform::Platform::Shutdown(); // after the managers, which the engine's shutdown destroys
}

} // namespace framework
