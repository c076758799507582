/*
 * Sends taps through the vibration manager to a local vibrator that records them, so the tests can
 * see which ones reach the device. A tap arrives only after Initialize, with the switch on and a
 * vibrator present; otherwise it is dropped without an error in the log.
 */
#include "game/services/VibrationManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/BuildInfo.h"
#include "engine/platform/Platform.h"
#include "framework/core/PlatformServices.h"
#include "tests/game/services/ServicesFixture.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

class VibrationManagerTest : public services_test::ServicesFixture {
protected:
    // The platform services are static state, so they are reset on both sides of a test to keep
    // one test's services out of the next.
    VibrationManagerTest() { framework::PlatformServices::ResetForTests(); }
    ~VibrationManagerTest() override { framework::PlatformServices::ResetForTests(); }
    engine::platform::LocalVibrator& Device() {
        return static_cast<engine::platform::LocalVibrator&>(engine::platform::Platform::Vibration());
    }
};

TEST_F(VibrationManagerTest, TapsFollowTheSwitch) {
    auto& manager = *engine::GameObject::Create("Vibration")->AddComponent<VibrationManager>();
    manager.ShortVibration(3); // not initialised yet: nothing
    manager.Initialize();
    EXPECT_TRUE(manager.IsEnabled());
    manager.ShortVibration(3);
    manager.UpdateEnable(false);
    manager.ShortVibration(3);
    manager.Vibration();
    manager.UpdateEnable(true); // switched back on in the settings
    manager.ShortVibration(3);
    manager.Vibration();
    // Six taps are requested and three arrive: one after Initialize and two after the switch is
    // back on.
    ASSERT_EQ(Device().Recorded().size(), 3u);
    EXPECT_EQ(Device().Recorded()[0].Milliseconds, 3);
    EXPECT_EQ(Device().Recorded()[1].Milliseconds, 3);
    EXPECT_EQ(Device().Recorded()[2].Kind, engine::platform::VibrationKind::Default);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_FALSE(manager.GetName().empty());
}

TEST_F(VibrationManagerTest, ADeviceWithoutAVibratorIgnoresEveryTap) {
    Device().SetHasVibrator(false);
    auto& manager = *engine::GameObject::Create("Vibration")->AddComponent<VibrationManager>();
    manager.Initialize();
    manager.ShortVibration(3);
    manager.Vibration();
    // Returning from a pause must not cause a tap or an error either.
    manager.OnApplicationPause(false);
    EXPECT_TRUE(Device().Recorded().empty());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

} // namespace
