#pragma once
// The command line of the game executable.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct AppOptions {
    bool headless = false;
    int64_t frames = 0; // 0: until the game quits
    double dt = 1.0 / 60;
    std::filesystem::path dataDir;
    uint64_t seed = 20261230;
    std::string logLevel = "info";
    bool strict = false;
    std::filesystem::path screenshot; // desktop: the last frame of a --frames run, as a PNG
    int64_t rewardedAdAt = -1;        // show a local rewarded ad from this frame on (-1: none)
    bool scriptedInput = false; // desktop: play the test scene's scripted pointers (headless always does)
    bool testScene = false;     // open the engine's test scene beside the game's scenes
    bool slimeScene = false;    // open the slime showcase beside the game's scenes
    bool remoteConfigUnavailable = false; // the local remote-configuration service is not there
    std::string sample;                   // open this framework sample screen over the game (empty: none)
    bool autoplay = false;                // a driver plays through the stick and taps
    int stages = 0;                       // with autoplay: quit after this many stage clears (0: never)
    double stageTimeLimit = 900;          // with autoplay: game seconds a stage may take
    int startWorld = 0;                   // --start-at W-S: the saved progress starts at world W,
    int startStage = 0;                   // stage S (0: as saved)
    int64_t killAtFrame = -1;             // headless: die by SIGKILL at this frame, as a killed app does
};

// The exit code of a command line the game refuses (a bad flag or value, a stage that does not
// exist).
inline constexpr int kBadCommandLine = 2;

// Parses argv; on --help or a bad flag returns the exit code to leave with.
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out);

} // namespace app
