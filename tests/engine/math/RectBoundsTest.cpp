/*
 * Checks the arithmetic and the edge rules of Rect, a 2D box built from a corner and a size, and
 * Bounds, a 3D box built from a centre and a full size. The two treat their borders differently: a
 * Rect leaves out its max edges and does not overlap a neighbour it merely touches, while a Bounds
 * includes its faces and intersects a box that touches it. The tests share no state, and where
 * there are many inputs they loop over a local table and print the failing input.
 */
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"

#include "MathTestUtil.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::Near;

TEST(RectTest, EdgesCenterAndSize) {
    // The arguments are x, y, width and height, so the max edges are 10 + 30 = 40 and 20 + 40 =
    // 60.
    Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.XMin(), 10.0f);
    EXPECT_EQ(r.YMin(), 20.0f);
    EXPECT_EQ(r.XMax(), 40.0f);
    EXPECT_EQ(r.YMax(), 60.0f);
    EXPECT_EQ(r.Center(), Vector2(25, 40));
    EXPECT_EQ(r.Size(), Vector2(30, 40));
    EXPECT_EQ(r.Position(), Vector2(10, 20));
    EXPECT_EQ(r.Min(), Vector2(10, 20));
    EXPECT_EQ(r.Max(), Vector2(40, 60));
    EXPECT_EQ(Rect::MinMaxRect(10, 20, 40, 60), r);
    EXPECT_EQ(Rect(Vector2(10, 20), Vector2(30, 40)), r);
    EXPECT_EQ(Rect(), Rect::Zero());
}

TEST(RectTest, SettersOfAnEdgeKeepTheOppositeEdge) {
    Rect r(10, 20, 30, 40);
    // Moving the left edge from 10 to 0 leaves the right edge at 40, so the width grows from 30 to
    // 40.
    r.SetXMin(0);
    EXPECT_EQ(r, Rect(0, 20, 40, 40));
    r.SetYMax(100);
    EXPECT_EQ(r, Rect(0, 20, 40, 80));
    // Before these two calls the rect spans x 0 to 40 and y 20 to 100. Afterwards the width is 10
    // - 0 and the height 100 - 30 = 70.
    r.SetXMax(10);
    r.SetYMin(30);
    EXPECT_EQ(r, Rect(0, 30, 10, 70));
    // Centring moves the rect without resizing it: 0 - 10 / 2 = -5 and 0 - 70 / 2 = -35.
    r.SetCenter(Vector2(0, 0));
    EXPECT_EQ(r, Rect(-5, -35, 10, 70));
    r.SetPosition(Vector2(1, 2));
    r.SetSize(Vector2(3, 4));
    EXPECT_EQ(r, Rect(1, 2, 3, 4));
}

TEST(RectTest, ContainsIncludesTheMinEdgesAndExcludesTheMaxEdges) {
    Rect r(0, 0, 10, 5);
    struct Case {
        Vector2 p;
        bool expected;
    };
    // With the max edges left out, a point on an edge shared by two adjacent rects belongs to just
    // one of them.
    const Case cases[] = {
        {{0, 0}, true},    {{5, 2.5f}, true}, {{9.999f, 4.999f}, true}, {{10, 2}, false},
        {{5, 5}, false},   {{10, 5}, false},  {{-0.001f, 2}, false},    {{5, -0.001f}, false},
        {{0, 4.9f}, true}, {{11, 11}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(r.Contains(c.p), c.expected) << testing::PrintToString(c.p);
        // The Vector3 overload must ignore z, so a z of 99 changes no result.
        EXPECT_EQ(r.Contains(Vector3(c.p.x, c.p.y, 99)), c.expected) << testing::PrintToString(c.p);
    }
    Rect inverted(10, 5, -10, -5); // the same area with negative size
    // The plain test finds nothing inside a rect of negative size. Passing true accepts the area
    // in either direction, here x 0 to 10 and y 0 to 5.
    EXPECT_FALSE(inverted.Contains(Vector2(5, 2)));
    EXPECT_TRUE(inverted.Contains(Vector2(5, 2), true));
}

TEST(RectTest, OverlapsIsStrict) {
    Rect r(0, 0, 10, 10);
    struct Case {
        Rect other;
        bool expected;
    };
    const Case cases[] = {
        {{5, 5, 10, 10}, true},  {{2, 2, 1, 1}, true},         {{-5, -5, 30, 30}, true},
        {{10, 0, 5, 5}, false},  {{0, 10, 5, 5}, false},       {{-5, 0, 5, 5}, false}, // touching edges
        {{20, 20, 1, 1}, false}, {{9.99f, 9.99f, 1, 1}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(r.Overlaps(c.other), c.expected) << testing::PrintToString(c.other);
        // Overlap has to be symmetric, so each case also runs with the operands swapped.
        EXPECT_EQ(c.other.Overlaps(r), c.expected) << testing::PrintToString(c.other);
    }
    // This rect covers 5 to 15 on both axes once its negative size is allowed for, which meets r
    // between 5 and 10.
    EXPECT_FALSE(r.Overlaps(Rect(15, 15, -10, -10)));
    EXPECT_TRUE(r.Overlaps(Rect(15, 15, -10, -10), true));
}

TEST(RectTest, NormalizedPoints) {
    Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.PointToNormalized(Vector2(25, 40)), Vector2(0.5f, 0.5f));
    // Results are clamped to 0..1: (100 - 10) / 30 = 3 becomes 1, and (-100 - 20) / 40 = -3
    // becomes 0.
    EXPECT_EQ(r.PointToNormalized(Vector2(100, -100)), Vector2(1, 0));
    EXPECT_EQ(r.NormalizedToPoint(Vector2(0.5f, 1)), Vector2(25, 60));
}

TEST(BoundsTest, MinMaxAndExtents) {
    // The second argument is the full size, and the extents are half of it, so min is (1, 2, 3) -
    // (1, 2, 3).
    Bounds b({1, 2, 3}, {2, 4, 6});
    EXPECT_EQ(b.Extents(), Vector3(1, 2, 3));
    EXPECT_EQ(b.Min(), Vector3(0, 0, 0));
    EXPECT_EQ(b.Max(), Vector3(2, 4, 6));
    EXPECT_EQ(Bounds::FromMinMax({0, 0, 0}, {2, 4, 6}), b);
    Bounds c;
    c.SetExtents({1, 1, 1});
    EXPECT_EQ(c.size, Vector3(2, 2, 2));
    EXPECT_EQ(c.center, Vector3::Zero());
}

TEST(BoundsTest, ContainsIncludesTheFaces) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    struct Case {
        Vector3 p;
        bool expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, true},       {{1, 1, 1}, true},        {{-1, -1, -1}, true}, {{1, 0, 0}, true},
        {{1.001f, 0, 0}, false}, {{0, -1.001f, 0}, false}, {{0, 0, 5}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(b.Contains(c.p), c.expected) << testing::PrintToString(c.p);
}

TEST(BoundsTest, ClosestPointAndSqrDistance) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    struct Case {
        Vector3 p, closest;
        float sqrDistance;
    };
    // The closest point clamps each axis to -1..1. For (-2, 5, -3) the gaps are 1, 4 and 2, and
    // their squares add up to 21; a point inside is its own closest point at distance 0.
    const Case cases[] = {
        {{0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, 0}, {{3, 0, 0}, {1, 0, 0}, 4}, {{3, 3, 0}, {1, 1, 0}, 8},
        {{-2, 5, -3}, {-1, 1, -1}, 1 + 16 + 4},  {{1, 1, 1}, {1, 1, 1}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(b.ClosestPoint(c.p), c.closest) << testing::PrintToString(c.p);
        EXPECT_EQ(b.SqrDistance(c.p), c.sqrDistance) << testing::PrintToString(c.p);
    }
}

TEST(BoundsTest, EncapsulateGrowsToIncludeThePointOrBox) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(b.Min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.Max(), Vector3(3, 1, 1));
    b.Encapsulate(Vector3(0, 0, 0)); // inside: unchanged
    EXPECT_EQ(b.Max(), Vector3(3, 1, 1));
    // The added box spans y 4 to 6 and lies within b on x and z, so the top face alone moves.
    b.Encapsulate(Bounds({0, 5, 0}, {2, 2, 2}));
    EXPECT_EQ(b.Min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.Max(), Vector3(3, 6, 1));
    // The amount is added to the size, not to each side, so 2 pushes every face out by 1.
    b.Expand(2.0f);
    EXPECT_EQ(b.Min(), Vector3(-2, -2, -2));
    EXPECT_EQ(b.Max(), Vector3(4, 7, 2));
    b.Expand(Vector3(0, 0, 2));
    EXPECT_EQ(b.size, Vector3(6, 9, 6));
}

TEST(BoundsTest, IntersectsIncludesTouchingBoxes) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    struct Case {
        Bounds other;
        bool expected;
    };
    // The second case touches as well: a box of size 1 centred at 1.5 starts at x = 1, exactly on
    // b's face.
    const Case cases[] = {
        {{{0, 0, 0}, {1, 1, 1}}, true},      {{{1.5f, 0, 0}, {1, 1, 1}}, true},
        {{{2, 0, 0}, {2, 2, 2}}, true}, // touching faces
        {{{2.01f, 0, 0}, {2, 2, 2}}, false}, {{{0, 0, -3}, {1, 1, 1}}, false},
        {{{0, 0, 0}, {10, 10, 10}}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(b.Intersects(c.other), c.expected) << testing::PrintToString(c.other);
        EXPECT_EQ(c.other.Intersects(b), c.expected) << testing::PrintToString(c.other);
    }
}

} // namespace
} // namespace engine
