/*
 * Checks the components that fit a camera, a canvas and a background sprite to the screen. A test
 * installs a screen provider, builds an object with the component, steps a frame so that the
 * component does its work, and compares the result with numbers worked out from the screen and its
 * safe area. The provider is global and held by pointer, so it has to be installed before the step
 * and removed before the screen it points to is destroyed.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/services/CameraScreenAdjuster.h"
#include "game/services/CanvasSafeAreaAdjuster.h"
#include "game/services/SpriteBgScaler.h"
#include "tests/game/services/ServicesFixture.h"

#include <gtest/gtest.h>

#include <optional>

using namespace game;

namespace {

class ScreenFittingTest : public services_test::ServicesFixture {
protected:
    // This body runs before the screen member is destroyed, so the global provider pointer is
    // cleared while its target still exists.
    ~ScreenFittingTest() override { engine::Screen::SetProvider(nullptr); }
    // Without a safe area the whole screen counts as safe, from (0, 0) to the full width and
    // height.
    void UseScreen(int w, int h, std::optional<engine::Rect> safe = std::nullopt) {
        // A repeated call replaces the previous screen in place, so a test can change the size
        // halfway through.
        screen.emplace(w, h, safe.value_or(engine::Rect(0, 0, float(w), float(h))));
        engine::Screen::SetProvider(&*screen);
    }
    std::optional<engine::FixedScreen> screen;
};

// The reference is 1080 × 1920 at 100 pixels per unit; the camera starts at size 5.
TEST_F(ScreenFittingTest, TheStageCameraFitsTheReferenceToTheScreen) {
    // One screen, the adjuster's three options and the orthographic size expected, which is half
    // the visible height in world units.
    struct Case {
        int w, h;
        std::optional<engine::Rect> safe;
        ScreenMatchType match;
        bool safeArea, widthExpand;
        float size;
    };
    // Matching height gives 1920 / 100 / 2 = 9.6. Matching width keeps the half width at 5.4, so
    // 1080 × 2340 gives 5.4 × 2340 / 1080 = 11.7, and a safe height of 2200 gives 11.0. A 1536 ×
    // 2048 screen is wider in shape than the reference: with widthExpand it gets 9.6, without it
    // the starting 5 stays.
    const Case cases[] = {
        {1080, 2340, {}, ScreenMatchType::Width, false, false, 11.7f},
        {1080, 1920, {}, ScreenMatchType::Width, false, false, 9.6f},
        {1536, 2048, {}, ScreenMatchType::Width, false, true, 9.6f},
        {1536, 2048, {}, ScreenMatchType::Width, false, false, 5.0f}, // wider: left alone
        {1536, 2048, {}, ScreenMatchType::Height, false, false, 9.6f},
        {1080, 2340, {}, ScreenMatchType::Height, false, false, 9.6f},
        {1080, 2340, engine::Rect(0, 60, 1080, 2200), ScreenMatchType::Width, true, false, 11.0f},
        {1080, 2340, engine::Rect(0, 60, 1080, 2200), ScreenMatchType::Width, false, false, 11.7f},
    };
    for (const Case& c : cases) {
        UseScreen(c.w, c.h, c.safe);
        // Each row needs a new camera, because an adjuster that has done its fitting does not
        // react again.
        engine::GameObject* go = engine::GameObject::Create("Camera");
        auto* camera = go->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        auto* fit = go->AddComponent<CameraScreenAdjuster>();
        // The options are set before the step, since the single fit happens during it.
        fit->_matchType = c.match;
        fit->_targetSafeArea = c.safeArea;
        fit->_widthExpand = c.widthExpand;
        Step();
        EXPECT_NEAR(camera->OrthographicSize(), c.size, 1e-4f) << c.w << "x" << c.h;
        // Once only: a later screen change is not followed.
        UseScreen(1080, 1920);
        Step();
        EXPECT_NEAR(camera->OrthographicSize(), c.size, 1e-4f);
    }
}

TEST_F(ScreenFittingTest, TheCanvasShrinksToTheSafeArea) {
    UseScreen(1080, 2340, engine::Rect(0, 100, 1080, 2140));
    auto* go =
        engine::GameObject::CreateWithTransform("Safe", nullptr, std::make_unique<engine::RectTransform>());
    auto& rect = static_cast<engine::RectTransform&>(go->GetTransform());
    // A size other than zero, so that the check for (0, 0) proves the component reset it.
    rect.SetSizeDelta({50, 50});
    go->AddComponent<CanvasSafeAreaAdjuster>();
    Step();
    EXPECT_EQ(rect.SizeDelta(), engine::Vector2(0, 0));
    // The safe area runs from y = 100 to 100 + 2140 = 2240, so the anchors become 100 / 2340,
    // about 0.043, and 2240 / 2340, about 0.957.
    EXPECT_NEAR(rect.AnchorMin().y, 100.0f / 2340, 1e-6f);
    EXPECT_NEAR(rect.AnchorMax().y, 2240.0f / 2340, 1e-6f);
    EXPECT_FLOAT_EQ(rect.AnchorMin().x, 0);
    EXPECT_FLOAT_EQ(rect.AnchorMax().x, 1);

    // With no safe area given, the anchors must span the whole parent, from (0, 0) to (1, 1).
    UseScreen(1080, 1920);
    auto* whole =
        engine::GameObject::CreateWithTransform("Whole", nullptr, std::make_unique<engine::RectTransform>());
    whole->AddComponent<CanvasSafeAreaAdjuster>();
    Step();
    auto& w = static_cast<engine::RectTransform&>(whole->GetTransform());
    EXPECT_EQ(w.AnchorMin(), engine::Vector2(0, 0));
    EXPECT_EQ(w.AnchorMax(), engine::Vector2(1, 1));
}

// A window on a larger display: the safe area is in the window's pixels, not the display's.
TEST_F(ScreenFittingTest, TheCanvasFollowsTheWindowNotTheDisplayItIsOn) {
    class WindowScreen final : public engine::ScreenProvider {
    public:
        int Width() const override { return 1080; }
        int Height() const override { return 1920; }
        engine::Rect SafeArea() const override { return engine::Rect(0, 0, 1080, 1920); }
        // Differs from the window on purpose. Dividing the safe area by this resolution would put
        // the upper anchor at 1080 / 1280 = 0.84 and 1920 / 1024 = 1.875 instead of 1 and 1.
        engine::Resolution CurrentResolution() const override { return {1280, 1024, 60}; }
    } window;
    engine::Screen::SetProvider(&window);
    auto* go =
        engine::GameObject::CreateWithTransform("Safe", nullptr, std::make_unique<engine::RectTransform>());
    go->AddComponent<CanvasSafeAreaAdjuster>();
    Step();
    auto& rect = static_cast<engine::RectTransform&>(go->GetTransform());
    EXPECT_EQ(rect.AnchorMin(), engine::Vector2(0, 0));
    EXPECT_EQ(rect.AnchorMax(), engine::Vector2(1, 1));
    // The provider is a local of this test and dies before the fixture's destructor runs. The
    // object is destroyed first and the provider is then removed here, so nothing can read it
    // afterwards.
    engine::Object::Destroy(go);
    Step();
    engine::Screen::SetProvider(nullptr);
}

TEST_F(ScreenFittingTest, ABackgroundSpriteCoversTheScreen) {
    UseScreen(1080, 2340);
    // At 100 pixels per unit the sprite measures 10.8 × 19.2 units, while the screen needs 10.8 ×
    // 23.4.
    auto sprite = engine::Sprite::CreateBlank("bg", 1080, 1920, engine::Color::White(), 100);
    engine::GameObject* simple = engine::GameObject::Create("Simple");
    simple->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite);
    simple->AddComponent<SpriteBgScaler>();
    engine::GameObject* sliced = engine::GameObject::Create("Sliced");
    auto* slicedRenderer = sliced->AddComponent<engine::SpriteRenderer>();
    slicedRenderer->SetSprite(sprite);
    slicedRenderer->SetDrawMode(engine::SpriteDrawMode::Sliced);
    // A scale other than 1, to show that the sliced case sets it back.
    sliced->GetTransform().SetLocalScale({2, 2, 2});
    sliced->AddComponent<SpriteBgScaler>();
    // Without a renderer, or without a sprite, nothing changes.
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    // With a scale of 3, a reset to 1 would be noticed as well as a stretch.
    bare->GetTransform().SetLocalScale({3, 3, 3});
    bare->AddComponent<SpriteBgScaler>();
    engine::GameObject* empty = engine::GameObject::Create("Empty");
    empty->AddComponent<engine::SpriteRenderer>();
    empty->AddComponent<SpriteBgScaler>();
    Step();
    // A simple sprite is stretched by its scale: 10.8 / 10.8 = 1 across and 23.4 / 19.2 = 1.21875
    // up.
    EXPECT_EQ(simple->GetTransform().LocalScale(), engine::Vector3(1, 1.21875f, 1));
    EXPECT_EQ(sliced->GetTransform().LocalScale(), engine::Vector3(1, 1, 1));
    // A sliced sprite takes the screen's extent as its size and keeps a scale of 1, so the stretch
    // is not applied twice.
    EXPECT_NEAR(slicedRenderer->Size().x, 10.8f, 1e-5f);
    EXPECT_NEAR(slicedRenderer->Size().y, 23.4f, 1e-5f);
    EXPECT_EQ(bare->GetTransform().LocalScale(), engine::Vector3(3, 3, 3));
    EXPECT_EQ(empty->GetTransform().LocalScale(), engine::Vector3(1, 1, 1));
}

} // namespace
