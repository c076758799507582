#include "framework/widgets/Tracking3DPosition.h"
#include "engine/render/Camera.h"
#include "tests/framework/widgets/WidgetFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using framework::Tracking3DPosition;

namespace {

// A world camera at the origin looking along +z, an orthographic interface camera that sees the
// overlay canvas pixel for pixel, and a 100 x 60 marker on the full-screen canvas (origin at the
// screen's centre).
class Tracking3DPositionTest : public widget_testing::WidgetFixture {
protected:
    Tracking3DPositionTest() {
        Build([&](Transform*) {
            auto* root = GameObject::Create("World");
            world = GameObject::Create("WorldCamera", &root->GetTransform())->AddComponent<Camera>();
            auto* uiObject = GameObject::Create("UICamera", &root->GetTransform());
            uiObject->GetTransform().SetPosition({540, 960, -100});
            ui = uiObject->AddComponent<Camera>();
            ui->SetOrthographic(true);
            ui->SetOrthographicSize(960);
            target = GameObject::Create("Target", &root->GetTransform());
            return root;
        });
        Build([&](Transform*) {
            auto* canvas = Canvas();
            auto* marker = Box(canvas, "Marker", {100, 60});
            tracker = marker->AddComponent<Tracking3DPosition>();
            tracker->SetTrackParams(&target->GetTransform(), world, ui);
            return canvas;
        });
    }
    Vector3 Place(Vector3 targetAt, bool clamp) {
        target->GetTransform().SetPosition(targetAt);
        tracker->_clampScreenEdge = clamp;
        Step();
        return tracker->GetTransform().LocalPosition();
    }

    Camera* world = nullptr;
    Camera* ui = nullptr;
    GameObject* target = nullptr;
    Tracking3DPosition* tracker = nullptr;
};

TEST_F(Tracking3DPositionTest, ATargetAheadOfTheCameraPutsTheMarkerOverTheScreensCentre) {
    const Vector3 p = Place({0, 0, 10}, false);
    EXPECT_NEAR(p.x, 0, 1e-2f);
    EXPECT_NEAR(p.y, 0, 1e-2f);
    EXPECT_EQ(p.z, 0);
    // The offset is added before the projection: above the target.
    tracker->_offset = {0, 2, 0};
    EXPECT_GT(Place({0, 0, 10}, false).y, 1);
}

TEST_F(Tracking3DPositionTest, WithoutTheClampTheMarkerFollowsTheProjectionOffScreenAndMirroredBehind) {
    const Vector3 farRight = Place({100, 0, 10}, false);
    EXPECT_GT(farRight.x, 540); // outside its parent
    const Vector3 behind = Place({5, 0, -10}, false);
    EXPECT_LT(behind.x, 0); // where the projection lands: mirrored through the centre
    EXPECT_EQ(behind.z, 0);
}

TEST_F(Tracking3DPositionTest, WithTheClampAPointOutsideStopsHalfTheMarkerInsideTheEdgeOnItsSide) {
    const Vector3 farRight = Place({100, 0, 10}, true);
    EXPECT_NEAR(farRight.x, 540 - 50, 1e-3f);
    EXPECT_NEAR(farRight.y, 0, 1e-2f);
    // Behind the camera and to its right: still the right edge.
    const Vector3 behind = Place({100, 0, -10}, true);
    EXPECT_NEAR(behind.x, 540 - 50, 1e-3f);
    // Far up and to the left: the top-left corner, each axis on its own.
    const Vector3 corner = Place({-100, 100, 10}, true);
    EXPECT_NEAR(corner.x, -540 + 50, 1e-3f);
    EXPECT_NEAR(corner.y, 960 - 30, 1e-3f);
    // Inside the parent but nearer its edge than half the marker: left as it is.
    const Vector3 near = Place({0, 0, 10}, true);
    EXPECT_NEAR(near.x, 0, 1e-2f);
}

TEST_F(Tracking3DPositionTest, AMissingReferenceSkipsTheFrame) {
    Place({0, 0, 10}, false);
    tracker->GetTransform().SetLocalPosition({12, 34, 5});
    tracker->_uiCamera = nullptr;
    Step();
    EXPECT_EQ(tracker->GetTransform().LocalPosition(), Vector3(12, 34, 5));
}

TEST(ClampInsideRectTest, ClampsEachAxisIntoTheParentShrunkByHalfTheElement) {
    struct Case {
        const char* name;
        Rect parent;
        Vector2 point, size, expected;
    };
    const Case cases[] = {
        {"inside the shrunk rectangle", Rect(-100, -50, 200, 100), {10, 5}, {20, 20}, {10, 5}},
        {"right and below", Rect(-100, -50, 200, 100), {500, -80}, {20, 20}, {90, -40}},
        {"left and above", Rect(-100, -50, 200, 100), {-500, 80}, {40, 10}, {-80, 45}},
        // An element larger than its parent inverts the rectangle: below the moved lower edge
        // gives it, anything else the moved upper edge.
        {"inverted, below the lower edge", Rect(-50, -50, 100, 100), {-200, 0}, {300, 20}, {100, 0}},
        {"inverted, between the edges", Rect(-50, -50, 100, 100), {0, 0}, {300, 20}, {100, 0}},
        {"inverted, above the lower edge", Rect(-50, -50, 100, 100), {500, 0}, {300, 20}, {-100, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector2 r = Tracking3DPosition::ClampInsideRect(c.parent, c.point, c.size);
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
    }
}

} // namespace
