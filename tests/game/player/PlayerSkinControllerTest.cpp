/*
 * Runs a PlayerSkinController on skin ids kept in SaveStore and checks which parts it ends up
 * wearing. The saved choice is written before the component is added, and SetUpSkin then runs
 * SetupAsync to its end. That task can end while the part loads are still running, so the tests
 * wait for IsSkinChanging to turn false before they read any part. Later changes go through
 * User().SkinData(), and the controller is expected to react without being called itself.
 */
#include "game/player/PlayerSkinController.h"

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/render/ShaderProperties.h"
#include "framework/core/SaveStore.h"
#include "game/data/MasterQueries.h"
#include "game/save/UserData.h"
#include "tests/game/player/SlimeTestSupport.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using game::SkinCategoryKind;
using game::SlimeExpression;

class PlayerSkinControllerTest : public player_test::SlimeFixture {
protected:
    void SetUp() override {
        LoadMasters();
        // The player's choice: body 2, face 4, topping 3, colour 6.
        Select(SkinCategoryKind::Body, 2);
        Select(SkinCategoryKind::Face, 4);
        Select(SkinCategoryKind::Topping, 3);
        Select(SkinCategoryKind::Color, 6);
        GameObject* go = GameObject::Create("PlayerSlime");
        skin = go->AddComponent<game::PlayerSkinController>();
    }

    static void Select(SkinCategoryKind category, int id) {
        framework::SaveStore::SetInt(game::SkinData::GetSelectedSkinKey(category), id);
    }
    // The row is dereferenced unchecked, so the id must exist in the master. The bad face id 77
    // further down is passed to Select but not to this helper.
    std::string Address(SkinCategoryKind category, int id) const {
        return game::MasterQueries::GetSkinRow(masters->Skin(), category, id)->ResourceAddressablsName;
    }
    // Returns void because ASSERT_EQ needs a void function. A failure there ends this helper, not
    // the test that called it.
    void SetUpSkin() {
        engine::Task<> task = skin->SetupAsync(&User(), {}, {}, {});
        StepUntil([&] { return task.IsCompleted(); });
        ASSERT_EQ(task.Status(), engine::TaskStatus::Succeeded);
    }

    game::PlayerSkinController* skin = nullptr;
};

TEST_F(PlayerSkinControllerTest, WearsTheSavedChoiceAndStaysChangingUntilTheLoadsEnd) {
    SetUpSkin();
    // Subscribed: the four loads of the current choice have started and not all ended.
    EXPECT_TRUE(skin->IsSkinChanging());
    ASSERT_TRUE(StepUntil([&] { return !skin->IsSkinChanging(); }));
    EXPECT_EQ(skin->CurrentBody()->Name(), Address(SkinCategoryKind::Body, 2));
    EXPECT_EQ(skin->ExpressionFace(0)->Name(), Address(SkinCategoryKind::Face, 4));
    EXPECT_EQ(skin->CurrentTopping()->Name(), Address(SkinCategoryKind::Topping, 3));
    auto loaded = engine::Assets::LoadAssetAsync<engine::Material>(Address(SkinCategoryKind::Color, 6))
                      .WaitForCompletion();
    EXPECT_EQ(skin->ColorMaterial()->GetColor(engine::ShaderProperties::Color()),
              loaded->GetColor(engine::ShaderProperties::Color()));
}

TEST_F(PlayerSkinControllerTest, ANewToppingLoadsOnlyTheTopping) {
    SetUpSkin();
    ASSERT_TRUE(StepUntil([&] { return !skin->IsSkinChanging(); }));
    GameObject* body = skin->CurrentBody();
    GameObject* face = skin->ExpressionFace(0);
    engine::Material* color = skin->ColorMaterial();

    Select(SkinCategoryKind::Topping, 7);
    User().SkinData().RestoreEquippedSkins();
    // Just the topping differs from the saved choice (3 became 7), so one load is counted, and it
    // is counted before any frame has run.
    EXPECT_EQ(skin->SkinChangingCount(), 1);
    ASSERT_TRUE(StepUntil([&] { return !skin->IsSkinChanging(); }));
    EXPECT_EQ(skin->CurrentTopping()->Name(), Address(SkinCategoryKind::Topping, 7));
    // These compare pointers, not names: a part that was reloaded under the same address would
    // fail here.
    EXPECT_EQ(skin->CurrentBody(), body);
    EXPECT_EQ(skin->ExpressionFace(0), face);
    EXPECT_EQ(skin->ColorMaterial(), color);

    // The same choice again starts nothing.
    User().SkinData().RestoreEquippedSkins();
    EXPECT_FALSE(skin->IsSkinChanging());
}

TEST_F(PlayerSkinControllerTest, FollowsTheExpression) {
    SetUpSkin();
    ASSERT_TRUE(StepUntil([&] { return !skin->IsSkinChanging(); }));
    // The expression picks the visible slot: Normal 0, Smile 1, Sad 2. No frame is stepped before
    // the checks, so the switch has to happen inside SetExpression.
    User().SkinData().SetExpression(SlimeExpression::Sad);
    EXPECT_TRUE(skin->ExpressionFace(2)->ActiveSelf());
    EXPECT_FALSE(skin->ExpressionFace(0)->ActiveSelf());
    User().SkinData().SetExpression(SlimeExpression::Smile);
    EXPECT_TRUE(skin->ExpressionFace(1)->ActiveSelf());
    EXPECT_FALSE(skin->ExpressionFace(2)->ActiveSelf());
}

TEST_F(PlayerSkinControllerTest, AFailedChoiceIsLoggedAndDropped) {
    // Replaces face 4 before the controller is set up, so its first face load is the one that
    // fails.
    Select(SkinCategoryKind::Face, 77);
    SetUpSkin();
    EXPECT_TRUE(StepUntil([&] { return !skin->IsSkinChanging(); }));
    EXPECT_GE(log.Count(engine::LogType::Error), 1);
    EXPECT_EQ(skin->CurrentBody()->Name(), Address(SkinCategoryKind::Body, 2));
    // No face was worn before the failure, so slot 0 stays empty while the body loads normally.
    EXPECT_EQ(skin->ExpressionFace(0), nullptr);
}

} // namespace
