#pragma once
// An engine on the desktop backend: the window, its render backend and the SDL
// mixer installed as the current ones, and the engine stepped frame by frame. The
// windowed twin of HeadlessApp. Without an audio device it runs silent (the null
// audio backend keeps the logical playback). The world renderer's frame is what the
// window shows; a frame nothing drew shows the clear colour.

#include "engine/backend/sdl/SdlOptions.h"
#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class SdlAudioBackend;
class SdlBackend;

class DesktopApp {
public:
    // Null, with the reason in error, when no window can be opened.
    static std::unique_ptr<DesktopApp> Open(const SdlWindowOptions& options, std::string& error,
                                            const SdlAudioOptions& audio = {});
    // Shuts the engine down (OnApplicationQuit, if not yet sent), then closes the window.
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    SdlBackend& Backend() { return *_backend; }
    // Null when no audio device opened.
    SdlAudioBackend* Audio() { return _audio.get(); }
    Engine& GetEngine() { return *_engine; }
    // Hands the next frame shown, read back before it is shown, to sink.
    void CaptureNextFrame(std::function<void(const PixelImage&)> sink);
    // Runs n frames, stopping early when the application asked to quit (the window closed).
    void Step(int frames = 1);
    // Steps until pred holds (tested after each frame); false if maxFrames ran out first.
    bool RunUntil(const std::function<bool()>& pred, int maxFrames);

private:
    DesktopApp();
    std::unique_ptr<SdlBackend> _backend;
    std::unique_ptr<SdlAudioBackend> _audio;
    std::unique_ptr<Engine> _engine;
};

} // namespace engine
