// The game manager on the real boot: the world scene's start-up ends in play; the move to the
// clean sweep at a display rate of 1 and never at the stage-clear percent; the interruption save
// once per unpaused second; the clean-sweep dialog's results; a middle and a last stage clear;
// pieces paid at the clear pay nothing when caught later; the review gems; and the parsing and
// row-choice helpers.

#include "game/flow/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/InputActions.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/EventLog.h"
#include "framework/core/SaveStore.h"
#include "game/data/MasterManager.h"
#include "game/flow/ApplicationManager.h"
#include "game/flow/FadeController.h"
#include "game/base/GameClock.h"
#include "game/flow/GameRegistration.h"
#include "game/flow/GameScenes.h"
#include "game/player/PlayerController.h"
#include "game/player/SlimeContacts.h"
#include "game/player/Talent.h"
#include "game/save/StageInterruptionStore.h"
#include "game/save/UserData.h"
#include "game/services/AnalyticsEventNames.h"
#include "game/services/GameServiceManagers.h"
#include "game/stage/DirtyFloorArea.h"
#include "game/stage/DirtyFloorManager.h"
#include "game/stage/EnemyController.h"
#include "game/stage/MoneyDropSpawner.h"
#include "game/stage/ValuableItem.h"
#include "game/ui/VirtualJoystick.h"
#include "tests/framework/core/BootFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

namespace {

using engine::platform::EventBackend;
using game::ApplicationManager;
using game::GameManager;
using game::GamePhase;

class GameManagerTest : public boot_testing::BootFixture {
protected:
    GameManagerTest() {
        game::RegisterGameServiceManagers();
        game::RegisterGameFlow();
    }
    ~GameManagerTest() override { game::GameClock::ResetPause(); }

    // Boots without the logo scene and steps until the stage is in play.
    void BootToPlay() {
        auto settings = framework::ProjectSettings::Instance();
        auto copy = std::make_shared<framework::ProjectSettings>(*settings);
        copy->splashScene = "";
        Use(copy);
        Boot();
        ASSERT_GT(StepUntil([this] {
                      controller = engine::Object::FindFirstObjectByType<game::WorldSceneController>();
                      return controller != nullptr && controller->Manager() != nullptr &&
                             controller->Manager()->IsStartupComplete();
                  }),
                  0);
        manager = controller->Manager();
        data = manager->GetUserData();
        ASSERT_NE(data, nullptr);
    }
    // The stage's enemy goes: its knock-back would hold the slime bound through a sweep.
    void RemoveEnemies() {
        for (game::EnemyController* enemy : engine::Object::FindObjectsByType<game::EnemyController>())
            engine::Object::Destroy(&enemy->GetGameObject());
        Step();
    }
    // The floor's corner farthest from the slime.
    engine::Vector3 FarFloorCorner() const {
        const game::DirtyFloorManager& floors = *game::DirtyFloorManager::Instance();
        const engine::Vector3 slime =
            engine::Object::FindFirstObjectByType<game::PlayerController>()->GetTransform().Position();
        engine::Vector3 best = slime;
        float bestDistance = -1;
        for (const engine::Ref<game::DirtyFloorArea>& ref : floors.Areas()) {
            const game::DirtyFloorArea* area = ref.Get();
            if (area == nullptr || area->FloorCount() == 0) continue;
            const engine::Vector3 lo = area->MinFloorPosition(), hi = area->MaxFloorPosition();
            for (const engine::Vector3 corner :
                 {lo, hi, engine::Vector3(lo.x, lo.y, hi.z), engine::Vector3(hi.x, lo.y, lo.z)}) {
                const float d = (corner - slime).Magnitude();
                if (d > bestDistance) {
                    bestDistance = d;
                    best = corner;
                }
            }
        }
        return best + engine::Vector3(0, 0.5f, 0);
    }
    int StepUntil(const std::function<bool()>& condition, int maxFrames = 900) {
        for (int i = 1; i <= maxFrames; ++i) {
            Step();
            if (condition()) return i;
        }
        return -1;
    }
    GamePhase Phase() const { return data->StageProgressData().GetPhase(); }
    // Caught and granted values reach the player through its valuable-item interface.
    static int EventCount(game::AnalyticsEventKind kind) {
        int n = 0;
        for (const auto& e : EventsOf(EventBackend::DesignAnalytics))
            if (e.Name == game::AnalyticsEventNames::NameOf(kind)) ++n;
        return n;
    }
    static game::FadeController& Fade() { return *ApplicationManager::instance()->GetFadeController(); }

    game::WorldSceneController* controller = nullptr;
    GameManager* manager = nullptr;
    game::UserData* data = nullptr;
};

TEST_F(GameManagerTest, TheStartUpEndsInPlayWithTheClockRunningTheStickOnTheOverlayGoneAndTheStageMarked) {
    BootToPlay();
    EXPECT_EQ(Phase(), GamePhase::Playing);
    EXPECT_FALSE(game::GameClock::IsPaused());
    const auto* joystick = engine::Object::FindFirstObjectByType<game::VirtualJoystick>();
    ASSERT_NE(joystick, nullptr);
    EXPECT_TRUE(joystick->IsEnabled());
    ASSERT_NE(game::StageInterruptionStore::Instance(), nullptr);
    EXPECT_TRUE(game::StageInterruptionStore::Instance()->IsInterrupted());
    ASSERT_GT(StepUntil([] { return Fade().Alpha() == 0 && !Fade().IsRunning(); }, 60), 0);
    EXPECT_EQ(EventCount(game::AnalyticsEventKind::StageStart_V2), 1);
    // The shipped clean-sweep setting places the stage-clear marker below a full floor.
    EXPECT_GT(data->FloorCleanProgress().ClearThreshold(), 0.0f);
    EXPECT_LE(data->FloorCleanProgress().ClearThreshold(), 1.0f);
    // Each milestone is either still pending or was logged once.
    EXPECT_EQ(manager->PendingCleanMilestones().size() +
                  static_cast<std::size_t>(EventCount(game::AnalyticsEventKind::StageClean)),
              6u);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

// Nothing moves the slime but the player's input: five seconds of play without it leave the
// slime where the stage put it and the floor as it started.
TEST_F(GameManagerTest, WithoutInputTheSlimeWaitsWhereTheStageStartsIt) {
    BootToPlay();
    const auto* slime = engine::Object::FindFirstObjectByType<game::PlayerController>();
    ASSERT_NE(slime, nullptr);
    const engine::Vector3 start = slime->GetTransform().Position();
    const float rate = data->FloorCleanProgress().CleanRate().Value();
    for (int i = 0; i < 300; ++i)
        Step();
    const engine::Vector3 now = slime->GetTransform().Position();
    EXPECT_LT(std::hypot(now.x - start.x, now.z - start.z), 0.01f);
    EXPECT_FLOAT_EQ(data->FloorCleanProgress().CleanRate().Value(), rate);
}

// 14,400 points: the display rate (clean rate / 0.9992) reaches 1 at 14,389 and not at 14,388.
TEST_F(GameManagerTest, TheCleanSweepStartsAtADisplayRateOfOneNeverAtTheStageClearPercent) {
    BootToPlay();
    game::FloorCleanProgress& progress = data->FloorCleanProgress();
    progress.SetClearThreshold(0.8f);
    progress.Setup(0, 14400);
    progress.AddCleaned(0.8f * 14400 + 1, true);
    EXPECT_EQ(Phase(), GamePhase::Playing) << "the stage-clear percent only places the marker";
    progress.Setup(14388, 14400);
    EXPECT_LT(progress.DisplayRate().Value(), 1.0f);
    EXPECT_EQ(Phase(), GamePhase::Playing);
    progress.AddCleaned(1, true);
    EXPECT_EQ(progress.DisplayRate().Value(), 1.0f);
    EXPECT_EQ(Phase(), GamePhase::CleanSweep);
    // The sweep ends in the stage clear, which clears the interrupted stage.
    ASSERT_GT(StepUntil([this] { return Phase() == GamePhase::StageClear; }, 240), 0);
    EXPECT_FALSE(game::StageInterruptionStore::Instance()->IsInterrupted());
    EXPECT_EQ(EventCount(game::AnalyticsEventKind::StageClear_V2), 1);
}

TEST_F(GameManagerTest, TheFileIsWrittenOncePerUnpausedSecondFromTheFirstPlayingFrameAndNotWhilePaused) {
    // Removed at the frame the stage went into play, each file seen again is a write.
    BootToPlay();
    const std::filesystem::path file = framework::SaveStore::File();
    std::filesystem::remove(file);
    Step();
    framework::SaveStore::Flush(); // the writer thread has done what the frame handed it
    EXPECT_TRUE(std::filesystem::exists(file)) << "the first playing frame saves";
    // No one steers, so the slime stands still: walking into an area or a box would open a popup,
    // which pauses the clock.
    auto countWrites = [&](int frames) {
        int writes = 0;
        for (int i = 0; i < frames; ++i) {
            std::filesystem::remove(file);
            Step();
            framework::SaveStore::Flush();
            if (std::filesystem::exists(file)) ++writes;
        }
        return writes;
    };
    const int playing = countWrites(300);
    EXPECT_GE(playing, 4);
    EXPECT_LE(playing, 5);
    game::GameClock::SetPause(true);
    EXPECT_EQ(countWrites(180), 0) << "a popup's pause stops the save";
    game::GameClock::SetPause(false);
    EXPECT_GE(countWrites(120), 1);
}

TEST_F(GameManagerTest, InCaptureModeTheInterruptedStageIsNeverSaved) {
    BootToPlay();
    ApplicationManager::SetMovieCapturing(true);
    const std::filesystem::path file = framework::SaveStore::File();
    int writes = 0;
    for (int i = 0; i < 150; ++i) {
        std::filesystem::remove(file);
        Step();
        framework::SaveStore::Flush();
        if (std::filesystem::exists(file)) ++writes;
    }
    ApplicationManager::SetMovieCapturing(false);
    EXPECT_EQ(writes, 0);
}

TEST_F(GameManagerTest, TheDeclinedDialogClearsAtOnceWithoutSweepMoneyOrAdCount) {
    BootToPlay();
    const float money = data->MoneyData().Money()->Value();
    manager->OnCleanSweepButton(-1, -1);
    EXPECT_EQ(Phase(), GamePhase::StageClear);
    EXPECT_EQ(manager->AdRewardCount(), 0);
    EXPECT_EQ(EventCount(game::AnalyticsEventKind::StageCleanSweep), 0);
    Step(120);
    EXPECT_EQ(data->MoneyData().Money()->Value(), money);
}

TEST_F(GameManagerTest, TheAdDialogSweepsWithAMoneyDropAndCountsTheAdReward) {
    BootToPlay();
    RemoveEnemies();
    manager->OnCleanSweepButton(10, 5);
    EXPECT_EQ(Phase(), GamePhase::AdCleanSweep);
    EXPECT_EQ(manager->AdRewardCount(), 1);
    EXPECT_EQ(EventCount(game::AnalyticsEventKind::StageCleanSweep), 1);
    ASSERT_GT(StepUntil([this] { return Phase() == GamePhase::StageClear; }, 240), 0);
    // The growing cleaning sphere swept the whole stage.
    EXPECT_GE(data->FloorCleanProgress().CleanRate().Value(), 0.999f);
    // A display rate of 1 outside play changes nothing.
    data->FloorCleanProgress().Setup(1, 1);
    EXPECT_EQ(Phase(), GamePhase::StageClear);
}

// The world-clear event is sent for the last stage of a world only, and only then does the
// next stage become the town.
class GameManagerClearTest : public GameManagerTest, public testing::WithParamInterface<bool> {};

TEST_P(GameManagerClearTest, AStageClearLogsTheWorldClearOnlyForTheWorldsLastStage) {
    const bool last = GetParam();
    BootToPlay();
    game::StageProgressData& progress = data->StageProgressData();
    const int32_t count = progress.CountWorldStages();
    ASSERT_GE(count, 2);
    if (last) progress.SetWorldAndStage(progress.WorldId(), count);
    manager->OnCleanSweepButton(-1, -1);
    EXPECT_EQ(EventCount(game::AnalyticsEventKind::StageClear_V2), 1);
    EXPECT_EQ(EventCount(game::AnalyticsEventKind::WorldClear_V2), last ? 1 : 0);
    EXPECT_EQ(data->PlayModeData().Mode(), last ? game::PlayMode::STown : game::PlayMode::World);
    EXPECT_EQ(progress.StageNo(), last ? count + 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(LastOrMiddle, GameManagerClearTest, testing::Bool());

// Pieces still lying about at the clear are paid then; their later catch pays nothing.
TEST_F(GameManagerTest, PiecesPaidAtTheStageClearPayNothingWhenCaughtLater) {
    BootToPlay();
    game::MoneyDropSpawner* spawner = manager->GetMoneyDropSpawner();
    ASSERT_NE(spawner, nullptr);
    // Far from the slime on the floor, so none is caught before the clear.
    const engine::Vector3 far = FarFloorCorner();
    spawner->SpawnBurst(game::CurrencyKind::Money, 5, 7.0f, 1.0f, far);
    ASSERT_GT(StepUntil([this] { return manager->GetValuableItemTracker()->Count() == 5; }, 120), 0);
    const float before = data->MoneyData().Money()->Value();
    data->DirtTankData().SetLoad(0);
    manager->OnCleanSweepButton(-1, -1);
    EXPECT_FLOAT_EQ(data->MoneyData().Money()->Value(), before + 35);
    // The pickup sphere grows at the clear and catches them all.
    ASSERT_GT(StepUntil([this] { return manager->GetValuableItemTracker()->Count() == 0; }, 900), 0);
    Step(60);
    EXPECT_FLOAT_EQ(data->MoneyData().Money()->Value(), before + 35);
}

// Stands beside the slime and knocks it back on contact, as the stage's enemy does.
class StandingEnemy final : public engine::Behaviour, public game::ISlimeEnemy {
public:
    float GetBoundPower() const override { return 0.0f; }
    void OnPlayerHited(engine::Vector3) override { ++hits; }
    int hits = 0;
};

// The enemy's knock-back holds the slime bound for the whole sweep (the bound time stays 1 outside
// the stage start, and the bound cleaner collects nothing); the sweep still ends in the stage
// clear, which records the clear and clears the interrupted stage.
TEST_F(GameManagerTest, TheCleanSweepClearsAStageWhoseEnemyStandsBesideTheSlime) {
    BootToPlay();
    const auto* input = engine::Object::FindFirstObjectByType<engine::PlayerInput>();
    ASSERT_NE(input, nullptr);
    const engine::Vector3 slime = input->GetTransform().Position();
    engine::GameObject* enemyObject = engine::GameObject::Create("Enemy");
    enemyObject->GetTransform().SetPosition(slime + engine::Vector3(0.5f, 0, 0));
    auto* sphere = enemyObject->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(1.0f);
    sphere->SetIsTrigger(true);
    auto* enemy = enemyObject->AddComponent<StandingEnemy>();
    bool bound = false;
    data->MovementModel().BoundTime().Subscribe(*enemy, [&bound](const float& t) {
        if (t > 0) bound = true;
    });
    const int32_t stage = data->StageProgressData().StageNo();
    manager->OnCleanSweepButton(0, 0);
    EXPECT_EQ(Phase(), GamePhase::AdCleanSweep);
    ASSERT_GT(StepUntil([this] { return Phase() == GamePhase::StageClear; }, 300), 0);
    EXPECT_GT(enemy->hits, 0);
    EXPECT_TRUE(bound);
    EXPECT_TRUE(data->MovementModel().IsBound()) << "bound until the next stage start";
    EXPECT_EQ(data->StageProgressData().StageNo(), stage + 1);
    EXPECT_FALSE(game::StageInterruptionStore::Instance()->IsInterrupted());
    EXPECT_EQ(EventCount(game::AnalyticsEventKind::StageClear_V2), 1);
}

// A rewarded level-up of the body size raises the clean capacity with it, costs nothing and
// logs one level-up; a paid one costs only the body size's cost.
TEST_F(GameManagerTest, ARewardedBodySizeLevelUpRaisesCapacityTooForFreeAndAPaidOneCostsOnlyItsOwnCost) {
    BootToPlay();
    auto level = [this](game::ITalent* t) { return t->GetLevel(); };
    const int size = level(data->BodySizeTalent());
    const int capacity = level(data->CleanCapacityTalent());
    const float money = data->MoneyData().Money()->Value();
    manager->OnRewardAdReward(game::RewardedAdPlacement::LevelUpSize);
    EXPECT_EQ(level(data->BodySizeTalent()), size + 1);
    EXPECT_EQ(level(data->CleanCapacityTalent()), capacity + 1);
    EXPECT_FLOAT_EQ(data->MoneyData().Money()->Value(), money);
    EXPECT_EQ(EventCount(game::AnalyticsEventKind::TalentLevelUp), 1);
    // Capacity has no rewarded level-up of its own here.
    manager->OnRewardAdReward(game::RewardedAdPlacement::LevelUpCapacity);
    EXPECT_EQ(level(data->CleanCapacityTalent()), capacity + 1);

    // Without the money a paid level-up does nothing at all.
    data->MoneyData().SetAmount(0);
    manager->LevelUpTalent(game::TalentKind::BodySize, true);
    EXPECT_EQ(level(data->BodySizeTalent()), size + 1);
    EXPECT_EQ(EventCount(game::AnalyticsEventKind::TalentLevelUp), 1);

    auto* body = dynamic_cast<game::Talent*>(data->BodySizeTalent());
    ASSERT_NE(body, nullptr);
    const float cost = body->GetLevelUpCost();
    ASSERT_GT(cost, 0.0f);
    data->MoneyData().SetAmount(cost + 5);
    manager->LevelUpTalent(game::TalentKind::BodySize, true);
    EXPECT_EQ(level(data->BodySizeTalent()), size + 2);
    EXPECT_EQ(level(data->CleanCapacityTalent()), capacity + 2);
    EXPECT_FLOAT_EQ(data->MoneyData().Money()->Value(), 5);
    EXPECT_EQ(EventCount(game::AnalyticsEventKind::TalentLevelUp), 2);
}

// The countdown's interstitial pauses play only while the stage is in play.
TEST_F(GameManagerTest, AnInterstitialShownOutsidePlayNeitherPausesNorPays) {
    BootToPlay();
    manager->OnInterstitialViewChanged(game::InterstitialViewState::Show);
    EXPECT_TRUE(game::GameClock::IsPaused());
    manager->OnInterstitialViewChanged(game::InterstitialViewState::Hidden);
    EXPECT_FALSE(game::GameClock::IsPaused());
    manager->OnCleanSweepButton(-1, -1);
    manager->OnInterstitialViewChanged(game::InterstitialViewState::Show);
    EXPECT_FALSE(game::GameClock::IsPaused());
    // A rewarded ad taken on the result panel spares the interstitial on leaving.
    EXPECT_EQ(manager->AdRewardCount(), 0);
    manager->OnRewardAdRewardReceived();
    EXPECT_EQ(manager->AdRewardCount(), 1);
}

struct ReviewCase {
    int32_t stars;
    int32_t gems;
    int32_t expectedGems;
};

class GameManagerReviewTest : public GameManagerTest, public testing::WithParamInterface<ReviewCase> {};

TEST_P(GameManagerReviewTest, ReviewGemsDropAsItemsOfOneOrTwo) {
    const ReviewCase c = GetParam();
    BootToPlay();
    const int32_t before = data->GemData().GetGems();
    manager->OnReviewFinished(game::ReviewResult{c.stars, c.gems});
    // The drops land at the slime and are caught.
    Step(600);
    EXPECT_EQ(data->GemData().GetGems() - before, c.expectedGems);
}

INSTANTIATE_TEST_SUITE_P(Gems, GameManagerReviewTest,
                         testing::Values(ReviewCase{5, 10, 10}, ReviewCase{5, 25, 25}, ReviewCase{5, 26, 26},
                                         ReviewCase{5, 27, 26}, ReviewCase{0, 10, 0}, ReviewCase{4, 0, 0}));

TEST(GameManagerParseTest, ThreeCommaSeparatedNumbers) {
    struct Case {
        const char* text;
        engine::Vector3 expected;
    };
    const Case cases[] = {
        {"1.5,2,-3", {1.5f, 2, -3}},   {"1,2", {0, 0, 0}}, {"a,2,3", {0, 2, 3}},
        {"10,20,30,40", {10, 20, 30}}, {"", {0, 0, 0}},    {",,", {0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameManager::ParseVector3(c.text), c.expected) << c.text;
}

TEST(GameManagerParseTest, EulerRotationsInDegreesAndIdentityForShortTexts) {
    EXPECT_EQ(GameManager::ParseEulerRotation("1,2"), engine::Quaternion::Identity());
    const engine::Quaternion q = GameManager::ParseEulerRotation("0,90,0");
    const engine::Quaternion expected = engine::Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(q.x, expected.x, 1e-6f);
    EXPECT_NEAR(q.y, expected.y, 1e-6f);
    EXPECT_NEAR(q.z, expected.z, 1e-6f);
    EXPECT_NEAR(q.w, expected.w, 1e-6f);
    EXPECT_NEAR(std::abs(q.y), std::sqrt(0.5f), 1e-5f);
}

// A remote setting id of 0, -1 or one past the table logs an error and takes the first row's
// percent; without rows, 100.
TEST(GameManagerCleanSweepRowTest, AMissingRowFallsBackToTheFirstRowOrAFullFloor) {
    engine::ScopedLogCapture log;
    game::CleanSweepSettingMaster table;
    table.ImportJson(R"({"Rows":[{"ID":1,"StageClearPercent":80},{"ID":2,"StageClearPercent":90}]})");
    EXPECT_EQ(GameManager::ResolveStageClearPercent(&table, 1), 80);
    EXPECT_EQ(GameManager::ResolveStageClearPercent(&table, 2), 90);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    for (int32_t id : {0, -1, 3, std::numeric_limits<int32_t>::min()}) {
        const int errors = log.Count(engine::LogType::Error);
        EXPECT_EQ(GameManager::ResolveStageClearPercent(&table, id), 80) << id;
        EXPECT_EQ(log.Count(engine::LogType::Error), errors + 1) << id;
    }
    game::CleanSweepSettingMaster empty;
    EXPECT_EQ(GameManager::ResolveStageClearPercent(&empty, 1), 100);
    EXPECT_EQ(GameManager::ResolveStageClearPercent(nullptr, 1), 100);
}

} // namespace
