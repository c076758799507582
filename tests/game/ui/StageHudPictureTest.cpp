// The stage screen drawn by SDL's software renderer at a phone's half size (540 x 960): the
// HUD laid out and scaled to the window, and the stick drawn where a drag starts. The
// pictures are written to slime-ui-pictures/ in the system's temporary folder for a look:
// stage_hud.png and stage_settings.png.

#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImages.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "game/save/StageEnums.h"
#include "game/ui/PanelConfig.h"
#include "game/ui/PanelMain.h"
#include "game/ui/StageHud.h"
#include "game/ui/VirtualJoystick.h"
#include "tests/game/ui/PictureFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector2;

class StageHudPictureTest : public ui_test::PictureFixture {
protected:
    // Screen pixels (origin bottom-left) to the picture's rows (row 0 at the top).
    static engine::Color32 At(const engine::PixelImage& p, Vector2 screen) {
        return engine::PixelAt(p, static_cast<int>(screen.x), Height - 1 - static_cast<int>(screen.y));
    }
};

TEST_F(StageHudPictureTest, TheStageScreenAtTheWindowsSize) {
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    const engine::Color background(0.36f, 0.42f, 0.30f, 1);
    camera->SetBackgroundColor(background);

    userData = MakeUserData(1);
    userData->FloorCleanProgress().SetClearThreshold(0.4f);
    game::StageHud hud = game::BuildStageHud();
    game::SetupStageHud(hud, *userData);
    userData->MoneyData().SetAmount(1234.2f);
    userData->FloorCleanProgress().Setup(42, 100);
    userData->StageProgressData().SetPhase(game::GamePhase::Playing);
    Step(2);

    // A drag that starts in the lower left: the ring under the finger, the knob to its right.
    const Vector2 press(150, 250);
    engine::Input::Inject({0, engine::PointerPhase::Down, press});
    Step();
    engine::Input::Inject({0, engine::PointerPhase::Move, press + Vector2(40, 0)});
    Step();
    EXPECT_NEAR(hud.joystick->Output().x, 80.0f / 130, 1e-4f); // 40 px are 80 canvas units
    const engine::PixelImage picture = Picture("stage_hud.png");
    // The knob is near white over the background; the ring lightens it a little.
    EXPECT_GT(Brightness(At(picture, press + Vector2(40, 0))), 600);
    const int ground = Brightness(At(picture, Vector2(270, 420)));
    EXPECT_GT(Brightness(At(picture, press + Vector2(-60, 0))), ground + 30);
    // The money text at the top left: white glyph pixels in its panel.
    int white = 0;
    for (int y = 75; y < 125; ++y) {
        for (int x = 15; x < 165; ++x) {
            if (Brightness(engine::PixelAt(picture, x, y)) > 700) ++white;
        }
    }
    EXPECT_GT(white, 40);

    engine::Input::Inject({0, engine::PointerPhase::Up, press + Vector2(40, 0)});
    Step();
    // The settings panel over it, opened by its button.
    hud.panelMain->ConfigButton()->Press();
    Step(2);
    const engine::PixelImage settings = Picture("stage_settings.png");
    // The dim backdrop darkens the screen outside the panel.
    EXPECT_LT(Brightness(At(settings, Vector2(20, 480))), Brightness(At(picture, Vector2(20, 480))));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

} // namespace
