// The platform services facade: the API level read once, the vibrator's two paths and its
// switch, the start-up request, the review flow and the store page.

#include "framework/core/PlatformServices.h"
#include "engine/core/Application.h"
#include "engine/platform/BuildInfo.h"
#include "engine/platform/InAppReview.h"
#include "engine/platform/Platform.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/Vibrator.h"
#include "tests/framework/core/BootFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::platform::BuildInfo;
using engine::platform::VibrationKind;
using engine::platform::VibrationRecord;
using framework::PlatformServices;

class PlatformServicesTest : public boot_testing::BootFixture {
protected:
    static engine::platform::LocalVibrator& Device() {
        return dynamic_cast<engine::platform::LocalVibrator&>(engine::platform::Platform::Vibration());
    }
    static engine::platform::LocalUrlOpener& Urls() {
        return dynamic_cast<engine::platform::LocalUrlOpener&>(engine::platform::Platform::Urls());
    }
    static engine::platform::LocalInAppReview& Review() {
        return dynamic_cast<engine::platform::LocalInAppReview&>(engine::platform::Platform::Review());
    }
};

TEST_F(PlatformServicesTest, VibrateTakesThePlainCallBelowLevel26AndAOneShotEffectFromIt) {
    // A recorded amplitude of 77 shows that the one-shot path reads the amplitude from this field.
    // Below level 26 the record must carry the engine's DefaultAmplitude instead.
    BuildInfo::SetStaticIntFieldForTests(BuildInfo::VibrationEffectClass, BuildInfo::DefaultAmplitudeField,
                                         77);
    struct Case {
        int level;
        VibrationRecord expected;
    };
    for (const Case c :
         {Case{25, {100, engine::platform::DefaultAmplitude, VibrationKind::Timed}},
          Case{26, {100, 77, VibrationKind::OneShot}}, Case{34, {100, 77, VibrationKind::OneShot}}}) {
        // The API level is cached after its first read, so without this reset the cases for 26 and
        // 34 would still take the path of level 25.
        PlatformServices::ResetForTests();
        Device().Clear();
        BuildInfo::SetOsApiLevelForTests(c.level);
        PlatformServices::Vibrator().Vibrate(100, 0.5f, 0.25f, 0);
        // One record per call: the timed and the one-shot path exclude each other.
        ASSERT_EQ(Device().Recorded().size(), 1u) << c.level;
        EXPECT_EQ(Device().Recorded()[0], c.expected) << c.level;
    }
}

TEST_F(PlatformServicesTest, ASwitchedOffVibratorOrADeviceWithoutOneDoesNothing) {
    auto& vibrator = PlatformServices::Vibrator();
    vibrator.SetEnabled(false);
    vibrator.Vibrate(100, 0, 0, 0);
    vibrator.VibrateDefault();
    EXPECT_TRUE(Device().Recorded().empty());
    // Switched on again first, so that the missing device is the sole reason for the silence that
    // follows.
    vibrator.SetEnabled(true);
    Device().SetHasVibrator(false);
    vibrator.Vibrate(100, 0, 0, 0);
    vibrator.VibrateDefault();
    EXPECT_TRUE(Device().Recorded().empty());
    Device().SetHasVibrator(true);
    vibrator.VibrateDefault();
    // The single record shows that the earlier calls were dropped, not held back, and that the
    // same vibrator object works again once the device has one.
    ASSERT_EQ(Device().Recorded().size(), 1u);
    EXPECT_EQ(Device().Recorded()[0].Kind, VibrationKind::Default);
}

TEST_F(PlatformServicesTest, TheApiLevelIsReadOnceAndAnUnreadableOneRaisesAndStaysUncached) {
    BuildInfo::SetOsApiLevelForTests(std::nullopt);
    // With no level to read, the call throws instead of returning a substitute. The 30 returned
    // below proves that the failure was not cached.
    EXPECT_THROW(PlatformServices::GetOsApiLevel(), engine::InvalidOperationError);
    BuildInfo::SetOsApiLevelForTests(30);
    // Taken after the failed attempt, so the difference counts the reads of the two good calls
    // alone.
    const int before = BuildInfo::FieldReads();
    EXPECT_EQ(PlatformServices::GetOsApiLevel(), 30);
    EXPECT_EQ(PlatformServices::GetOsApiLevel(), 30);
    EXPECT_EQ(BuildInfo::FieldReads(), before + 1);
}

TEST_F(PlatformServicesTest, RunStartupRequestAnswersBeforeItReturns) {
    std::vector<std::pair<std::string, bool>> calls;
    PlatformServices::RunStartupRequest([&](std::string text, bool flag) { calls.emplace_back(text, flag); });
    // No frame is stepped between the request and this check, so the callback must have run inside
    // the call, exactly once, with an empty text and false.
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, bool>>{{"", false}}));
}

TEST_F(PlatformServicesTest, TheStorePageIsTheAppsOwnWhateverTextItIsGiven) {
    PlatformServices::OpenStorePage("com.other; rm -rf /");
    PlatformServices::OpenStorePage("");
    ASSERT_EQ(Urls().Opened().size(), 2u);
    // The address is built from the application's identifier; the argument plays no part in it, so
    // both calls open the same page.
    EXPECT_EQ(Urls().Opened()[0], engine::platform::StorePageUrl(engine::Application::Identifier()));
    EXPECT_EQ(Urls().Opened()[1], Urls().Opened()[0]);
    EXPECT_EQ(Urls().RefusedCount(), 0);
}

// Records the argument vectors it is asked to start.
class RecordingSpawner final : public engine::platform::ProcessSpawner {
public:
    // Keeps a reference to the caller's list, which must therefore outlive every Spawn call.
    explicit RecordingSpawner(std::vector<std::vector<std::string>>& calls) : _calls(calls) {}
    bool Spawn(const std::vector<std::string>& argv) override {
        _calls.push_back(argv);
        // Reports success without starting a process, so the opener sees a normal launch.
        return true;
    }

private:
    std::vector<std::vector<std::string>>& _calls;
};

TEST_F(PlatformServicesTest, OnADisplayTheStorePageGoesToTheOpenerAsOneArgumentNeverThroughAShell) {
    std::vector<std::vector<std::string>> calls;
    auto opener =
        std::make_unique<engine::platform::LocalUrlOpener>(std::make_unique<RecordingSpawner>(calls));
    // The opener must not be headless for the request to reach the spawner. This is set before
    // SetUrls takes ownership of the object.
    opener->SetHeadless(false);
    engine::platform::Platform::SetUrls(std::move(opener));
    PlatformServices::OpenStorePage("$(reboot)");
    // One call with two arguments, the program and the whole address. Comparing the vectors entry
    // by entry would show an address split in two or a shell put in front.
    const std::vector<std::vector<std::string>> expected = {
        {std::string(engine::platform::LocalUrlOpener::OpenerProgram),
         engine::platform::StorePageUrl(engine::Application::Identifier())}};
    EXPECT_EQ(calls, expected);
}

TEST_F(PlatformServicesTest, TheReviewFlowLaunchesEndsQuietlyOnARequestErrorAndFailsWhenCancelled) {
    auto flow = PlatformServices::RequestReviewAsync({});
    ASSERT_TRUE(RunUntilDone(flow, 10));
    EXPECT_EQ(flow.Status(), engine::TaskStatus::Succeeded);
    EXPECT_EQ(Review().Launched().size(), 1u);

    // From here on review requests fail. The task still succeeds, and the launch count stays at
    // the 1 left by the first flow.
    Review().SetRequestError(3);
    auto quiet = PlatformServices::RequestReviewAsync({});
    ASSERT_TRUE(RunUntilDone(quiet, 10));
    EXPECT_EQ(quiet.Status(), engine::TaskStatus::Succeeded);
    EXPECT_EQ(Review().Launched().size(), 1u);

    engine::CancellationTokenSource cts;
    // Cancelled before the call, so the flow has to notice the token at its very start.
    cts.Cancel();
    const int requests = Review().RequestCount();
    auto cancelled = PlatformServices::RequestReviewAsync(cts.Token());
    // Checked without stepping a frame: the task is already finished on return. The unchanged
    // request count shows that the review service was not asked at all.
    EXPECT_TRUE(cancelled.IsCompleted());
    EXPECT_NE(cancelled.Status(), engine::TaskStatus::Succeeded);
    EXPECT_EQ(Review().RequestCount(), requests);
}

} // namespace
