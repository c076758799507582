// What the world renderer hands a backend that draws in depth: the scene of each camera.

#include "engine/render/SceneBuilder.h"
#include "engine/core/Errors.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneFrame.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperties.h"
#include "engine/render/WorldRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace engine;

namespace {

class SceneBuilderTest : public render_test::RenderFixture {
protected:
    SceneBuilderTest() { backend.SetDrawsScenes(true); }

    // The scene of the only camera in the last frame.
    const SceneView& Scene() const {
        for (const DrawCommand& c : Drawn()) {
            if (c.Type == DrawCommand::Kind::Scene) return *c.Scene;
        }
        throw InvalidOperationError("no scene was drawn");
    }
    // The vertices of the batches of one shading.
    std::vector<SceneVertex> VerticesOf(SceneShading shading, bool* blended = nullptr) const {
        const SceneView& s = Scene();
        std::vector<SceneVertex> out;
        for (const SceneBatch& b : s.Batches) {
            if (b.Shading != shading) continue;
            if (blended != nullptr) *blended = b.Blend;
            for (uint32_t i = b.First; i < b.First + b.Count; ++i)
                out.push_back(s.Vertices[s.Indices[i]]);
        }
        return out;
    }

    MeshRenderer* AddMesh(std::shared_ptr<Mesh> mesh, Vector3 at, int order = 0,
                          const char* shader = "Engine/Unlit") {
        auto* g = GameObject::Create("Shape");
        g->GetTransform().SetPosition(at);
        g->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
        auto* r = g->AddComponent<MeshRenderer>();
        materials.push_back(std::make_unique<Material>(Shader::Find(shader)));
        r->SetSharedMaterial(materials.back().get());
        r->SetSortingOrder(order);
        return r;
    }
    SkinnedMeshRenderer* AddBody(Vector3 at) {
        auto* g = GameObject::Create("Body");
        g->GetTransform().SetPosition(at);
        auto* r = g->AddComponent<SkinnedMeshRenderer>();
        r->SetLocalBounds(Bounds({0, 0.5f, 0}, {1, 1, 1}));
        return r;
    }

    std::vector<std::unique_ptr<Material>> materials;
};

TEST_F(SceneBuilderTest, AFaceIsLiftedTowardsTheCameraWhereItShowsAndFlatThingsKeepTheirOrderAsABias) {
    Camera* cam = MakeCamera("Main Camera", {0, 6, -6}, {45, 0, 0}, true);
    const Vector3 eye = cam->GetTransform().Position();
    AddMesh(Mesh::CreateQuad(1, 1), {0, 0, 0}, -2);       // a floor tile
    AddMesh(Mesh::CreateQuad(0.5f, 0.5f), {2, 0, 0}, -1); // a mark lying on the floor
    MeshRenderer* face = AddMesh(Mesh::CreateQuad(0.4f, 0.4f), {-2, 0.5f, -0.1f}, 1);
    face->GetTransform().SetEulerAngles({-90, 0, 0}); // upright, facing the camera
    face->GetTransform().SetLocalScale({2, 2, 2});
    Step();
    std::vector<float> biases;
    for (const SceneVertex& v : VerticesOf(SceneShading::Unlit))
        biases.push_back(v.Bias);
    EXPECT_NE(std::find(biases.begin(), biases.end(), -2.0f), biases.end());
    EXPECT_NE(std::find(biases.begin(), biases.end(), -1.0f), biases.end());
    // The face's corners: lifted by one order's step times its scale, each on its own line
    // of sight, so it lands where it would have on screen.
    int lifted = 0;
    for (const SceneVertex& v : VerticesOf(SceneShading::Unlit)) {
        if (v.Bias != 1) continue;
        ++lifted;
        const float lift = SceneBuilder::kLiftPerOrder * 2;
        const Vector3 original = v.Position + (v.Position - eye).Normalized() * lift;
        // One of the face's own corners, 0.2 × 2 off its centre.
        EXPECT_NEAR(std::abs(original.x + 2), 0.4f, 1e-3f);
        EXPECT_NEAR(std::abs(original.y - 0.5f), 0.4f, 1e-3f);
        EXPECT_NEAR(original.z, -0.1f, 1e-3f);
    }
    EXPECT_EQ(lifted, 6); // two triangles
}

TEST_F(SceneBuilderTest, WhatHidesTheSubjectIsBlendedSeeThroughAndTheSubjectIsNot) {
    Camera* cam = MakeCamera("Main Camera", {0, 6, -6}, {45, 0, 0}, true);
    SkinnedMeshRenderer* subject = AddBody({0, 0, 0});
    SkinnedMeshRenderer* between = AddBody({0, 2, -3}); // on the line from the camera to the subject
    SkinnedMeshRenderer* aside = AddBody({4, 0, 0});
    cam->SetSeeThroughSubject(&subject->GetTransform(), 0.5f);
    Step();
    bool blended = false;
    int veiled = 0, solid = 0;
    for (const SceneBatch& b : Scene().Batches) {
        if (b.Shading != SceneShading::Lit) continue;
        for (uint32_t i = b.First; i < b.First + b.Count; ++i) {
            const uint8_t alpha = Scene().Vertices[Scene().Indices[i]].Color.a;
            if (b.Blend) {
                blended = true;
                EXPECT_NEAR(alpha, Camera::kSeeThroughAlpha * 255, 1);
                ++veiled;
            } else {
                EXPECT_EQ(alpha, 255);
                ++solid;
            }
        }
    }
    EXPECT_TRUE(blended);
    EXPECT_EQ(solid, 2 * veiled); // the subject and the one aside; the one between is veiled
    (void)between;
    (void)aside;
}

TEST_F(SceneBuilderTest, OnlyWhatCastsAShadowGetsOneOnTheGroundAndItFadesAsItFlies) {
    MakeCamera("Main Camera", {0, 6, -6}, {45, 0, 0}, true);
    AddBody({0, 0, 0});                                 // a character: casts one
    AddBody({3, 1.5f, 0});                              // flying: fainter
    AddMesh(Mesh::CreateBox({1, 1, 1}), {-3, 0.5f, 0}); // a wall: none
    AddBody({-6, -2, 0})->SetCastsShadow(true);         // under the ground: none
    Step();
    const std::vector<SceneVertex> shadows = VerticesOf(SceneShading::Shadow);
    ASSERT_EQ(shadows.size(), 12u); // two quads of two triangles
    const uint8_t standing = shadows.front().Color.a;
    const uint8_t flying = shadows.back().Color.a;
    EXPECT_NEAR(standing, SceneBuilder::kShadowAlpha * 255, 1);
    EXPECT_LT(flying, standing);
    for (const SceneVertex& v : shadows)
        EXPECT_LT(v.Position.y, 0.1f); // on the ground, lifted only towards the camera
}

TEST_F(SceneBuilderTest, ParticlesAreDotsColouredAndSizedOverTheirLifeAsTheirSystemSays) {
    MakeCamera("Main Camera", {0, 10, 0}, {90, 0, 0}, true);
    auto* g = GameObject::Create("Puff");
    g->GetTransform().SetPosition({1, 0, 0});
    auto* puff = g->AddComponent<ParticleSystem>();
    puff->SetLoop(false);
    puff->SetRateOverTime(MinMax(0));
    puff->AddBurst({0, MinMax(1), 1, 0.01f, 1});
    puff->SetStartSpeed(MinMax(0));
    puff->SetShapeRadius(0);
    puff->SetStartLifetime(MinMax(1));
    puff->SetStartSize(MinMax(0.8f));
    puff->SetStartColor(MinMaxColor(Color(1, 0.5f, 0, 1)));
    puff->SetColorOverLifetime(Color::White(), Color(1, 1, 1, 0));
    puff->SetSizeOverLifetime(1, 0);
    Step(31); // the burst, then half a second
    ASSERT_EQ(puff->ParticleCount(), 1);
    const std::vector<SceneVertex> dots = VerticesOf(SceneShading::Particle);
    ASSERT_EQ(dots.size(), 6u);
    float left = 1e9f, right = -1e9f;
    for (const SceneVertex& v : dots) {
        left = std::min(left, v.Position.x);
        right = std::max(right, v.Position.x);
        EXPECT_NEAR(v.Color.r, 255, 1);
        EXPECT_NEAR(v.Color.g, 128, 2);
        EXPECT_NEAR(v.Color.a, 128, 8); // half faded
    }
    EXPECT_NEAR((left + right) / 2, 1, 1e-3f);
    EXPECT_NEAR(right - left, 0.4f, 0.03f); // half its start size

    EXPECT_THROW(puff->SetSizeOverLifetime(-1, 1), ArgumentOutOfRangeError);
}

} // namespace
