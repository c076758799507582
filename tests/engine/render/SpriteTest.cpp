/*
 * Checks how a sprite's pixel size, density and pivot become world sizes and bounds, how weight
 * arrays become pixel images, and what a draw list accepts. The sprite tests use the engine
 * fixture because they create game objects, but they read sizes straight from the renderer without
 * stepping a frame. The image and draw list tests need no engine and are plain tests.
 */
#include "engine/render/Sprite.h"
#include "engine/core/Errors.h"
#include "engine/render/PixelImages.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class SpriteTest : public render_test::RenderFixture {};

TEST_F(SpriteTest, SimpleDrawsAtTheSpriteSizeAndSlicedOrTiledAtTheGivenSize) {
    auto bg = Sprite::CreateBlank("bg", 1080, 1920, Color::White(), 100);
    EXPECT_EQ(bg->GetRect(), Rect(0, 0, 1080, 1920));
    // Pixels divided by pixels per unit: 1080 / 100 = 10.8 and 1920 / 100 = 19.2.
    EXPECT_EQ(bg->WorldSize(), Vector2(10.8f, 19.2f));
    auto* r = GameObject::Create("bg")->AddComponent<SpriteRenderer>();
    r->SetSprite(bg);
    EXPECT_EQ(r->DrawnSize(), Vector2(10.8f, 19.2f));
    r->SetSize({10.8f, 23.4f}); // read only by the sliced and tiled modes
    EXPECT_EQ(r->DrawnSize(), Vector2(10.8f, 19.2f));
    // The size set in Simple mode was kept, so changing the mode is enough to apply it.
    r->SetDrawMode(SpriteDrawMode::Sliced);
    EXPECT_EQ(r->DrawnSize(), Vector2(10.8f, 23.4f));
    EXPECT_EQ(r->LocalBounds().size, Vector3(10.8f, 23.4f, 0));
    // Scaled the way a background fits a taller screen.
    r->SetDrawMode(SpriteDrawMode::Simple);
    // 19.2 × 1.21875 = 23.4, the height of the sliced case reached through the transform instead.
    r->GetTransform().SetLocalScale({1, 1.21875f, 1});
    EXPECT_NEAR(r->GetBounds().size.y, 23.4f, 1e-4f);
}

TEST_F(SpriteTest, ThePivotSitsAtTheObjectsOrigin) {
    auto s = Sprite::CreateBlank("corner", 100, 50, Color::Red(), 100, {0, 0});
    auto* r = GameObject::Create("s")->AddComponent<SpriteRenderer>();
    r->SetSprite(s);
    // With the pivot in the corner the 1 × 0.5 bounds start at the origin, so their centre lies at
    // half the size.
    EXPECT_EQ(r->LocalBounds().center, Vector3(0.5f, 0.25f, 0));
    EXPECT_EQ(r->LocalBounds().size, Vector3(1, 0.5f, 0));
}

TEST_F(SpriteTest, BadSpritesAndImagesFailWithNamedErrors) {
    EXPECT_THROW(Sprite::Create("none", nullptr), ArgumentError);
    EXPECT_THROW(Sprite::Create("ppu", MakeSolidImage(1, 1, Color::White()), 0), ArgumentOutOfRangeError);
    EXPECT_THROW(Sprite::CreateBlank("flat", 0, 10, Color::White()), ArgumentOutOfRangeError);
    EXPECT_THROW(MakeSolidImage(0, 4, Color::White()), ArgumentOutOfRangeError);
    const auto img = MakeSolidImage(2, 2, Color::White());
    // A 2 × 2 image has indices 0 and 1: x = 2 is the first past the end, y = -1 the first before
    // the start.
    EXPECT_THROW(PixelAt(*img, 2, 0), IndexOutOfRangeError);
    EXPECT_THROW(PixelAt(*img, 0, -1), IndexOutOfRangeError);
}

TEST(PixelImagesTest, AWeightImageHasAPixelPerPointRowByRow) {
    // The index is y * 3 + x, so the NaN lands on pixel (1, 1) and the 7 on pixel (2, 1).
    const float weights[] = {0, 1, 0.5f, 1, std::numeric_limits<float>::quiet_NaN(), 7};
    const Color clean(0.6886792f, 0.6886792f, 0.801f, 0), dirt(0.4f, 0.2f, 0, 1);
    const auto img = MakeWeightImage(weights, 3, 2, clean, dirt);
    EXPECT_EQ(img->Width, 3);
    EXPECT_EQ(img->Height, 2);
    EXPECT_EQ(PixelAt(*img, 0, 0), Color32(clean));
    EXPECT_EQ(PixelAt(*img, 1, 0), Color32(dirt));
    EXPECT_EQ(PixelAt(*img, 2, 0), Color32(Color::Lerp(clean, dirt, 0.5f)));
    EXPECT_EQ(PixelAt(*img, 1, 1), Color32(clean)); // NaN counts as clean
    EXPECT_EQ(PixelAt(*img, 2, 1), Color32(dirt));  // clamped
    const uint64_t v = img->Version;
    // Repaints the image in place with its sides swapped; 2 × 3 still matches the six weights. The
    // version must grow, as the image object stays the same.
    PaintWeightImage(*img, weights, 2, 3, clean, dirt);
    EXPECT_EQ(img->Width, 2);
    EXPECT_GT(img->Version, v);
    // 4 × 2 would need eight weights, and there are six.
    EXPECT_THROW(PaintWeightImage(*img, weights, 4, 2, clean, dirt), ArgumentError);
    EXPECT_EQ(img->Width, 2); // untouched by a failed call
    EXPECT_THROW(MakeWeightImage({}, 0, 0, clean, dirt), ArgumentError);
}

TEST(DrawListTest, ATexturedPolygonNeedsAUvPerPoint) {
    DrawList list;
    const auto img = MakeSolidImage(1, 1, Color::White());
    EXPECT_THROW(list.FillTexturedPolygon({{0, 0}, {1, 0}, {1, 1}}, {{0, 0}}, img), ArgumentError);
    // The count of UVs must be checked before the command is appended, so a failed call leaves the
    // list as it was.
    EXPECT_EQ(list.Size(), 0u);
    list.FillTexturedPolygon({{0, 0}, {1, 0}, {1, 1}}, {{0, 0}, {1, 0}, {1, 1}}, img, Color::Red());
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_EQ(list.Commands()[0].Type, DrawCommand::Kind::FillPolygon);
    EXPECT_EQ(list.Commands()[0].Pixels, img);
    EXPECT_EQ(list.Commands()[0].Fill, Color::Red());
}

} // namespace
