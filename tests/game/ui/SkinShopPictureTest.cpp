// The skin shop drawn by SDL's software renderer at a phone's half size (540 x 960), over the
// stage HUD: the shop open on its Face tab, the claim popup after a purchase, the gems-for-an-ad
// popup and the shower unlock popup. The pictures are written to slime-ui-pictures/ in the
// system's temporary folder for a look: skin_shop.png, skin_shop_claim.png,
// skin_shop_gems.png and shower_unlock.png.

#include "engine/render/Camera.h"
#include "engine/render/PixelImages.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/save/GemData.h"
#include "game/services/RewardAdRequester.h"
#include "game/ui/ClaimPopupView.h"
#include "game/ui/PanelSkinShop.h"
#include "game/ui/ShowerUnlockPopup.h"
#include "game/ui/SkinShopViews.h"
#include "game/ui/StageHud.h"
#include "tests/game/ui/PictureFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector2;

class SkinShopPictureTest : public ui_test::PictureFixture {
protected:
    void ReleaseScene() override {
        requester.Dispose();
        PictureFixture::ReleaseScene();
    }
    // Canvas units of the 1080 x 1920 reference (origin top-left) to the picture's pixels.
    static engine::Color32 At(const engine::PixelImage& p, Vector2 canvas) {
        return engine::PixelAt(p, static_cast<int>(canvas.x / 2), static_cast<int>(canvas.y / 2));
    }

    game::RewardAdRequester requester;
};

TEST_F(SkinShopPictureTest, TheOpenShopItsClaimAndGemPopupsAndTheShowerOffer) {
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(engine::Color(0.36f, 0.42f, 0.30f, 1));

    userData = MakeUserData(1);
    requester.Bind(userData->RewardAdState());
    game::StageHud hud = game::BuildStageHud();
    game::SetupStageHud(hud, *userData);
    engine::Transform& safe = *ui_test::FindPath(hud.canvas->GetTransform(), "SafeArea");
    game::PanelSkinShop* shop = game::BuildPanelSkinShop(safe);
    game::ShowerUnlockPopup* shower = game::BuildShowerUnlockPopup(safe);
    Step(); // the popups' first frame
    engine::Task<> setup = shop->SetupAsync(userData.get(), &requester);
    ASSERT_EQ(setup.Status(), engine::TaskStatus::Succeeded);
    userData->GemData().AddGems(1000);
    Step(2);
    const engine::PixelImage hudOnly = Picture("skin_shop_closed.png");

    shop->Show();
    Step(3);
    const engine::PixelImage open = Picture("skin_shop.png");
    // The shop's backdrop covers the stage.
    EXPECT_LT(Brightness(At(open, Vector2(540, 1500))), Brightness(At(hudOnly, Vector2(540, 1500))));
    // The first cell (owned) shows its icon: the aqua blob in the grid's top left cell.
    const engine::Color32 firstIcon = At(open, Vector2(240, 590));
    EXPECT_GT(firstIcon.b, 150);
    EXPECT_GT(firstIcon.g, 150);
    // The second (locked) is its dark shadow.
    EXPECT_LT(Brightness(At(open, Vector2(540, 590))), 200);

    shop->BuyButton()->Button().Press();
    Step(3);
    Picture("skin_shop_claim.png");
    EXPECT_TRUE(shop->ClaimPopup()->GetGameObject().ActiveSelf());
    shop->ClaimPopup()->Close();
    Step();
    const engine::PixelImage bought = Picture("skin_shop_after.png");
    // One more cell shows its icon in colour.
    int colourCells = 0;
    for (int i = 0; i < 8; ++i) {
        const Vector2 centre(240 + 300 * static_cast<float>(i % 3), 590 + 294 * static_cast<float>(i / 3));
        if (Brightness(At(bought, centre)) > 400) ++colourCells;
    }
    EXPECT_EQ(colourCells, 2);

    // The other categories' icons.
    shop->Tab(1)->SetIsOn(true);
    Step(2);
    Picture("skin_shop_body.png");
    shop->Tab(3)->SetIsOn(true);
    Step(2);
    Picture("skin_shop_color.png");
    shop->Tab(2)->SetIsOn(true);
    Step(2);
    Picture("skin_shop_topping.png");

    shop->AddGemButton()->Press();
    Step(2);
    Picture("skin_shop_gems.png");
    shop->GemReward()->_noThanksButton.Get()->Press();
    shop->CloseButton()->Press();
    Step();

    shower->Show(game::PowerupAreaKind::Both);
    Step(2);
    Picture("shower_unlock.png");
    shower->Hide();
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

} // namespace
