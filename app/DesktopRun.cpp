#include "app/DesktopRun.h"

#include "app/BootCounter.h"
#include "app/EngineTestOpener.h"
#include "app/InputScript.h"
#include "engine/async/Waits.h"
#include "engine/backend/sdl/DesktopApp.h"
#include "engine/backend/sdl/PngFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/platform/DesktopAdOverlay.h"
#include "engine/platform/Platform.h"
#include "framework/core/BootScenes.h"
#include "framework/core/GameSystemScene.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// A developer's look at the ad overlay: SLIME_DEV_REWARDED_AD=<frame> loads a local
// rewarded ad from that frame of the run on, once the boot has set the ads service up
// (or, when it has not within ten seconds, after setting it up itself), and shows it as
// soon as it is ready.
class DevAd {
public:
    static constexpr const char* Variable = "SLIME_DEV_REWARDED_AD";
    static constexpr const char* Unit = "dev-rewarded";
    static constexpr int64_t BootGraceFrames = 600;

    DevAd() {
        const char* value = std::getenv(Variable);
        if (value == nullptr) return;
        const std::string_view text(value);
        int64_t frame = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frame);
        if (error != std::errc() || end != text.data() + text.size() || frame < 0) {
            engine::Debug::LogWarning(std::string(Variable) + " is not a frame number: " + std::string(text));
            return;
        }
        _frame = frame;
    }

    void Step(int64_t frame) {
        if (_frame < 0 || _shown || frame < _frame) return;
        auto& ads = engine::platform::Platform::Ads();
        if (!_requested) {
            if (!ads.IsInitialized()) {
                if (frame < _frame + BootGraceFrames) return;
                ads.Initialize();
            }
            ads.LoadRewardedAd(Unit);
            _requested = true;
            return;
        }
        if (!ads.IsRewardedAdReady(Unit)) return;
        ads.ShowRewardedAd(Unit, "developer");
        _shown = true;
    }

private:
    int64_t _frame = -1; // none asked for
    bool _requested = false;
    bool _shown = false;
};

} // namespace

int RunDesktop(const AppOptions& options) {
    std::string error;
    auto desktop = engine::DesktopApp::Open(engine::SdlWindowOptions{}, error);
    if (!desktop) {
        std::fprintf(stderr, "slime: cannot open a window (%s); run with --headless\n", error.c_str());
        return 2;
    }
    if (!options.screenshot.empty() && options.frames == 0) {
        engine::Debug::LogWarning("--screenshot needs --frames: no screenshot is taken");
    }
    engine::MainThreadDispatcher::Ensure();
    // Full-screen ads of the local ads service show in the window.
    engine::platform::Platform::SetAdsOverlay(std::make_unique<engine::platform::DesktopAdOverlay>());
    DevAd devAd;
    framework::CreateSystemScene().OnInitialize().Add(CountBoot);
    auto& opener = CreateEngineTestOpener();
    if (options.scriptedInput) opener.SetScript(EngineTestInputScript());

    int64_t frames = 0;
    while ((options.frames == 0 || frames < options.frames) && !engine::Application::QuitRequested()) {
        devAd.Step(frames);
        if (!options.screenshot.empty() && frames + 1 == options.frames) {
            desktop->CaptureNextFrame(
                [&](const engine::PixelImage& frame) { SaveScreenshot(options.screenshot, frame); });
        }
        desktop->Step(1);
        ++frames;
    }
    if (!options.screenshot.empty() && options.frames > 0 && frames < options.frames) {
        engine::Debug::LogWarning("The window closed before the last frame: no screenshot is taken");
    }
    const double seconds = engine::Time::UnscaledTime();
    desktop->GetEngine().Shutdown();
    engine::platform::Platform::Shutdown(); // after the managers, which the engine's shutdown destroys
    std::printf("slime: %lld frames, %.3f s simulated, %d errors, %d warnings\n",
                static_cast<long long>(frames), seconds, engine::Debug::ErrorCount(),
                engine::Debug::WarningCount());
    return engine::Application::ExitCode();
}

} // namespace app
