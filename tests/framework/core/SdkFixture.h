#pragma once
// A fresh headless engine for the SDK wrappers' tests: the platform's stand-ins reset, the
// data folder in a temporary folder, the attribution configuration, asset registrations
// and save store cleared. One frame has run.

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Time.h"
#include "engine/platform/FakeAdsSdk.h"
#include "engine/platform/Platform.h"
#include "framework/core/AttributionTracker.h"
#include "framework/core/SaveStore.h"
#include "tests/engine/platform/PlatformFixture.h"

#include <string>
#include <vector>

namespace sdk_testing {

class SdkFixture : public platform_testing::PlatformFixture {
protected:
    SdkFixture() { ResetFramework(); }
    ~SdkFixture() override { ResetFramework(); }

    static engine::platform::FakeAdsSdk& Ads() {
        return dynamic_cast<engine::platform::FakeAdsSdk&>(engine::platform::Platform::Ads());
    }
    static engine::platform::LocalCloudPlatform& Cloud() {
        return dynamic_cast<engine::platform::LocalCloudPlatform&>(engine::platform::Platform::Cloud());
    }
    static engine::platform::LocalAnalyticsSdk& Analytics() {
        return dynamic_cast<engine::platform::LocalAnalyticsSdk&>(engine::platform::Platform::Analytics());
    }
    static std::vector<engine::platform::RecordedEvent> EventsOf(engine::platform::EventBackend backend) {
        return engine::platform::Platform::Events().RecordsOf(backend);
    }
    static const std::vector<engine::platform::RecordedEvent>& AllEvents() {
        return engine::platform::Platform::Events().Records();
    }
    static double Now() { return engine::Time::ScaledTime(); }
    // Frames of the fixture's 60 fps step in a span of game time.
    static int FramesFor(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }

    // Opens the save store on a file in the test's folder.
    void OpenSaveStore() { framework::SaveStore::InitWithFile(temp / "savedata.dat"); }

private:
    static void ResetFramework() {
        framework::AttributionTracker::ResetForTests();
        engine::AssetRegistry::ResetForTests();
        framework::SaveStore::ResetForTests();
    }
};

// The names of the parameters of a recorded event, in order.
inline std::vector<std::string> ParameterNames(const engine::platform::RecordedEvent& e) {
    std::vector<std::string> names;
    for (const auto& p : e.Parameters)
        names.push_back(p.Name);
    return names;
}

} // namespace sdk_testing
