/*
 * Checks the helpers that place a rectangle at an anchor of its parent or stretch it over the
 * parent. Each test hangs new elements under one panel of known place and size and compares their
 * rectangles in canvas coordinates. Objects without a RectTransform must be refused with an
 * exception.
 */
#include "engine/ui/RectPlacement.h"

#include "engine/core/Errors.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class RectPlacementTest : public ui_test::UiFixture {
protected:
    RectPlacementTest() {
        Canvas* canvas = MakeCanvas();
        parent = Child(*canvas, "Panel");
        // The offset from the canvas origin makes a result that ignores the parent's position
        // differ from the expected one.
        Place(parent, {40, 60}, {1000, 500});
    }
    GameObject* parent = nullptr;
};

TEST_F(RectPlacementTest, AnAnchoredRectangleSitsAtItsPointOfTheParentByItsPivot) {
    struct Case {
        Vector2 anchor, pivot, position, size;
        Rect expected; // in the canvas: the parent spans (40, 60) to (1040, 560)
    };
    const Case cases[] = {
        {{1, 1}, {1, 1}, {-40, -40}, {260, 120}, Rect(740, 400, 260, 120)},
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -100}, {300, 100}, Rect(390, 160, 300, 100)},
        {{0, 0}, {0, 0}, {10, 20}, {50, 60}, Rect(50, 80, 50, 60)},
        {{0.5f, 1}, {0.5f, 1}, {0, -80}, {900, 80}, Rect(90, 400, 900, 80)},
    };
    for (const Case& c : cases) {
        GameObject* g = Child(parent, "Placed");
        // First case: the anchor (1, 1) is the parent's corner (1040, 560), and the position moves
        // it to (1000, 520). The pivot (1, 1) puts the rectangle's upper right corner there, so it
        // begins at (1000 - 260, 520 - 120) = (740, 400).
        RectTransform& placed = PlaceAtAnchor(*g, c.anchor, c.pivot, c.position, c.size);
        EXPECT_EQ(&placed, &RectTransformOf(*g));
        EXPECT_EQ(placed.AnchorMin(), c.anchor);
        EXPECT_EQ(placed.AnchorMax(), c.anchor);
        EXPECT_RECT_NEAR(WorldRect(placed), c.expected.x, c.expected.y, c.expected.width, c.expected.height,
                         1e-3);
    }
}

TEST_F(RectPlacementTest, AFilledRectangleCoversItsParentLessTheInset) {
    GameObject* whole = Child(parent, "Whole");
    EXPECT_RECT_NEAR(WorldRect(FillParent(*whole)), 40, 60, 1000, 500, 1e-3);
    GameObject* inset = Child(parent, "Inset");
    // The inset is taken from every side, so the width shrinks by twice 10.
    EXPECT_RECT_NEAR(WorldRect(FillParent(*inset, 10)), 50, 70, 980, 480, 1e-3);
}

TEST_F(RectPlacementTest, AnObjectWithoutARectangleIsRefused) {
    GameObject* plain = GameObject::Create("Plain");
    EXPECT_THROW(PlaceAtAnchor(*plain, {0, 0}, {0, 0}, {0, 0}, {1, 1}), InvalidCastError);
    EXPECT_THROW(FillParent(*plain), InvalidCastError);
}

} // namespace
