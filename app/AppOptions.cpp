#include "app/AppOptions.h"

#include "framework/samples/SampleScenes.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace app {

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out) {
    CLI::App cli{"A slime cleans dirty stages. Without --headless it opens a window."};
    cli.add_flag("--headless", out.headless, "Run without a window, on a fixed time step");
    cli.add_option("--frames", out.frames, "Run this many frames, then quit (0: until the game quits)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--dt", out.dt, "Headless frame step in seconds")->check(CLI::PositiveNumber);
    cli.add_option("--data-dir", out.dataDir, "Save folder (default: the user's data folder)");
    cli.add_option("--seed", out.seed, "Seed of the game's random generator");
    cli.add_option("--log-level", out.logLevel, "trace, debug, info, warning, error or off")
        ->check(CLI::IsMember({"trace", "debug", "info", "warning", "warn", "error", "off"}));
    cli.add_flag("--strict", out.strict, "Exit with code 1 when any error was logged");
    // Hidden: a developer's check of what the window shows.
    cli.add_option("--screenshot", out.screenshot, "Save the last frame of a --frames run as a PNG")
        ->group("");
    cli.add_option("--rewarded-ad-at", out.rewardedAdAt, "Show a local rewarded ad from frame N on")
        ->group("");
    cli.add_flag("--scripted-input", out.scriptedInput, "Play the test scene's scripted taps and drag")
        ->group("");
    cli.add_flag("--test-scene", out.testScene, "Open the engine's test scene beside the game's scenes")
        ->group("");
    cli.add_flag("--slime-scene", out.slimeScene, "Open the slime showcase beside the game's scenes")
        ->group("");
    cli.add_flag("--remote-config-unavailable", out.remoteConfigUnavailable,
                 "Run as if the remote-configuration service were not there")
        ->group("");
    cli.add_option("--sample", out.sample, "Open a framework sample screen over the game")
        ->check(CLI::IsMember(framework::SampleNames()));
    // Hidden: benchmarks and checks of a later stage start there.
    cli.add_option_function<std::string>(
           "--start-at",
           [&out](const std::string& v) {
               int w = 0, s = 0;
               char tail = 0;
               if (std::sscanf(v.c_str(), "%d-%d%c", &w, &s, &tail) != 2 || w <= 0 || s <= 0)
                   throw CLI::ValidationError("--start-at", "expected W-S, both above 0");
               out.startWorld = w;
               out.startStage = s;
           },
           "Start the saved progress at world W, stage S (W-S)")
        ->group("");
    // Hidden: the kill tests stop a run at a frame of their choosing, with no quit path.
    cli.add_option("--kill-at-frame", out.killAtFrame, "Headless: die by SIGKILL at frame N")
        ->check(CLI::NonNegativeNumber)
        ->group("");
    cli.add_flag(
        "--autoplay", out.autoplay,
        "Play by itself as a player would: the stick toward dirt, trades and level-ups, taps on popups");
    cli.add_option("--stages", out.stages, "With --autoplay: quit after this many stage clears (0: never)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--stage-time-limit", out.stageTimeLimit,
                   "With --autoplay: game seconds a stage may take before the run fails")
        ->check(CLI::PositiveNumber);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    return std::nullopt;
}

} // namespace app
