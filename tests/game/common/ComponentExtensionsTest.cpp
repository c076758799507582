/*
 * Checks small helpers that adjust engine components and find transforms by name, along with the
 * vector helpers that replace or multiply components. Most tests build real objects on the engine
 * fixture, call a helper and read the result back from the component. The vector test works on
 * plain values and needs no engine.
 */
#include "game/common/ComponentExtensions.h"

#include "engine/core/Kernel.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/common/VectorExtensions.h"
#include "game/services/ParticleController.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using game::ComponentExtensions;

class ComponentExtensionsTest : public testing_support::EngineFixture {};

TEST_F(ComponentExtensionsTest, SettingAnAlphaKeepsTheColour) {
    auto* image = engine::CreateUIObject("fade")->AddComponent<engine::Image>();
    image->SetColor(Color(0.2f, 0.4f, 0.6f, 1.0f));
    ComponentExtensions::SetAlpha(*image, 0.25f);
    EXPECT_EQ(image->GetColor(), Color(0.2f, 0.4f, 0.6f, 0.25f));

    auto* sprite = engine::GameObject::Create("sprite")->AddComponent<engine::SpriteRenderer>();
    sprite->SetColor(Color(1.0f, 0.5f, 0.0f, 1.0f));
    ComponentExtensions::SetAlpha(sprite, 0.0f);
    EXPECT_EQ(sprite->GetColor(), Color(1.0f, 0.5f, 0.0f, 0.0f));
    // Visibility is switched through the renderer's enabled state and is independent of the alpha
    // set above.
    ComponentExtensions::SetVisible(sprite, false);
    EXPECT_FALSE(sprite->Enabled());
    // The pointer forms accept null and do nothing, so these two calls pass if they simply return.
    ComponentExtensions::SetAlpha(nullptr, 1.0f);
    ComponentExtensions::SetVisible(nullptr, true);
}

TEST_F(ComponentExtensionsTest, EmissionSwitchesOnTheSystemOrThroughItsController) {
    auto* go = engine::GameObject::Create("bubbles");
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ComponentExtensions::SetEmissionEnabled(*ps, false);
    EXPECT_FALSE(ps->EmissionEnabled());

    auto* controller = go->AddComponent<game::ParticleController>();
    controller->SetParticleSystem(ps);
    // Emission was switched off directly above, so finding it on proves that the controller passed
    // the call to its system.
    ComponentExtensions::SetEmissionEnabled(*controller, true);
    EXPECT_TRUE(ps->EmissionEnabled());
    controller->SetParticleSystem(nullptr);
    // A controller without a system throws instead of ignoring the call, unlike the null renderer
    // case.
    EXPECT_THROW(ComponentExtensions::SetEmissionEnabled(*controller, false), engine::NullReferenceError);

    ComponentExtensions::SetStartSize(*ps, 1.0f, 2.0f, 1.5f);
    // The third argument scales both ends of the range: 1 * 1.5 = 1.5 and 2 * 1.5 = 3.
    EXPECT_EQ(ps->StartSize(), engine::MinMax(1.5f, 3.0f));
    ComponentExtensions::SetShapeRadius(*ps, 0.4f, 2.5f);
    // The radius is the base times the scale, 0.4 * 2.5 = 1; the tolerant comparison allows for
    // float rounding.
    EXPECT_FLOAT_EQ(ps->ShapeRadius(), 1.0f);
}

TEST_F(ComponentExtensionsTest, ScalingASizeScalesBothSides) {
    engine::RectTransform& icon = engine::RectTransformOf(*engine::CreateUIObject("icon"));
    icon.SetSizeDelta({120, 80});
    ComponentExtensions::ScaleSizeDelta(icon, 0.5f);
    EXPECT_EQ(icon.SizeDelta(), (engine::Vector2{60, 40}));
}

TEST_F(ComponentExtensionsTest, TheFirstMatchDepthFirstWinsAndTheStartIsNotTested) {
    auto* root = engine::GameObject::Create("Bone");
    auto* spine = engine::GameObject::Create("Spine", &root->GetTransform());
    // Builds Bone > Spine > Chest > Bone, with a second Bone and then Tail added directly under
    // the root. The nearer Bone is there to tell a depth-first search from one that goes level by
    // level.
    auto* deep = engine::GameObject::Create(
        "Bone", &engine::GameObject::Create("Chest", &spine->GetTransform())->GetTransform());
    engine::GameObject::Create("Bone", &root->GetTransform());
    auto* tail = engine::GameObject::Create("Tail", &root->GetTransform());

    EXPECT_EQ(ComponentExtensions::FindChildRecursive(root->GetTransform(), "Bone"), &deep->GetTransform())
        << "the first child's subtree is searched before its later siblings";
    // Spine's subtree and the sibling Bone hold no match, so the search has to carry on to the
    // last child.
    EXPECT_EQ(ComponentExtensions::FindChildRecursive(root->GetTransform(), "Tail"), &tail->GetTransform());
    // Spine carries the wanted name itself, but the search begins with its children and finds
    // none.
    EXPECT_EQ(ComponentExtensions::FindChildRecursive(spine->GetTransform(), "Spine"), nullptr);
    EXPECT_EQ(ComponentExtensions::FindChildRecursive(root->GetTransform(), "Head"), nullptr);
}

TEST(VectorExtensionsTest, ReplacedComponentsLeaveTheOthers) {
    using game::VectorExtensions;
    EXPECT_EQ(VectorExtensions::WithXY({1, 2, 3}, 7, 8), (engine::Vector3{7, 8, 3}));
    EXPECT_EQ(VectorExtensions::WithXZ({1, 2, 3}, 7, 8), (engine::Vector3{7, 2, 8}));
    EXPECT_EQ(VectorExtensions::WithY(engine::Vector2{1, 2}, 5), (engine::Vector2{1, 5}));
    // All(2) gives 2 in each component, and the product is taken component by component: 1 * 2, 2
    // * 2, 3 * 2.
    EXPECT_EQ(VectorExtensions::Multiply({1, 2, 3}, VectorExtensions::All(2)), (engine::Vector3{2, 4, 6}));
}

} // namespace
