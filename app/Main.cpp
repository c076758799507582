// The game executable: a desktop window, or --headless on the null backend.

#include "app/AppOptions.h"
#include "app/AutoPlayer.h"
#include "app/BootCounter.h"
#include "app/DesktopRun.h"
#include "app/EngineTestOpener.h"
#include "app/FrameTimes.h"
#include "app/GameSetup.h"
#include "app/HeldProgress.h"
#include "app/InputScript.h"
#include "app/QuitSignals.h"
#include "app/SampleOpener.h"
#include "app/ScriptedRewardedAd.h"
#include "app/SlimeShowcase.h"
#include "app/StartStage.h"
#include "engine/async/Waits.h"
#include "engine/backend/null/HeadlessApp.h"
#include "engine/core/Kernel.h"
#include "engine/math/Random.h"
#include "engine/render/WorldRenderer.h"
#include "framework/core/BootScenes.h"
#include "framework/core/GameSystemScene.h"
#include "framework/core/QuitPath.h"
#include "framework/core/SaveStore.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <system_error>

namespace {

// Runs the same boot steps and the same ending as the desktop run, without a window. It adds the
// kill at a chosen frame, the frame times of a self-play run and the note of when the game clock
// last stood still. The scenes and the game have to be registered before it is called.
int RunHeadless(const app::AppOptions& options) {
    // The clock is read before the engine is made, so the reported time to the first frame of play
    // includes the engine's set-up.
    app::FrameTimes frameTimes(std::chrono::steady_clock::now());
    engine::HeadlessApp headless(options.dt);
    // Nothing shows the frames of a headless run.
    headless.GetEngine().Module<engine::WorldRenderer>().SetDrawing(false);
    engine::MainThreadDispatcher::Ensure();
    auto& systemScene = framework::CreateSystemScene();
    app::AddBootSteps(systemScene, options);
    // No one is at the controls: the test scene gets its scripted taps and drag.
    if (options.testScene) app::CreateEngineTestOpener().SetScript(app::EngineTestInputScript());
    if (options.slimeScene) app::CreateSlimeShowcaseOpener();
    if (!options.sample.empty()) app::CreateSampleOpener(options.sample);
    app::AutoPlayer* autoPlayer =
        options.autoplay ? &app::CreateAutoPlayer({options.seed, options.stages, options.stageTimeLimit})
                         : nullptr;
    // Unlike the start given to frameTimes, this one leaves the set-up out.
    const auto wallStart = std::chrono::steady_clock::now();

    app::ScriptedRewardedAd scriptedAd(options.rewardedAdAt);
    app::HeldProgress held;

    int64_t frames = 0;
    while ((options.frames == 0 || frames < options.frames) && !engine::Application::QuitRequested()) {
        // Tested before the step, so a kill at frame 100 comes after exactly 100 finished frames,
        // numbered 0 to 99. With a frame limit of 100 as well, the loop ends first and nothing is
        // killed. A negative number never matches.
        if (frames == options.killAtFrame) {
            if (autoPlayer != nullptr) std::printf("%s\n", autoPlayer->StateLine().c_str());
            std::printf("slime: killed at frame %lld\n", static_cast<long long>(frames));
            if (const std::string line = held.Describe(); !line.empty())
                std::printf("slime: held at the kill: %s\n", line.c_str());
            // A device's frame (16 ms) gives the store's writer thread the time to finish what it
            // was handed; a headless frame is a hundred times shorter, so the kill waits for it.
            // A kill from outside lands anywhere, in the middle of a write too.
            framework::SaveStore::Flush();
            // SIGKILL cannot be caught and ends the process without emptying the output buffers,
            // so the lines printed above would be lost without this. The shutdown below is not
            // reached either, and the save file keeps what the store had written by then.
            std::fflush(stdout);
            std::raise(SIGKILL);
        }
        scriptedAd.Step(frames);
        // Only the step is timed; the scripted ad before it and the progress note after it are
        // left out.
        const auto frameStart = std::chrono::steady_clock::now();
        headless.Step(1);
        // Comes after the step, to see the game clock as this frame left it.
        held.AfterFrame();
        // InPlay is asked after the step, so a frame counts by the state it ended in: the frame
        // that brings a stage into play is already one of play.
        if (autoPlayer != nullptr)
            frameTimes.Add(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count(),
                autoPlayer->InPlay());
        ++frames;
        app::ForwardQuitSignal(); // a SIGINT or SIGTERM ends the loop as a closed window does
    }
    const double seconds = engine::Time::UnscaledTime();
    int code = 0;
    // The frame times are reported only here, as they are gathered only with a self-play driver.
    if (autoPlayer != nullptr) {
        code = app::EndAutoPlay(*autoPlayer, options.stages, frames, wallStart);
        std::printf("autoplay: %s\n", frameTimes.Report().c_str());
    }
    // Printed before the shutdown below, which saves: afterwards the stored play time could no
    // longer show what the last save during play had handed over.
    if (const std::string line = held.Describe(); !line.empty())
        std::printf("slime: held at the quit: %s\n", line.c_str());
    framework::ShutDownAndSave(headless.GetEngine());
    std::printf("slime: %lld frames, %.3f s simulated, %d errors, %d warnings\n",
                static_cast<long long>(frames), seconds, engine::Debug::ErrorCount(),
                engine::Debug::WarningCount());
    if (const int signalled = app::QuitSignalExitCode()) return signalled;
    return code != 0 ? code : engine::Application::ExitCode();
}

} // namespace

// Settles the options first, then the state both modes share (log level, random seed, data path,
// registered scenes, signal handling), and only then starts one of the two runs. Both runs create
// their scenes from what is set here, so a new setting belongs before the call that picks the
// mode.
int main(int argc, char** argv) {
    app::AppOptions options;
    // This tests whether there is a code, not its value, so a code of 0 ends the program here too.
    if (auto code = app::ParseOptions(argc, argv, options)) return *code;
    // Checked before the data path is set and the scenes are registered, so a refused start stage
    // ends the program before a save is touched. An empty text means that the stage can be used.
    if (options.startWorld > 0) {
        if (const std::string problem = app::FindStartStageProblem(options.startWorld, options.startStage);
            !problem.empty()) {
            std::fprintf(stderr, "slime: --start-at %d-%d: %s\n", options.startWorld, options.startStage,
                         problem.c_str());
            return app::kBadCommandLine;
        }
    }

    engine::LogLevel level{};
    engine::Debug::TryParseLevel(options.logLevel, level);
    engine::Debug::SetConsoleLevel(level);
    // Seeded before the scenes are created, so random numbers drawn during the boot follow the
    // seed as well. The self-play driver is given the same seed.
    engine::Random::InitState(options.seed);
    engine::Application::SetPersistentDataPath(
        options.dataDir.empty() ? engine::Application::DefaultDataPath() : options.dataDir);
    framework::RegisterBootScenes();
    app::RegisterGame(options);
    // Set up before either run starts, because both loops look for a signal after each frame and
    // take its exit code at the end.
    app::CatchQuitSignals();

    int code = options.headless ? RunHeadless(options) : app::RunDesktop(options);
    // Logged errors turn only a success into a failure: with strict, a run with three errors and
    // code 0 ends with 1, while a code of 2 stays 2.
    if (options.strict && engine::Debug::ErrorCount() > 0) code = code != 0 ? code : 1;
    return code;
}
