// The desktop picture of a small scene, drawn by SDL's software renderer through the
// engine's world renderer, against a checked-in PNG: a floor of dirt tiles coloured
// from their weights (a cleaned path across them), a disc for the character, and a
// HUD image and text on top.
//
// After an intended change of the picture, regenerate the golden and look at it:
//   SLIME_UPDATE_GOLDENS=1 build/<dir>/tests/test_engine_backend_sdl --gtest_filter='GoldenScene*'
// which writes tests/engine/backend/sdl/golden/desktop_scene.png in the source tree.

#include "engine/backend/sdl/PngFile.h"
#include "engine/backend/sdl/SdlRenderBackend.h"
#include "engine/backend/sdl/SdlSurfaceTarget.h"
#include "engine/core/Kernel.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelImages.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperties.h"
#include "tests/engine/backend/sdl/SdlTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

using namespace engine;

namespace {

constexpr int Width = 270, Height = 480;
// Per channel: the rasteriser is exact, glyph edges may move a little between FreeType builds.
constexpr int Tolerance = 24;
constexpr int Columns = 4, Rows = 5, Points = 6; // tiles, and weight points along a tile's side
constexpr float TileSize = 1.2f;

std::filesystem::path GoldenPath() {
    return std::filesystem::path(SLIME_SOURCE_DIR) / "tests/engine/backend/sdl/golden/desktop_scene.png";
}

class GoldenSceneTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        sdl_test::UseHeadlessDrivers();
        Screen::SetProvider(&_screen);
        std::string error;
        _target = SdlSurfaceTarget::Create(Width, Height, error);
        if (!_target) GTEST_SKIP() << "SDL cannot make a software renderer: " << error;
        _render = std::make_unique<SdlRenderBackend>(_target->Renderer());
        RenderBackend::SetCurrent(_render.get());
    }
    void TearDown() override {
        _hud.Dispose();
        Shutdown(); // the scene goes before the materials it draws with
        RenderBackend::SetCurrent(nullptr);
        Screen::SetProvider(nullptr);
    }

    // Looking straight down, +z up on screen: 50 px per unit.
    void AddCamera() {
        auto* g = GameObject::Create("Main Camera");
        g->SetTag("MainCamera");
        g->GetTransform().SetPosition(Vector3(0, 10, 0));
        g->GetTransform().SetEulerAngles(Vector3(90, 0, 0));
        auto* cam = g->AddComponent<Camera>();
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(Height / 100.0f);
        cam->SetClearFlags(CameraClearFlags::SolidColor);
        cam->SetBackgroundColor(Color(0.12f, 0.14f, 0.18f, 1));
    }

    // Dirt everywhere but along a diagonal path, its level varying from tile to tile.
    void AddFloor() {
        const Shader* shader = Shader::Find("Engine/DirtWeights");
        ASSERT_NE(shader, nullptr);
        auto mesh = Mesh::CreateQuad(TileSize, TileSize);
        for (int row = 0; row < Rows; ++row) {
            for (int col = 0; col < Columns; ++col) {
                const Vector3 centre((col - (Columns - 1) / 2.0f) * TileSize, 0,
                                     (row - (Rows - 1) / 2.0f) * TileSize - 0.9f);
                std::vector<float> weights(Points * Points);
                for (int i = 0; i < Points * Points; ++i) {
                    const float x = centre.x + ((i % Points) / float(Points - 1) - 0.5f) * TileSize;
                    const float z = centre.z + ((i / Points) / float(Points - 1) - 0.5f) * TileSize;
                    const float offPath = std::fabs(z - 1.4f * x + 0.9f) / std::sqrt(1 + 1.4f * 1.4f);
                    weights[static_cast<std::size_t>(i)] =
                        offPath < 0.45f ? 0.0f : 0.45f + 0.1f * static_cast<float>((row * Columns + col) % 6);
                }
                auto material = std::make_unique<Material>(shader);
                material->SetFloatArray(ShaderProperties::ColorWeights(), weights);
                material->SetVector(ShaderProperties::GridSize(), Vector4(Points, 0, Points, 0));
                material->SetColor(ShaderProperties::FloorColor(), Color(0.85f, 0.85f, 0.8f, 1));
                material->SetColor(ShaderProperties::DirtColor(), Color(0.45f, 0.3f, 0.15f, 1));
                auto* tile = GameObject::Create("Tile");
                tile->GetTransform().SetPosition(centre);
                tile->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
                tile->AddComponent<MeshRenderer>()->SetSharedMaterial(material.get());
                _materials.push_back(std::move(material));
            }
        }
    }

    void AddCharacter() {
        auto material = std::make_unique<Material>(Shader::Find("Engine/Lit"));
        material->SetColor(ShaderProperties::Color(), Color(0.3f, 0.8f, 0.4f, 1));
        auto* g = GameObject::Create("Character");
        g->GetTransform().SetPosition(Vector3(0.3f, 0.5f, -0.4f));
        g->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::CreateSphere(0.5f));
        g->AddComponent<MeshRenderer>()->SetSharedMaterial(material.get());
        _materials.push_back(std::move(material));
    }

    // A gauge frame, its fill and a label across the top of the screen.
    void AddHud() {
        auto frame = MakeRoundedRectImage(230, 36, 12, Color::White());
        _hud = RenderPipeline::DrawScreenOverlays.Add([frame](DrawList& list) {
            list.DrawImage(frame, Rect(20, Height - 56, 230, 36), Color(0.1f, 0.1f, 0.12f, 0.85f));
            list.FillRect(Rect(28, Height - 48, 130, 20), Color(0.95f, 0.75f, 0.2f, 1));
            list.DrawText("Dirt 57%", Vector2(170, Height - 44), FontRef{"DejaVuSans", 16, true, false},
                          Color::White());
        });
    }

    FixedScreen _screen{Width, Height};
    std::unique_ptr<SdlSurfaceTarget> _target;
    std::unique_ptr<SdlRenderBackend> _render;
    std::vector<std::unique_ptr<Material>> _materials;
    Subscription _hud;
};

TEST_F(GoldenSceneTest, TheSceneMatchesItsGoldenPicture) {
    AddCamera();
    AddFloor();
    AddCharacter();
    AddHud();
    Step(1);
    PixelImage picture;
    ASSERT_TRUE(_target->ReadPixels(picture));
    const std::string mismatch = sdl_test::CheckGolden(picture, GoldenPath(), Tolerance);
    EXPECT_TRUE(mismatch.empty()) << mismatch;
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

// The golden itself could be a blank picture; these hold whatever it is.
TEST_F(GoldenSceneTest, CleanedPointsShowTheFloorAndDirtyOnesTheDirt) {
    AddCamera();
    AddFloor();
    Step(1);
    PixelImage picture;
    ASSERT_TRUE(_target->ReadPixels(picture));
    const auto screen = [&](float x, float z) {
        // World x, z to the pixel: 50 px per unit about the centre, +z up.
        return PixelAt(picture, static_cast<int>(Width / 2.0f + x * 50),
                       static_cast<int>(Height / 2.0f - z * 50));
    };
    // In one tile: a point on the path (z = 1.4 x - 0.9), and one 0.74 units off it.
    const Color32 clean = screen(0.6f, -0.06f);
    const Color32 dirty = screen(0.3f, 0.8f);
    EXPECT_EQ(Color::ToHtmlStringRGB(clean), "D9D9CC"); // the floor colour
    EXPECT_LT(dirty.r, 180) << Color::ToHtmlStringRGB(dirty);
    EXPECT_GT(dirty.r, dirty.b + 40) << Color::ToHtmlStringRGB(dirty);
}

} // namespace

namespace {

TEST(GoldenCheckTest, AMismatchWritesTheActualExpectedAndDiffPicturesAndNamesThem) {
    testing_support::TempDir dir("golden");
    PixelImage expected;
    expected.Width = 2, expected.Height = 1;
    expected.Rgba = {10, 20, 30, 255, 200, 200, 200, 255};
    ASSERT_TRUE(WritePngFile(dir / "g.png", expected));

    PixelImage close = expected;
    close.Rgba[0] += 4;
    EXPECT_EQ(sdl_test::CheckGolden(close, dir / "g.png", 4, dir / "out"), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));

    PixelImage far = expected;
    far.Rgba[4] = 0;
    const std::string message = sdl_test::CheckGolden(far, dir / "g.png", 4, dir / "out");
    EXPECT_NE(message.find("1 pixels over the tolerance of 4"), std::string::npos) << message;
    for (const char* name : {"g.actual.png", "g.expected.png", "g.diff.png"}) {
        EXPECT_NE(message.find(name), std::string::npos) << message;
        EXPECT_TRUE(std::filesystem::exists(dir / "out" / name)) << name;
    }
    const auto diff = ReadPngFile(dir / "out" / "g.diff.png");
    ASSERT_TRUE(diff.has_value());
    EXPECT_EQ(PixelAt(*diff, 1, 0), Color32(255, 0, 0, 255)); // the pixel over
    EXPECT_EQ(PixelAt(*diff, 0, 0).r, 10 / 4);                // the one within, dimmed
}

} // namespace
