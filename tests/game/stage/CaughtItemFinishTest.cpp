// The slime's view pulls a caught item in, then the item finishes by its kind with the view's
// help: a scrap leaves the record and the stage, a treasure box opens onto the view's target and
// the view says which box opened; an item of no such kind is only completed.

#include "engine/core/GameObject.h"
#include "game/player/PlayerSlimeTemplate.h"
#include "game/player/SlimeViewController.h"
#include "game/save/StageInterruptionStore.h"
#include "game/save/UserData.h"
#include "game/stage/MapTreasureBox.h"
#include "game/stage/ScrapObject.h"
#include "game/stage/StageItemTemplates.h"
#include "tests/game/stage/MapItemTestSupport.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

class CaughtItemFinishTest : public stage_test::MapItemFixture {
protected:
    game::SlimeViewController& View() {
        if (_slime == nullptr) {
            _slime = game::PlayerSlimeTemplate::Build(nullptr);
            _slime->GetTransform().SetPosition({5, 0, 5});
        }
        return *_slime->GetComponentInChildren<game::SlimeViewController>();
    }
    engine::GameObject* _slime = nullptr;
};

TEST_F(CaughtItemFinishTest, APulledInScrapLeavesTheRecordAndTheStage) {
    engine::GameObject* root = engine::GameObject::Create("Stage");
    game::MapObjectPlacement p;
    p.UId = 7;
    game::ScrapObject& scrap = game::StageMapObjects::CreateScrap(root->GetTransform(), p);
    scrap.ApplyInterruptionData();
    Step(2);
    const engine::Ref<game::ScrapObject> held(&scrap);
    ASSERT_TRUE(Store().GetStageData().ScrapHashSet().Contains(7));

    int pulledIn = 0;
    View().OnCachedDirtyItemEvent.Add(*_slime, [&](engine::GameObject*) { ++pulledIn; });
    View().UpdateCatchedDirtyItem(&scrap.GetGameObject());
    ASSERT_TRUE(StepUntil([&] { return pulledIn > 0; }, 120));
    Step(1);
    EXPECT_FALSE(held) << "the scrap is gone once pulled in";
    EXPECT_FALSE(Store().GetStageData().ScrapHashSet().Contains(7));
}

TEST_F(CaughtItemFinishTest, APulledInTreasureBoxOpensAndTheViewSaysWhichOne) {
    engine::GameObject* root = engine::GameObject::Create("Stage");
    game::TreasureBoxPlacement p;
    p.UId = 8;
    p.AppearPercent = 100;
    game::MapTreasureBoxGenerator& g =
        game::StageMapObjects::CreateTreasureBoxGenerator(root->GetTransform(), p);
    g.SetupAsync(&Items(), game::TreasureBoxKind::Sliver);
    Step(3);
    game::MapTreasureBox* box = nullptr;
    for (int i = 0; i < g.GetTransform().ChildCount() && box == nullptr; ++i)
        box = g.GetTransform().GetChild(i)->GetGameObject().GetComponent<game::MapTreasureBox>();
    ASSERT_NE(box, nullptr);

    engine::Component* opened = nullptr;
    View().OnTreasureBoxOpenedEvent.Add(*_slime, [&](engine::Component* b) { opened = b; });
    View().UpdateCatchedDirtyItem(&box->GetGameObject());
    ASSERT_TRUE(StepUntil([&] { return opened != nullptr; }, 240));
    EXPECT_EQ(opened, box);
}

TEST_F(CaughtItemFinishTest, APulledInItemOfNoKindIsOnlyCompleted) {
    // A collection-style item stays with the catcher: no finish beyond its completion.
    stage_test::RecordingItem* item =
        engine::GameObject::Create("Item")->AddComponent<stage_test::RecordingItem>();
    int pulledIn = 0;
    View().OnCachedDirtyItemEvent.Add(*_slime, [&](engine::GameObject*) { ++pulledIn; });
    View().UpdateCatchedDirtyItem(&item->GetGameObject());
    ASSERT_TRUE(StepUntil([&] { return pulledIn > 0; }, 120));
    EXPECT_EQ(item->completed, 1);
}

} // namespace
