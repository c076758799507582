// The close gaze camera at a trade area, on the shipped first stage: the slime walks into the
// shower with dirt in its tank and the live camera becomes the gaze camera; it stays while the
// tank empties, and leaving the shower gives the follow camera back. A locked shower changes
// nothing.

#include "engine/render/VirtualCamera.h"
#include "game/flow/StageManager.h"
#include "game/player/SlimeViewController.h"
#include "game/save/DirtTankData.h"
#include "game/stage/StageAreas.h"
#include "tests/game/flow/WorldStageFixture.h"

#include <gtest/gtest.h>

namespace {

class GazeCameraTest : public flow_test::WorldStageFixture {
protected:
    void SetUp() override {
        BootToPlay();
        HoldStill();
        RemoveEnemies();
        view = slime->GetGameObject().GetComponent<game::SlimeViewController>();
        ASSERT_NE(view, nullptr);
        const auto& areas = manager->GetStageManager()->TradeAreas();
        ASSERT_FALSE(areas.empty());
        shower = areas.front().Get();
        ASSERT_NE(shower, nullptr);
        start = SlimePosition();
    }
    bool GazeIsOn() const { return view->GazeCamera().VcCamera()->Enabled(); }
    static bool GazeIsLive(game::SlimeViewController& v) {
        return engine::VirtualCamera::Live() == v.GazeCamera().VcCamera();
    }
    engine::Vector3 ShowerCentre() const { return shower->GetTransform().Position(); }
    bool InShower() const {
        engine::Vector3 d = SlimePosition() - ShowerCentre();
        d.y = 0;
        return d.Magnitude() < 0.2f;
    }

    game::SlimeViewController* view = nullptr;
    game::TradeArea* shower = nullptr;
    engine::Vector3 start;
};

TEST_F(GazeCameraTest, WalkingIntoAnOpenShowerWithDirtTurnsTheGazeCameraOnUntilTheSlimeLeaves) {
    ASSERT_FALSE(GazeIsOn()) << "off after the stage start";
    data->DirtTankData().SetLoad(data->DirtTankData().GetCapacity() * 0.5f);
    // Locked, the shower neither trades nor turns the camera.
    shower->Lock();
    ASSERT_GT(WalkUntil(ShowerCentre(), [this] { return InShower(); }), 0);
    Step(5);
    EXPECT_FALSE(GazeIsOn());
    EXPECT_TRUE(data->DirtTankData().HasLoad()) << "nothing traded";
    ASSERT_GT(WalkUntil(start, [this] { return (SlimePosition() - ShowerCentre()).Magnitude() > 2.5f; }), 0);
    shower->UnlockByInitialize();

    ASSERT_GT(WalkUntil(ShowerCentre(), [this] { return InShower(); }), 0);
    EXPECT_TRUE(GazeIsOn());
    Step(2);
    EXPECT_TRUE(GazeIsLive(*view)) << "the main camera follows it";
    // Emptying the tank inside does not turn it off.
    ASSERT_GT(StepUntil([this] { return !data->DirtTankData().HasLoad(); }, 600), 0);
    EXPECT_TRUE(GazeIsOn());
    ASSERT_GT(WalkUntil(start, [this] { return !GazeIsOn(); }), 0);
    engine::Vector3 d = SlimePosition() - ShowerCentre();
    d.y = 0;
    EXPECT_GT(d.Magnitude(), 0.5f) << "off once the slime is out of the shower";
    Step(2);
    EXPECT_FALSE(GazeIsLive(*view));
}

} // namespace
