// The boost on the shipped first stage, through the slime's catch and taps on the boost offer:
// the offer taken by its ad boosts the three talents, and an offer declined while that boost
// runs leaves the boost as it is, to run out on its gauge.

#include "game/data/MasterManager.h"
#include "game/flow/ApplicationManager.h"
#include "game/player/Talent.h"
#include "game/save/BoostData.h"
#include "game/save/DirtTankData.h"
#include "game/save/MovementModel.h"
#include "game/stage/MapBoostItem.h"
#include "game/ui/BoostDialog.h"
#include "game/ui/UIManager.h"
#include "tests/game/flow/WorldStageFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class StageBoostTest : public flow_test::WorldStageFixture {
protected:
    void SetUp() override {
        // The first stage's row lets a boost item appear under the first pattern only.
        Server().SetLong("boost_item_pattern", 1);
        BootToPlay();
        HoldStill();
        RemoveEnemies();
        start = SlimePosition();
        const game::UIManager* ui = engine::Object::FindFirstObjectByType<game::UIManager>();
        ASSERT_NE(ui, nullptr);
        dialog = ui->GetFields().boostDialog;
        ASSERT_NE(dialog, nullptr);
        const game::PlayerSettingsMaster* settings =
            game::ApplicationManager::MasterManager()->PlayerSettings();
        ASSERT_NE(settings, nullptr);
        row = settings->GetRow(0);
        ASSERT_NE(row, nullptr);
    }
    // The slime set down on a boost item in the world, from its start and with room in its tank
    // (the catcher takes nothing into a full one, and the grown slime fills it in a step): it
    // catches the item and the offer opens.
    void CatchBoostItem() {
        slime->GetTransform().SetPosition(start);
        Step(3);
        game::MapBoostItem* item = nullptr;
        for (game::MapBoostItem* i : engine::Object::FindObjectsByType<game::MapBoostItem>())
            if (i->GetGameObject().ActiveInHierarchy()) item = i;
        ASSERT_NE(item, nullptr);
        slime->GetTransform().SetPosition(item->GetTransform().Position());
        ASSERT_GT(StepUntil(
                      [this] {
                          data->DirtTankData().SetLoad(0);
                          return dialog->GetGameObject().ActiveSelf();
                      },
                      120),
                  0);
    }
    // The stage's generator makes a second item, so that one can be caught while the boost of
    // the first runs (a caught item stays away until its boost ends).
    void MakeSecondBoostItem() {
        auto* generator = engine::Object::FindFirstObjectByType<game::MapBoostItemGenerator>();
        ASSERT_NE(generator, nullptr);
        engine::Task<engine::GameObject*> making = generator->CreateItemAsync(data);
        ASSERT_GT(StepUntil([&making] { return making.IsCompleted(); }, 60), 0);
        ASSERT_NE(making.GetResult(), nullptr);
        Step(5); // it appears
    }
    engine::Button* DialogButton(const char* name) {
        for (engine::Button* b : dialog->GetGameObject().GetComponentsInChildren<engine::Button>())
            if (b->GetGameObject().Name() == name) return b;
        ADD_FAILURE() << name;
        return nullptr;
    }
    std::vector<float> FinalMultipliers() const {
        std::vector<float> out;
        for (game::ITalent* t :
             {data->BodySizeTalent(), data->WalkSpeedTalent(), data->CleanCapacityTalent()})
            out.push_back(dynamic_cast<game::Talent*>(t)->GetFinalMultiplier());
        return out;
    }

    game::BoostDialog* dialog = nullptr;
    const game::PlayerSettingsMasterRow* row = nullptr;
    engine::Vector3 start;
};

TEST_F(StageBoostTest, AnOfferDeclinedWhileABoostRunsLeavesTheBoostAsItIs) {
    CatchBoostItem();
    Tap(*DialogButton("AdGetButton"));
    ASSERT_GT(StepUntil([this] { return data->BoostData().IsBoosting(); }, 300), 0);
    const std::vector<float> boosted{row->BoostSizeRate, row->BoostSpeedRate, row->BoostCapacityRate};
    EXPECT_EQ(FinalMultipliers(), boosted);
    const float size = data->BodySizeTalent()->GetValue();

    // A second offer while the boost runs, declined.
    MakeSecondBoostItem();
    CatchBoostItem();
    Tap(*DialogButton("CloseButton"));
    EXPECT_FALSE(dialog->GetGameObject().ActiveSelf());
    EXPECT_TRUE(data->BoostData().IsBoosting());
    EXPECT_EQ(FinalMultipliers(), boosted);
    EXPECT_FLOAT_EQ(data->BodySizeTalent()->GetValue(), size);
    // The boost runs out on its gauge and only then gives the multipliers back (away from the
    // declined item, which comes back to be caught again).
    slime->GetTransform().SetPosition(start);
    ASSERT_GT(StepUntil([this] { return !data->BoostData().IsBoosting(); }, 60 * 60), 0);
    EXPECT_EQ(FinalMultipliers(), (std::vector<float>{1, 1, 1}));
}

} // namespace
