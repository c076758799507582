/*
 * Subscribes to the end of the splash video and, once it comes, loads the start-up scene named in
 * the project settings in a task that nobody awaits.
 */
#include "framework/core/SplashLogoScene.h"

#include "engine/core/Errors.h"
#include "framework/core/Context.h"
#include "framework/core/ProjectSettings.h"
#include "framework/core/SceneManager.h"

#include <string>

namespace framework {

void SplashLogoScene::Start() {
    auto& player = engine::Deref(_videoPlayer.Get(), "SplashLogoScene: _videoPlayer");
    player.LoopPointReached.Add(*this, [this](engine::platform::VideoPlayer&) { OnVideoFinished(); });
}

void SplashLogoScene::OnVideoFinished() {
    OpenStartupScene().Forget();
}

// Holds nothing of the component that started it, so it can run on while that component's scene is
// removed.
engine::Task<> OpenStartupScene() {
    Context* context = co_await Context::GetContextAsync();
    auto settings = ProjectSettings::Instance();
    std::string startup = settings && settings->startupScene ? *settings->startupScene : std::string();
    auto& scenes = engine::Deref(context->SceneManager(), "OpenStartupScene: scene manager");
    bool loaded = co_await scenes.LoadScene(startup);
    (void)loaded;
}

} // namespace framework
