/*
 * Checks the conversions made before SDL draws: whether a textured polygon can be placed as one
 * image, how many segments an ellipse gets, and how float colours become bytes. Three tests call
 * functions with fixed values and compare the results. The other draws a small picture through a
 * software surface and reads pixels back, and is skipped where that surface cannot be made.
 */
#include "engine/backend/sdl/SdlGeometry.h"

#include "engine/backend/sdl/SdlRenderBackend.h"
#include "engine/backend/sdl/SdlSurfaceTarget.h"
#include "engine/render/PixelImages.h"
#include "tests/engine/backend/sdl/SdlTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace engine;

namespace {

// Corners counter-clockwise from the bottom left of (x, y, w, h).
std::vector<Vector2> Quad(float x, float y, float w, float h) {
    // The order matters: points and UVs are matched by index, so the first UV of a case belongs to
    // the bottom left corner.
    return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

TEST(SdlGeometryTest, APictureOnARectangleBecomesAnImagePlacement) {
    const std::vector<Vector2> upright = {{0, 1}, {1, 1}, {1, 0}, {0, 0}}; // v runs down the picture
    // The half-texel inset a 4x4 weight picture uses, its points on the tile's corners.
    const std::vector<Vector2> inset = {
        {0.125f, 0.875f}, {0.875f, 0.875f}, {0.875f, 0.125f}, {0.125f, 0.125f}};
    // Empty colors mean no tint, and an empty expected means the polygon must be declined. In the
    // quarter turn the first side runs from (50, 20) to (50, 60), so the width is 40 and the
    // height 30; around the centre (35, 40) that gives Rect(15, 25, 40, 30). In the inset case
    // 0.75 of the picture covers 30 units, so the whole is 40 wide and starts 0.125 * 40 = 5 units
    // before the tile.
    const struct {
        const char* name;
        std::vector<Vector2> points, uvs;
        std::vector<Color> colors;
        std::optional<PicturePlacement> expected;
    } cases[] = {
        {"upright",
         Quad(10, 20, 40, 30),
         upright,
         {},
         PicturePlacement{Rect(10, 20, 40, 30), 0, std::nullopt}},
        {"mirrored top to bottom",
         Quad(10, 20, 40, 30),
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
         {},
         PicturePlacement{Rect(10, 50, 40, -30), 0, std::nullopt}},
        {"a quarter turn",
         {{50, 20}, {50, 60}, {20, 60}, {20, 20}},
         upright,
         {},
         PicturePlacement{Rect(15, 25, 40, 30), 90, std::nullopt}},
        {"part of the picture, upright: the whole placed larger and clipped",
         Quad(0, 0, 30, 30),
         inset,
         {},
         PicturePlacement{Rect(-5, -5, 40, 40), 0, Rect(0, 0, 30, 30)}},
        {"white point colours are no tint", Quad(10, 20, 40, 30), upright,
         std::vector<Color>(4, Color::White()), PicturePlacement{Rect(10, 20, 40, 30), 0, std::nullopt}},
        {"a trapezoid", {{0, 0}, {40, 0}, {30, 30}, {10, 30}}, upright, {}, std::nullopt},
        {"tinted corners", Quad(10, 20, 40, 30), upright, std::vector<Color>(4, Color::Red()), std::nullopt},
        {"UVs that turn against the sides",
         Quad(10, 20, 40, 30),
         {{0, 1}, {1, 0}, {1, 1}, {0, 0}},
         {},
         std::nullopt},
        {"an eighth turn",
         {{0, 0}, {20, 20}, {0, 40}, {-20, 20}},
         upright,
         {},
         PicturePlacement{Rect(-14.142f, 5.858f, 28.284f, 28.284f), 45, std::nullopt}},
        {"part of the picture on a turned rectangle, which cannot clip",
         {{0, 0}, {20, 20}, {0, 40}, {-20, 20}},
         inset,
         {},
         std::nullopt},
        {"a repeat", Quad(0, 0, 30, 30), {{0, 2}, {2, 2}, {2, 0}, {0, 0}}, {}, std::nullopt},
        {"a triangle", {{0, 0}, {1, 0}, {1, 1}}, {{0, 0}, {1, 0}, {1, 1}}, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = PictureOnRectangle(c.points, c.uvs, c.colors);
        // Compared first because the checks below dereference both values. A failed ASSERT leaves
        // the test, so later cases do not run.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.name;
        if (!got) continue;
        // The tolerance is needed for the eighth turn, whose expected numbers are rounded: its
        // side is the root of 800, about 28.2843, written as 28.284.
        EXPECT_NEAR(got->Area.x, c.expected->Area.x, 1e-3) << c.name;
        EXPECT_NEAR(got->Area.y, c.expected->Area.y, 1e-3) << c.name;
        EXPECT_NEAR(got->Area.width, c.expected->Area.width, 1e-3) << c.name;
        EXPECT_NEAR(got->Area.height, c.expected->Area.height, 1e-3) << c.name;
        EXPECT_NEAR(got->Degrees, c.expected->Degrees, 1e-3) << c.name;
        ASSERT_EQ(got->Clip.has_value(), c.expected->Clip.has_value()) << c.name;
        if (got->Clip) {
            // Compared exactly, unlike the area: the clip must be the polygon's own rectangle, not
            // one worked back from the scaled picture.
            EXPECT_EQ(*got->Clip, *c.expected->Clip) << c.name;
        }
    }
}

TEST(SdlGeometryTest, EveryPointOfASmallWeightPictureShowsOnItsTile) {
    // Four weights across a tile, the first and last points on its edges: the software
    // renderer's own triangle path would lose the last one.
    sdl_test::UseHeadlessDrivers();
    std::string error;
    auto target = SdlSurfaceTarget::Create(64, 8, error);
    if (!target) GTEST_SKIP() << error;
    // Draws with the renderer the target owns, so the target is declared first and destroyed last.
    SdlRenderBackend render(target->Renderer());
    const std::vector<float> weights = {0, 1, 0, 1, 0, 1, 0, 1}; // two rows alike
    // Weight 0 becomes white and weight 1 black, so the four columns alternate from white to
    // black.
    auto picture = MakeWeightImage(weights, 4, 2, Color::White(), Color::Black());
    DrawList list;
    // In a picture of 4 by 2, 0.125 and 0.875 are the centres of the first and last columns, 0.25
    // and 0.75 those of the rows. The four points therefore land at x = 0, 21.3, 42.7 and 64.
    list.FillTexturedPolygon(Quad(0, 0, 64, 8),
                             {{0.125f, 0.75f}, {0.875f, 0.75f}, {0.875f, 0.25f}, {0.125f, 0.25f}}, picture);
    render.BeginFrame();
    render.Submit(list);
    render.EndFrame();
    PixelImage img;
    ASSERT_TRUE(target->ReadPixels(img));
    // Smoothed between points: within a few levels of each point's own colour.
    EXPECT_GT(PixelAt(img, 0, 4).r, 240);  // point 0 at the left edge: clean
    EXPECT_LT(PixelAt(img, 21, 4).r, 15);  // point 1, a third of the way
    EXPECT_GT(PixelAt(img, 42, 4).r, 240); // point 2
    EXPECT_LT(PixelAt(img, 63, 4).r, 15);  // point 3 at the right edge: dirty
}

TEST(SdlGeometryTest, EllipsesGetMoreSegmentsAsTheyGrowWithinBounds) {
    // Twelve segments is the floor for a tiny ellipse and 128 the ceiling for a huge one; between
    // them, growing just one of the two extents must already add segments.
    EXPECT_EQ(EllipseSegments(1, 1), 12);
    EXPECT_LT(EllipseSegments(20, 10), EllipseSegments(60, 10));
    EXPECT_EQ(EllipseSegments(5000, 5000), 128);
}

TEST(SdlGeometryTest, ChannelsRoundAndClampIncludingNaN) {
    // 0.5 * 255 is 127.5 and must round up to 128, where cutting off would give 127. NaN needs
    // care of its own: it compares false with any bound, and converting it to an integer is
    // undefined, so it has to end as 0.
    const SDL_Color c = ToSdlColor(Color(0.5f, 2.0f, -1.0f, std::nanf("")));
    EXPECT_EQ(c.r, 128);
    EXPECT_EQ(c.g, 255);
    EXPECT_EQ(c.b, 0);
    EXPECT_EQ(c.a, 0);
}

} // namespace
