/*
 * Checks which flat draw commands the world renderer makes of a scene: projected polygons,
 * ellipses and filled rects, with their order, colours, pictures and alpha. A test places a camera
 * and some renderers, steps the engine and compares the commands with points projected through the
 * same camera's WorldToScreenPoint. Tests that count or index commands depend on the camera's
 * clear flags, because a clear adds a fill of its own in front. The last tests follow the
 * pipeline's events around the drawing, with several cameras and with a handler that throws.
 */
#include "engine/render/WorldRenderer.h"
#include "engine/core/Errors.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelImages.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperties.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

using namespace engine;

namespace {

using Kind = DrawCommand::Kind;

// Compares a drawn screen point with a projected one. The depth in b.z is left out, as a command's
// points are 2D.
void ExpectNear(Vector2 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

class WorldRendererTest : public render_test::RenderFixture {
protected:
    // A floor tile as the stage builds one: a 1.5 quad, its own material with one weight
    // per point of a 3 × 3 grid and the grid's geometry.
    MeshRenderer* MakeTile(Vector3 position, std::vector<float> weights) {
        auto* g = GameObject::Create("tile");
        g->GetTransform().SetPosition(position);
        g->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::CreateQuad(1.5f, 1.5f));
        auto* r = g->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(&floor);
        // The values below go into this tile's own material. Set on the shared floor, they would
        // give every tile the weights of the last one made.
        Material* m = r->GetMaterial();
        // The grid is given around the tile's centre: three points 0.75 apart run from -0.75 to
        // 0.75 and so span the 1.5 quad from edge to edge. The tile lies flat, so x and z carry
        // the numbers.
        m->SetVector(ShaderProperties::GridOrigin(), Vector4(-0.75f, 0, -0.75f, 0));
        m->SetVector(ShaderProperties::GridSpacing(), Vector4(0.75f, 0, 0.75f, 0));
        m->SetVector(ShaderProperties::GridSize(), Vector4(3, 0, 3, 0));
        m->SetColor(ShaderProperties::DirtColor(), Color(0.4f, 0.2f, 0, 1));
        m->SetFloatArray(ShaderProperties::ColorWeights(), weights);
        return r;
    }
    // Gives null when the frame has no such command. The pointer leads into the last frame, so it
    // has to be fetched again after each Step.
    const DrawCommand* FirstOf(Kind kind) const {
        for (const auto& c : Drawn())
            if (c.Type == kind) return &c;
        return nullptr;
    }

    Material floor{Shader::Find("Engine/DirtWeights")};
    // Keeps alive the materials that tests make inside lambdas, since the renderers are handed
    // only raw pointers to them.
    std::vector<std::unique_ptr<Material>> owned;
};

TEST_F(WorldRendererTest, ADirtTileIsItsWeightPictureOnTheProjectedGrid) {
    Camera* cam = TopDownCamera(false);
    // The weights run row by row, index = row * 3 + column, so index 5 is column 2 of row 1.
    std::vector<float> weights(9, 1.0f);
    weights[0] = 0; // point (0, 0) is clean
    weights[5] = 0; // point (2, 1)
    MeshRenderer* tile = MakeTile({1, 0, 2}, weights);
    Step();
    EXPECT_EQ(backend.FramesDrawn(), 1);
    const DrawCommand* c = FirstOf(Kind::FillPolygon);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->Pixels);
    ASSERT_EQ(c->Points.size(), 4u);
    ASSERT_EQ(c->UVs.size(), 4u);
    // The polygon's corners are the grid's corner points seen through the camera.
    ExpectNear(c->Points[0], cam->WorldToScreenPoint({0.25f, 0, 1.25f}));
    // The tile's centre {1, 0, 2} plus 0.75 in x and z; point 0 is the opposite corner, with 0.75
    // taken off.
    ExpectNear(c->Points[2], cam->WorldToScreenPoint({1.75f, 0, 2.75f}));
    // Texel centres sit on the points.
    EXPECT_NEAR(c->UVs[0].x, 1.0f / 6, 1e-6f);
    // Each of the three texels covers a third, so the first centre is at 1/6 and the last at 5/6.
    // UVs of 0 and 1 would put the grid points on the picture's outer edges instead.
    EXPECT_NEAR(c->UVs[2].y, 5.0f / 6, 1e-6f);

    const PixelImage& img = *c->Pixels;
    EXPECT_EQ(img.Width, 3);
    EXPECT_EQ(img.Height, 3);
    EXPECT_EQ(PixelAt(img, 0, 0).a, 0); // clean: the floor under the tile shows
    EXPECT_EQ(PixelAt(img, 2, 1).a, 0);
    // Weight 1 gives the full dirt colour.
    EXPECT_EQ(PixelAt(img, 1, 0), Color32(Color(0.4f, 0.2f, 0, 1)));

    // Cleaning a point updates the same picture, with a new version.
    const auto* before = c->Pixels.get();
    // Copied before the next Step, because img refers to the very image that is about to be
    // repainted.
    const uint64_t version = img.Version;
    // Index 4 is the middle point, column 1 of row 1.
    weights[4] = 0;
    tile->GetMaterial()->SetFloatArray(ShaderProperties::ColorWeights(), weights);
    Step();
    c = FirstOf(Kind::FillPolygon);
    ASSERT_NE(c, nullptr);
    // The same object is expected, so the pointer alone cannot show that the pixels changed; the
    // higher version does.
    EXPECT_EQ(c->Pixels.get(), before);
    EXPECT_GT(c->Pixels->Version, version);
    EXPECT_EQ(PixelAt(*c->Pixels, 1, 1).a, 0);

    // A clean tile hides its renderer and is drawn no more.
    tile->SetEnabled(false);
    Step();
    EXPECT_EQ(FirstOf(Kind::FillPolygon), nullptr);
}

TEST_F(WorldRendererTest, WeightsThatFitNoGridDrawThePlainMesh) {
    TopDownCamera();
    MeshRenderer* tile = MakeTile({0, 0, 0}, std::vector<float>(9, 1.0f));
    // Seven values cannot fill the 3 × 3 grid that MakeTile set. The renderer must then ignore the
    // weights and fill the mesh with the material's colour, without a picture.
    tile->GetMaterial()->SetFloatArray(ShaderProperties::ColorWeights(), std::vector<float>(7, 1.0f));
    tile->GetMaterial()->SetColor(ShaderProperties::Color(), Color(0, 0, 1, 1));
    Step();
    const DrawCommand* c = FirstOf(Kind::FillPolygon);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->Pixels);
    EXPECT_EQ(c->Fill, Color(0, 0, 1, 1));
}

TEST_F(WorldRendererTest, AVertexColouredQuadIsDrawnTriangleByTriangleWithItsColours) {
    Camera* cam = TopDownCamera();
    auto* g = GameObject::Create("dirt");
    // The filter has no mesh yet; GetMesh gives it one that is filled in place below.
    Mesh& mesh = g->AddComponent<MeshFilter>()->GetMesh();
    const Vector3 vertices[] = {{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}};
    // Vertices 0 and 1 lie at z = -1, 2 and 3 at z = 1. The triangles 0-2-1 and 2-3-1 share the
    // diagonal from 1 to 2.
    const int triangles[] = {0, 2, 1, 2, 3, 1};
    const Color colors[] = {Color::Red(), Color::Green(), Color::Blue(), Color::White()};
    mesh.SetVertices(vertices);
    mesh.SetTriangles(triangles);
    mesh.SetColors(colors);
    auto* r = g->AddComponent<MeshRenderer>();
    Material tint(Shader::Find("Engine/Unlit"));
    tint.SetColor(ShaderProperties::BaseColor(), Color(0.5f, 0.5f, 0.5f, 1));
    r->SetSharedMaterial(&tint);
    Step();
    const auto& cmds = Drawn();
    // One command for each triangle and none for a clear, as TopDownCamera turns clearing off.
    ASSERT_EQ(cmds.size(), 2u);
    ASSERT_EQ(cmds[0].PointColors.size(), 3u);
    EXPECT_EQ(cmds[0].PointColors[1], Color(0, 0, 0.5f, 1)); // vertex 2, blue, times the tint
    // Point 1 of the second triangle is vertex 3, at {1, 0, 1}; its white times the tint is the
    // grey expected next.
    ExpectNear(cmds[1].Points[1], cam->WorldToScreenPoint({1, 0, 1}));
    EXPECT_EQ(cmds[1].PointColors[1], Color(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(WorldRendererTest, ShapesAreDrawnFarToNearWithinASortingOrder) {
    Camera* cam = MakeCamera("Main Camera", {0, 0, -10}, {0, 0, 0}, true);
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    auto make = [&](const char* name, Vector3 at, Color color, int order, std::shared_ptr<Mesh> mesh) {
        auto* g = GameObject::Create(name);
        g->GetTransform().SetPosition(at);
        g->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
        auto* r = g->AddComponent<MeshRenderer>();
        r->SetSortingOrder(order);
        auto* m = new Material(Shader::Find("Engine/Unlit"));
        owned.emplace_back(m);
        m->SetColor(ShaderProperties::Color(), color);
        r->SetSharedMaterial(m);
        return r;
    };
    // The shapes are created in another order than they must be drawn. Within order 0 the far box
    // goes before the near ball, while the hud box, though farther than both, goes last because
    // its order 1 counts before distance.
    make("near ball", {0, 0, 0}, Color(1, 0, 0, 1), 0, Mesh::CreateSphere(0.5f));
    make("far box", {0, 0, 5}, Color(0, 1, 0, 1), 0, Mesh::CreateBox({1, 1, 1}));
    make("hud box", {0, 0, 9}, Color(0, 0, 1, 1), 1, Mesh::CreateBox({1, 1, 1}));
    // The camera stands at z = -10 and looks along +z, so this box is out of view. Its order 5
    // would make it the last command if it were drawn.
    make("behind", {0, 0, -20}, Color(1, 1, 1, 1), 5, Mesh::CreateBox({1, 1, 1}));
    Step();
    const auto& cmds = Drawn();
    ASSERT_EQ(cmds.size(), 4u); // the clear, and three shapes: the one behind is left out
    EXPECT_EQ(cmds[0].Type, Kind::FillRect);
    EXPECT_EQ(cmds[1].Fill, Color(0, 1, 0, 1));
    EXPECT_EQ(cmds[1].Type, Kind::FillPolygon);
    EXPECT_EQ(cmds[2].Type, Kind::FillEllipse);
    EXPECT_EQ(cmds[3].Fill, Color(0, 0, 1, 1));
    // The ball is a disc about its projected centre, its radius the projected 0.5.
    const Vector3 centre = cam->WorldToScreenPoint({0, 0, 0});
    const Vector3 top = cam->WorldToScreenPoint({0, 0.5f, 0});
    EXPECT_NEAR(cmds[2].Area.Center().x, centre.x, 1e-3f);
    // The area's height is the whole diameter, hence twice the projected radius.
    EXPECT_NEAR(cmds[2].Area.height, 2 * (top.y - centre.y), 1e-2f);
    // The box outline covers the projections of its corners.
    const Vector3 corner = cam->WorldToScreenPoint({0.5f, 0.5f, 4.5f});
    // The box reaches from z = 4.5 to 5.5. Its nearer face looks larger in perspective, so a
    // corner at z = 4.5 sets the outline's greatest x.
    float maxX = 0;
    for (Vector2 p : cmds[1].Points)
        maxX = std::max(maxX, p.x);
    EXPECT_NEAR(maxX, corner.x, 1e-2f);
}

TEST_F(WorldRendererTest, WhatStandsBetweenTheCameraAndItsSubjectIsDrawnSeeThrough) {
    // The pitch aims the camera at the origin, where the subject is: atan(5 / 10) is about 26.57
    // degrees.
    Camera* cam = MakeCamera("Main Camera", {0, 5, -10}, {26.57f, 0, 0}, true);
    cam->SetClearFlags(CameraClearFlags::Nothing);
    auto ball = [&](const char* name, Vector3 at, Color color, Transform* parent = nullptr) {
        auto* g = GameObject::Create(name, parent);
        g->GetTransform().SetPosition(at);
        g->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::CreateSphere(0.5f));
        auto* r = g->AddComponent<MeshRenderer>();
        auto* m = new Material(Shader::Find("Engine/Unlit"));
        owned.emplace_back(m);
        m->SetColor(ShaderProperties::Color(), color);
        r->SetSharedMaterial(m);
        return g;
    };
    GameObject* subject = ball("subject", {0, 0, 0}, Color(1, 0, 0, 1));
    // Set on the camera's side of the subject, but as its child, so it must stay opaque.
    ball("subject's hat", {0, 0.6f, -0.3f}, Color(1, 1, 0, 1), &subject->GetTransform());
    // Right on the line of sight: {0, 1.5, -3} is 0.3 of the way from the subject at the origin to
    // the camera at {0, 5, -10}.
    ball("in the way", {0, 1.5f, -3}, Color(0, 1, 0, 1));
    // As near to the camera as the ball in the way, but 3 units to the side, so depth alone must
    // not make a shape see-through.
    ball("beside", {3, 1.5f, -3}, Color(0, 0, 1, 1));
    ball("behind", {0, 0.5f, 3}, Color(1, 1, 1, 1));
    cam->SetSeeThroughSubject(&subject->GetTransform(), 0.25f);
    Step();
    // Finds a shape by its red, green and blue, so each ball needs a colour of its own. The -1 for
    // a shape that was not drawn equals no alpha expected below.
    auto alphaOf = [&](Color rgb) {
        for (const auto& c : Drawn())
            if (c.Fill.r == rgb.r && c.Fill.g == rgb.g && c.Fill.b == rgb.b) return c.Fill.a;
        ADD_FAILURE() << "not drawn";
        return -1.0f;
    };
    EXPECT_FLOAT_EQ(alphaOf(Color(0, 1, 0, 1)), Camera::kSeeThroughAlpha);
    EXPECT_FLOAT_EQ(alphaOf(Color(1, 0, 0, 1)), 1.0f);
    EXPECT_FLOAT_EQ(alphaOf(Color(1, 1, 0, 1)), 1.0f); // part of the subject
    EXPECT_FLOAT_EQ(alphaOf(Color(0, 0, 1, 1)), 1.0f);
    EXPECT_FLOAT_EQ(alphaOf(Color(1, 1, 1, 1)), 1.0f);
    // Without a subject nothing is see-through.
    cam->SetSeeThroughSubject(nullptr, 0);
    Step();
    EXPECT_FLOAT_EQ(alphaOf(Color(0, 1, 0, 1)), 1.0f);
}

TEST_F(WorldRendererTest, AOneSidedShapeIsDrawnOnlyForACameraOnItsFrontSide) {
    Camera* cam = MakeCamera("Main Camera", {0, 0, -10}, {0, 0, 0}, true);
    cam->SetClearFlags(CameraClearFlags::Nothing);
    auto* g = GameObject::Create("face");
    g->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::CreateSphere(0.5f));
    auto* r = g->AddComponent<MeshRenderer>();
    // An empty front means that the shape has no hidden side and is drawn from anywhere.
    struct Case {
        float yaw;
        std::optional<Vector3> front;
        bool drawn;
    };
    // The camera stands on the -z side; the front turns with the object.
    for (const Case& c :
         {Case{0, std::nullopt, true}, Case{0, Vector3(0, 0, -1), true}, Case{0, Vector3(0, 0, 1), false},
          Case{180, Vector3(0, 0, 1), true}, Case{120, Vector3(0, 0, -1), false}}) {
        // Yaw 180 turns the front {0, 0, 1} to -z, towards the camera, so the ball is drawn. Yaw
        // 120 turns {0, 0, -1} to about {-0.87, 0, 0.5}, which points away, so it is not.
        g->GetTransform().SetEulerAngles({0, c.yaw, 0});
        // One renderer serves all the cases, so the front is set each time, even when it is empty.
        r->SetFrontDirection(c.front);
        Step();
        EXPECT_EQ(Drawn().size(), c.drawn ? 1u : 0u) << c.yaw;
    }
}

TEST_F(WorldRendererTest, CullingMasksAndInactiveObjectsKeepRenderersOut) {
    Camera* cam = TopDownCamera();
    MeshRenderer* a = MakeTile({0, 0, 0}, std::vector<float>(9, 1.0f));
    MeshRenderer* b = MakeTile({2, 0, 0}, std::vector<float>(9, 1.0f));
    b->GetGameObject().SetLayer(5);
    Step();
    // The count is that of the last frame and not a running total: it falls from 2 to 1 to 0 in
    // this test.
    EXPECT_EQ(App().GetEngine().Module<WorldRenderer>().RenderersDrawn(), 2);
    // Bit 5 stands for layer 5. The inverted mask keeps the other layers, so b drops out and a
    // stays.
    cam->SetCullingMask(~(1u << 5));
    Step();
    EXPECT_EQ(App().GetEngine().Module<WorldRenderer>().RenderersDrawn(), 1);
    // b is still masked out, so without a nothing is left to draw.
    a->GetGameObject().SetActive(false);
    Step();
    EXPECT_EQ(App().GetEngine().Module<WorldRenderer>().RenderersDrawn(), 0);
}

TEST_F(WorldRendererTest, SpritesShowTheirPictureOrTheirFillOverTheProjectedRect) {
    Camera* cam = MakeCamera("Main Camera", {0, 0, -10}, {0, 0, 0}, true);
    cam->SetOrthographic(true);
    cam->SetClearFlags(CameraClearFlags::Nothing);
    auto* g = GameObject::Create("bg");
    auto* sr = g->AddComponent<SpriteRenderer>();
    // With no density given, 200 × 100 pixels become 2 × 1 world units, which is 100 pixels per
    // unit.
    sr->SetSprite(Sprite::Create("pic", MakeSolidImage(200, 100, Color::White())));
    sr->SetColor(Color(1, 0.5f, 0.5f, 1));
    auto* blank = GameObject::Create("blank")->AddComponent<SpriteRenderer>();
    blank->SetSprite(Sprite::CreateBlank("b", 100, 100, Color(0, 0, 1, 1)));
    // Created second but farther from the camera, so it must be command 0.
    blank->GetTransform().SetPosition({0, 0, 1}); // behind the picture
    Step();
    const auto& cmds = Drawn();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_FALSE(cmds[0].Pixels);
    EXPECT_EQ(cmds[0].Fill, Color(0, 0, 1, 1));
    ASSERT_TRUE(cmds[1].Pixels);
    // For a sprite with a picture the fill carries the renderer's colour.
    EXPECT_EQ(cmds[1].Fill, Color(1, 0.5f, 0.5f, 1));
    // 2 × 1 world units around the origin; bottom-left shows the image's bottom-left.
    ExpectNear(cmds[1].Points[0], cam->WorldToScreenPoint({-1, -0.5f, 0}));
    ExpectNear(cmds[1].Points[2], cam->WorldToScreenPoint({1, 0.5f, 0}));
    // The picture's v runs downwards, so the bottom-left point takes v = 1 and the top-right one v
    // = 0. On the dirt tile above it is the other way round: v grows with z.
    EXPECT_EQ(cmds[1].UVs[0], Vector2(0, 1));
    EXPECT_EQ(cmds[1].UVs[2], Vector2(1, 0));
}

TEST_F(WorldRendererTest, EachCameraRunsThePipelineInOrderAndOverlaysComeLast) {
    Camera* main = MakeCamera("Main Camera", {0, 0, -10}, {0, 0, 0}, true);
    Camera* ui = MakeCamera("UI Camera", {0, 0, -10}, {0, 0, 0});
    // A stacked camera runs right after its base camera, not by its own place among the base
    // cameras.
    main->Stack().push_back(ui);
    Camera* second = MakeCamera("Second", {0, 0, -10}, {0, 0, 0});
    // Created last, but the lower depth puts it before the main camera.
    second->SetDepth(-1);
    std::vector<std::string> calls;
    auto name = [](Camera& c) { return c.GetGameObject().Name(); };
    // The events are static and the handlers capture calls and name by reference, so the
    // subscriptions are kept here and disposed before those locals go out of scope.
    std::vector<Subscription> subs;
    subs.push_back(
        RenderPipeline::BeginCameraRendering.Add([&](Camera& c) { calls.push_back("begin " + name(c)); }));
    subs.push_back(RenderPipeline::DrawCameraOverlays.Add(
        [&](Camera& c, DrawList&) { calls.push_back("canvases " + name(c)); }));
    subs.push_back(
        RenderPipeline::EndCameraRendering.Add([&](Camera& c) { calls.push_back("end " + name(c)); }));
    // This event passes no camera: it comes once a frame, after the last camera has ended.
    subs.push_back(RenderPipeline::DrawScreenOverlays.Add([&](DrawList&) { calls.push_back("overlay"); }));
    Step();
    const std::vector<std::string> expected = {
        "begin Second",         "canvases Second", "end Second",      "begin Main Camera",
        "canvases Main Camera", "end Main Camera", "begin UI Camera", "canvases UI Camera",
        "end UI Camera",        "overlay"};
    EXPECT_EQ(calls, expected);
    // Only base cameras clear: two fills, not three.
    int fills = 0;
    for (const auto& c : Drawn())
        fills += c.Type == Kind::FillRect;
    // The fills belong to Second and Main Camera; the stacked UI Camera draws over what its base
    // has left.
    EXPECT_EQ(fills, 2);
    // A disabled stacked camera is skipped.
    ui->SetEnabled(false);
    // Drops the calls of the first frame, in which the UI Camera did begin.
    calls.clear();
    Step();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "begin UI Camera"), 0);
    for (auto& s : subs)
        s.Dispose();
}

TEST_F(WorldRendererTest, AFailingHandlerIsLoggedAndTheFrameStillReachesTheBackend) {
    TopDownCamera();
    MakeTile({0, 0, 0}, std::vector<float>(9, 1.0f));
    Subscription bad = RenderPipeline::BeginCameraRendering.Add(
        [](Camera&) { throw InvalidOperationError("handler failed"); });
    // The handler throws before the camera has drawn anything. The exception must not leave Step,
    // and the tile must still be drawn in the same frame.
    Step();
    bad.Dispose();
    EXPECT_EQ(backend.FramesDrawn(), 1);
    EXPECT_NE(FirstOf(Kind::FillPolygon), nullptr);
    EXPECT_TRUE(log.Contains("handler failed"));
}

} // namespace
