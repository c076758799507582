// The game executable: a desktop window, or --headless on the null backend.

#include "app/AppOptions.h"
#include "app/BootCounter.h"
#include "app/DesktopRun.h"
#include "app/EngineTestScene.h"
#include "app/InputScript.h"
#include "engine/async/Waits.h"
#include "engine/backend/null/HeadlessApp.h"
#include "engine/core/Engine.h"
#include "engine/math/Random.h"

#include <cstdio>
#include <system_error>

namespace {

int RunHeadless(const app::AppOptions& options) {
    engine::HeadlessApp headless(options.dt);
    // No one is at the controls: the test scene gets its scripted taps and drag.
    for (const auto& p : app::EngineTestInputScript())
        headless.Backend().Schedule(p.Frame, p.Event);
    engine::MainThreadDispatcher::Ensure();
    auto* boot = engine::GameObject::Create("Boot");
    boot->AddComponent<app::BootCounter>();

    int64_t frames = 0;
    while ((options.frames == 0 || frames < options.frames) && !engine::Application::QuitRequested()) {
        headless.Step(1);
        ++frames;
    }
    const double seconds = engine::Time::UnscaledTime();
    headless.GetEngine().Shutdown();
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
    // The boot opens its demo scene; until the game's own boot, that is the engine test scene.
    app::RegisterEngineTestScene(std::string(app::BootCounter::DemoScene));

    int code = options.headless ? RunHeadless(options) : app::RunDesktop(options);
    if (options.strict && engine::Debug::ErrorCount() > 0) code = code != 0 ? code : 1;
    return code;
}
