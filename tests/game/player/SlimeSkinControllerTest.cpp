/*
 * Checks how SlimeSkinController loads body, face, topping and colour and puts them together, what
 * survives a swap, and how failures and destruction end a load. Setup runs SetupAsync to its end
 * and collects the reported materials and bodies; the tests then start single loads and step
 * frames until their tasks complete. The loads depend on each other: faces and topping hang on the
 * body's attach points, and the colour is worn by its renderer. Replaced objects go in a later
 * destroy pass, so tests hold them in a Ref and step once before checking that they are gone.
 */
#include "game/player/SlimeSkinController.h"

#include "engine/anim/SpringBone.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/Assets.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProperties.h"
#include "game/data/MasterQueries.h"
#include "game/player/SlimeBody.h"
#include "tests/game/player/SlimeTestSupport.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Material;
using game::SkinCategoryKind;
using game::SlimeExpression;
using game::SlimeSkinController;

class SlimeSkinControllerTest : public player_test::SlimeFixture {
protected:
    void SetUp() override {
        LoadMasters();
        GameObject* go = GameObject::Create("Slime");
        skin = go->AddComponent<SlimeSkinController>();
        skin->SetBodyRoot(&go->GetTransform());
    }

    std::string Address(SkinCategoryKind category, int id) const {
        return game::MasterQueries::GetSkinRow(masters->Skin(), category, id)->ResourceAddressablsName;
    }
    const game::SkinBodyMasterRow& BodyRow(int id) const {
        return *game::MasterQueries::GetBodyRow(masters->SkinBody(), id);
    }

    // Runs SetupAsync to its end; its status.
    engine::TaskStatus Setup(int body, int face, int topping, int color) {
        // The callbacks append to the fixture's lists, which are not cleared here, so counts such
        // as materials.size() hold for the first Setup of a test.
        engine::Task<> task = skin->SetupAsync(
            body, face, topping, color, [this](Material* m) { materials.push_back(m); },
            [this](engine::Transform* t, game::SlimeBodyDirector* d) { bodies.emplace_back(t, d); }, {});
        StepUntil([&] { return task.IsCompleted(); });
        return task.Status();
    }

    // Compares materials by colour, since the controller wears a copy and pointers to copy and
    // asset differ.
    static engine::Color ColorOf(const Material* m) { return m->GetColor(engine::ShaderProperties::Color()); }

    SlimeSkinController* skin = nullptr;
    std::vector<Material*> materials;
    std::vector<std::pair<engine::Transform*, game::SlimeBodyDirector*>> bodies;
};

TEST_F(SlimeSkinControllerTest, AssemblesTheFourPartsFromTheirRows) {
    // Leaf (head), body 2, face 3, colour 3.
    ASSERT_EQ(Setup(2, 3, 2, 3), engine::TaskStatus::Succeeded);
    EXPECT_FALSE(skin->IsSkinChanging());

    GameObject* body = skin->CurrentBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Name(), Address(SkinCategoryKind::Body, 2));
    game::SlimeBodyDirector* director = skin->BodyDirector();
    ASSERT_NE(director, nullptr);
    // One body load reports once, with the body's root transform and its director as a pair.
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].first, &body->GetTransform());
    EXPECT_EQ(bodies[0].second, director);

    // Faces on the spine at the body row's offset; the skin face shown, the shared ones hidden.
    const auto& row = BodyRow(2);
    for (int slot = 0; slot < SlimeSkinController::kExpressionCount; ++slot) {
        GameObject* face = skin->ExpressionFace(slot);
        ASSERT_NE(face, nullptr) << slot;
        EXPECT_EQ(face->GetTransform().Parent(), director->FaceAttachTransform());
        EXPECT_EQ(face->GetTransform().LocalPosition(), engine::Vector3(0, row.OffsetY, row.OffsetZ));
        EXPECT_EQ(face->ActiveSelf(), slot == 0) << slot;
    }
    EXPECT_EQ(skin->ExpressionFace(0)->Name(), Address(SkinCategoryKind::Face, 3));
    // The smile face comes from the shared address table by slot, whichever face id was chosen.
    EXPECT_EQ(skin->ExpressionFace(1)->Name(), SlimeSkinController::ExpressionFaceAddresses()[1]);

    // The topping sits on the head point, scaled by the body's head scale.
    GameObject* topping = skin->CurrentTopping();
    ASSERT_NE(topping, nullptr);
    EXPECT_EQ(topping->Name(), Address(SkinCategoryKind::Topping, 2));
    EXPECT_EQ(skin->CurrentToppingTarget(), game::ToppingTarget::Head);
    EXPECT_EQ(topping->GetTransform().Parent(), director->HeadAttachTransform());
    EXPECT_EQ(topping->GetTransform().LocalScale().x, row.ScaleToppingOnHead);

    // The colour: the controller's own copy, worn by the body and reported after the default.
    Material* color = skin->ColorMaterial();
    ASSERT_NE(color, nullptr);
    // Two reports: the default colour that SetupAsync loads first, then the chosen one.
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials.back(), color);
    EXPECT_EQ(director->MeshRenderer()->SharedMaterials(), std::vector<Material*>{color});
    auto loaded =
        engine::Assets::LoadAssetAsync<Material>(Address(SkinCategoryKind::Color, 3)).WaitForCompletion();
    // The pointers differ but the colours match, so the body wears a copy and a change to it
    // leaves the loaded asset as it was.
    EXPECT_NE(loaded.get(), color);
    // Matching colours also tell the chosen material's copy from a leftover default.
    EXPECT_EQ(ColorOf(color), ColorOf(loaded.get()));
    // The spring bones were paused for the attaching and are running again.
    EXPECT_EQ(director->PauseCount(), 0);
    EXPECT_TRUE(director->SpringBones()->Enabled());
    // A lower bound, because the number of pause and resume rounds during assembly is not part of
    // what is tested.
    EXPECT_GE(director->SpringBones()->ReinitializeCount(), 1);
}

TEST_F(SlimeSkinControllerTest, NoPartLoadCountsWhileTheDefaultColourLoads) {
    engine::Task<> task = skin->SetupAsync(1, 1, 1, 1, {}, {}, {});
    // SetupAsync loads the default colour before it starts the parts, so an unfinished task and a
    // false IsSkinChanging can occur together.
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_FALSE(skin->IsSkinChanging()); // the default colour is still on its way
    StepUntil([&] { return skin->IsSkinChanging(); }, 5);
    EXPECT_TRUE(skin->IsSkinChanging());
    // One count each for body, face, topping and colour. Topping 1 has an empty address, yet its
    // load is counted like the others.
    EXPECT_EQ(skin->SkinChangingCount(), 4);
    StepUntil([&] { return task.IsCompleted(); });
    EXPECT_EQ(task.Status(), engine::TaskStatus::Succeeded);
    EXPECT_FALSE(skin->IsSkinChanging());
}

TEST_F(SlimeSkinControllerTest, BodySwapKeepsFaceExpressionsToppingAndColour) {
    ASSERT_EQ(Setup(1, 2, 3, 4), engine::TaskStatus::Succeeded);
    // Picks a slot other than the default 0, so the visibility checks after the swap show that the
    // expression was kept and not reset.
    skin->SetExpression(SlimeExpression::Smile);
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    engine::Ref<GameObject> oldBody = skin->CurrentBody();
    std::array<GameObject*, 3> faces{skin->ExpressionFace(0), skin->ExpressionFace(1),
                                     skin->ExpressionFace(2)};
    GameObject* topping = skin->CurrentTopping();
    Material* color = skin->ColorMaterial();

    engine::Task<> swap = skin->LoadBodyAsync(3);
    // Read before any frame runs: the load has to be counted as soon as it is called.
    EXPECT_TRUE(skin->IsSkinChanging());
    StepUntil([&] { return swap.IsCompleted(); });
    ASSERT_EQ(swap.Status(), engine::TaskStatus::Succeeded);
    EXPECT_FALSE(skin->IsSkinChanging());

    game::SlimeBodyDirector* director = skin->BodyDirector();
    EXPECT_EQ(skin->CurrentBody()->Name(), Address(SkinCategoryKind::Body, 3));
    Step(); // the old body goes in the destroy pass
    EXPECT_FALSE(oldBody);
    const auto& row = BodyRow(3);
    for (int slot = 0; slot < 3; ++slot) {
        // The same face objects move to the new body instead of being loaded again, and their
        // offset must now come from row 3.
        EXPECT_EQ(skin->ExpressionFace(slot), faces[static_cast<std::size_t>(slot)]);
        EXPECT_EQ(faces[static_cast<std::size_t>(slot)]->GetTransform().Parent(),
                  director->FaceAttachTransform());
        EXPECT_EQ(faces[static_cast<std::size_t>(slot)]->GetTransform().LocalPosition(),
                  engine::Vector3(0, row.OffsetY, row.OffsetZ));
    }
    EXPECT_TRUE(faces[1]->ActiveSelf());
    EXPECT_FALSE(faces[0]->ActiveSelf());
    EXPECT_EQ(skin->CurrentTopping(), topping);
    EXPECT_EQ(topping->GetTransform().Parent(), director->HeadAttachTransform());
    // The head scale belongs to the body row, so a kept topping has to be rescaled when the body
    // changes.
    EXPECT_EQ(topping->GetTransform().LocalScale().y, row.ScaleToppingOnHead);
    EXPECT_EQ(skin->ColorMaterial(), color);
    // The new body arrives with its own materials, so the existing colour copy has to be put on it
    // again.
    EXPECT_EQ(director->MeshRenderer()->SharedMaterials(), std::vector<Material*>{color});
}

TEST_F(SlimeSkinControllerTest, FailedBodyLoadStillEndsTheSkinChange) {
    ASSERT_EQ(Setup(1, 1, 2, 1), engine::TaskStatus::Succeeded);
    const std::string bodyAddress = Address(SkinCategoryKind::Body, 5);
    // Set before the load starts, and it applies to a single load of this address. That is why the
    // retry at the end of the test can succeed.
    engine::AssetRegistry::FailNextLoad(bodyAddress);
    // Asks for body 5 and topping 3 together. The topping waits for the body load to end, whether
    // that load succeeds or fails.
    engine::Task<> failing = skin->ChangeSkinAsync(5, 3, {});
    EXPECT_TRUE(skin->IsBodyLoading());
    StepUntil([&] { return failing.IsCompleted(); });
    // The failure reaches the caller, and nothing is left waiting.
    EXPECT_EQ(failing.Status(), engine::TaskStatus::Faulted);
    // If a failure left this flag set, the waiting topping would not go ahead.
    EXPECT_FALSE(skin->IsBodyLoading());
    // The topping may still be loading when the body's failure is reported, so this waits again
    // before looking at the result.
    EXPECT_TRUE(StepUntil([&] { return !skin->IsSkinChanging(); }));
    // The failed load leaves the previous body in place.
    EXPECT_EQ(skin->CurrentBody()->Name(), Address(SkinCategoryKind::Body, 1));
    // The topping went ahead once the body load had ended.
    StepUntil([&] {
        return skin->CurrentTopping() != nullptr &&
               skin->CurrentTopping()->Name() == Address(SkinCategoryKind::Topping, 3);
    });
    EXPECT_EQ(skin->CurrentTopping()->Name(), Address(SkinCategoryKind::Topping, 3));
    // A later load works as usual.
    engine::Task<> retry = skin->LoadBodyAsync(5);
    StepUntil([&] { return retry.IsCompleted(); });
    EXPECT_EQ(retry.Status(), engine::TaskStatus::Succeeded);
}

TEST_F(SlimeSkinControllerTest, MissingOrNegativeIdsFailTheirLoad) {
    ASSERT_EQ(Setup(1, 1, 1, 1), engine::TaskStatus::Succeeded);
    // The loads are stored as functions so that each one starts in its own turn of the loop, after
    // the one before has ended and its flags were checked.
    struct Case {
        const char* what;
        std::function<engine::Task<>()> load;
    };
    const std::vector<Case> cases = {
        {"body -1", [&] { return skin->LoadBodyAsync(-1); }},
        {"body 99", [&] { return skin->LoadBodyAsync(99); }},
        {"face -2", [&] { return skin->LoadFaceAsync(-2); }},
        {"face 99", [&] { return skin->LoadFaceAsync(99); }},
        {"topping 99", [&] { return skin->LoadToppingAsync(99); }},
        {"colour -1", [&] { return skin->LoadColorAsync(-1); }},
    };
    for (const Case& c : cases) {
        engine::Task<> task = c.load();
        StepUntil([&] { return task.IsCompleted(); });
        // The call itself returns a task even for a bad id; the error shows up in the task's
        // status.
        EXPECT_EQ(task.Status(), engine::TaskStatus::Faulted) << c.what;
        // A bad id must also give back its count, or the controller would report a skin change for
        // ever.
        EXPECT_FALSE(skin->IsSkinChanging()) << c.what;
        EXPECT_FALSE(skin->IsBodyLoading()) << c.what;
    }
}

TEST_F(SlimeSkinControllerTest, EmptyToppingAddressRemovesTheTopping) {
    ASSERT_EQ(Setup(1, 1, 4, 1), engine::TaskStatus::Succeeded);
    // Topping 4 has an address, so there is an object to remove.
    engine::Ref<GameObject> ribbon = skin->CurrentTopping();
    ASSERT_TRUE(ribbon);
    // Checks the precondition: row 1 exists but names no asset. That means wearing no topping and
    // succeeds, unlike id 99, which has no row and faults.
    ASSERT_TRUE(Address(SkinCategoryKind::Topping, 1).empty());
    engine::Task<> none = skin->LoadToppingAsync(1);
    StepUntil([&] { return none.IsCompleted(); });
    EXPECT_EQ(none.Status(), engine::TaskStatus::Succeeded);
    // The controller lets go of the topping by the end of the load, while the object itself goes
    // in the next destroy pass.
    EXPECT_EQ(skin->CurrentTopping(), nullptr);
    Step();
    EXPECT_FALSE(ribbon);
}

TEST_F(SlimeSkinControllerTest, SecondFaceKeepsTheSharedExpressionFaces) {
    ASSERT_EQ(Setup(1, 1, 1, 1), engine::TaskStatus::Succeeded);
    // Slot 0 belongs to the chosen face and is replaced; slots 1 and 2 are shared by all faces and
    // keep their objects.
    engine::Ref<GameObject> firstFace = skin->ExpressionFace(0);
    GameObject* smile = skin->ExpressionFace(1);
    GameObject* sad = skin->ExpressionFace(2);
    engine::Task<> task = skin->LoadFaceAsync(6);
    StepUntil([&] { return task.IsCompleted(); });
    EXPECT_EQ(skin->ExpressionFace(1), smile);
    EXPECT_EQ(skin->ExpressionFace(2), sad);
    EXPECT_EQ(skin->ExpressionFace(0)->Name(), Address(SkinCategoryKind::Face, 6));
    Step();
    EXPECT_FALSE(firstFace);
}

TEST_F(SlimeSkinControllerTest, ExpressionShowsOneFaceAndSkipsEmptySlots) {
    // Before any face: nothing to show, nothing fails.
    skin->SetExpression(SlimeExpression::Sad);
    // The slot is stored even though there is no face to show yet, so that a later face load can
    // apply it.
    EXPECT_EQ(skin->CurrentExpression(), 2);
    ASSERT_EQ(Setup(1, 1, 1, 1), engine::TaskStatus::Succeeded);
    // The face load applied the stored expression.
    EXPECT_TRUE(skin->ExpressionFace(2)->ActiveSelf());
    // The checks after each call cover all three slots, because showing one face must also hide
    // the one shown before.
    skin->SetExpression(SlimeExpression::Normal);
    EXPECT_TRUE(skin->ExpressionFace(0)->ActiveSelf());
    EXPECT_FALSE(skin->ExpressionFace(1)->ActiveSelf());
    EXPECT_FALSE(skin->ExpressionFace(2)->ActiveSelf());
    skin->SetExpression(SlimeExpression::Sad);
    EXPECT_FALSE(skin->ExpressionFace(0)->ActiveSelf());
    EXPECT_FALSE(skin->ExpressionFace(1)->ActiveSelf());
    EXPECT_TRUE(skin->ExpressionFace(2)->ActiveSelf());
}

TEST_F(SlimeSkinControllerTest, OldColourGoesOnlyOnceTheBodyWearsTheNewOne) {
    ASSERT_EQ(Setup(1, 1, 1, 1), engine::TaskStatus::Succeeded);
    engine::Ref<Material> oldColor = skin->ColorMaterial();
    // A body load holds the colour back; both addresses load for the first time.
    engine::AssetRegistry::SetLatencyFrames(Address(SkinCategoryKind::Body, 4), 3);
    engine::Task<> body = skin->LoadBodyAsync(4);
    engine::Task<> color = skin->LoadColorAsync(5);
    // From here the controller holds the new copy, but the body on screen still wears the old one.
    StepUntil([&] { return skin->ColorMaterial() != oldColor.Get(); });
    // Confirms the order the test relies on. Had the body finished already, the next check would
    // say nothing about the waiting time.
    ASSERT_FALSE(body.IsCompleted());
    EXPECT_TRUE(oldColor) << "kept while the body does not wear the new copy";
    StepUntil([&] { return color.IsCompleted(); });
    EXPECT_EQ(color.Status(), engine::TaskStatus::Succeeded);
    // Once the colour task has completed, the new copy is on the renderer and the old one has no
    // wearer left.
    EXPECT_FALSE(oldColor);
    EXPECT_EQ(skin->BodyDirector()->MeshRenderer()->SharedMaterials(),
              std::vector<Material*>{skin->ColorMaterial()});
}

TEST_F(SlimeSkinControllerTest, DestroyedControllerCancelsItsLoadsAndDropsItsColour) {
    ASSERT_EQ(Setup(1, 1, 1, 1), engine::TaskStatus::Succeeded);
    engine::Ref<Material> color = skin->ColorMaterial();
    // Five frames of latency keep the load running when the controller is destroyed one frame
    // later.
    engine::AssetRegistry::SetLatencyFrames(Address(SkinCategoryKind::Body, 6), 5);
    engine::Task<> body = skin->LoadBodyAsync(6);
    engine::Object::Destroy(&skin->GetGameObject());
    // The destroy pass of this frame removes the controller and with it cancels the load. The task
    // must end as Canceled, not Faulted, so the caller can tell the two apart.
    Step();
    EXPECT_EQ(body.Status(), engine::TaskStatus::Canceled);
    // The controller owns its colour copy, so the copy goes with it.
    EXPECT_FALSE(color);
}

} // namespace
