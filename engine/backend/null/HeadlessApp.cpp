/*
 * Builds an engine on a simulated-time backend and forwards stepping to it.
 */
#include "engine/backend/null/HeadlessApp.h"

#include "engine/core/Application.h"

namespace engine {

HeadlessApp::HeadlessApp(double fixedDt) : _backend(fixedDt) {
    Application::ResetForTests();
    _engine = std::make_unique<Engine>(_backend);
}

HeadlessApp::~HeadlessApp() {
    // The engine was built on _backend, so it goes while that still exists.
    _engine.reset();
}

void HeadlessApp::Step(int frames) {
    _engine->RunFrames(frames);
}

bool HeadlessApp::RunUntil(const std::function<bool()>& pred, int maxFrames) {
    return _engine->RunUntil(pred, maxFrames);
}

} // namespace engine
