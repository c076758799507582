/*
 * Holds two drawing paths to the same expected pixels. The test parameter picks the path,
 * MakePainter builds a Painter for it, and the fixture skips the test when none can be had. Tests
 * fill a DrawList, send it through the fixture's Draw as one frame and look at single pixels of
 * the picture read back. Upload counts, cache entries and the captured log show what pixels
 * cannot.
 */
#include "engine/backend/sdl/SdlRenderBackend.h"

#include "engine/backend/sdl/GlOffscreenTarget.h"
#include "engine/backend/sdl/SdlSurfaceTarget.h"
#include "engine/core/Debug.h"
#include "engine/render/PixelImages.h"
#include "tests/engine/backend/sdl/SdlTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace engine;

namespace {

// Both targets are Size by Size, and the tests write 64 and positions below it as plain numbers,
// so changing this means changing them too.
constexpr int Size = 64;

// The 2D commands draw the same through either desktop backend: SDL's software renderer over
// a surface, and OpenGL into an offscreen framebuffer.
enum class Path { Software, OpenGL };

// A backend and the picture it draws into, cleared to black.
class Painter {
public:
    // Painters are deleted through a pointer to this base, so the destructor must be virtual for
    // the target and backend to be released.
    virtual ~Painter() = default;
    virtual RenderBackend& Backend() = 0;
    virtual bool Read(PixelImage& out) = 0;
    virtual int Uploads() const = 0;
    virtual std::size_t ImageEntries() const = 0;
    // Separate from EndFrame on the backend: this one also has to deal with a frame in which
    // nothing was drawn.
    virtual void CompleteFrame() = 0;
    virtual void SetClearColor(Color c) = 0;
};

class SoftwarePainter final : public Painter {
public:
    // The renderer is taken from the member, not from the parameter, which is empty once it has
    // been moved from.
    SoftwarePainter(std::unique_ptr<SdlSurfaceTarget> target, const SdlRenderOptions& options)
        : _target(std::move(target)), _render(_target->Renderer(), options) {}
    RenderBackend& Backend() override { return _render; }
    bool Read(PixelImage& out) override { return _target->ReadPixels(out); }
    int Uploads() const override { return _render.Images().Uploads(); }
    std::size_t ImageEntries() const override { return _render.Images().Size(); }
    void CompleteFrame() override { _render.CompleteFrame(); }
    void SetClearColor(Color c) override { _render.SetClearColor(c); }

private:
    // Must stay declared before _render: members are built in this order and destroyed in reverse,
    // so the renderer exists before the backend is given it and outlives it.
    std::unique_ptr<SdlSurfaceTarget> _target;
    SdlRenderBackend _render;
};

// Unlike the software painter it holds no backend of its own. The target carries one, so the calls
// go through Render().
class GlPainter final : public Painter {
public:
    explicit GlPainter(std::unique_ptr<GlOffscreenTarget> target) : _target(std::move(target)) {}
    RenderBackend& Backend() override { return _target->Render(); }
    bool Read(PixelImage& out) override { return _target->ReadPixels(out); }
    int Uploads() const override { return _target->Render().Images().Uploads(); }
    std::size_t ImageEntries() const override { return _target->Render().Images().Size(); }
    void CompleteFrame() override { _target->Render().CompleteFrame(); }
    void SetClearColor(Color c) override { _target->Render().SetClearColor(c); }

private:
    std::unique_ptr<GlOffscreenTarget> _target;
};

// Null, with the reason, when the path cannot be had on this machine.
std::unique_ptr<Painter> MakePainter(Path path, const SdlRenderOptions& options, std::string& error) {
    if (path == Path::Software) {
        auto target = SdlSurfaceTarget::Create(Size, Size, error);
        if (!target) return nullptr;
        return std::make_unique<SoftwarePainter>(std::move(target), options);
    }
    // The options go in here because the target makes its own backend; on the software path they
    // go to the painter instead.
    auto target = GlOffscreenTarget::Create(Size, Size, error, options);
    if (!target) return nullptr;
    return std::make_unique<GlPainter>(std::move(target));
}

class SdlRenderBackendTest : public ::testing::TestWithParam<Path> {
protected:
    void SetUp() override {
        // Has to come before the painter is made, since SDL reads the driver choice from the
        // environment when it starts.
        sdl_test::UseHeadlessDrivers();
        std::string error;
        painter = MakePainter(GetParam(), {}, error);
        // A skip in SetUp keeps the test body from running, so the tests may use painter without
        // checking it for null.
        if (!painter) GTEST_SKIP() << "this drawing path is not available here: " << error;
    }

    // Draws one list as a whole frame and reads it back.
    PixelImage Draw(const DrawList& list) {
        // Stops at EndFrame and leaves CompleteFrame to the caller; the last test depends on that
        // difference.
        RenderBackend& render = painter->Backend();
        render.BeginFrame();
        render.Submit(list);
        render.EndFrame();
        PixelImage out;
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns a picture.
        EXPECT_TRUE(painter->Read(out));
        return out;
    }
    // The pixel at engine coordinates (origin bottom left).
    static Color32 At(const PixelImage& img, int x, int y) { return PixelAt(img, x, img.Height - 1 - y); }
    // Leaves out alpha, so comparisons made through it say nothing about transparency.
    static std::string Hex(Color32 c) { return Color::ToHtmlStringRGB(c); }

    // Makes a new image on each call, so two calls give two separate pictures even though their
    // pixels are equal.
    static std::shared_ptr<PixelImage> TwoColours() {
        // Left pixel red, right pixel blue.
        auto img = std::make_shared<PixelImage>();
        img->Width = 2, img->Height = 1;
        img->Rgba = {255, 0, 0, 255, 0, 0, 255, 255};
        img->Version = 1;
        return img;
    }

    // Declared before painter, so it is already capturing when SetUp builds the painter and still
    // is when the painter is destroyed.
    ScopedLogCapture log;
    std::unique_ptr<Painter> painter;
};

// The last argument names the instances; without it gtest would number them. Such names may hold
// letters, digits and underscores but no spaces.
INSTANTIATE_TEST_SUITE_P(Paths, SdlRenderBackendTest, ::testing::Values(Path::Software, Path::OpenGL),
                         [](const ::testing::TestParamInfo<Path>& info) {
                             return info.param == Path::Software ? std::string("Software")
                                                                 : std::string("OpenGL");
                         });

TEST_P(SdlRenderBackendTest, ShapesLandWhereTheEngineSaysWithTheOriginBottomLeft) {
    DrawList list;
    list.FillRect(Rect(0, 0, 10, 10), Color::Red());         // bottom left
    list.FillRect(Rect(30, 50, 20, 10), Color::Green(), 90); // turned: 10 wide, 20 tall at (40, 55)
    list.FillEllipse(Rect(0, 40, 20, 20), Color::Blue());    // a disc at (10, 50)
    list.FillPolygon({{40, 0}, {60, 0}, {60, 20}},
                     Color::White()); // right-angled, the corner at bottom right
    const PixelImage img = Draw(list);
    EXPECT_EQ(Hex(At(img, 2, 2)), "FF0000");
    EXPECT_EQ(Hex(At(img, 2, 12)), "000000");
    // Turned about its centre (40, 55), the rectangle spans x 35 to 45 and y 45 to 65. This point
    // and the next lie above and below the 50 to 60 it covered before the turn.
    EXPECT_EQ(Hex(At(img, 40, 62)), "00FF00");
    EXPECT_EQ(Hex(At(img, 40, 47)), "00FF00");
    EXPECT_EQ(Hex(At(img, 33, 55)), "000000"); // was inside before the turn
    EXPECT_EQ(Hex(At(img, 10, 50)), "0000FF");
    EXPECT_EQ(Hex(At(img, 1, 41)), "000000"); // the corner of the disc's box
    EXPECT_EQ(Hex(At(img, 58, 3)), "FFFFFF");
    // The long side runs from (40, 0) to (60, 20), so at x = 42 the triangle ends at y = 2 and 17
    // is well outside.
    EXPECT_EQ(Hex(At(img, 42, 17)), "000000");
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_P(SdlRenderBackendTest, AClipLimitsDrawingUntilClearedAndAnEmptyOneHidesEverything) {
    DrawList list;
    list.SetClip(Rect(0, 0, 32, 64));
    list.FillRect(Rect(0, 0, 64, 20), Color::Red());
    list.ClearClip();
    list.FillRect(Rect(0, 30, 64, 10), Color::Green());
    // A width of zero is still a clip and must hide what follows, not count as having no clip.
    list.SetClip(Rect(10, 10, 0, 5));
    list.FillRect(Rect(0, 50, 64, 10), Color::Blue());
    list.FillEllipse(Rect(0, 50, 10, 10), Color::Blue());
    const PixelImage img = Draw(list);
    EXPECT_EQ(Hex(At(img, 10, 10)), "FF0000");
    EXPECT_EQ(Hex(At(img, 50, 10)), "000000");
    // Right of the first clip's edge at 32, so green here shows that ClearClip took effect.
    EXPECT_EQ(Hex(At(img, 50, 35)), "00FF00");
    // Both blue shapes cover this point, while the next check lies in the rectangle alone.
    EXPECT_EQ(Hex(At(img, 5, 55)), "000000");
    EXPECT_EQ(Hex(At(img, 50, 55)), "000000");
}

TEST_P(SdlRenderBackendTest, TexturedPolygonsFollowTheirUVsAndBlendInPaintersOrder) {
    DrawList list;
    // Upright in the bottom half, mirrored in the top half.
    list.FillTexturedPolygon({{0, 0}, {64, 0}, {64, 32}, {0, 32}}, {{0, 1}, {1, 1}, {1, 0}, {0, 0}},
                             TwoColours());
    list.FillTexturedPolygon({{0, 32}, {64, 32}, {64, 64}, {0, 64}}, {{1, 1}, {0, 1}, {0, 0}, {1, 0}},
                             TwoColours());
    // Half-transparent white over the top right corner, after the pictures.
    list.FillRect(Rect(48, 48, 16, 16), Color(1, 1, 1, 0.5f));
    const PixelImage img = Draw(list);
    // Stretched over 64 units, the two pixels have their centres at x = 16 and 48. Smoothing mixes
    // them between those, so the checks at 4 and 60 see pure colours.
    EXPECT_EQ(At(img, 4, 16).r, 255);
    EXPECT_EQ(At(img, 4, 16).b, 0);
    EXPECT_EQ(At(img, 60, 16).b, 255);
    EXPECT_EQ(At(img, 60, 16).r, 0);
    EXPECT_EQ(At(img, 4, 40).b, 255);
    EXPECT_EQ(At(img, 60, 40).r, 255);
    // The mirrored picture is red here. Half white over it keeps red at 255 and lifts green and
    // blue from 0 to 127.5, with 2 levels allowed for rounding.
    const Color32 veiled = At(img, 60, 60);
    EXPECT_NEAR(veiled.r, 255, 2);
    EXPECT_NEAR(veiled.g, 128, 2);
    EXPECT_NEAR(veiled.b, 128, 2);
}

TEST_P(SdlRenderBackendTest, AnImageIsUploadedOnceAndAgainOnlyWhenItsVersionChanges) {
    auto img = TwoColours();
    DrawList list;
    list.DrawImage(img, Rect(0, 0, 64, 64));
    Draw(list);
    Draw(list);
    EXPECT_EQ(painter->Uploads(), 1);
    // Changes the pixels in place, with the same object and size, so the raised Version is what
    // tells the backend to upload again.
    img->Rgba[0] = 0, img->Rgba[1] = 255; // the left pixel turns green
    ++img->Version;
    const PixelImage shown = Draw(list);
    EXPECT_EQ(painter->Uploads(), 2);
    EXPECT_EQ(At(shown, 2, 30).g, 255);

    // A broken picture draws nothing and is reported once, not every frame.
    auto broken = std::make_shared<PixelImage>();
    // A 4x4 picture needs 64 bytes and this one has 3, so reading it by its stated size would run
    // past the end.
    broken->Width = 4, broken->Height = 4, broken->Rgba.resize(3);
    DrawList bad;
    bad.DrawImage(broken, Rect(0, 0, 64, 64));
    Draw(bad);
    Draw(bad);
    EXPECT_EQ(log.CountWithPrefix(LogType::Error, "An image of 4x4"), 1);
    // The pointer and the list's command both go, and the empty frame after them gives the backend
    // a chance to drop the entry. The test still holds broken, so that entry stays.
    img.reset();
    list.Clear();
    Draw(list);
    EXPECT_EQ(painter->ImageEntries(), 1u); // only the broken one's entry; a freed image's texture goes
}

TEST_P(SdlRenderBackendTest, TextSitsOnItsBaselineAndMeasuresLikeItDraws) {
    const FontRef font{"DejaVuSans", 24, false, false};
    const TextMetrics m = painter->Backend().MeasureText(font, "Hi");
    ASSERT_GT(m.Width, 0);
    // One caret position more than there are characters: before H, between the two, and after i,
    // where it equals the full width.
    ASSERT_EQ(m.CaretX.size(), 3u);
    EXPECT_EQ(m.CaretX[0], 0);
    EXPECT_GT(m.CaretX[1], 0);
    EXPECT_LT(m.CaretX[1], m.Width);
    EXPECT_EQ(m.CaretX[2], m.Width);
    EXPECT_GT(m.Ascent, 0);
    EXPECT_GE(m.Height, m.Ascent);

    DrawList list;
    list.DrawText("Hi", Vector2(4, 20), font, Color::White());
    const PixelImage img = Draw(list);
    // The bounds start inside out, so a picture without text leaves right at -1 and fails the
    // check after the loop instead of giving a false box.
    int left = Size, right = -1, bottom = Size, top = -1;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            // Skips pixels less than half bright, so the soft edges of the glyphs do not widen the
            // box.
            if (At(img, x, y).r < 128) continue;
            left = std::min(left, x), right = std::max(right, x);
            bottom = std::min(bottom, y), top = std::max(top, y);
        }
    }
    ASSERT_GE(right, 0) << "no text drawn";
    // Capitals stand on the baseline and rise about 0.73 of the size.
    EXPECT_NEAR(bottom, 20, 1);
    EXPECT_NEAR(top - bottom + 1, 0.73 * 24, 2);
    EXPECT_GE(left, 4);
    EXPECT_LE(right, 4 + static_cast<int>(m.Width));
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_P(SdlRenderBackendTest, WithoutItsFontFileTextIsReportedOnceAndMeasuredWithAFixedAdvance) {
    SdlRenderOptions options;
    options.FontDirectory = "/nonexistent/fonts";
    painter.reset(); // one context at a time
    std::string error;
    std::unique_ptr<Painter> noFontsPainter = MakePainter(GetParam(), options, error);
    // A failure and not a skip: SetUp has already shown that this path can be had here.
    ASSERT_NE(noFontsPainter, nullptr) << error;
    RenderBackend& noFonts = noFontsPainter->Backend();
    const FontRef font{"DejaVuSans", 20, false, false};
    const TextMetrics m = noFonts.MeasureText(font, "abc");
    // The fallback must agree with NullRenderBackend, so text without its font gets the same width
    // on either backend.
    EXPECT_EQ(m.Width, NullRenderBackend().MeasureText(font, "abc").Width);
    DrawList list;
    list.DrawText("abc", Vector2(0, 10), font, Color::White());
    noFonts.BeginFrame();
    // One measurement and two submits each need the missing font, yet a single error may be
    // logged.
    noFonts.Submit(list);
    noFonts.Submit(list);
    noFonts.EndFrame();
    EXPECT_EQ(log.CountWithPrefix(LogType::Error, "Font file missing"), 1);
}

TEST_P(SdlRenderBackendTest, AFrameNobodyDrewIsClearedWhenCompleted) {
    DrawList list;
    list.FillRect(Rect(0, 0, 64, 64), Color::Red());
    Draw(list);
    painter->CompleteFrame(); // the end of the frame that drew
    // Set after the red frame is completed, so blue can come only from the completion that
    // follows.
    painter->SetClearColor(Color(0, 0, 1, 1));
    painter->CompleteFrame(); // nothing drew this frame
    PixelImage img;
    ASSERT_TRUE(painter->Read(img));
    EXPECT_EQ(Hex(At(img, 30, 30)), "0000FF");
    // A frame that drew is left as it is.
    painter->Backend().BeginFrame();
    painter->Backend().Submit(list);
    // Called with no EndFrame before it. The clear colour is still blue, so a frame wrongly taken
    // for undrawn would show up at once.
    painter->CompleteFrame();
    ASSERT_TRUE(painter->Read(img));
    EXPECT_EQ(Hex(At(img, 30, 30)), "FF0000");
}

} // namespace
