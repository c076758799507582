/*
 * Checks that stretching a RectTransform makes it cover its parent exactly, first through its
 * layout values and then through the world corners of both rectangles. A null argument must raise
 * an error.
 */
#include "framework/toolkit/TransformStretch.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;
namespace tx = framework::TransformExtensions;

namespace {

class TransformStretchTest : public testing_support::EngineFixture {};

TEST_F(TransformStretchTest, TheRectangleFillsItsParent) {
    GameObject* parent = CreateUIObject("Panel");
    RectTransform& panel = RectTransformOf(*parent);
    panel.SetSizeDelta({300, 120});
    GameObject* child = CreateUIObject("Row", &parent->GetTransform());
    RectTransform& row = RectTransformOf(*child);
    // Every value the stretch has to write starts out different from its result, so a skipped
    // write shows up.
    row.SetAnchorMin({0.2f, 0.5f});
    row.SetAnchorMax({0.2f, 0.5f});
    row.SetAnchoredPosition3D({15, -8, 4});
    row.SetSizeDelta({40, 10});
    // An off-centre pivot would expose a rectangle placed by its pivot and not by its edges.
    row.SetPivot({0, 1});

    tx::Stretch(&row);
    EXPECT_EQ(row.AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(row.AnchorMax(), Vector2(1, 1));
    EXPECT_EQ(row.SizeDelta(), Vector2(0, 0));
    EXPECT_EQ(row.AnchoredPosition3D(), Vector3(0, 0, 0));
    const Rect rect = row.GetRect();
    // Size is the anchor span plus the size delta: 300 * (1 - 0) + 0 = 300.
    EXPECT_FLOAT_EQ(rect.width, 300);
    EXPECT_FLOAT_EQ(rect.height, 120);
    // Whatever the pivot, the rectangle covers the parent's.
    Vector3 corners[4];
    Vector3 parentCorners[4];
    row.GetWorldCorners(corners);
    panel.GetWorldCorners(parentCorners);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, parentCorners[i].x, 1e-3f) << i;
        EXPECT_NEAR(corners[i].y, parentCorners[i].y, 1e-3f) << i;
    }
    EXPECT_THROW(tx::Stretch(nullptr), NullReferenceError);
}

} // namespace
