// The player controller on the real slime template: set-up binds the talents to the colliders
// and the walk, the stage phase to the movement, level-ups and their costs, the power-up guide
// flag, valuables, and trading.

#include "game/player/PlayerController.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "game/base/GameClock.h"
#include "game/player/FloorCleaner.h"
#include "game/player/ItemCatcher.h"
#include "game/player/PlayerMovementController.h"
#include "game/player/PlayerSlimeTemplate.h"
#include "game/player/Talent.h"
#include "game/save/StageProgressData.h"
#include "game/save/UserData.h"
#include "tests/game/player/SlimeTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

using game::PlayerController;
using game::TalentKind;

// Builds the template slime without setting up the player, because the last test needs a
// controller on which SetupAsync has not run.
class PlayerControllerTest : public player_test::SlimeFixture {
protected:
    void SetUp() override {
        game::GameClock::ResetPause();
        LoadMasters();
        slime = game::PlayerSlimeTemplate::Build(nullptr);
        player = slime->GetComponent<PlayerController>();
        ASSERT_NE(player, nullptr);
    }
    void TearDown() override { game::GameClock::ResetPause(); }

    // Steps frames until the asynchronous set-up has ended. The argument limits how far the body
    // size may enlarge the colliders that obey the row's maximum rate.
    void SetUpPlayer(float colliderMaxRate = 1.5f) {
        game::WorldMasterRow row;
        row.DirtRate = 1;
        row.SlimeColliderMaxRate = colliderMaxRate;
        engine::Task<> task = player->SetupAsync(&User(), row, 10, 0, {});
        ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
    }
    // Gives the concrete talent behind the user's interface list, so tests can set levels and
    // multipliers directly. It refers to the user's own object, so a change made through it
    // reaches whatever is bound to that talent.
    game::Talent& TalentOf(TalentKind kind) {
        for (game::ITalent* t : User().Talents())
            if (t->Kind() == kind) return *dynamic_cast<game::Talent*>(t);
        // A missing kind ends the test with an exception, as there is no talent a reference could
        // be bound to.
        throw std::runtime_error("no talent");
    }
    game::PlayerMovementController& Movement() {
        return *slime->GetComponent<game::PlayerMovementController>();
    }

    engine::GameObject* slime = nullptr;
    PlayerController* player = nullptr;
};

TEST_F(PlayerControllerTest, BodySizeTwoSizesTheCleanerCatcherSphereAndController) {
    SetUpPlayer(1.5f);
    game::Talent& body = TalentOf(TalentKind::BodySize);
    // Relies on the value being proportional to the multiplier: the old multiplier is scaled by 2
    // / value. With a value of 1.25 and a multiplier of 1, the new one is 1.6, and 1.25 x 1.6 = 2.
    // The next line confirms it before any size is checked.
    body.SetMultiplier(2.0f / body.ObserveValue().Value() * body.GetMultiplier());
    ASSERT_NEAR(body.ObserveValue().Value(), 2.0f, 1e-5f);
    const std::vector<engine::SphereCollider*> spheres = slime->GetComponents<engine::SphereCollider>();
    // The size is asserted first because the third sphere is read by index below, which depends on
    // the order in which the template adds them.
    ASSERT_EQ(spheres.size(), 3u);
    EXPECT_FLOAT_EQ(player->GetFloorCleaner()->CleanAreaRadius(), 1.0f);
    EXPECT_FLOAT_EQ(slime->GetComponent<game::ItemCatcher>()->SphereCollider()->Radius(), 1.6f);
    EXPECT_FLOAT_EQ(spheres[2]->Radius(), 1.2f);
    auto* controller = slime->GetComponent<engine::CharacterController>();
    // This radius and the centre and height below are 1.5 times 0.44, 0.55 and 1.1, the sizes the
    // movement tests give their controller. A body size of 2 thus reaches the controller as the
    // maximum rate of 1.5 and not as 2.
    EXPECT_FLOAT_EQ(controller->Radius(), 0.66f);
    EXPECT_FLOAT_EQ(controller->Center().y, 0.825f);
    EXPECT_FLOAT_EQ(controller->Height(), 1.65f);
}

TEST_F(PlayerControllerTest, TheWalkFollowsTheTalentAndThePhase) {
    SetUpPlayer();
    game::Talent& walk = TalentOf(TalentKind::WalkSpeed);
    EXPECT_FLOAT_EQ(Movement().SpeedRate(), walk.ObserveValue().Value());
    // Set-up alone does not start the walk; the movement waits in None until the stage phase
    // becomes Playing.
    EXPECT_EQ(Movement().Phase(), game::StagePhase::None);
    User().StageProgressData().SetPhase(game::GamePhase::Playing);
    EXPECT_EQ(Movement().Phase(), game::StagePhase::StageStart);
    player->TalentLevelUp(TalentKind::WalkSpeed);
    // The talent is read again after the level-up, so this compares two current values and shows
    // that the walk keeps following the talent after the set-up.
    EXPECT_FLOAT_EQ(Movement().SpeedRate(), walk.ObserveValue().Value());
    User().StageProgressData().SetPhase(game::GamePhase::AdCleanSweep);
    EXPECT_EQ(Movement().Phase(), game::StagePhase::StageCleanSweep);
    User().StageProgressData().SetPhase(game::GamePhase::StageClear);
    EXPECT_EQ(Movement().Phase(), game::StagePhase::StageClear);
    // A full tank reaches the walk.
    User().DirtTankData().AddLoad(User().DirtTankData().GetCapacity());
    // A load equal to the capacity already counts as full.
    EXPECT_TRUE(Movement().IsDirtFull());
}

TEST_F(PlayerControllerTest, LevelUpsRaiseOneLevelAndCostTheRowOfTheCurrentLevel) {
    SetUpPlayer();
    game::Talent& capacity = TalentOf(TalentKind::CleanCapacity);
    // Read before the level-up, since the price is that of the level the talent is on now, not of
    // the one it will reach.
    const float cost = player->GetCostForTalentLevelUp(TalentKind::CleanCapacity);
    EXPECT_FLOAT_EQ(cost, capacity.GetLevelUpCost());
    EXPECT_GT(cost, 0.0f);
    const int32_t level = capacity.GetLevel();
    EXPECT_EQ(player->TalentLevelUp(TalentKind::CleanCapacity), level + 1);
    // The tank follows the capacity talent.
    EXPECT_FLOAT_EQ(User().DirtTankData().GetCapacity(), capacity.ObserveValue().Value());
    // At the top: no cost, no further level.
    capacity.SetLevel(capacity.GetMaxLevel());
    EXPECT_FLOAT_EQ(player->GetCostForTalentLevelUp(TalentKind::CleanCapacity), 0.0f);
    // At the top the call returns the unchanged maximum level and does not throw.
    EXPECT_EQ(player->TalentLevelUp(TalentKind::CleanCapacity), capacity.GetMaxLevel());
}

TEST_F(PlayerControllerTest, ThePowerupGuideNeedsMoneyForTheCheapestLevelUpBelowTheTop) {
    SetUpPlayer();
    // One bit of the guide's condition mask. The checks mask it out, so other conditions may be
    // set or clear without affecting the test.
    constexpr int32_t kUpdateFlag = 4;
    float cheapest = 1e9f;
    for (game::ITalent* t : User().Talents())
        cheapest = std::min(cheapest, dynamic_cast<game::Talent*>(t)->GetLevelUpCost());
    // Empties the purse by taking far more than it holds. The steps after it count on the balance
    // stopping at zero, because with a debt left over the price could not be reached by adding
    // cheapest - 1 and then 1.
    User().MoneyData().AddMoney(-1e9f);
    User().MoneyData().AddMoney(cheapest - 1);
    EXPECT_EQ(User().PlayerAreaState().PowerupGuideConditions() & kUpdateFlag, 0);
    // The balance is now exactly the lowest price, so having just enough must already raise the
    // flag.
    User().MoneyData().AddMoney(1);
    EXPECT_EQ(User().PlayerAreaState().PowerupGuideConditions() & kUpdateFlag, kUpdateFlag);
    // Every talent at its top: never affordable.
    for (game::ITalent* t : User().Talents()) {
        auto* talent = dynamic_cast<game::Talent*>(t);
        talent->SetLevel(talent->GetMaxLevel());
    }
    // The money grows here and yet the flag must go out, because no talent has a further level to
    // buy.
    User().MoneyData().AddMoney(1e6f);
    EXPECT_EQ(User().PlayerAreaState().PowerupGuideConditions() & kUpdateFlag, 0);
}

TEST_F(PlayerControllerTest, ValuablesPayGemsRoundedUpAndMoneyAsIs) {
    SetUpPlayer();
    const int32_t gems = User().GemData().GetGems();
    player->OnValuableItemGeted(game::CurrencyKind::Gem, 2.1f);
    EXPECT_EQ(User().GemData().GetGems(), gems + 3);
    const float money = User().MoneyData().Amount();
    player->OnValuableItemGeted(game::CurrencyKind::Money, 2.5f);
    EXPECT_FLOAT_EQ(User().MoneyData().Amount(), money + 2.5f);
}

TEST_F(PlayerControllerTest, TradesAreForwardedAndTheRestTradesAtAreaZero) {
    SetUpPlayer();
    std::vector<std::pair<int32_t, float>> trades;
    // The handler writes to the local vector, so the subscription is disposed of before the test
    // returns.
    engine::Subscription subscription = player->OnTradeEvent.Add(
        [&trades](int32_t index, float amount) { trades.emplace_back(index, amount); });
    User().DirtTankData().AddLoad(5);
    player->OnTradeArea(2);
    ASSERT_EQ(trades.size(), 1u);
    EXPECT_EQ(trades[0].first, 2);
    EXPECT_GT(trades[0].second, 0.0f);
    // What is left in the tank is traded in one go, reported under area 0, and the tank ends up
    // empty.
    player->TradeRestAll();
    ASSERT_EQ(trades.size(), 2u);
    EXPECT_EQ(trades[1].first, 0);
    EXPECT_FLOAT_EQ(User().DirtTankData().GetLoad(), 0.0f);
    subscription.Dispose();
}

TEST_F(PlayerControllerTest, LevelUpsAndCostsNeedTheSetUp) {
    // No set-up has run here, so there is no user data to read a talent from; both calls must
    // throw and not return a made-up level or price.
    EXPECT_THROW(player->TalentLevelUp(TalentKind::BodySize), engine::NullReferenceError);
    EXPECT_THROW(player->GetCostForTalentLevelUp(TalentKind::BodySize), engine::NullReferenceError);
}

} // namespace
