/*
 * Runs the game in a window, one frame for each turn of the loop, until the frame limit or a quit
 * request ends it. The system scene comes first, then the openers and the self-play driver the
 * options ask for. After the loop the order counts: the self-play result and the held progress are
 * reported before the shutdown saves, and the exit code is worked out last.
 */
#include "app/DesktopRun.h"

#include "app/AutoPlayer.h"
#include "app/BootCounter.h"
#include "app/EngineTestOpener.h"
#include "app/HeldProgress.h"
#include "app/InputScript.h"
#include "app/QuitSignals.h"
#include "app/SampleOpener.h"
#include "app/ScriptedRewardedAd.h"
#include "app/SlimeShowcase.h"
#include "engine/async/Waits.h"
#include "engine/backend/sdl/DesktopApp.h"
#include "engine/backend/sdl/PngFile.h"
#include "engine/core/Input.h"
#include "engine/core/Kernel.h"
#include "engine/platform/DesktopAdOverlay.h"
#include "engine/platform/Platform.h"
#include "framework/core/BootScenes.h"
#include "framework/core/GameSystemScene.h"
#include "framework/core/QuitPath.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace app {
namespace {

void SaveScreenshot(const std::filesystem::path& path, const engine::PixelImage& frame) {
    std::string error;
    if (engine::WritePngFile(path, frame, &error)) {
        engine::Debug::Log("screenshot: " + path.string());
    } else {
        engine::Debug::LogError("The screenshot could not be saved: " + error);
    }
}

} // namespace

int RunDesktop(const AppOptions& options) {
    std::string error;
    auto desktop = engine::DesktopApp::Open(engine::SdlWindowOptions{}, error);
    // No scene has been created here yet, so this way out skips the shutdown and the summary.
    if (!desktop) {
        std::fprintf(stderr, "slime: cannot open a window (%s); run with --headless\n", error.c_str());
        return 2;
    }
    // The picture is taken of the last frame, and a run without a limit has no last frame known
    // beforehand.
    if (!options.screenshot.empty() && options.frames == 0) {
        engine::Debug::LogWarning("--screenshot needs --frames: no screenshot is taken");
    }
    engine::MainThreadDispatcher::Ensure();
    // Full-screen ads of the local ads service show in the window.
    engine::platform::Platform::SetAdsOverlay(std::make_unique<engine::platform::DesktopAdOverlay>());
    ScriptedRewardedAd scriptedAd(options.rewardedAdAt);
    auto& systemScene = framework::CreateSystemScene();
    AddBootSteps(systemScene, options);
    if (options.testScene) {
        auto& opener = CreateEngineTestOpener();
        if (options.scriptedInput) opener.SetScript(EngineTestInputScript());
    }
    if (options.slimeScene) CreateSlimeShowcaseOpener();
    if (!options.sample.empty()) CreateSampleOpener(options.sample);
    // Stays null without autoplay; the end of the run tests it before asking for a result.
    AutoPlayer* autoPlayer = options.autoplay
                                 ? &CreateAutoPlayer({options.seed, options.stages, options.stageTimeLimit})
                                 : nullptr;
    // Started after the set-up, so the wall time handed to EndAutoPlay leaves out opening the
    // window and creating the scenes.
    const auto wallStart = std::chrono::steady_clock::now();

    int64_t frames = 0;
    // A limit of 0 means no limit. The quit request is looked at between frames, so a frame that
    // has begun is finished.
    while ((options.frames == 0 || frames < options.frames) && !engine::Application::QuitRequested()) {
        scriptedAd.Step(frames);
        // The capture has to be asked for before the step that makes the last frame. With a limit
        // of 100 this holds when frames is 99, and the step below makes the hundredth.
        if (!options.screenshot.empty() && frames + 1 == options.frames) {
            desktop->CaptureNextFrame(
                [&](const engine::PixelImage& frame) { SaveScreenshot(options.screenshot, frame); });
        }
        desktop->Step(1);
        ++frames;
        ForwardQuitSignal(); // a SIGINT or SIGTERM ends the loop as a closed window does
    }
    // Falling short of the limit means that a quit request ended the loop before the capture was
    // asked for, for example after 40 frames of 100.
    if (!options.screenshot.empty() && options.frames > 0 && frames < options.frames) {
        engine::Debug::LogWarning("The window closed before the last frame: no screenshot is taken");
    }
    // Read before the shutdown, so the summary gives the time the loop simulated.
    const double seconds = engine::Time::UnscaledTime();
    int code = 0;
    if (autoPlayer != nullptr) code = EndAutoPlay(*autoPlayer, options.stages, frames, wallStart);
    if (const std::string held = HeldProgress().Describe(); !held.empty())
        std::printf("slime: held at the quit: %s\n", held.c_str());
    framework::ShutDownAndSave(desktop->GetEngine());
    std::printf("slime: %lld frames, %.3f s simulated, %d errors, %d warnings\n",
                static_cast<long long>(frames), seconds, engine::Debug::ErrorCount(),
                engine::Debug::WarningCount());
    // A signal's code goes first, then a non-zero code from the self-play, then the application's
    // own.
    if (const int signalled = QuitSignalExitCode()) return signalled;
    return code != 0 ? code : engine::Application::ExitCode();
}

} // namespace app
