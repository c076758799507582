/*
 * Exercises camera projection in both directions, the static list of enabled cameras, camera
 * stacks, and the null backend that records draw lists. The camera tests build a tagged camera
 * through the fixture; those about projection compare pixels and depth, and the round trips feed
 * the result straight back in, which works because the third screen component carries the distance
 * along the view axis. The screen size comes from a provider held by Screen, so a test that swaps
 * it has to put the default back.
 */
#include "engine/render/Camera.h"
#include "engine/core/Kernel.h"
#include "engine/core/Screen.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class CameraTest : public testing_support::EngineFixture {
protected:
    // The tag is what lets Camera::Main find this camera; one added without it, as in the list
    // test, is listed but is not main.
    Camera* MakeCamera(Vector3 position, Vector3 euler) {
        auto* g = GameObject::Create("Main Camera");
        g->SetTag("MainCamera");
        g->GetTransform().SetPosition(position);
        g->GetTransform().SetEulerAngles(euler);
        return g->AddComponent<Camera>();
    }
};

void ExpectNear(Vector3 a, Vector3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(CameraTest, APointAheadProjectsToTheCentreWithItsDistanceAndOneBehindHasNegativeDepth) {
    Camera* cam = MakeCamera(Vector3(0, 10, -10), Vector3(45, 0, 0));
    EXPECT_EQ(Camera::Main(), cam);
    const Vector3 ahead = cam->GetTransform().Position() + cam->GetTransform().Forward() * 5.0f;
    const Vector3 s = cam->WorldToScreenPoint(ahead);
    EXPECT_NEAR(s.x, Screen::Width() / 2.0f, 1e-2);
    EXPECT_NEAR(s.y, Screen::Height() / 2.0f, 1e-2);
    EXPECT_NEAR(s.z, 5.0f, 1e-4);
    const Vector3 behind = cam->GetTransform().Position() - cam->GetTransform().Forward() * 3.0f;
    EXPECT_LT(cam->WorldToScreenPoint(behind).z, 0.0f);
}

TEST_F(CameraTest, ScreenToWorldInvertsWorldToScreen) {
    Camera* persp = MakeCamera(Vector3(1, 12, -8), Vector3(50, 20, 0));
    const Vector3 points[] = {{0, 0, 0}, {3, 0, 4}, {-2, 1, 6}, {5, -1, -2}};
    for (Vector3 p : points)
        ExpectNear(persp->ScreenToWorldPoint(persp->WorldToScreenPoint(p)), p, 1e-4f);

    persp->SetOrthographic(true);
    persp->SetOrthographicSize(7);
    for (Vector3 p : points)
        ExpectNear(persp->ScreenToWorldPoint(persp->WorldToScreenPoint(p)), p, 1e-4f);

    persp->SetOrthographic(false);
    // An off-centre frustum (left -0.2, right 0.3) puts the view axis away from the middle of the
    // screen, so an inverse that assumed a symmetric projection would fail here. The tolerance is
    // ten times wider than above.
    persp->SetProjectionMatrix(Matrix4x4::PerspectiveOffCenter(-0.2f, 0.3f, -0.25f, 0.35f, 0.3f, 100.0f));
    for (Vector3 p : points)
        ExpectNear(persp->ScreenToWorldPoint(persp->WorldToScreenPoint(p)), p, 1e-3f);
}

// A mirrored axis would cancel out in the round trips above, so the directions are pinned down
// separately.
TEST_F(CameraTest, RightOfTheCameraIsRightOnScreen) {
    Camera* cam = MakeCamera(Vector3(0, 0, -10), Vector3(0, 0, 0));
    const Vector3 right = cam->WorldToScreenPoint(Vector3(1, 0, 0));
    const Vector3 up = cam->WorldToScreenPoint(Vector3(0, 1, 0));
    EXPECT_GT(right.x, Screen::Width() / 2.0f);
    EXPECT_GT(up.y, Screen::Height() / 2.0f);
}

TEST_F(CameraTest, DisabledCamerasLeaveTheListAndMainNeedsTheTag) {
    Camera* cam = MakeCamera(Vector3(0, 0, 0), Vector3(0, 0, 0));
    auto* other = GameObject::Create("ui")->AddComponent<Camera>();
    EXPECT_EQ(Camera::AllCameras().size(), 2u);
    cam->SetEnabled(false);
    // The other camera is still enabled, but it has no tag, so it does not step in as main.
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::AllCameras(), std::vector<Camera*>{other});
}

TEST_F(CameraTest, AnOrthographicCameraMapsItsSizeToTheScreenHeight) {
    FixedScreen tall(1080, 2340);
    Screen::SetProvider(&tall);
    Camera* cam = MakeCamera(Vector3(0, 0, -10), Vector3(0, 0, 0));
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(11.7f); // 100 pixels per unit on this screen
    // The size is half the visible height: 2340 / (2 * 11.7) = 100 pixels per unit. So x = 540 +
    // 5.4 * 100 = 1080, y = 1170 + 1170 = 2340, and the depth is 0 - (-10) = 10.
    ExpectNear(cam->WorldToScreenPoint(Vector3(5.4f, 11.7f, 0)), Vector3(1080, 2340, 10), 1e-2f);
    ExpectNear(cam->WorldToScreenPoint(Vector3(-5.4f, -11.7f, 3)), Vector3(0, 0, 13), 1e-2f);
    EXPECT_LT(cam->WorldToScreenPoint(Vector3(0, 0, -12)).z, 0.0f);
    // The screen centre at depth 4 lies 4 units in front of the camera: z = -10 + 4 = -6.
    ExpectNear(cam->ScreenToWorldPoint(Vector3(540, 1170, 4)), Vector3(0, 0, -6), 1e-4f);
    // A viewport of the right half: its pixels start mid-screen.
    cam->SetViewportRect(Rect(0.5f, 0, 0.5f, 1));
    EXPECT_EQ(cam->PixelRect(), Rect(540, 0, 540, 2340));
    // The origin is on the view axis, so it lands in the middle of the viewport: 540 + 540 / 2 =
    // 810.
    EXPECT_NEAR(cam->WorldToScreenPoint(Vector3(0, 0, 0)).x, 810.0f, 1e-2f);
    // The provider is a local whose address was handed out, so it must be withdrawn before this
    // function returns.
    Screen::SetProvider(nullptr);
}

TEST_F(CameraTest, ADestroyedCameraLeavesEveryStack) {
    Camera* main = MakeCamera(Vector3(0, 0, 0), Vector3(0, 0, 0));
    auto* a = GameObject::Create("a")->AddComponent<Camera>();
    auto* b = GameObject::Create("b")->AddComponent<Camera>();
    main->Stack() = {a, b};
    b->SetEnabled(false); // disabled cameras stay stacked
    // The stack holds plain pointers, so an entry left behind after this would dangle.
    Object::DestroyImmediate(&a->GetGameObject());
    EXPECT_EQ(main->Stack(), std::vector<Camera*>{b});
}

} // namespace

#include "engine/render/RenderBackend.h"

namespace {

TEST(NullRenderBackendTest, KeepsTheFrameAndMeasuresWithAFixedAdvance) {
    engine::NullRenderBackend backend;
    engine::DrawList world, ui;
    world.FillRect(engine::Rect(0, 0, 10, 10), engine::Color(1, 0, 0, 1));
    ui.DrawText("hi", engine::Vector2(5, 5), engine::FontRef{}, engine::Color(1, 1, 1, 1));
    backend.BeginFrame();
    backend.Submit(world);
    backend.Submit(ui);
    backend.EndFrame();
    // Both lists end up in one frame, in the order submitted, and can still be read after
    // EndFrame.
    ASSERT_EQ(backend.LastFrame().Size(), 2u);
    EXPECT_EQ(backend.LastFrame().Commands()[1].Text, "hi");

    engine::FontRef font;
    font.PixelSize = 10;
    const auto m = backend.MeasureText(font, "a\xC3\xA9z"); // a, é (two bytes), z
    EXPECT_FLOAT_EQ(m.Width, 18.0f);
    // There is one caret position per byte offset, plus the end. Each character advances 6 at
    // pixel size 10, and offset 2, inside the two-byte é, repeats the position where that
    // character starts. Three characters give a width of 18.
    EXPECT_EQ(m.CaretX, (std::vector<float>{0, 6, 6, 12, 18}));
    EXPECT_FLOAT_EQ(backend.MeasureText(font, "").Width, 0.0f);
}

} // namespace
