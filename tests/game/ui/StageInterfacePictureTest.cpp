// The stage interface drawn by SDL's software renderer at a phone's half size (540 x 960): the
// power-up panel open over the HUD, then the clean-sweep offer and the boost offer. The
// pictures are written to slime-ui-pictures/ in the system's temporary folder for a look:
// stage_powerup.png, stage_clean_sweep.png and stage_boost.png.

#include "engine/render/Camera.h"
#include "engine/render/PixelImages.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/base/GameClock.h"
#include "game/player/Talent.h"
#include "game/save/FloorCleanProgress.h"
#include "game/save/MoneyData.h"
#include "game/save/StageEnums.h"
#include "game/save/StageProgressData.h"
#include "game/ui/StageInterface.h"
#include "game/ui/UIManager.h"
#include "tests/game/ui/PictureFixture.h"

#include <gtest/gtest.h>

namespace {

class StageInterfacePictureTest : public ui_test::PictureFixture {
protected:
    static int Brightness(const engine::PixelImage& p, int x, int yFromTop) {
        const engine::Color32 c = engine::PixelAt(p, x, yFromTop);
        return c.r + c.g + c.b;
    }
};

TEST_F(StageInterfacePictureTest, ThePowerUpPanelAndTheOffersOverTheStage) {
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(engine::Color(0.36f, 0.42f, 0.30f, 1));

    game::UserDataNeighbours neighbours;
    neighbours.MakeTalent = [](game::TalentKind kind) -> std::unique_ptr<game::ITalent> {
        return game::MakeTalent(kind);
    };
    neighbours.MakeTownData = [] { return std::make_unique<ui_test::FakeTown>(1); };
    userData = std::make_unique<game::UserData>(neighbours);
    userData->Load();
    userData->StageProgressData().SetWorldAndStage(1, 1);
    userData->FloorCleanProgress().SetClearThreshold(0.4f);
    game::UIManager* manager = game::BuildStageInterface();
    Step();
    engine::Task<> setup = manager->Setup(userData.get(), game::WorldMasterRow{}, {});
    Step();
    ASSERT_EQ(setup.Status(), engine::TaskStatus::Succeeded);
    userData->MoneyData().SetAmount(150);
    userData->FloorCleanProgress().Setup(42, 100);
    userData->StageProgressData().SetPhase(game::GamePhase::Playing);
    Step(2);
    const engine::PixelImage hud = Picture("stage_hud_only.png");

    manager->OnEnterPowerupArea();
    Step(25);
    const engine::PixelImage powerup = Picture("stage_powerup.png");
    // The panel's board covers the lower half: darker than the ground it hides.
    EXPECT_LT(Brightness(powerup, 270, 700), Brightness(hud, 270, 700));
    // The affordable level-up button is gold at the right of the first row.
    const engine::Color32 gold = engine::PixelAt(powerup, 440, 480);
    EXPECT_GT(gold.r, 180);
    EXPECT_GT(gold.g, 120);
    EXPECT_LT(gold.b, 120);
    manager->OnExitPowerupArea();
    Step(25);

    // The clean-sweep offer, from the stage-clear button.
    engine::Transform* clear =
        ui_test::FindPath(manager->GetTransform(), "SafeArea/PanelMain/DirtGauge/Gauge/StageClearButton");
    ASSERT_NE(clear, nullptr);
    clear->GetGameObject().GetComponent<engine::Button>()->Press();
    Step(2);
    const engine::PixelImage sweep = Picture("stage_clean_sweep.png");
    EXPECT_LT(Brightness(sweep, 20, 480), Brightness(hud, 20, 480));
    ui_test::FindPath(manager->GetTransform(), "SafeArea/CleanSweepDialog/Panel/CloseButton")
        ->GetGameObject()
        .GetComponent<engine::Button>()
        ->Press();

    manager->OpenBoostDialog(1, 12.9f, 120, 180);
    Step(2);
    Picture("stage_boost.png");
    manager->GetFields();
    ui_test::FindPath(manager->GetTransform(), "SafeArea/BoostDialog/Panel/CloseButton")
        ->GetGameObject()
        .GetComponent<engine::Button>()
        ->Press();
    EXPECT_EQ(game::GameClock::PauseCount(), 0);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

} // namespace
