#include "app/BootCounter.h"

#include "engine/assets/Assets.h"
#include "engine/async/Waits.h"
#include "engine/core/Engine.h"
#include "framework/core/SaveStore.h"

#include <string>

namespace app {

using engine::Debug;

void BootCounter::Awake() {
    framework::SaveStore::Init();
    _bootCount = framework::SaveStore::GetInt(BootCountKey) + 1;
    framework::SaveStore::SetInt(BootCountKey, _bootCount);
    framework::SaveStore::Save();
    Debug::Log("boot count: " + std::to_string(_bootCount));
}

void BootCounter::Start() {
    RunTask(OpenDemoSceneAsync());
}

engine::Task<> BootCounter::OpenDemoSceneAsync() {
    auto op = engine::Assets::LoadSceneAsync(DemoScene);
    auto scene = co_await op;
    Debug::Log("scene loaded: " + scene.Name());
}

void BootCounter::OnApplicationQuit() {
    framework::SaveStore::Save();
}

} // namespace app
