#pragma once
// The desktop backend: a resizable portrait window whose fixed logical size is
// letterboxed into it, events translated for the engine, a wall clock, and a frame
// cap. The window is also the screen the game sees (its logical size). It draws with
// OpenGL 3.3 (GlRenderBackend: the world in depth, lit); where no such context can be made
// it says so once and draws with SDL's renderer instead (SdlRenderBackend: the world as
// painted 2D shapes), as it does when asked for the software renderer.

#include "engine/backend/sdl/FramePacer.h"
#include "engine/backend/sdl/GlContext.h"
#include "engine/backend/sdl/GlRenderBackend.h"
#include "engine/backend/sdl/SdlEventTranslator.h"
#include "engine/backend/sdl/SdlOptions.h"
#include "engine/backend/sdl/SdlRenderBackend.h"
#include "engine/backend/sdl/SdlSubsystems.h"
#include "engine/core/Backend.h"
#include "engine/core/Screen.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SdlBackend final : public Backend, public ScreenProvider {
public:
    // Opens the window; null, with SDL's reason in error, when there is no display
    // or no renderer. The window becomes the Screen until it is destroyed.
    static std::unique_ptr<SdlBackend> Open(const SdlWindowOptions& options, std::string& error);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool PollEvents(std::vector<BackendEvent>& out) override;
    double NowSeconds() override;
    // Ends the frame that drew (a cleared one when nothing did), shows it, then waits
    // for the frame cap.
    void Present() override;

    // The screen: the logical size, all of it safe.
    int Width() const override { return _options.LogicalWidth; }
    int Height() const override { return _options.LogicalHeight; }
    Resolution CurrentResolution() const override;

    RenderBackend& Render();
    // Whether frames are drawn with OpenGL (else with SDL's renderer).
    bool UsesOpenGL() const { return _glRender != nullptr; }
    void SetClearColor(Color c);
    SDL_Window* Window() const { return _window; }
    // Null when drawing with OpenGL.
    SDL_Renderer* Renderer() const { return _renderer; }
    // The work of the frames presented so far, from the end of one frame's wait to the end of
    // the next one's present (the frame's logic and drawing, without the wait for the display
    // or the frame cap), in seconds.
    const std::vector<double>& FrameWork() const { return _frameWork; }
    const SdlEventTranslator& Events() const { return _events; }
    // The logical size letterboxed into the window.
    Vector2Int LogicalSize() const;
    bool VSync() const { return _vsync; }
    bool Fullscreen() const;
    void SetFullscreen(bool on);
    // Hands the next presented frame, read back before it is shown, to sink.
    void CaptureNextPresent(std::function<void(const PixelImage&)> sink) { _capture = std::move(sink); }

    // The initial window size for a display's usable area: 90% of its height at the
    // logical aspect ratio, never larger than the logical size.
    static Vector2Int FitWindow(int usableWidth, int usableHeight, int logicalWidth, int logicalHeight);

private:
    explicit SdlBackend(const SdlWindowOptions& options);
    bool Create(std::string& error);
    bool OpenWindow(Uint32 extraFlags, Vector2Int size, std::string& error);
    // The OpenGL path; false (nothing kept) when it cannot be had, with the reason.
    bool CreateOpenGL(Vector2Int size, std::string& reason);
    bool CreateSdlRenderer(std::string& error);
    // Under OpenGL, pointer positions in window points become logical ones here, as SDL's
    // renderer does them for its own path.
    void ToLogical(SDL_Event& e) const;
    void Pace();

    SdlWindowOptions _options;
    SdlSubsystems _sdl;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlRenderBackend> _render;
    std::unique_ptr<GlContext> _gl;
    std::unique_ptr<GlRenderBackend> _glRender;
    std::vector<double> _frameWork;
    SdlEventTranslator _events;
    FramePacer _pacer;
    bool _vsync = false;
    double _lastPresentEnd = -1;
    double _averageBusy = 0; // seconds from the end of one frame's pacing to the next present's end
    uint64_t _start = 0;
    double _frequency = 1;
    std::function<void(const PixelImage&)> _capture;
};

} // namespace engine
