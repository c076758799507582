#pragma once
// A fresh headless engine per test, with the log captured.

#include "engine/backend/null/HeadlessApp.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>
#include <memory>

namespace testing_support {

class EngineFixture : public ::testing::Test {
protected:
    explicit EngineFixture(double dt = 1.0 / 60) : _app(std::make_unique<engine::HeadlessApp>(dt)) {}
    engine::HeadlessApp& App() { return *_app; }
    void Step(int frames = 1) { _app->Step(frames); }
    int64_t Frame() const { return engine::Engine::Get().FrameCount(); }
    // Tears the engine down inside the test (to check shutdown behaviour).
    void Shutdown() { _app.reset(); }

    engine::ScopedLogCapture log;

private:
    std::unique_ptr<engine::HeadlessApp> _app;
};

// Records callbacks in order, as "name:Hook".
struct CallLog {
    std::vector<std::string> calls;
    void Add(const std::string& s) { calls.push_back(s); }
    bool Has(const std::string& s) const;
    int CountOf(const std::string& s) const;
    int IndexOf(const std::string& s) const;
    void Clear() { calls.clear(); }
};

} // namespace testing_support
