/*
 * Checks two helpers of the slime: the body director, over a small hierarchy built by hand, and
 * the camera parameters, moved one frame at a time. MakeBody creates the child objects first and
 * calls Reset last, since Reset is what finds the renderer, bones and attach points. The camera
 * tests apply settings before they follow, because the settings fix the direction from the view's
 * position at that moment. Both fixtures run at 1/64 s a frame, which binary floating point holds
 * exactly, so frame counts turn into seconds without rounding.
 */
#include "game/player/SlimeBody.h"

#include "engine/anim/SpringBone.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/VirtualCamera.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Material;
using engine::Vector3;
using game::SlimeBodyDirector;
using game::SlimeCameraParam;
using game::SlimeCameraSettings;

class SlimeBodyTest : public testing_support::EngineFixture {
protected:
    SlimeBodyTest() : EngineFixture(1.0 / 64) {}

    // The head lies two levels below the body and its parts point three, so Reset has to search
    // deeper than the direct children. The renderer sits on a child while the spring bones sit on
    // the body itself.
    SlimeBodyDirector* MakeBody() {
        GameObject* body = GameObject::Create("Body");
        GameObject* mesh = GameObject::Create("Mesh", &body->GetTransform());
        renderer = mesh->AddComponent<engine::SkinnedMeshRenderer>();
        bones = body->AddComponent<engine::SpringBone>();
        for (const std::string& name : {SlimeBodyDirector::SpineName(), SlimeBodyDirector::TailName()})
            GameObject::Create(name, &body->GetTransform());
        GameObject* spine = GameObject::Create("Bone", &body->GetTransform());
        GameObject* head = GameObject::Create(SlimeBodyDirector::HeadName(), &spine->GetTransform());
        GameObject::Create(SlimeBodyDirector::HeadPartsName(), &head->GetTransform());
        auto* director = body->AddComponent<SlimeBodyDirector>();
        director->Reset();
        return director;
    }
    // The fixture owns the materials and hands out raw pointers. Each one is a separate heap
    // object, so the pointers stay valid when the vector grows.
    Material* NamedMaterial(const std::string& name) {
        materials.push_back(std::make_unique<Material>(engine::Shader::Find("Engine/Lit")));
        materials.back()->SetName(name);
        return materials.back().get();
    }

    engine::SkinnedMeshRenderer* renderer = nullptr;
    engine::SpringBone* bones = nullptr;
    std::vector<std::unique_ptr<Material>> materials;
};

TEST_F(SlimeBodyTest, ResetFindsTheRendererBonesAndAttachPoints) {
    SlimeBodyDirector* director = MakeBody();
    EXPECT_EQ(director->MeshRenderer(), renderer);
    EXPECT_EQ(director->SpringBones(), bones);
    ASSERT_NE(director->FaceAttachTransform(), nullptr);
    EXPECT_EQ(director->FaceAttachTransform()->GetGameObject().Name(), SlimeBodyDirector::SpineName());
    // Face and body parts share one attach point, the spine.
    EXPECT_EQ(director->BodyAttachTransform(), director->FaceAttachTransform());
    EXPECT_EQ(director->TailAttachTransform()->GetGameObject().Name(), SlimeBodyDirector::TailName());
    EXPECT_EQ(director->HeadTransform()->GetGameObject().Name(), SlimeBodyDirector::HeadName());
    EXPECT_EQ(director->HeadAttachTransform()->GetGameObject().Name(), SlimeBodyDirector::HeadPartsName());
}

TEST_F(SlimeBodyTest, ColourReplacesTheMarkedMaterialOrBecomesTheOnlyOne) {
    SlimeBodyDirector* director = MakeBody();
    Material* eyes = NamedMaterial("Eyes");
    // The suffix makes sure the marker is looked for inside the name and not compared with the
    // whole of it.
    Material* marked = NamedMaterial(SlimeBodyDirector::ColorMaterialMarker() + "_Base");
    Material* color = NamedMaterial("Colour");
    renderer->SharedMaterials() = {eyes, marked};
    director->SetColorMaterial(color);
    // The unmarked material keeps its place at index 0; just the marked slot changes.
    EXPECT_EQ(renderer->SharedMaterials(), (std::vector<Material*>{eyes, color}));

    // No name carries the marker now, so the whole list gives way to the colour and two entries
    // become one.
    renderer->SharedMaterials() = {eyes, NamedMaterial("Other")};
    director->SetColorMaterial(color);
    EXPECT_EQ(renderer->SharedMaterials(), std::vector<Material*>{color});

    SlimeBodyDirector* bare = GameObject::Create("Bare")->AddComponent<SlimeBodyDirector>();
    bare->SetColorMaterial(color); // no renderer: nothing happens
    // Without spring bones a pause is not counted, so the count stays at 0.
    bare->PauseSpringBones();
    EXPECT_EQ(bare->PauseCount(), 0);
}

// Pauses are counted: two pauses give 2, the first resume leaves 1 and the bones stay off, the
// second gives 0 and turns them on. Reinitializing belongs to that last resume, hence a count of 0
// and then 1.
TEST_F(SlimeBodyTest, NestedPausesNeedAsManyResumes) {
    SlimeBodyDirector* director = MakeBody();
    director->PauseSpringBones();
    director->PauseSpringBones();
    EXPECT_FALSE(bones->Enabled());
    director->ResumeSpringBones();
    EXPECT_FALSE(bones->Enabled());
    EXPECT_EQ(bones->ReinitializeCount(), 0);
    director->ResumeSpringBones();
    EXPECT_TRUE(bones->Enabled());
    EXPECT_EQ(bones->ReinitializeCount(), 1);
    EXPECT_EQ(director->PauseCount(), 0);
}

// The view object both carries the virtual camera and is the transform that the follow moves, so
// View() reads the result of FollowAim. The aim starts at the origin.
class SlimeCameraTest : public testing_support::EngineFixture {
protected:
    SlimeCameraTest() : EngineFixture(1.0 / 64) {
        aim = &GameObject::Create("Aim")->GetTransform();
        GameObject* view = GameObject::Create("View");
        camera = view->AddComponent<engine::VirtualCamera>();
        param.SetReferences(camera, aim, &view->GetTransform());
    }
    engine::Transform& View() { return camera->GetTransform(); }

    engine::Transform* aim = nullptr;
    engine::VirtualCamera* camera = nullptr;
    SlimeCameraParam param;
};

TEST_F(SlimeCameraTest, NothingFollowsBeforeSettings) {
    // Away from the aim on purpose: a follow that ran without settings would move the view and
    // break the exact comparison below.
    View().SetPosition({0, 4, -3});
    Step();
    param.FollowAim();
    EXPECT_EQ(View().Position(), Vector3(0, 4, -3));
    EXPECT_FALSE(param.IsInitialized());
}

TEST_F(SlimeCameraTest, DirectionDistanceAndStepOfTheFollow) {
    // The view is 5 units from the aim at the origin, so the unit direction from view to aim is
    // (0, -4, 3) / 5 = (0, -0.8, 0.6).
    View().SetPosition({0, 4, -3});
    param.ApplySettings(SlimeCameraSettings(10, 0, 45));
    EXPECT_EQ(camera->FieldOfView(), 45.0f);
    EXPECT_NEAR(param.CamDirection().y, -0.8f, 1e-6f);
    EXPECT_NEAR(param.CamDirection().z, 0.6f, 1e-6f);
    param.SetZoomDistance(4);
    param.SetDistanceRatio(1.5f);
    // The zoom is added before the ratio is applied: (10 + 4) * 1.5 = 21. The other order would
    // give 10 * 1.5 + 4 = 19.
    EXPECT_NEAR(Vector3::Distance(param.FollowTarget(), aim->Position()), 21.0f, 1e-4f);

    // A frame of 1/64 s moves 5/64 of the way.
    Step();
    // Taken before FollowAim, because the expected position is a blend from where the view stood
    // to the target.
    const Vector3 start = View().Position();
    param.FollowAim();
    const Vector3 expected = Vector3::Lerp(start, param.FollowTarget(), 5.0f / 64);
    EXPECT_NEAR(Vector3::Distance(View().Position(), expected), 0.0f, 1e-4f);
}

TEST_F(SlimeCameraTest, TurnedDirectionAndALongFrameLandsOnTheTarget) {
    // The fixture's engine is shut down before a second one with quarter-second frames starts. The
    // aim and view from the constructor belong to the first engine, so new ones are created and
    // passed to param.
    testing_support::EngineFixture::Shutdown();
    engine::HeadlessApp slow(0.25);
    aim = &GameObject::Create("Aim")->GetTransform();
    GameObject* view = GameObject::Create("View");
    view->GetTransform().SetPosition({0, 0, -1});
    // Following needs no camera, just the two transforms.
    param.SetReferences(nullptr, aim, &view->GetTransform());
    param.ApplySettings(SlimeCameraSettings(2, 90, 60));
    // (0, 0, 1) turned 90 degrees about up.
    EXPECT_NEAR(param.CamDirection().x, 1.0f, 1e-5f);
    // At 5 per second, 0.25 s gives a blend factor of 1.25. It has to be held at 1, or the view
    // would pass the target. The target lies 2 units behind the aim against the direction (1, 0,
    // 0), at (-2, 0, 0).
    slow.Step(1);
    param.FollowAim();
    EXPECT_NEAR(Vector3::Distance(view->GetTransform().Position(), Vector3(-2, 0, 0)), 0.0f, 1e-4f);
}

TEST_F(SlimeCameraTest, ViewOnTheAimGivesNoDirectionAndFollowsOntoTheAim) {
    aim->SetPosition({1, 2, 3});
    View().SetPosition({1, 2, 3});
    param.ApplySettings(SlimeCameraSettings(10, 30, 60));
    // View and aim coincide, so there is no direction to normalize and the result is zero. The
    // distance of 10 is then multiplied by zero, which makes the aim itself the target.
    EXPECT_EQ(param.CamDirection(), Vector3::Zero());
    View().SetPosition({5, 5, 5});
    // Each frame leaves 59/64 of the gap. From about 5.4 units, 300 frames bring it far below the
    // tolerance of 0.001.
    for (int i = 0; i < 300; ++i) {
        Step();
        param.FollowAim();
    }
    EXPECT_NEAR(Vector3::Distance(View().Position(), Vector3(1, 2, 3)), 0.0f, 1e-3f);
}

TEST_F(SlimeCameraTest, ShakeHoldsTheGainForItsDurationAndRestarts) {
    param.Shake(2, 0.5f, {});
    EXPECT_EQ(camera->NoiseAmplitudeGain(), 2.0f);
    // The shake lasts 0.5 s, or 32 frames, so the restart comes while the first one is still
    // running.
    Step(20); // 0.3125 s
    param.Shake(3, 0.5f, {});
    EXPECT_EQ(camera->NoiseAmplitudeGain(), 3.0f);
    // This is 40 frames after the first shake, whose own end would have come at frame 32. The gain
    // of 3 shows that the old end no longer applies.
    Step(20); // 0.3125 s after the restart: still shaking
    EXPECT_EQ(camera->NoiseAmplitudeGain(), 3.0f);
    EXPECT_TRUE(param.IsShaking());
    // Now 40 frames after the restart, past its 32, so the gain is back at 0.
    Step(20);
    EXPECT_EQ(camera->NoiseAmplitudeGain(), 0.0f);
    EXPECT_FALSE(param.IsShaking());

    SlimeCameraParam noCamera;
    noCamera.Shake(2, 1, {}); // no camera: nothing
    EXPECT_FALSE(noCamera.IsShaking());
}

} // namespace
