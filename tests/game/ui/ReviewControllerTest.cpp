// The rate-us prompt: the row in force decides between the store's flow alone and the game's
// own popup; the answer decides the store's flow, what is published, saved and logged, and
// the wait after a rewarded rating. The stars light up to the tapped one.

#include "game/ui/ReviewController.h"

#include "engine/platform/InAppReview.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/SaveStore.h"
#include "game/base/GameClock.h"
#include "game/save/InstallData.h"
#include "game/services/AppServices.h"
#include "game/services/GameRemoteConfig.h"
#include "game/services/RemoteValueSource.h"
#include "game/services/RewardAdRequester.h"
#include "game/ui/PanelResult.h"
#include "tests/game/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using game::Review;
using game::ReviewController;
using game::ReviewResult;

// A remote source with a single key: review_setting_pattern gives the number passed in, and every
// other lookup gives nullopt. It reports ready and valid from the start, so the config under test
// has a source it can read at once.
class FixedReviewPattern final : public game::IRemoteValueSource {
public:
    explicit FixedReviewPattern(int64_t pattern) : _pattern(pattern) {}
    bool HasKey(std::string_view key) const override { return key == "review_setting_pattern"; }
    std::optional<bool> GetBool(std::string_view) const override { return std::nullopt; }
    std::optional<int64_t> GetLong(std::string_view key) const override {
        return HasKey(key) ? std::optional<int64_t>(_pattern) : std::nullopt;
    }
    std::optional<std::string> GetString(std::string_view) const override { return std::nullopt; }
    bool IsReady() const override { return true; }
    bool IsValid() const override { return true; }
    int32_t GetErrorCode() const override { return 0; }
    std::optional<std::string> GetErrorMessage() const override { return std::string(); }

private:
    int64_t _pattern;
};

// Each test calls Build with the pattern it wants before touching the other members. The panel,
// controller and popup pointers are plain views into the scene Build makes, while config and
// userData are owned here.
class ReviewControllerTest : public ui_test::UiFixture {
protected:
    // Runs before the members are destroyed, so the static config pointer is cleared while config
    // still exists. The null check covers a test that has already disposed and reset its user
    // data.
    ~ReviewControllerTest() override {
        game::AppServices::SetRemoteConfig(nullptr);
        if (userData) userData->Dispose();
    }
    void Build(int64_t pattern) {
        config = std::make_unique<game::GameRemoteConfig>();
        engine::Task<> init = config->InitializeAsync({}, std::make_shared<FixedReviewPattern>(pattern));
        ASSERT_TRUE(App().RunUntil([&] { return init.IsCompleted(); }, 10));
        game::AppServices::SetRemoteConfig(config.get());
        userData = MakeUserData();
        auto* canvas = engine::CreateUIObject("Canvas");
        engine::FillParent(*canvas);
        panel = game::BuildPanelResult(canvas->GetTransform());
        panel->GetGameObject().SetActive(true);
        controller = panel->Review();
        controller->Setup(userData.get());
        popup = controller->GetReview();
        // Collects each published result in order; the tests poll this list to learn that an
        // answer has been handled.
        controller->OnReviewFinished().Subscribe(*controller,
                                                 [this](const ReviewResult& r) { published.push_back(r); });
    }
    engine::platform::LocalInAppReview& Store() {
        // The cast is to a reference, so it throws std::bad_cast if the platform's review service
        // is not the local one. The local one is needed for its request count and its failure
        // mode.
        return dynamic_cast<engine::platform::LocalInAppReview&>(engine::platform::Platform::Review());
    }
    std::string Message() {
        auto* t = ui_test::FindPath(popup->GetTransform(), "Card/Message/Text");
        return t->GetGameObject().GetComponent<engine::Text>()->GetText();
    }

    std::unique_ptr<game::GameRemoteConfig> config;
    std::unique_ptr<game::UserData> userData;
    game::PanelResult* panel = nullptr;
    ReviewController* controller = nullptr;
    Review* popup = nullptr;
    std::vector<ReviewResult> published;
};

// With pattern 2 the prompt finishes without any input: one store request, no published result,
// and a rating still at -1, the value for none saved.
TEST_F(ReviewControllerTest, ARowWithoutThePopupGoesStraightToTheStoreAndKeepsNothing) {
    Build(2);
    engine::Task<> prompt = controller->ShowAsync({});
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
    ASSERT_TRUE(App().RunUntil([&] { return prompt.IsCompleted(); }, 10));
    EXPECT_EQ(prompt.Status(), engine::TaskStatus::Succeeded);
    EXPECT_EQ(Store().RequestCount(), 1);
    EXPECT_TRUE(published.empty());
    EXPECT_EQ(userData->InstallData().ReviewRating(), -1);
}

// Runs six full prompts, each on a fresh engine, save and scene, and compares every visible effect
// of the answer with the table row.
TEST_F(ReviewControllerTest, TheAnswerDecidesTheStoreFlowTheSavedRatingAndTheWait) {
    struct Case {
        int64_t pattern; // 1: popup with 10 gems; 9: no such row (popup, no gems)
        int32_t stars;   // 0 closes
        int32_t gems;
        bool store;
        int32_t saved;
        bool waits;
    };
    // With pattern 9, three stars are saved but make no store request, while four stars make one;
    // with pattern 1, a single star already makes one. Closing publishes 0 stars and leaves the
    // saved rating at -1, though the row's gems are still published: {1, 0, 10, ...} expects Stars
    // 0 and Gems 10.
    const Case cases[] = {
        {1, 1, 10, true, 1, true},  {1, 5, 10, true, 5, true}, {1, 0, 10, false, -1, false},
        {9, 3, 0, false, 3, false}, {9, 4, 0, true, 4, false}, {9, 0, 0, false, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << " stars " << c.stars);
        // Everything a former case could leave behind goes before the restart: the platform's
        // request count, the save store and the file on disk. Otherwise a closed popup could find
        // the rating saved by the case before it instead of -1.
        engine::platform::Platform::ResetForTests();
        framework::SaveStore::ResetForTests();
        std::filesystem::remove(dir / "savedata.dat");
        Restart();
        // These two belong to the fixture, so they carry over from case to case unless emptied
        // here.
        published.clear();
        log.Clear();
        Build(c.pattern);
        engine::Task<> prompt = controller->ShowAsync({});
        Step();
        ASSERT_TRUE(popup->GetGameObject().ActiveSelf());
        EXPECT_EQ(Message(), c.gems >= 1 ? "Thank you for playing!" : "Would you tell us what you think?");
        if (c.stars == 0) {
            popup->CloseButton()->Press();
        } else {
            // The tap takes an index counted from zero, so three stars is index 2.
            popup->OnStarTapped(c.stars - 1);
            popup->RateButton()->Press();
        }
        // Waits for the published result and not for the prompt, because a rewarded rating is
        // published while the prompt is still running.
        ASSERT_TRUE(App().RunUntil([&] { return !published.empty(); }, 10));
        EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
        ASSERT_EQ(published.size(), 1u);
        EXPECT_EQ(published[0].Stars, c.stars);
        EXPECT_EQ(published[0].Gems, c.gems);
        EXPECT_EQ(Store().RequestCount(), c.store ? 1 : 0);
        EXPECT_EQ(userData->InstallData().ReviewRating(), c.saved);
        // The rating is in the store, not only in memory.
        if (c.saved >= 1) {
            // Built while the first user data is still alive, so a match shows that the rating was
            // written when the answer was given and did not wait for Dispose.
            auto again = MakeUserData();
            EXPECT_EQ(again->InstallData().ReviewRating(), c.saved);
            again->Dispose();
        }
        if (c.waits) {
            // The two steps bracket the wait: the prompt is still pending 170 steps after the
            // result was seen and done by 190. Cases without a wait must be done within 2.
            Step(170);
            EXPECT_FALSE(prompt.IsCompleted());
            Step(20);
        } else {
            Step(2);
        }
        EXPECT_TRUE(prompt.IsCompleted());
        // A missing row is logged as a table position error.
        EXPECT_EQ(log.Count(engine::LogType::Error), c.pattern == 9 ? 1 : 0);
        // Any pause taken during the prompt must have been given back by now.
        EXPECT_EQ(game::GameClock::PauseCount(), 0);
        // The user data is disposed and reset before its scene goes, so that the fixture's
        // destructor does not dispose it a second time after the last case.
        userData->Dispose();
        userData.reset();
        // The panel was built under the canvas, so destroying the root removes the whole interface
        // before the next case builds another.
        engine::Object::Destroy(&panel->GetTransform().Root()->GetGameObject());
        Step();
    }
}

TEST_F(ReviewControllerTest, TheStarsLightUpToTheTappedOneAndRateOnlyAfterATap) {
    Build(1);
    engine::Task<> prompt = controller->ShowAsync({});
    Step();
    ASSERT_EQ(popup->StarCount(), 5u);
    EXPECT_FALSE(popup->RateButton()->Interactable());
    // Calls the handler directly, past the disabled button, to show that the handler itself
    // refuses an answer when no star was tapped: Answer stays at -1 and nothing is published.
    popup->OnRateClicked();
    Step(2);
    EXPECT_TRUE(published.empty());
    EXPECT_EQ(popup->Answer(), -1);
    // Through the star's own button.
    popup->Star(4)->GetGameObject().GetComponent<engine::Button>()->Press();
    // A later tap replaces an earlier one, even a higher one. After index 4 and then index 1, only
    // stars 0 and 1 are lit and the published rating is 2.
    popup->Star(1)->GetGameObject().GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(popup->RateButton()->Interactable());
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(popup->Star(i)->IsLit(), i <= 1) << i;
    popup->RateButton()->Press();
    ASSERT_TRUE(App().RunUntil([&] { return !published.empty(); }, 10));
    EXPECT_EQ(published[0].Stars, 2);
    EXPECT_EQ(userData->InstallData().ReviewRating(), 2);
}

TEST_F(ReviewControllerTest, AStoreFailureDoesNotStopThePrompt) {
    Build(1);
    // Set after Build and before ShowAsync, so the failure is in place when the answer leads to
    // the store. The five stars must still be published and saved.
    Store().SetMode(engine::platform::ReviewMode::Fails);
    engine::Task<> prompt = controller->ShowAsync({});
    Step();
    popup->OnStarTapped(4);
    popup->OnRateClicked();
    ASSERT_TRUE(App().RunUntil([&] { return !published.empty(); }, 10));
    EXPECT_EQ(published[0].Stars, 5);
    EXPECT_EQ(userData->InstallData().ReviewRating(), 5);
}

TEST_F(ReviewControllerTest, CancellingEndsThePromptWithNothingPublished) {
    Build(1);
    engine::CancellationTokenSource cancel;
    engine::Task<> prompt = controller->ShowAsync(cancel.Token());
    Step();
    ASSERT_TRUE(popup->GetGameObject().ActiveSelf());
    cancel.Cancel();
    // Gives the cancellation a couple of frames to reach the waiting prompt.
    Step(2);
    EXPECT_TRUE(prompt.IsCompleted());
    // Any ending other than success passes; the test does not fix which status a cancelled prompt
    // gets.
    EXPECT_NE(prompt.Status(), engine::TaskStatus::Succeeded);
    EXPECT_TRUE(published.empty());
}

} // namespace
