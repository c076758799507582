/*
 * Opens a window, draws into it through one of two renderers, and runs the frame's two ends:
 * PollEvents at the start, Present at the finish. Open builds the object and Create tries OpenGL
 * first, then SDL's renderer on a new window; after a successful Open exactly one of _glRender and
 * _render is set, and the other methods branch on that. Events go through the translator, with
 * pointer positions converted beforehand under OpenGL only. Present completes the frame, serves a
 * pending capture, shows the picture and hands over to Pace, whose timings also feed the summary
 * logged at destruction.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/SdlReadPixels.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

namespace engine {
namespace {
// A day at 60 frames a second.
constexpr std::size_t kMaxFramesMeasured = 60u * 60 * 60 * 24;
} // namespace

// Height is settled first and width follows from the aspect. For a logical 1080x1920, a usable
// 1920x1000 gives h = 900 and w = 506.25, so 506x900. A usable 400x1000 is too narrow for that: w
// becomes 360 and h 640. Any size that is not positive yields the fixed 450x800.
Vector2Int SdlBackend::FitWindow(int usableWidth, int usableHeight, int logicalWidth, int logicalHeight) {
    if (usableWidth <= 0 || usableHeight <= 0 || logicalWidth <= 0 || logicalHeight <= 0) return {450, 800};
    const double aspect = static_cast<double>(logicalWidth) / logicalHeight;
    double h = std::min(0.9 * usableHeight, static_cast<double>(logicalHeight));
    double w = h * aspect;
    if (w > 0.9 * usableWidth) {
        w = 0.9 * usableWidth;
        h = w / aspect;
    }
    return {std::max(1, static_cast<int>(std::lround(w))), std::max(1, static_cast<int>(std::lround(h)))};
}

SdlBackend::SdlBackend(const SdlWindowOptions& options)
    : _options(options), _sdl(SdlSubsystems::Video), _events(options.LogicalWidth, options.LogicalHeight) {}

// A constructor cannot return a reason, so the fallible work sits in Create. When that fails, b
// destroys the half-built object, which is why the destructor must cope with null members. Screen
// learns of the window only once everything works.
std::unique_ptr<SdlBackend> SdlBackend::Open(const SdlWindowOptions& options, std::string& error) {
    if (options.LogicalWidth <= 0 || options.LogicalHeight <= 0) {
        error = "SdlBackend: the logical size must be positive";
        return nullptr;
    }
    std::unique_ptr<SdlBackend> b(new SdlBackend(options));
    if (!b->Create(error)) return nullptr;
    Screen::SetProvider(b.get());
    return b;
}

bool SdlBackend::OpenWindow(Uint32 extraFlags, Vector2Int size, std::string& error) {
    _window = SDL_CreateWindow(_options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                               size.y, SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE | extraFlags);
    if (_window == nullptr) {
        error = std::string("SDL_CreateWindow failed: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(_window, 90, 160);
    return true;
}

// The attributes come before the window because SDL reads them when it creates an OpenGL window.
bool SdlBackend::CreateOpenGL(Vector2Int size, std::string& reason) {
    GlContext::RequestAttributes();
    if (!OpenWindow(SDL_WINDOW_OPENGL, size, reason)) return false;
    _gl = GlContext::Create(_window, _options.VSync, reason);
    if (_gl) _glRender = GlRenderBackend::Create(_gl->Api(), _options.Render, reason);
    if (_glRender) {
        _vsync = _gl->VSync();
        _glRender->SetTarget(0, _gl->DrawableSize(), {_options.LogicalWidth, _options.LogicalHeight});
        Debug::Log("OpenGL renderer: " + _gl->Renderer() + (_vsync ? ", vsync" : ", frame cap"));
        return true;
    }
    // The fallback opens its own window without the OpenGL flag, so this one has to go, after the
    // renderer and context that depend on it. _window must be null again, or the destructor would
    // destroy it twice if the next open failed.
    _glRender.reset();
    _gl.reset();
    SDL_DestroyWindow(_window);
    _window = nullptr;
    return false;
}

bool SdlBackend::CreateSdlRenderer(std::string& error) {
    const Uint32 vsync = _options.VSync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (!_options.SoftwareRenderer)
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | vsync);
    // Reached when software was asked for and also when no accelerated renderer could be made.
    if (_renderer == nullptr) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE | vsync);
    if (_renderer == nullptr) {
        error = std::string("SDL_CreateRenderer failed: ") + SDL_GetError();
        return false;
    }
    // VSync was only a request; the flags tell what the renderer reports having.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(_renderer, &info) == 0) {
        _vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        Debug::Log(std::string("SDL renderer: ") + info.name + (_vsync ? ", vsync" : ", frame cap"));
    }
    // With a logical size set, SDL letterboxes the picture and scales mouse and touch events
    // itself, so this path skips ToLogical.
    if (SDL_RenderSetLogicalSize(_renderer, _options.LogicalWidth, _options.LogicalHeight) != 0) {
        error = std::string("SDL_RenderSetLogicalSize failed: ") + SDL_GetError();
        return false;
    }
    _render = std::make_unique<SdlRenderBackend>(_renderer, _options.Render);
    return true;
}

bool SdlBackend::Create(std::string& error) {
    if (!_sdl.Ok()) {
        error = _sdl.Error();
        return false;
    }
    Vector2Int size{_options.WindowWidth, _options.WindowHeight};
    // One missing dimension discards both, so the window keeps the logical aspect.
    if (size.x <= 0 || size.y <= 0) {
        SDL_Rect usable{0, 0, 0, 0};
        // A failed query leaves a zero rectangle, which FitWindow answers with its fixed size.
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 0, 0};
        size = FitWindow(usable.w, usable.h, _options.LogicalWidth, _options.LogicalHeight);
    }
    if (!_options.SoftwareRenderer && !GlContext::RefusedByEnvironment()) {
        std::string reason;
        if (!CreateOpenGL(size, reason)) {
            Debug::LogWarning("OpenGL 3.3 is not available (" + reason +
                              "): drawing with SDL's renderer, without depth or lighting");
        }
    }
    if (!_glRender) {
        if (!OpenWindow(0, size, error) || !CreateSdlRenderer(error)) return false;
    }
    // Zero for NowSeconds, which is meaningful only from here on.
    _start = SDL_GetPerformanceCounter();
    _frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return true;
}

SdlBackend::~SdlBackend() {
    if (!_frameWork.empty()) {
        std::vector<double> sorted = _frameWork;
        std::sort(sorted.begin(), sorted.end());
        // Picks the sample at index p * count, rounded down. With 10 frames the median is index 5
        // and p99 index 9 (from 9.9); the clamp keeps the index inside the list.
        const auto at = [&](double p) {
            return sorted[std::min(sorted.size() - 1,
                                   static_cast<std::size_t>(p * static_cast<double>(sorted.size())))];
        };
        char line[200];
        std::snprintf(
            line, sizeof line,
            "desktop frames: %zu, work %.2f ms median, %.2f ms p99 (logic and drawing, without the wait "
            "for the display)",
            sorted.size(), at(0.5) * 1e3, at(0.99) * 1e3);
        Debug::Log(line);
    }
    if (_window != nullptr && (_renderer != nullptr || _glRender)) Screen::SetProvider(nullptr);
    _render.reset(); // its textures belong to the renderer
    // The OpenGL renderer goes before its context, and both before the window they draw to.
    _glRender.reset();
    _gl.reset();
    if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
    if (_window != nullptr) SDL_DestroyWindow(_window);
}

RenderBackend& SdlBackend::Render() {
    if (_glRender) return *_glRender;
    return *_render;
}

void SdlBackend::SetClearColor(Color c) {
    if (_glRender) _glRender->SetClearColor(c);
    if (_render) _render->SetClearColor(c);
}

double SdlBackend::NowSeconds() {
    // Subtracting the integer ticks before converting keeps the precision a large counter would
    // lose as a double.
    return static_cast<double>(SDL_GetPerformanceCounter() - _start) / _frequency;
}

Vector2Int SdlBackend::LogicalSize() const {
    if (_glRender) return _glRender->OutputSize();
    Vector2Int s;
    SDL_RenderGetLogicalSize(_renderer, &s.x, &s.y);
    return s;
}

Resolution SdlBackend::CurrentResolution() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(_window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0)
        return ScreenProvider::CurrentResolution();
    // SDL reports a refresh rate of 0 when it does not know it.
    return {mode.w, mode.h, mode.refresh_rate > 0 ? mode.refresh_rate : 60};
}

bool SdlBackend::Fullscreen() const {
    // SDL's desktop flag includes the plain fullscreen bit, so either kind of full screen counts.
    return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlBackend::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning(std::string("Full screen could not be switched: ") + SDL_GetError());
    }
}

void SdlBackend::ToLogical(SDL_Event& e) const {
    Vector2Int window;
    SDL_GetWindowSize(_window, &window.x, &window.y);
    const Letterbox box = Letterbox::Fit(window, {_options.LogicalWidth, _options.LogicalHeight});
    const auto point = [&](Sint32& x, Sint32& y) {
        const Vector2 p = box.ToLogical(Vector2(static_cast<float>(x), static_cast<float>(y)));
        // Floor, not a bare cast: a cast would turn -0.5 into 0, moving a point just outside the
        // picture onto its first pixel.
        x = static_cast<Sint32>(std::floor(p.x));
        y = static_cast<Sint32>(std::floor(p.y));
    };
    switch (e.type) {
    case SDL_MOUSEMOTION:
        point(e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        point(e.button.x, e.button.y);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        // Normalised over the window; the translator takes them normalised over the picture.
        const Vector2 p = box.ToLogical(
            Vector2(e.tfinger.x * static_cast<float>(window.x), e.tfinger.y * static_cast<float>(window.y)));
        // Divides by size - 1 because the translator multiplies by it: at width 1080, 539.5
        // becomes 0.5 and then 539.5 again. A size of 1 would divide by zero. The vertical flip is
        // left to the translator.
        e.tfinger.x = _options.LogicalWidth > 1 ? p.x / static_cast<float>(_options.LogicalWidth - 1) : 0;
        e.tfinger.y = _options.LogicalHeight > 1 ? p.y / static_cast<float>(_options.LogicalHeight - 1) : 0;
        break;
    }
    default:
        break;
    }
}

bool SdlBackend::PollEvents(std::vector<BackendEvent>& out) {
    // The frame about to start draws at the window's present size.
    if (_glRender)
        _glRender->SetTarget(0, _gl->DrawableSize(), {_options.LogicalWidth, _options.LogicalHeight});
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        if (_glRender) ToLogical(e);
        if (_events.Translate(e, out) == SdlEventTranslator::WindowAction::ToggleFullscreen) {
            SetFullscreen(!Fullscreen());
        }
    }
    // The translator never clears its quit flag, so this stays false from the first quit on.
    return !_events.QuitSeen();
}

void SdlBackend::Present() {
    if (_glRender) {
        _glRender->CompleteFrame();
    } else {
        _render->CompleteFrame();
    }
    if (_capture) {
        // The request is taken out before sink runs, so sink may ask for the next frame without
        // its request being wiped. A failed read uses the request up and sink is not called.
        auto sink = std::move(_capture);
        _capture = nullptr;
        PixelImage image;
        std::string error;
        const bool read =
            _glRender ? _glRender->ReadPixels(image) : ReadRendererPixels(_renderer, image, &error);
        if (read) {
            sink(image);
        } else {
            Debug::LogError("The frame could not be captured: " + error);
        }
    }
    if (_glRender) {
        _gl->Swap();
    } else {
        SDL_RenderPresent(_renderer);
    }
    Pace();
}

// VSync, where the present really waits for the display, paces the loop; else a
// sleep to the next frame boundary does. Whether it waits is measured, not taken
// from the renderer's flags: offscreen and virtual displays report VSync and
// return at once.
void SdlBackend::Pace() {
    const double now = NowSeconds();
    const int fps = Application::TargetFrameRate();
    // The time since the last frame was let go: the frame's work plus the present's wait.
    if (_lastPresentEnd >= 0) {
        const double busy = std::max(0.0, now - _lastPresentEnd);
        // A running average, so one odd frame does not switch the pacing: 10 ms followed by a 20
        // ms frame gives 11 ms. Zero means no sample yet, and the first one is taken whole.
        _averageBusy = _averageBusy == 0 ? busy : 0.9 * _averageBusy + 0.1 * busy;
        if (_frameWork.size() < kMaxFramesMeasured) _frameWork.push_back(busy);
    }
    // At 60 fps the threshold is about 14.2 ms. A 60 Hz display that waits gives about 16.7 ms and
    // needs no sleep; a 120 Hz one gives about 8.3 ms for light frames, so the sleep still holds
    // the cap. Testing fps > 0 first avoids dividing by zero.
    const bool vsyncWaits = _vsync && fps > 0 && _averageBusy >= 0.85 / fps;
    const double sleep = _pacer.SleepAfterFrame(now, fps);
    if (!vsyncWaits && sleep > 0) std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
    // The clock is read again because now predates the sleep. Reusing it would count the sleep as
    // the next frame's busy time, and the average would then look like a waiting VSync.
    _lastPresentEnd = NowSeconds();
}

} // namespace engine
