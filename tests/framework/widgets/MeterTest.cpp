/*
 * Checks a meter whose needle moves sideways over a bar as its value goes from 0 to 1. The fixture
 * builds the bar and needle, and the tests write values and read back the stored value and the
 * needle's local position. The bar is centred on x = 0, so the needle's x is (value - 0.5) times
 * the width.
 */
#include "framework/widgets/Meter.h"
#include "tests/framework/widgets/WidgetFixture.h"

#include <gtest/gtest.h>
#include <limits>

using namespace engine;
using framework::Meter;

namespace {

class MeterTest : public widget_testing::WidgetFixture {
protected:
    Meter* MakeMeter(float width) {
        Meter* meter = nullptr;
        Build([&](Transform*) {
            auto* canvas = Canvas();
            auto* root = Box(canvas, "Meter", {width, 100});
            auto* bar = Box(root, "Bar", {width, 40})->AddComponent<Image>();
            auto* needle = Box(root, "Needle", {10, 60});
            // An odd starting place shows whether creation moves the needle, and whether later
            // writes keep its y and z.
            needle->GetTransform().SetLocalPosition({33, 7, 5}); // where the scene put it
            meter = root->AddComponent<Meter>();
            meter->_backgroud = bar;
            meter->_needle = needle->AddComponent<Image>();
            return canvas;
        });
        return meter;
    }
};

TEST_F(MeterTest, TheNeedleSlidesAcrossTheBarWidthWithTheClampedValue) {
    struct Case {
        float value, stored, x;
    };
    // With a width of 400, 0.25 gives (0.25 - 0.5) * 400 = -100. Values outside 0 to 1 are clamped
    // before they are stored.
    const Case cases[] = {
        {0.25f, 0.25f, -100},
        {0.0f, 0.0f, -200},
        {0.5f, 0.5f, 0},
        {1.0f, 1.0f, 200},
        {-0.3f, 0.0f, -200},
        {7.0f, 1.0f, 200},
        {0.75f, 0.75f, 100},
        // Not a number is not below 0 and not below 1: the right end, never NaN on screen.
        {std::numeric_limits<float>::quiet_NaN(), 1.0f, 200},
    };
    Meter* meter = MakeMeter(400);
    EXPECT_EQ(meter->MeterWidth(), 400);
    auto& needle = meter->_needle->GetTransform();
    EXPECT_EQ(needle.LocalPosition(), Vector3(33, 7, 5)); // untouched until Value is written
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        meter->SetValue(c.value);
        EXPECT_EQ(meter->Value(), c.stored);
        EXPECT_FLOAT_EQ(needle.LocalPosition().x, c.x);
        EXPECT_EQ(needle.LocalPosition().y, 7);
        EXPECT_EQ(needle.LocalPosition().z, 5);
    }
}

TEST_F(MeterTest, TheTravelIsTheBarWidthTakenAtCreation) {
    Meter* meter = MakeMeter(400);
    // Widening the bar afterwards has no effect: the right end stays at 400 / 2 = 200, not 1000 /
    // 2 = 500.
    RectTransformOf(meter->_backgroud->GetGameObject()).SetSizeDelta({1000, 40});
    meter->SetValue(1);
    EXPECT_FLOAT_EQ(meter->_needle->GetTransform().LocalPosition().x, 200);
}

} // namespace
