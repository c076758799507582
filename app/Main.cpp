// The game executable: a desktop window, or --headless on the null backend.

#include "app/AppOptions.h"
#include "app/BootCounter.h"
#include "engine/async/Waits.h"
#include "engine/backend/null/HeadlessApp.h"
#include "engine/core/Engine.h"
#include "engine/math/Random.h"

#include <cstdio>
#include <system_error>

namespace {

int RunHeadless(const app::AppOptions& options) {
    engine::HeadlessApp headless(options.dt);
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
    app::RegisterDemoScene();

    if (!options.headless) {
        std::fprintf(stderr, "slime: no window is available yet in this build; run with --headless\n");
        return 2;
    }
    int code = RunHeadless(options);
    if (options.strict && engine::Debug::ErrorCount() > 0) code = code != 0 ? code : 1;
    return code;
}
