// The result panel drawn by SDL's software renderer at a phone's half size (540 x 960): the
// rate-us prompt, the gem roulette and the full skin gauge with its offer. The pictures are
// written to slime-ui-pictures/ in the system's temporary folder for a look:
// result_review.png, result_gems.png, result_gauge.png and result_exit.png.

#include "engine/render/Camera.h"
#include "engine/render/PixelImages.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "game/save/SkinData.h"
#include "game/services/RewardAdRequester.h"
#include "game/ui/PanelResult.h"
#include "game/ui/ReviewController.h"
#include "game/ui/StageClearRewardView.h"
#include "game/ui/UIResultRewardView.h"
#include "tests/game/ui/PictureFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector2;

class PanelResultPictureTest : public ui_test::PictureFixture {
protected:
    void ReleaseScene() override {
        requester.Dispose();
        PictureFixture::ReleaseScene();
    }
    // Canvas units of the 1080 x 1920 reference (origin bottom-left) to picture pixels.
    static engine::Color32 At(const engine::PixelImage& p, Vector2 canvas) {
        return engine::PixelAt(p, static_cast<int>(canvas.x / 2),
                               Height - 1 - static_cast<int>(canvas.y / 2));
    }
    bool StepUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i)
            Step();
        return done();
    }

    game::RewardAdRequester requester;
};

TEST_F(PanelResultPictureTest, TheResultScreensAtTheWindowsSize) {
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(engine::Color(0.36f, 0.42f, 0.30f, 1));

    userData = MakeUserData();
    requester.Bind(userData->RewardAdState());
    (void)userData->SkinData().AddSkinGauge(95);
    auto* canvasObject = engine::CreateUIObject("StageCanvas");
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::CanvasScaler>();
    auto* screen = engine::CreateUIObject("Screen", &canvasObject->GetTransform());
    engine::FillParent(*screen);
    game::PanelResult* panel = game::BuildPanelResult(screen->GetTransform());
    game::WorldMasterRow row;
    row.ClearRewardGem = "3,8";
    row.ReviewEnable = true;
    engine::Task<> setup = panel->SetupAsync(userData.get(), &requester, row, {});
    ASSERT_TRUE(setup.IsCompleted());
    panel->GetGameObject().SetActive(true);
    panel->RunTask(panel->ShowResult({}));

    game::Review* review = panel->Review()->GetReview();
    ASSERT_TRUE(StepUntil([&] { return review->GetGameObject().ActiveSelf(); }, 200));
    review->OnStarTapped(3);
    Step(2);
    const engine::PixelImage prompt = Picture("result_review.png");
    // Four lit stars and one masked: the fourth is yellow, the fifth grey.
    const engine::Color32 lit = At(prompt, Vector2(540 - 340 + 3 * 170, 960 - 20));
    const engine::Color32 unlit = At(prompt, Vector2(540 - 340 + 4 * 170, 960 - 20));
    EXPECT_GT(lit.r, 200);
    EXPECT_LT(lit.b, 120);
    EXPECT_LT(unlit.r, 120);
    review->OnRateClicked();

    game::StageClearRewardView& gems = *panel->StageClearReward();
    // A rewarded rating waits 3 s before the gems.
    ASSERT_TRUE(StepUntil([&] { return gems.IsShown(); }, 200));
    Step(30);
    const engine::PixelImage roulette = Picture("result_gems.png");
    // The ad button is green under its gem count.
    const engine::Color32 ad = At(roulette, Vector2(540 + 250, 960 - 530 + 360 - 60));
    EXPECT_GT(ad.g, ad.r);
    EXPECT_GT(ad.g, 150);
    gems.Publish(game::StageClearRewardChoice::NoThanks);

    auto shown = [&](const char* path) {
        engine::Transform* t = ui_test::FindPath(panel->ResultRewardView()->GetTransform(), path);
        return t != nullptr && t->GetGameObject().ActiveInHierarchy();
    };
    ASSERT_TRUE(StepUntil([&] { return shown("NoThanksButton"); }, 400));
    Step(2);
    const engine::PixelImage gauge = Picture("result_gauge.png");
    // The complete mark is yellow above the icon.
    const engine::Color32 mark = At(gauge, Vector2(540 - 250, 960 + 400));
    EXPECT_GT(mark.r, 200);
    EXPECT_GT(mark.g, 150);
    panel->ResultRewardView()->OnNoThanksClicked();
    ASSERT_TRUE(StepUntil([&] { return shown("TouchToContinue"); }, 300));
    panel->ResultRewardView()->OnContinueClicked();
    ASSERT_TRUE(StepUntil([&] { return panel->NextStageButton()->GetGameObject().ActiveInHierarchy(); }, 60));
    Step(2);
    const engine::PixelImage exit = Picture("result_exit.png");
    const engine::Color32 next = At(exit, Vector2(540 - 250, 260));
    EXPECT_GT(next.b, next.r);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

} // namespace
