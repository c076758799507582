// The game executable: a desktop window, or --headless on the null backend.

#include "app/AppOptions.h"
#include "app/BootCounter.h"
#include "app/DesktopRun.h"
#include "app/EngineTestOpener.h"
#include "app/InputScript.h"
#include "app/ScriptedRewardedAd.h"
#include "engine/async/Waits.h"
#include "engine/backend/null/HeadlessApp.h"
#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/platform/Platform.h"
#include "framework/core/BootScenes.h"
#include "framework/core/GameSystemScene.h"

#include <cstdio>
#include <system_error>

namespace {

int RunHeadless(const app::AppOptions& options) {
    engine::HeadlessApp headless(options.dt);
    engine::MainThreadDispatcher::Ensure();
    framework::CreateSystemScene().OnInitialize().Add(app::CountBoot);
    // No one is at the controls: the test scene gets its scripted taps and drag.
    app::CreateEngineTestOpener().SetScript(app::EngineTestInputScript());

    app::ScriptedRewardedAd scriptedAd(options.rewardedAdAt);

    int64_t frames = 0;
    while ((options.frames == 0 || frames < options.frames) && !engine::Application::QuitRequested()) {
        scriptedAd.Step(frames);
        headless.Step(1);
        ++frames;
    }
    const double seconds = engine::Time::UnscaledTime();
    headless.GetEngine().Shutdown();
    engine::platform::Platform::Shutdown(); // after the managers, which the engine's shutdown destroys
    std::printf("slime: %lld frames, %.3f s simulated, %d errors, %d warnings\n",
                static_cast<long long>(frames), seconds, engine::Debug::ErrorCount(),
                engine::Debug::WarningCount());
    return engine::Application::ExitCode();
}

} // namespace

int main(int argc, char** argv) {
    app::AppOptions options;
    if (auto code = app::ParseOptions(argc, argv, options)) return *code;

    engine::LogLevel level{};
    engine::Debug::TryParseLevel(options.logLevel, level);
    engine::Debug::SetConsoleLevel(level);
    engine::Random::InitState(options.seed);
    engine::Application::SetPersistentDataPath(
        options.dataDir.empty() ? engine::Application::DefaultDataPath() : options.dataDir);
    framework::RegisterBootScenes();

    int code = options.headless ? RunHeadless(options) : app::RunDesktop(options);
    if (options.strict && engine::Debug::ErrorCount() > 0) code = code != 0 ? code : 1;
    return code;
}
