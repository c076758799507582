// The world as the window draws it, through the engine's world renderer and OpenGL into an
// offscreen picture: depth by the pixel, the sun's shading, shadows and particles.

#include "engine/backend/sdl/GlOffscreenTarget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PixelImages.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperties.h"
#include "tests/engine/backend/sdl/SdlTestSupport.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int Width = 160, Height = 240;

class GlWorldPictureTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        sdl_test::UseHeadlessDrivers();
        Screen::SetProvider(&_screen);
        std::string error;
        _target = GlOffscreenTarget::Create(Width, Height, error);
        if (!_target) GTEST_SKIP() << "no OpenGL 3.3 here: " << error;
        RenderBackend::SetCurrent(&_target->Render());
    }
    void TearDown() override {
        Shutdown(); // the scene goes before the materials it draws with
        RenderBackend::SetCurrent(nullptr);
        Screen::SetProvider(nullptr);
    }

    Camera* AddCamera(Vector3 position, Vector3 euler, float orthographicSize = 0) {
        auto* g = GameObject::Create("Main Camera");
        g->SetTag("MainCamera");
        g->GetTransform().SetPosition(position);
        g->GetTransform().SetEulerAngles(euler);
        auto* cam = g->AddComponent<Camera>();
        cam->SetOrthographic(orthographicSize > 0);
        if (orthographicSize > 0) cam->SetOrthographicSize(orthographicSize);
        cam->SetClearFlags(CameraClearFlags::SolidColor);
        cam->SetBackgroundColor(Color(0, 0, 0, 1));
        return cam;
    }
    // Looking down at the origin from the front, as the game's camera does.
    Camera* FrontCamera() { return AddCamera({0, 6, -6}, {45, 0, 0}); }

    Material* MakeMaterial(const char* shader, Color color) {
        auto m = std::make_unique<Material>(Shader::Find(shader));
        m->SetColor(ShaderProperties::Color(), color);
        _materials.push_back(std::move(m));
        return _materials.back().get();
    }
    MeshRenderer* AddMesh(std::shared_ptr<Mesh> mesh, Vector3 at, Material* material) {
        auto* g = GameObject::Create("Shape");
        g->GetTransform().SetPosition(at);
        g->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
        auto* r = g->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(material);
        return r;
    }
    // A plain white floor that the light does not shade.
    void AddFloor() {
        AddMesh(Mesh::CreateQuad(20, 20), Vector3::Zero(), MakeMaterial("Engine/Unlit", Color::White()));
    }

    PixelImage Picture() {
        PixelImage picture;
        EXPECT_TRUE(_target->ReadPixels(picture));
        return picture;
    }
    // The pixel a world point lands on.
    static Color32 At(const PixelImage& picture, const Camera& cam, Vector3 world) {
        const Vector3 s = cam.WorldToScreenPoint(world);
        return PixelAt(picture, static_cast<int>(s.x), picture.Height - 1 - static_cast<int>(s.y));
    }
    static int Brightness(Color32 c) { return c.r + c.g + c.b; }

    FixedScreen _screen{Width, Height};
    std::unique_ptr<GlOffscreenTarget> _target;
    std::vector<std::unique_ptr<Material>> _materials;
};

TEST_F(GlWorldPictureTest, ANearerBodyCoversAFartherOneByThePixelWhateverTheirCentres) {
    Camera* cam = FrontCamera();
    // A ball on a long slab that reaches towards the camera: the slab's centre is nearer than
    // the ball's, so painting by centres would lay the slab over the ball's lower half.
    AddMesh(Mesh::CreateSphere(0.5f), {0, 0.5f, 0}, MakeMaterial("Engine/Unlit", Color::Green()));
    AddMesh(Mesh::CreateBox({2, 0.2f, 8}), {0, -0.1f, -3}, MakeMaterial("Engine/Unlit", Color::Blue()));
    Step(1);
    const PixelImage picture = Picture();
    const Color32 lowerBall = At(picture, *cam, {0, 0.15f, -0.3f});
    EXPECT_GT(lowerBall.g, 200) << Color::ToHtmlStringRGB(lowerBall);
    EXPECT_LT(lowerBall.b, 60) << Color::ToHtmlStringRGB(lowerBall);
    // Where nothing stands on it the slab shows.
    const Color32 slab = At(picture, *cam, {0.6f, 0, -2.5f});
    EXPECT_GT(slab.b, 200) << Color::ToHtmlStringRGB(slab);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(GlWorldPictureTest, ALitSphereIsBrighterOnItsLitSideAndABoxsFacesDiffer) {
    // The sun travels along +x and a little down: the ball's -x side faces it.
    RenderSettings::SetSunDirection({1, -0.2f, 0});
    Camera* cam = AddCamera({0, 10, 0}, {90, 0, 0}, 3);
    const Color grey(0.7f, 0.7f, 0.7f, 1);
    AddMesh(Mesh::CreateSphere(1.0f), {-1.2f, 0, 0}, MakeMaterial("Engine/Lit", grey));
    AddMesh(Mesh::CreateBox({1, 1, 1}), {1.5f, 0, 1.5f}, MakeMaterial("Engine/Lit", grey))
        ->GetTransform()
        .SetEulerAngles({30, 40, 0});
    // The same ball unlit keeps one colour all over.
    AddMesh(Mesh::CreateSphere(0.6f), {1.5f, 0, -1.5f}, MakeMaterial("Engine/Unlit", grey));
    Step(1);
    const PixelImage picture = Picture();
    const int lit = Brightness(At(picture, *cam, {-1.2f - 0.7f, 1, 0}));
    const int far = Brightness(At(picture, *cam, {-1.2f + 0.7f, 1, 0}));
    EXPECT_GT(lit, far + 120) << lit << " against " << far;
    EXPECT_GT(far, 0); // the far side is dim, not black: the ambient light reaches it
    // Seen from above the turned box shows at least two faces of different shades.
    int darkest = 255 * 3, brightest = 0;
    for (float x = 1.0f; x <= 2.0f; x += 0.1f) {
        for (float z = 1.0f; z <= 2.0f; z += 0.1f) {
            const int b = Brightness(At(picture, *cam, {x, 2, z}));
            if (b == 0) continue; // the background
            darkest = std::min(darkest, b);
            brightest = std::max(brightest, b);
        }
    }
    EXPECT_GT(brightest, darkest + 45) << darkest << " to " << brightest;
    const Color32 unlitLeft = At(picture, *cam, {1.5f - 0.4f, 1, -1.5f});
    const Color32 unlitRight = At(picture, *cam, {1.5f + 0.4f, 1, -1.5f});
    EXPECT_EQ(Color::ToHtmlStringRGB(unlitLeft), Color::ToHtmlStringRGB(unlitRight));
}

TEST_F(GlWorldPictureTest, AShadowLiesUnderAStandingBodyAndOnlyUnderOneThatCastsIt) {
    Camera* cam = FrontCamera();
    AddFloor();
    const auto addBody = [&](Vector3 at, bool castsShadow) {
        auto* g = GameObject::Create("Body");
        g->GetTransform().SetPosition(at);
        auto* body = g->AddComponent<SkinnedMeshRenderer>();
        body->SetLocalBounds(Bounds({0, 0.5f, 0}, {1, 1, 1}));
        body->SetSharedMaterial(MakeMaterial("Engine/Lit", Color(0.9f, 0.3f, 0.3f, 1)));
        body->SetCastsShadow(castsShadow);
    };
    addBody({-1.5f, 0, 0}, true);
    addBody({1.5f, 0, 0}, false);
    Step(1);
    const PixelImage picture = Picture();
    const int floor = Brightness(At(picture, *cam, {0, 0, -3}));
    // On the floor just in front of each body's foot.
    const int underCaster = Brightness(At(picture, *cam, {-1.5f, 0, -0.62f}));
    const int underOther = Brightness(At(picture, *cam, {1.5f, 0, -0.62f}));
    EXPECT_LT(underCaster, floor - 60) << underCaster << " on a floor of " << floor;
    EXPECT_EQ(underOther, floor);
}

TEST_F(GlWorldPictureTest, AnEmittingParticleSystemDrawsDotsOfItsColourWhereItStands) {
    Camera* cam = AddCamera({0, 10, 0}, {90, 0, 0}, 3);
    auto* g = GameObject::Create("Sparks");
    g->GetTransform().SetPosition({1, 1, 1});
    auto* sparks = g->AddComponent<ParticleSystem>();
    sparks->SetStartSpeed(MinMax(0));
    sparks->SetShapeRadius(0.2f);
    sparks->SetStartSize(MinMax(0.4f));
    sparks->SetStartColor(MinMaxColor(Color(1, 0.1f, 0.1f, 1)));
    sparks->SetRateOverTime(MinMax(200));
    Step(10);
    const PixelImage picture = Picture();
    const Color32 there = At(picture, *cam, {1, 1, 1});
    EXPECT_GT(there.r, 180) << Color::ToHtmlStringRGB(there);
    EXPECT_LT(there.g, 80) << Color::ToHtmlStringRGB(there);
    EXPECT_EQ(Brightness(At(picture, *cam, {-1, 1, -1})), 0); // nothing elsewhere

    // Stopped and cleared, it draws nothing.
    sparks->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    Step(1);
    EXPECT_EQ(Brightness(At(Picture(), *cam, {1, 1, 1})), 0);
}

} // namespace
