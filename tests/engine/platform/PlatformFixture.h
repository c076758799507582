#pragma once
// A fresh headless engine with the platform's slots reset and the data folder in a
// temporary folder, for the platform stand-ins' tests. One frame has run, so a wait
// started in a test counts from a frame that is over.

#include "engine/core/Application.h"
#include "engine/platform/Platform.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

#include <filesystem>

namespace platform_testing {

class PlatformFixture : public testing_support::EngineFixture {
protected:
    PlatformFixture() : _previousDataPath(engine::Application::PersistentDataPath()) {
        engine::platform::Platform::ResetForTests();
        engine::Application::SetPersistentDataPath(temp.Path());
        Step();
    }
    ~PlatformFixture() override {
        engine::platform::Platform::ResetForTests();
        engine::Application::SetPersistentDataPath(_previousDataPath);
    }

    // Steps until the task completes; false when it did not within maxFrames.
    template <class TaskT> bool RunUntilDone(const TaskT& task, int maxFrames = 100) {
        return App().RunUntil([&] { return task.IsCompleted(); }, maxFrames);
    }

    testing_support::TempDir temp{"platform"};

private:
    std::filesystem::path _previousDataPath;
};

} // namespace platform_testing
