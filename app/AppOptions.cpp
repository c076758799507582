#include "app/AppOptions.h"

#include "engine/core/Time.h"
#include "framework/samples/SampleScenes.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace app {
namespace {

// The whole text as a decimal number of type T; false for anything else (a sign on an unsigned
// type, hex, trailing text, a value past T's range, NaN and the infinities).
template <class T> bool ReadDecimal(std::string_view text, T& out) {
    const char* const end = text.data() + text.size();
    std::from_chars_result read{};
    if constexpr (std::is_floating_point_v<T>) {
        read = std::from_chars(text.data(), end, out, std::chars_format::general);
    } else {
        read = std::from_chars(text.data(), end, out, 10);
    }
    if (read.ec != std::errc() || read.ptr != end) return false;
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
    return true;
}

std::string Describe(double v) {
    char text[32];
    if (std::trunc(v) == v && std::fabs(v) < 1e15) {
        std::snprintf(text, sizeof text, "%.0f", v);
    } else {
        std::snprintf(text, sizeof text, "%.6g", v);
    }
    return text;
}

// The values a number flag takes: a decimal number of T from min to max (min itself excluded
// when above is set). CLI11's own checks let NaN through, and its integer conversion takes hex
// and wraps "-1" for an unsigned type, so every number flag is read here.
template <class T> struct Range {
    Range(T min_, T max_, std::string_view unit_ = {}, bool above_ = false)
        : min(min_), max(max_), unit(unit_), above(above_) {}

    T min;
    T max;
    std::string_view unit;
    bool above;

    std::string Text() const {
        std::string text;
        if (max == std::numeric_limits<T>::max()) {
            text = Describe(static_cast<double>(min)) + " or more";
        } else {
            text = (above ? "above " : "from ") + Describe(static_cast<double>(min)) +
                   (above ? " and at most " : " to ") + Describe(static_cast<double>(max));
        }
        return unit.empty() ? text : text + " " + std::string(unit);
    }

    // Empty when text is such a number (then stored in out); otherwise what is wrong.
    std::string Read(const std::string& text, T& out) const {
        T value{};
        if (!ReadDecimal(text, value) || value < min || (above && value == min) || value > max)
            return "expected " + std::string(std::is_floating_point_v<T> ? "a number " : "a whole number ") +
                   Text() + ", got \"" + text + "\"";
        out = value;
        return {};
    }
};

template <class T> CLI::Validator Within(Range<T> range) {
    return CLI::Validator(
        [range](std::string& text) {
            T unused{};
            return range.Read(text, unused);
        },
        range.Text());
}

// A hidden number flag: CLI11 leaves a hidden option's name out of its messages, so the flag
// reads its value itself and names itself when it refuses one.
template <class T>
void AddHiddenNumber(CLI::App& cli, const std::string& name, T& target, Range<T> range,
                     const std::string& help) {
    cli.add_option_function<std::string>(
           name,
           [name, &target, range](const std::string& text) {
               if (std::string problem = range.Read(text, target); !problem.empty())
                   throw CLI::ValidationError(name, problem);
           },
           help)
        ->group("");
}

} // namespace

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out) {
    constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
    // Below this a float frame step rounds time away; above the engine's largest step it is cut.
    constexpr double kMinDt = 1e-4;
    const auto maxDt = static_cast<double>(engine::Time::MaximumDeltaTime());
    constexpr double kMaxStageTimeLimit = 1e6;

    CLI::App cli{"A slime cleans dirty stages. Without --headless it opens a window."};
    cli.add_flag("--headless", out.headless, "Run without a window, on a fixed time step");
    cli.add_option("--frames", out.frames, "Run this many frames, then quit (0: until the game quits)")
        ->check(Within(Range<int64_t>{0, kInt64Max}));
    cli.add_option("--dt", out.dt, "Headless frame step in seconds")
        ->check(Within(Range<double>{kMinDt, maxDt, "seconds"}));
    cli.add_option("--data-dir", out.dataDir, "Save folder (default: the user's data folder)");
    cli.add_option("--seed", out.seed, "Seed of the game's random generator")
        ->check(Within(Range<uint64_t>{0, std::numeric_limits<uint64_t>::max()}));
    cli.add_option("--log-level", out.logLevel, "trace, debug, info, warning, error or off")
        ->check(CLI::IsMember({"trace", "debug", "info", "warning", "warn", "error", "off"}));
    cli.add_flag("--strict", out.strict, "Exit with code 1 when any error was logged");
    // Hidden: a developer's check of what the window shows.
    cli.add_option("--screenshot", out.screenshot, "Save the last frame of a --frames run as a PNG")
        ->group("");
    AddHiddenNumber(cli, "--rewarded-ad-at", out.rewardedAdAt, Range<int64_t>{-1, kInt64Max},
                    "Show a local rewarded ad from frame N on");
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
               const std::size_t dash = v.find('-');
               int w = 0, s = 0;
               if (dash == std::string::npos || !ReadDecimal(std::string_view(v).substr(0, dash), w) ||
                   !ReadDecimal(std::string_view(v).substr(dash + 1), s) || w <= 0 || s <= 0)
                   throw CLI::ValidationError("--start-at",
                                              "expected W-S, two whole numbers above 0, got \"" + v + "\"");
               out.startWorld = w;
               out.startStage = s;
           },
           "Start the saved progress at world W, stage S (W-S)")
        ->group("");
    // Hidden: the kill tests stop a run at a frame of their choosing, with no quit path.
    AddHiddenNumber(cli, "--kill-at-frame", out.killAtFrame, Range<int64_t>{0, kInt64Max},
                    "Headless: die by SIGKILL at frame N");
    cli.add_flag(
        "--autoplay", out.autoplay,
        "Play by itself as a player would: the stick toward dirt, trades and level-ups, taps on popups");
    cli.add_option("--stages", out.stages, "With --autoplay: quit after this many stage clears (0: never)")
        ->check(Within(Range<int>{0, std::numeric_limits<int>::max()}));
    cli.add_option("--stage-time-limit", out.stageTimeLimit,
                   "With --autoplay: game seconds a stage may take before the run fails")
        ->check(Within(Range<double>{0.0, kMaxStageTimeLimit, "seconds", true}));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help is a success; every refused command line leaves with the usage code.
        return cli.exit(e) == 0 ? 0 : kBadCommandLine;
    }
    return std::nullopt;
}

} // namespace app
