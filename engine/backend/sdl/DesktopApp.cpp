/*
 * Assembles the window, renderer, sound and engine into one object and takes them apart in the
 * reverse order. Open installs the backends as the current ones before it creates the engine, and
 * the stepping methods then pass straight through to that engine.
 */
#include "engine/backend/sdl/DesktopApp.h"

#include "engine/backend/sdl/SdlAudioBackend.h"
#include "engine/backend/sdl/SdlBackend.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/render/RenderBackend.h"

namespace engine {

std::unique_ptr<DesktopApp> DesktopApp::Open(const SdlWindowOptions& options, std::string& error,
                                             const SdlAudioOptions& audio) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<DesktopApp> app(new DesktopApp());
    app->_backend = SdlBackend::Open(options, error);
    // The destructor runs here on a half-built app, which is why it tests each backend before
    // clearing the current one.
    if (!app->_backend) return nullptr;
    std::string audioError;
    app->_audio = SdlAudioBackend::Open(audio, audioError);
    // Missing sound is not fatal: _audio stays null and the current audio backend is left as it
    // was.
    if (!app->_audio) Debug::LogWarning("No sound: " + audioError);
    Application::ResetForTests(); // a fresh quit request and exit code; the data folder stays
    RenderBackend::SetCurrent(&app->_backend->Render());
    if (app->_audio) AudioBackend::SetCurrent(app->_audio.get());
    app->_engine = std::make_unique<Engine>(*app->_backend);
    return app;
}

DesktopApp::DesktopApp() = default;

DesktopApp::~DesktopApp() {
    // The engine's shutdown may still draw or mix: the backends go after it.
    _engine.reset();
    if (_audio) AudioBackend::SetCurrent(nullptr);
    _audio.reset();
    if (_backend) RenderBackend::SetCurrent(nullptr);
    _backend.reset();
}

void DesktopApp::CaptureNextFrame(std::function<void(const PixelImage&)> sink) {
    _backend->CaptureNextPresent(std::move(sink));
}

void DesktopApp::Step(int frames) {
    _engine->RunFrames(frames);
}

bool DesktopApp::RunUntil(const std::function<bool()>& pred, int maxFrames) {
    return _engine->RunUntil(pred, maxFrames);
}

} // namespace engine
