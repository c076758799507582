/*
 * Runs the grayscale pass both through the render pipeline and directly on a hand-built draw list.
 * In the pipeline tests Build makes a main camera with its stack, aims the injector at the last
 * stacked camera and subscribes a recorder, and Step then renders frames whose commands are
 * inspected. The direct tests call Execute with their own context, which shows how gray copies of
 * images are shared, rewritten and tinted. The expected grays are the luma weights 0.299, 0.587
 * and 0.114 times 255, rounded.
 */
#include "engine/render/GrayscalePass.h"
#include "engine/render/PixelImages.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/WorldRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The grayscale effect as a scene would build it: the target is picked once, from the
// main camera's stack, and the pass is added whenever that camera begins rendering.
class GrayscalePassTest : public render_test::RenderFixture {
protected:
    // The stack has to be filled before SetTarget, because the last camera is looked up once,
    // here, and not again when the stack changes.
    void Build(int stacked) {
        main = MakeCamera("Main Camera", {0, 0, -10}, {0, 0, 0}, true);
        main->SetClearFlags(CameraClearFlags::SolidColor);
        main->SetBackgroundColor(Color(1, 0, 0, 1));
        for (int i = 0; i < stacked; ++i) {
            Camera* overlay = MakeCamera("Overlay", {0, 0, -10}, {0, 0, 0});
            main->Stack().push_back(overlay);
            overlays.push_back(overlay);
        }
        injector.SetTarget(LastStackedCamera(Camera::Main()));
        injector.SetEnabled(true);
        // Which cameras carried the pass when they were drawn.
        seen = RenderPipeline::EndCameraRendering.Add([this](Camera& c) {
            drawn.push_back(&c);
            for (const auto& e : c.RenderPasses())
                if (e.Pass == &pass) withPass.push_back(&c);
        });
    }
    // The handler captures this, so it leaves the static event before the vectors it writes to are
    // destroyed. Tests that skip Build dispose a Subscription that was never assigned.
    ~GrayscalePassTest() override { seen.Dispose(); }

    GrayscalePass pass;
    // Works on the pass above rather than on a copy, as the tests read the counts from that pass.
    // It is declared after the pass and so is destroyed before it.
    CameraPassInjector injector{pass, RenderPassEvent::AfterRendering};
    Camera* main = nullptr;
    std::vector<Camera*> overlays;
    std::vector<Camera*> drawn, withPass;
    Subscription seen;
};

TEST_F(GrayscalePassTest, AttachesToTheLastStackedCameraOnlyAndEveryFrame) {
    Build(2);
    ASSERT_EQ(injector.Target(), overlays[1]);
    Step(3);
    // Three cameras over three frames.
    EXPECT_EQ(drawn.size(), 9u); // main, then its stack, each frame
    EXPECT_EQ(withPass, (std::vector<Camera*>{overlays[1], overlays[1], overlays[1]}));
    EXPECT_EQ(pass.ExecuteCount(), 3);
    EXPECT_EQ(pass.LastTarget(), overlays[1]);
    // Passes last one drawing: none is left queued on any camera.
    EXPECT_TRUE(overlays[1]->RenderPasses().empty());
}

TEST_F(GrayscalePassTest, WithoutAStackTheMainCameraIsTheTarget) {
    Build(0);
    EXPECT_EQ(injector.Target(), main);
    Step();
    EXPECT_EQ(withPass, std::vector<Camera*>{main});
}

TEST_F(GrayscalePassTest, DisablingStopsTheEffectFromTheNextFrameAndEnablingRestoresIt) {
    Build(1);
    Step();
    injector.SetEnabled(false);
    Step(2);
    // Only the frame before the switch-off counts; the two frames after it add nothing.
    EXPECT_EQ(pass.ExecuteCount(), 1);
    // The first command is the main camera's solid background fill.
    const Color bg = Drawn().at(0).Fill;
    EXPECT_EQ(bg, Color(1, 0, 0, 1)); // in colour again
    injector.SetEnabled(true);
    Step();
    EXPECT_EQ(pass.ExecuteCount(), 2);
    EXPECT_EQ(pass.LastTarget(), overlays[0]);
}

TEST_F(GrayscalePassTest, GraysWhatTheStackDrewButNotTheScreenOverlays) {
    Build(1);
    auto image = MakeSolidImage(2, 1, Color(0, 1, 0, 1));
    Subscription cameraUi = RenderPipeline::DrawCameraOverlays.Add([&](Camera& c, DrawList& list) {
        // The event is raised for main as well as for the overlay, so without this test the image
        // would be drawn twice and the count of three commands below would be wrong.
        if (&c == overlays[0]) list.DrawImage(image, Rect(0, 0, 2, 1));
    });
    Subscription screenUi = RenderPipeline::DrawScreenOverlays.Add(
        [](DrawList& list) { list.FillRect(Rect(0, 0, 5, 5), Color(0, 0, 1, 1)); });
    Step();
    const auto& cmds = Drawn();
    ASSERT_EQ(cmds.size(), 3u);
    const float red = Color(1, 0, 0, 1).Grayscale();
    EXPECT_EQ(cmds[0].Fill, Color(red, red, red, 1));
    ASSERT_TRUE(cmds[1].Pixels);
    // The command now points to a gray copy; the source image is not the one drawn.
    EXPECT_NE(cmds[1].Pixels, image);
    const uint8_t g = PixelAt(*cmds[1].Pixels, 1, 0).r;
    EXPECT_EQ(g, 150); // 0.587 of 255
    EXPECT_EQ(PixelAt(*cmds[1].Pixels, 1, 0).g, g);
    EXPECT_EQ(cmds[2].Fill, Color(0, 0, 1, 1));
    // The camera handler captures locals by reference, so it must be gone before they go out of
    // scope.
    cameraUi.Dispose();
    screenUi.Dispose();
}

TEST_F(GrayscalePassTest, AGrayImageIsKeptAndRewrittenWhenItsSourceChanges) {
    auto source = MakeSolidImage(1, 1, Color(1, 0, 0, 1));
    DrawList frame;
    Camera* cam = MakeCamera("c", {0, 0, 0}, {0, 0, 0});
    // The context refers to the frame, so the same one serves again after the frame is cleared and
    // refilled.
    RenderPassContext ctx{*cam, frame, backend};
    frame.DrawImage(source, Rect(0, 0, 1, 1));
    frame.FillTexturedPolygon({{0, 0}, {1, 0}, {1, 1}}, {{0, 0}, {1, 0}, {1, 1}}, source);
    pass.Execute(ctx);
    // Taken out of the command because Clear below drops the commands, and the second half
    // compares against this very image.
    const auto first = frame.Commands()[0].Pixels;
    // Two commands that draw the same source share one copy.
    EXPECT_EQ(frame.Commands()[1].Pixels, first);
    EXPECT_EQ(frame.Commands()[1].UVs.size(), 3u); // texture coordinates pass through
    EXPECT_EQ(PixelAt(*first, 0, 0).r, 76);

    frame.Clear();
    frame.DrawImage(source, Rect(0, 0, 1, 1));
    const uint64_t version = first->Version;
    source->Rgba = {0, 0, 255, 255};
    ++source->Version;
    pass.Execute(ctx);
    // The same image object comes back with new pixels, and its own Version has risen so that the
    // change can be noticed. Blue gives 0.114 * 255 = 29.
    EXPECT_EQ(frame.Commands()[0].Pixels, first);
    EXPECT_GT(first->Version, version);
    EXPECT_EQ(PixelAt(*first, 0, 0).r, 29);
}

TEST_F(GrayscalePassTest, AColouredTintIsBakedIntoTheGrayCopy) {
    auto green = MakeSolidImage(1, 1, Color(0, 1, 0, 1));
    auto white = MakeSolidImage(1, 1, Color::White());
    DrawList frame;
    Camera* cam = MakeCamera("c", {0, 0, 0}, {0, 0, 0});
    RenderPassContext ctx{*cam, frame, backend};
    frame.DrawImage(green, Rect(0, 0, 1, 1), Color(1, 0, 0, 0.5f)); // red light on green: black
    frame.DrawImage(white, Rect(0, 0, 1, 1), Color(1, 0, 0, 1));
    frame.DrawImage(white, Rect(0, 0, 1, 1), Color(0.5f, 0.5f, 0.5f, 1)); // a gray tint stays a tint
    pass.Execute(ctx);
    const auto& c = frame.Commands();
    EXPECT_EQ(PixelAt(*c[0].Pixels, 0, 0).r, 0);
    // The colour of the tint has moved into the pixels, so the tint turns white to keep it from
    // being applied twice. Its alpha stays in the command.
    EXPECT_EQ(c[0].Fill, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(PixelAt(*c[1].Pixels, 0, 0).r, 76);
    // A gray tint on a gray pixel is gray already, so nothing needs baking: the pixel stays 255
    // and the command keeps its 0.5.
    EXPECT_EQ(PixelAt(*c[2].Pixels, 0, 0).r, 255);
    EXPECT_EQ(c[2].Fill, Color(0.5f, 0.5f, 0.5f, 1));
    // Both commands draw the same white image, so a copy looked up by source alone would give one
    // of them the wrong gray.
    EXPECT_NE(c[1].Pixels, c[2].Pixels); // one copy per tint
}

TEST_F(GrayscalePassTest, LastStackedCameraFollowsTheStackAndSurvivesADestroyedCamera) {
    EXPECT_EQ(LastStackedCamera(nullptr), nullptr);
    Build(2);
    Object::DestroyImmediate(&overlays[1]->GetGameObject());
    EXPECT_EQ(main->Stack(), std::vector<Camera*>{overlays[0]});
    EXPECT_EQ(LastStackedCamera(main), overlays[0]);
    // The injector does not move on to overlays[0], although that camera is now last in the stack.
    EXPECT_EQ(injector.Target(), nullptr); // the picked camera is gone: the effect stops
    Step();
    EXPECT_EQ(pass.ExecuteCount(), 0);
}

} // namespace
