/*
 * Checks what the UI draws, as lists of draw commands, and that hit tests agree with that picture.
 * Most tests build a few elements and ask the UI module for its list directly, without running a
 * frame. The last group installs a backend that keeps the frame it receives, so that whole frames
 * can be checked, including canvases seen through a camera. Coordinates are canvas pixels with y
 * pointing up.
 */
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

using Kind = DrawCommand::Kind;

class DrawTest : public ui_test::UiFixture {
protected:
    // Starts from an empty list at every call, so a test can change something and draw again
    // without seeing old commands.
    DrawList Draw() {
        DrawList out;
        UiModule::Get().BuildDrawList(out);
        return out;
    }
    // Reduces a list to its command types, so one comparison checks both their number and their
    // order.
    static std::vector<Kind> Kinds(const DrawList& l) {
        std::vector<Kind> k;
        for (const auto& c : l.Commands())
            k.push_back(c.Type);
        return k;
    }
};

TEST_F(DrawTest, CanvasesDrawInSortingOrderAndElementsInHierarchyOrder) {
    Canvas* top = MakeCanvas("Top");
    Canvas* bottom = MakeCanvas("Bottom");
    // The canvas made first gets the higher order, so creation order and sorting order disagree
    // and only sorting can give the expected list.
    top->SetSortingOrder(1);
    Image* topImage = MakeImage(&top->GetGameObject(), "TopImage", {0, 0}, {10, 10});
    topImage->SetColor(Color(1, 0, 0, 1));
    Image* panel = MakeImage(&bottom->GetGameObject(), "Panel", {100, 200}, {300, 400});
    panel->SetColor(Color(0, 0, 1, 1));
    GameObject* label = Child(&panel->GetGameObject(), "Label");
    Place(label, {10, 10}, {200, 50});
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(20);
    // The colour tag splits the line into two runs, and each run becomes a text command of its
    // own.
    text->SetText("Hi <color=#00FF00>there</color>");
    const auto sprite = Sprite::CreateBlank("Dot", 8, 8, Color(1, 1, 0, 1));
    Image* dot = MakeImage(&bottom->GetGameObject(), "Dot", {0, 0}, {8, 8});
    dot->SetSprite(sprite.get());

    const DrawList l = Draw();
    // The panel, its label's two runs, then the panel's sibling Dot, and last the image of the top
    // canvas. A child is drawn after its parent and before the parent's next sibling.
    EXPECT_EQ(Kinds(l),
              (std::vector<Kind>{Kind::FillRect, Kind::Text, Kind::Text, Kind::FillRect, Kind::FillRect}));
    const auto& c = l.Commands();
    EXPECT_RECT_NEAR(c[0].Area, 100, 200, 300, 400, 1e-3);
    EXPECT_EQ(c[0].Fill.b, 1);
    EXPECT_EQ(c[1].Text, "Hi ");
    // The baseline of the first line: the label's top (210 + 50) less the ascent 0.9 × 20.
    EXPECT_NEAR(c[1].Area.x, 110, 1e-3);
    EXPECT_NEAR(c[1].Area.y, 260 - 18, 1e-3);
    EXPECT_EQ(c[1].Font.PixelSize, 20);
    EXPECT_EQ(c[2].Text, "there");
    // The second run starts where the first one ends: "Hi " is 36 wide at this font size, trailing
    // space included.
    EXPECT_NEAR(c[2].Area.x, 110 + 36, 1e-3);
    EXPECT_EQ(c[2].Fill.g, 1);
    EXPECT_EQ(c[2].Fill.r, 0);
    // The blank sprite draws in its own colour.
    EXPECT_EQ(c[3].Fill.r, 1);
    EXPECT_EQ(c[3].Fill.g, 1);
    EXPECT_EQ(c[4].Fill.r, 1); // the top canvas last
    EXPECT_EQ(c[4].Fill.g, 0);
}

TEST_F(DrawTest, GroupAlphaMultipliesAndZeroAlphaDrawsNothing) {
    Canvas* canvas = MakeCanvas();
    GameObject* panel = Child(*canvas, "Panel");
    Place(panel, {0, 0}, {100, 100});
    auto* group = panel->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    Image* inner = MakeImage(panel, "Inner", {0, 0}, {10, 10});
    inner->SetColor(Color(1, 1, 1, 0.5f));
    DrawList l = Draw();
    ASSERT_EQ(l.Size(), 1u);
    // The group's 0.5 times the image's own 0.5.
    EXPECT_FLOAT_EQ(l.Commands()[0].Fill.a, 0.25f);
    group->SetAlpha(0);
    // At zero alpha the command is left out altogether, not sent with a transparent colour.
    EXPECT_EQ(Draw().Size(), 0u);
}

TEST_F(DrawTest, MaskClipsItsSubtreeAndIsRestoredAfterIt) {
    Canvas* canvas = MakeCanvas();
    Image* view = MakeImage(&canvas->GetGameObject(), "View", {100, 100}, {200, 200});
    view->GetGameObject().AddComponent<RectMask2D>();
    // Spans 150 to 350 on both axes, while the mask ends at 300, so part of it is clipped.
    MakeImage(&view->GetGameObject(), "Inside", {150, 150}, {200, 200});
    MakeImage(&canvas->GetGameObject(), "After", {0, 0}, {10, 10});
    const DrawList l = Draw();
    // The clip is set before the masking element's own image and cleared after its last child.
    // Without ClearClip the image After, at (0, 0), would be cut away by the mask.
    EXPECT_EQ(Kinds(l), (std::vector<Kind>{Kind::SetClip, Kind::FillRect, Kind::FillRect, Kind::ClearClip,
                                           Kind::FillRect}));
    EXPECT_RECT_NEAR(l.Commands()[0].Area, 100, 100, 200, 200, 1e-3);
    // Hits outside the mask miss the clipped child and fall to what is behind.
    const UiRaycastHit hit = UiModule::Get().Raycast({350, 350});
    EXPECT_EQ(hit.Object, nullptr);
    // This point lies within both the mask and the child, and the child wins because it is drawn
    // over View.
    EXPECT_EQ(UiModule::Get().Raycast({280, 280}).Object->Name(), "Inside");
}

// One row of the fill table. The polygon count also selects the check: 0 expects a single
// rectangle equal to expected, any other number expects that many polygons and ignores expected.
struct FillCase {
    const char* name;
    FillMethod method;
    // Its meaning depends on the method: for horizontal bars 0 is the left edge and 1 the right,
    // for vertical ones 1 is the top.
    int origin;
    float amount;
    Rect expected; // for bars
    int polygons;  // for pies
};

class FillTest : public DrawTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, FilledImageDrawsItsFilledPart) {
    const FillCase& fc = GetParam();
    Canvas* canvas = MakeCanvas();
    Image* gauge = MakeImage(&canvas->GetGameObject(), "Gauge", {100, 100}, {200, 100});
    gauge->SetType(ImageType::Filled);
    gauge->SetFillMethod(fc.method);
    gauge->SetFillOrigin(fc.origin);
    gauge->SetFillAmount(fc.amount);
    const DrawList l = Draw();
    // A full radial fill belongs here too: at amount 1 the pie is the whole rectangle and is drawn
    // as one.
    if (fc.polygons == 0) {
        ASSERT_EQ(l.Size(), 1u);
        EXPECT_EQ(l.Commands()[0].Type, Kind::FillRect);
        EXPECT_RECT_NEAR(l.Commands()[0].Area, fc.expected.x, fc.expected.y, fc.expected.width,
                         fc.expected.height, 1e-3);
        return;
    }
    // Three quarters of a pie bend inwards at the centre, so no single convex polygon can cover
    // them, while two pieces can.
    ASSERT_EQ(l.Size(), static_cast<std::size_t>(fc.polygons));
    // The pie's pieces stay inside the rectangle and start at its centre.
    for (const auto& c : l.Commands()) {
        ASSERT_EQ(c.Type, Kind::FillPolygon);
        // The centre of the gauge is (100 + 200 / 2, 100 + 100 / 2) = (200, 150).
        EXPECT_NEAR(c.Points[0].x, 200, 1e-3);
        EXPECT_NEAR(c.Points[0].y, 150, 1e-3);
        // Corners that follow a circle around the gauge would leave its rectangle, so each point
        // is held to the gauge's bounds.
        for (const Vector2& p : c.Points) {
            EXPECT_GE(p.x, 100 - 1e-3);
            EXPECT_LE(p.x, 300 + 1e-3);
            EXPECT_GE(p.y, 100 - 1e-3);
            EXPECT_LE(p.y, 200 + 1e-3);
        }
    }
}

// A quarter of the width 200 is 50, so filling from the right starts at 300 - 50 = 250. Half of
// the height from the top leaves the upper 50, starting at y 150. The names become part of the
// test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Methods, FillTest,
    ::testing::Values(
        FillCase{"HorizontalFromLeft", FillMethod::Horizontal, 0, 0.25f, Rect(100, 100, 50, 100), 0},
        FillCase{"HorizontalFromRight", FillMethod::Horizontal, 1, 0.25f, Rect(250, 100, 50, 100), 0},
        FillCase{"VerticalFromTop", FillMethod::Vertical, 1, 0.5f, Rect(100, 150, 200, 50), 0},
        FillCase{"Full", FillMethod::Radial360, 0, 1, Rect(100, 100, 200, 100), 0},
        FillCase{"ThreeQuarterPie", FillMethod::Radial360, 0, 0.75f, Rect(), 2},
        FillCase{"QuarterPie", FillMethod::Radial360, 2, 0.25f, Rect(), 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawTest, PiePictureIsCutWithItsTextureCoordinates) {
    Canvas* canvas = MakeCanvas();
    Image* ring = MakeImage(&canvas->GetGameObject(), "Ring", {100, 100}, {200, 100});
    auto pixels = std::make_shared<PixelImage>();
    pixels->Width = pixels->Height = 2;
    // Two by two pixels of four bytes each make 16.
    pixels->Rgba.assign(16, 255);
    const auto sprite = Sprite::Create("Ring", pixels);
    ring->SetSprite(sprite.get());
    ring->SetType(ImageType::Filled);
    ring->SetFillMethod(FillMethod::Radial360);
    ring->SetFillAmount(0.5f); // from the bottom, clockwise: the left half
    const DrawList l = Draw();
    ASSERT_EQ(l.Size(), 1u);
    const DrawCommand& c = l.Commands()[0];
    // The command refers to the same pixel object as the sprite. The cut is made in the points and
    // texture coordinates, not in the picture.
    EXPECT_EQ(c.Pixels, pixels);
    // The loop below reads both arrays with one index.
    ASSERT_EQ(c.UVs.size(), c.Points.size());
    for (std::size_t i = 0; i < c.Points.size(); ++i) {
        EXPECT_NEAR(c.UVs[i].x, (c.Points[i].x - 100) / 200, 1e-4);
        // Texture v runs down while canvas y runs up: the top edge, y 200, gives v 0, and the
        // bottom edge, y 100, gives 1. Dropping the flip would turn the picture upside down.
        EXPECT_NEAR(c.UVs[i].y, 1 - (c.Points[i].y - 100) / 100, 1e-4);
        EXPECT_LE(c.Points[i].x, 200 + 1e-3); // nothing right of the centre
    }
}

TEST_F(DrawTest, EmptyFillDrawsNothingAndAmountsClamp) {
    Canvas* canvas = MakeCanvas();
    Image* gauge = MakeImage(&canvas->GetGameObject(), "Gauge", {0, 0}, {100, 10});
    gauge->SetType(ImageType::Filled);
    gauge->SetFillMethod(FillMethod::Horizontal);
    gauge->SetFillAmount(-3);
    // Out-of-range amounts are brought to the nearest end: -3 becomes 0 and 4 becomes 1.
    EXPECT_EQ(gauge->FillAmount(), 0);
    EXPECT_EQ(Draw().Size(), 0u);
    gauge->SetFillAmount(4);
    EXPECT_EQ(gauge->FillAmount(), 1);
}

TEST_F(DrawTest, NestedCanvasThatSortsItselfDrawsAndHitsInItsOwnOrder) {
    Canvas* a = MakeCanvas("A");
    Canvas* b = MakeCanvas("B");
    b->SetSortingOrder(5);
    Image* underA = MakeImage(&a->GetGameObject(), "UnderA", {0, 0}, {100, 100});
    GameObject* nested = Child(*a, "Nested");
    Place(nested, {0, 0}, {100, 100});
    auto* c = nested->AddComponent<Canvas>();
    // Without this the canvas's own order is not used. It is nested in A, which sorts below B, yet
    // 10 must lift it above B's 5.
    c->SetOverrideSorting(true);
    c->SetSortingOrder(10);
    Image* inC = MakeImage(nested, "InC", {0, 0}, {100, 100});
    Image* inB = MakeImage(&b->GetGameObject(), "InB", {0, 0}, {100, 100});
    underA->SetColor(Color(1, 0, 0, 1));
    inB->SetColor(Color(0, 1, 0, 1));
    inC->SetColor(Color(0, 0, 1, 1));
    const DrawList l = Draw();
    ASSERT_EQ(l.Size(), 3u);
    // The three images cover the same area and differ only in colour, so red, green, blue gives
    // the order UnderA, InB, InC.
    EXPECT_EQ(l.Commands()[0].Fill.r, 1);
    EXPECT_EQ(l.Commands()[1].Fill.g, 1);
    EXPECT_EQ(l.Commands()[2].Fill.b, 1);
    EXPECT_EQ(UiModule::Get().Raycast({50, 50}).Object->Name(), "InC");
    // Without its own order it goes with its root again.
    c->SetOverrideSorting(false);
    // The order of 10 is still set but no longer counts, so InC sinks below B along with A. Hits
    // must follow the same order as drawing.
    EXPECT_EQ(UiModule::Get().Raycast({50, 50}).Object->Name(), "InB");
}

TEST_F(DrawTest, NativeSizeIsTheSpritePixelsAtOneHundredPerUnit) {
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage(&canvas->GetGameObject(), "Icon", {0, 0}, {10, 10});
    // The last argument is the sprite's pixels per unit. At 50, half the reference of 100, each
    // pixel counts double: 64 × 100 / 50 = 128 wide and 32 × 100 / 50 = 64 high.
    const auto sprite = Sprite::CreateBlank("Icon", 64, 32, Color::White(), 50);
    image->SetSprite(sprite.get());
    image->SetNativeSize();
    EXPECT_EQ(RectTransformOf(image->GetGameObject()).SizeDelta(), Vector2(128, 64));
    EXPECT_FLOAT_EQ(image->PreferredWidth(), 128);
    // No sprite: no size of its own.
    image->SetSprite(nullptr);
    EXPECT_EQ(image->GetSprite(), nullptr);
    EXPECT_FLOAT_EQ(image->PreferredWidth(), 0);
}

TEST_F(DrawTest, UiPartsOnAPlainTransformOrTwiceOnAnObjectAreLoggedAndTheFrameGoesOn) {
    auto* plain = GameObject::Create("Plain");
    plain->AddComponent<Canvas>();
    plain->AddComponent<Image>();
    // The canvas and the image each need a RectTransform, and each logs one error.
    EXPECT_EQ(log.Count(LogType::Error), 2);
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage(&canvas->GetGameObject(), "Both", {0, 0}, {10, 10});
    auto* text = image->GetGameObject().AddComponent<Text>();
    text->SetText("x");
    // The image is already the object's graphic, so adding the text logs a third error.
    EXPECT_EQ(log.Count(LogType::Error), 3);
    Step();
    // The errors belong to adding the parts. A frame must not log them again.
    EXPECT_EQ(log.Count(LogType::Error), 3);
    // The newer graphic is the one drawn.
    EXPECT_EQ(Kinds(Draw()), (std::vector<Kind>{Kind::Text}));
}

// The frame as the render backend receives it: the world renderer's, with the
// overlay canvases at its end and camera canvases drawn with their camera.
class FrameTest : public DrawTest {
protected:
    // Installed before the test body runs, so every Step of a test hands its frame to this
    // backend.
    FrameTest() { RenderBackend::SetCurrent(&backend); }
    // The current backend is a pointer to a member, so it has to be cleared before that member is
    // destroyed with the fixture.
    ~FrameTest() override { RenderBackend::SetCurrent(nullptr); }
    NullRenderBackend backend;
};

TEST_F(FrameTest, OverlayCanvasReachesTheBackendEveryFrameWithoutACamera) {
    Canvas* canvas = MakeCanvas();
    MakeImage(&canvas->GetGameObject(), "Box", {10, 20}, {30, 40});
    Step();
    ASSERT_EQ(backend.LastFrame().Size(), 1u);
    EXPECT_RECT_NEAR(backend.LastFrame().Commands()[0].Area, 10, 20, 30, 40, 1e-3);
    // The module's own count agrees with what arrived at the backend.
    EXPECT_EQ(UiModule::Get().DrawnCommands(), 1u);
    Step();
    EXPECT_EQ(backend.LastFrame().Size(), 1u); // a new frame, not appended to the old
}

TEST_F(FrameTest, CameraCanvasIsDrawnAndHitThroughItsCamera) {
    engine::CompositeDisposable subs;
    auto* cam = GameObject::Create("UICamera")->AddComponent<Camera>();
    cam->SetOrthographic(true);
    // The orthographic size is half the visible height, so 960 shows 1920 units.
    cam->SetOrthographicSize(960); // one world unit per pixel
    // Away from the origin, so that a canvas which did not follow its camera would appear in the
    // wrong place.
    cam->GetTransform().SetPosition({500, -300, -50});
    Canvas* canvas = MakeCanvas();
    canvas->SetMode(RenderMode::ScreenCamera);
    canvas->SetWorldCamera(cam);
    Image* box = MakeImage(&canvas->GetGameObject(), "Box", {100, 100}, {200, 200});
    auto* button = box->GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button->OnClick.Add([&] { ++clicks; }).AddTo(subs);
    Step();
    // After the camera's own clear.
    ASSERT_EQ(backend.LastFrame().Size(), 2u);
    // Index 0 is the clear. The tolerance is wider than for overlay canvases, since these
    // coordinates have been through the camera's transform.
    EXPECT_RECT_NEAR(backend.LastFrame().Commands()[1].Area, 100, 100, 200, 200, 0.05);
    Tap({150, 150});
    Tap({350, 150});
    // The box spans x 100 to 300, so the tap at 150 hits it and the one at 350 misses.
    EXPECT_EQ(clicks, 1);
}

} // namespace
