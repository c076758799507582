// A rewarded ad shown through the ad controller on the local stand-ins leaves its
// events in the event file of the data folder, one JSON line each, in the order they
// happened.

#include "engine/platform/DesktopAdOverlay.h"
#include "framework/core/AdMediationController.h"
#include "tests/framework/core/RecordingAdListener.h"
#include "tests/framework/core/SdkFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <variant>
#include <vector>

using namespace engine;
using namespace engine::platform;
using framework::AdMediationController;
using framework::AdMediationSettings;

namespace {

constexpr const char* kRewarded = "reward-unit";

class RewardedAdEventLogTest : public sdk_testing::SdkFixture {
protected:
    RewardedAdEventLogTest() { Platform::Events().SetFileEnabled(true); }

    // The ad controller started on the stand-ins, with design analytics taking ad revenue
    // as the analytics tracker sets it up.
    void Start() {
        Platform::Analytics().Initialize();
        Platform::Analytics().StartAdRevenueIntegration(Platform::Ads());
        AdMediationSettings settings;
        settings.adsSdkKey = "test-sdk-key";
        settings.adsRewardAdUnitIdAndroid = kRewarded;
        controller = std::make_unique<AdMediationController>(settings);
        controller->SetListener(&listener);
        controller->Initialize(false, {});
        Step(2);
        controller->LoadRewardedAd();
        Step();
        ASSERT_TRUE(controller->IsRewardedAdReady());
    }

    std::filesystem::path EventFile() const { return temp / std::string(EventLog::FileName); }
    std::vector<std::string> FileLines() const {
        std::ifstream in(EventFile());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // "backend name" of each event read back from the file.
    std::vector<std::string> FileEvents() const {
        std::vector<std::string> out;
        for (const auto& e : EventLog::ReadFile(EventFile()))
            out.push_back(std::string(ToString(e.Backend)) + " " + e.Name);
        return out;
    }
    // The listener's rewarded-ad calls after the show, in order, and whether each came on
    // a frame of its own.
    std::vector<std::string> ShowCalls() const {
        std::vector<std::string> out;
        for (const auto& c : listener.calls)
            if (c.text.rfind("Rewarded", 0) == 0 && c.text != "RewardedLoaded") out.push_back(c.text);
        return out;
    }

    sdk_testing::RecordingAdListener listener;
    std::unique_ptr<AdMediationController> controller;
};

TEST_F(RewardedAdEventLogTest, AScriptedRewardedAdWritesItsEventsInOrderAsJsonLines) {
    const std::vector<std::string> paid = {"cloud ad_click", "design ad_revenue", "cloud ad_impression",
                                           "attribution ad_revenue"};
    struct Case {
        const char* name;
        ShowOutcome outcome;
        bool desktopOverlay;
        std::vector<std::string> calls;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"completed",
         ShowOutcome::Completed(),
         false,
         {"RewardedRevenuePaid", "RewardedReceivedReward:50:coins", "RewardedHidden"},
         paid},
        {"reward after hidden",
         ShowOutcome::RewardAfterHidden(),
         false,
         {"RewardedRevenuePaid", "RewardedHidden", "RewardedReceivedReward:50:coins"},
         paid},
        {"closed early", ShowOutcome::ClosedEarly(), false, {"RewardedHidden"}, {"cloud ad_click"}},
        {"watched out on the desktop overlay",
         ShowOutcome::Completed(),
         true,
         {"RewardedRevenuePaid", "RewardedReceivedReward:50:coins", "RewardedHidden"},
         paid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller.reset(); // its subscriptions go before the service they are on
        Platform::ResetForTests();
        Platform::Events().SetFileEnabled(true);
        std::filesystem::remove(EventFile());
        listener.Clear();
        if (c.desktopOverlay) Platform::SetAdsOverlay(std::make_unique<DesktopAdOverlay>(1.0f));
        Start();
        Ads().SetRevenue(0.0125);
        Ads().SetReward({"coins", 50});
        Ads().SetShowFrames(3);
        Ads().SetShowOutcome(AdFormat::Rewarded, c.outcome);
        const auto before = Platform::Events().Records().size();

        controller->ShowRewardedAd("double_coins");
        const int64_t shown = Time::FrameCount();
        Step();
        ASSERT_TRUE(Ads().Click(AdFormat::Rewarded, kRewarded)); // the viewer taps the ad
        ASSERT_TRUE(App().RunUntil([&] { return !Ads().IsShowing(); }, FramesFor(3)));
        Step(3);

        EXPECT_EQ(ShowCalls(), c.calls);
        std::vector<int64_t> frames;
        for (const auto& call : listener.calls)
            if (call.text.rfind("Rewarded", 0) == 0 && call.text != "RewardedLoaded")
                frames.push_back(call.frame);
        ASSERT_FALSE(frames.empty());
        // Headless the show ends after its three frames; the desktop overlay plays its second.
        EXPECT_EQ(frames.front() - shown >= 60, c.desktopOverlay) << frames.front() - shown;
        for (std::size_t k = 1; k < frames.size(); ++k)
            EXPECT_EQ(frames[k], frames[k - 1] + 1) << "one callback a frame";

        // The show added exactly these events, and the file holds every record as its line.
        const auto& records = Platform::Events().Records();
        EXPECT_EQ(records.size() - before, c.lines.size());
        EXPECT_EQ(FileEvents(), c.lines);
        const auto lines = FileLines();
        ASSERT_EQ(lines.size(), records.size());
        for (std::size_t k = 0; k < lines.size(); ++k)
            EXPECT_EQ(lines[k], EventLog::ToJsonLine(records[k]));

        if (c.lines.size() < 4) continue;
        const auto read = EventLog::ReadFile(EventFile());
        const RecordedEvent& impression = read[2];
        EXPECT_EQ(impression.Find("ad_unit_name")->Value, EventValue(std::string(kRewarded)));
        EXPECT_EQ(impression.Find("ad_format")->Value, EventValue(std::string("Rewarded")));
        ASSERT_TRUE(std::holds_alternative<double>(impression.Find("value")->Value));
        EXPECT_EQ(std::get<double>(impression.Find("value")->Value), 0.0125);
        EXPECT_EQ(read[3].Find("placement")->Value, EventValue(std::string("double_coins")));
        EXPECT_EQ(read[1].Find("revenue")->Value, EventValue(0.0125));
    }
}

} // namespace
