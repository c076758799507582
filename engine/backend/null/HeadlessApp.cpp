#include "engine/backend/null/HeadlessApp.h"

#include "engine/core/Application.h"

namespace engine {

HeadlessApp::HeadlessApp(double fixedDt) : _backend(fixedDt) {
    Application::ResetForTests();
    _engine = std::make_unique<Engine>(_backend);
}

HeadlessApp::~HeadlessApp() {
    _engine.reset();
}

void HeadlessApp::Step(int frames) {
    for (int i = 0; i < frames && !Application::QuitRequested(); ++i)
        _engine->RunFrame();
}

bool HeadlessApp::RunUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        if (Application::QuitRequested()) return false;
        _engine->RunFrame();
    }
    return pred();
}

} // namespace engine
