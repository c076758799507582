// The dirt weight volumes: the shapes recorded when a volume wakes (scaled, as if every collider
// sat on the volume), the removal or shrinking that follows, and the weight answered at a point.

#include "game/stage/DirtyFloorDirtInitializer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;
using game::DirtyFloorDirtInitializer;

// Each test builds an inactive object, hangs colliders on it and then wakes a weight volume on it
// through Wake, because the volume takes its shapes at the moment of activation. The tests then
// read the recorded shapes, the colliders as waking left them, and the answers of Check, which
// work from the recorded shapes and not from the shrunken colliders. Frames are stepped just where
// removal matters, since an object marked for destruction stays usable until its frame ends.
void ExpectNear(Vector3 actual, Vector3 expected) {
    // An absolute tolerance suits components that should be 0, where a comparison relative to the
    // value would reject the smallest rounding error from a rotation or scale.
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

class DirtyFloorDirtInitializerTest : public testing_support::EngineFixture {
protected:
    // An inactive volume object, so its colliders are all there when it wakes.
    static engine::GameObject& MakeVolumeObject(Vector3 position, Vector3 euler = Vector3::Zero(),
                                                Vector3 scale = Vector3::One()) {
        engine::GameObject* g = engine::GameObject::Create("DirtVolume");
        g->SetActive(false);
        g->GetTransform().SetPosition(position);
        g->GetTransform().SetEulerAngles(euler);
        g->GetTransform().SetLocalScale(scale);
        return *g;
    }
    static engine::SphereCollider& AddSphere(engine::GameObject& g, float radius,
                                             Vector3 center = Vector3::Zero()) {
        auto* s = g.AddComponent<engine::SphereCollider>();
        s->SetRadius(radius);
        s->SetCenter(center);
        return *s;
    }
    static engine::BoxCollider& AddBox(engine::GameObject& g, Vector3 size,
                                       Vector3 center = Vector3::Zero()) {
        auto* b = g.AddComponent<engine::BoxCollider>();
        b->SetSize(size);
        b->SetCenter(center);
        return *b;
    }
    // Adds the volume and wakes it.
    static DirtyFloorDirtInitializer& Wake(engine::GameObject& g, int weight = -1,
                                           bool deleteOnStart = false) {
        auto* v = g.AddComponent<DirtyFloorDirtInitializer>();
        v->SetAdditionalWeight(weight);
        v->SetDeleteOnStart(deleteOnStart);
        // Activation has to come last: the weight and the delete flag are in place before the
        // volume wakes, and waking is when it records its shapes and chooses between shrinking and
        // removal.
        g.SetActive(true);
        return *v;
    }
};

// With scale (2, 1, 3) at (10, 0, 5), the sphere's centre offset of 1 along z becomes 3, giving z
// = 8, and its radius takes the largest factor, 1 * 3 = 3. The box scales axis by axis: its centre
// moves 1 * 2 to x = 12 and its size becomes (2, 1, 3).
TEST_F(DirtyFloorDirtInitializerTest, ShapesAreRecordedScaledOnTheVolumesTransformAndTheKeptCollidersShrink) {
    engine::GameObject& g = MakeVolumeObject({10.0f, 0.0f, 5.0f}, Vector3::Zero(), {2.0f, 1.0f, 3.0f});
    engine::SphereCollider& sphere = AddSphere(g, 1.0f, {0.0f, 0.0f, 1.0f});
    engine::BoxCollider& box = AddBox(g, {1.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.0f});
    // A child's own offset is not read: its collider counts as if it sat on the volume.
    engine::GameObject* child = engine::GameObject::Create("Part", &g.GetTransform());
    child->GetTransform().SetLocalPosition({100.0f, 0.0f, 0.0f});
    engine::SphereCollider& childSphere = AddSphere(*child, 0.5f);

    const DirtyFloorDirtInitializer& v = Wake(g);
    ASSERT_EQ(v.SphereShapes().size(), 2u);
    ExpectNear(v.SphereShapes()[0].center, {10.0f, 0.0f, 8.0f});
    EXPECT_FLOAT_EQ(v.SphereShapes()[0].radius, 3.0f) << "radius times the largest scale";
    // The child's sphere comes after the volume's own and sits at the volume's position; the
    // child's offset of 100 along x has no part in it.
    ExpectNear(v.SphereShapes()[1].center, {10.0f, 0.0f, 5.0f});
    EXPECT_FLOAT_EQ(v.SphereShapes()[1].radius, 1.5f);
    ASSERT_EQ(v.BoxShapes().size(), 1u);
    ExpectNear(v.BoxShapes()[0].center, {12.0f, 0.0f, 5.0f});
    ExpectNear(v.BoxShapes()[0].size, {2.0f, 1.0f, 3.0f});

    // Shrinking takes a fixed 0.15 off the collider's own unscaled value, not a share of it: 1
    // becomes 0.85 and 0.5 becomes 0.35. A box loses it on x and z and keeps its height. The
    // shapes above still hold the full sizes, so recording must come before shrinking.
    EXPECT_FLOAT_EQ(sphere.Radius(), 0.85f);
    EXPECT_FLOAT_EQ(childSphere.Radius(), 0.35f);
    ExpectNear(box.Size(), {0.85f, 1.0f, 0.85f});
    Step(1);
    EXPECT_TRUE(g.GetComponent<DirtyFloorDirtInitializer>() != nullptr) << "a kept volume stays";
}

TEST_F(DirtyFloorDirtInitializerTest, AVolumeToDeleteRecordsItsShapesAndIsGoneAfterTheFrameItWakes) {
    engine::GameObject& g = MakeVolumeObject({1.0f, 0.0f, 1.0f});
    engine::SphereCollider& sphere = AddSphere(g, 0.5f);
    const DirtyFloorDirtInitializer& v = Wake(g, 4, true);
    ASSERT_EQ(v.SphereShapes().size(), 1u);
    EXPECT_FLOAT_EQ(v.SphereShapes()[0].radius, 0.5f);
    EXPECT_FLOAT_EQ(sphere.Radius(), 0.5f) << "not shrunk";
    // The point is 0.2 from the centre, within the radius of 0.5. The volume can still be asked
    // here because no frame has ended since it woke.
    EXPECT_EQ(v.Check({1.0f, 0.0f, 1.2f}), 4);
    // The handle turns false once its object is destroyed, so it can be tested after the step,
    // when g, sphere and v must no longer be touched.
    engine::Ref<engine::GameObject> ref(&g);
    Step(1);
    EXPECT_FALSE(ref) << "destroyed with its colliders";
}

TEST_F(DirtyFloorDirtInitializerTest, CheckAnswersTheWeightOnceInsideAnyShapeEdgesIncludedAndZeroOutside) {
    engine::GameObject& empty = MakeVolumeObject(Vector3::Zero());
    EXPECT_EQ(Wake(empty).Check(Vector3::Zero()), 0) << "no shapes: 0";

    engine::GameObject& g = MakeVolumeObject({0.0f, 0.0f, 0.0f});
    AddSphere(g, 1.0f);
    // This box spans x from -0.5 to 1.5 and y and z from -1 to 1. The point (-0.75, 0.75, 0)
    // misses both shapes: it lies left of the box and about 1.06 from the sphere's centre.
    AddBox(g, {2.0f, 2.0f, 2.0f}, {0.5f, 0.0f, 0.0f});
    const DirtyFloorDirtInitializer& defaults = Wake(g);
    struct Case {
        Vector3 point;
        int weight;
    };
    for (const Case& c :
         {Case{{0.0f, 0.0f, 0.0f}, -1}, // in both: once
          Case{{0.0f, 0.0f, 1.0f}, -1}, // on the sphere's surface
          Case{{1.5f, 1.0f, 1.0f}, -1}, // on the box's corner
          Case{{-0.75f, 0.75f, 0.0f}, 0}, Case{{1.6f, 0.0f, 0.0f}, 0}, Case{{0.0f, 0.0f, 1.01f}, 0}}) {
        EXPECT_EQ(defaults.Check(c.point), c.weight) << c.point.x << ", " << c.point.y << ", " << c.point.z;
    }

    engine::GameObject& weighted = MakeVolumeObject(Vector3::Zero());
    AddSphere(weighted, 1.0f);
    AddBox(weighted, {1.0f, 1.0f, 1.0f});
    EXPECT_EQ(Wake(weighted, 5).Check(Vector3::Zero()), 5) << "weights of one volume are not added";
}

TEST_F(DirtyFloorDirtInitializerTest, BoxesAreTurnedByTheVolumesYawOnly) {
    // The box is 4 long and 1 wide, so its half extents are 2 and 0.5. A yaw of 90 degrees lays
    // the long side along z, where an offset of 1.5 fits, while the same offset along x exceeds
    // 0.5.
    engine::GameObject& turned = MakeVolumeObject({3.0f, 0.0f, 3.0f}, {0.0f, 90.0f, 0.0f});
    AddBox(turned, {4.0f, 1.0f, 1.0f});
    const DirtyFloorDirtInitializer& yawed = Wake(turned, 2);
    EXPECT_EQ(yawed.Check({3.0f, 0.0f, 4.5f}), 2) << "1.5 along world z: inside the turned box";
    EXPECT_EQ(yawed.Check({4.5f, 0.0f, 3.0f}), 0) << "1.5 along world x: outside";

    // Tilted a quarter turn about z: the box is still tested lying along x.
    engine::GameObject& tilted = MakeVolumeObject(Vector3::Zero(), {0.0f, 0.0f, 90.0f});
    AddBox(tilted, {4.0f, 1.0f, 1.0f});
    const DirtyFloorDirtInitializer& flat = Wake(tilted, 2);
    // If the tilt counted, the long side would stand along y and these two answers would change
    // places.
    EXPECT_EQ(flat.Check({1.5f, 0.0f, 0.0f}), 2);
    EXPECT_EQ(flat.Check({0.0f, 1.5f, 0.0f}), 0);

    // Turned about x and about y: only the yaw turns the box.
    engine::GameObject& both = MakeVolumeObject(Vector3::Zero(), {30.0f, 90.0f, 0.0f});
    AddBox(both, {4.0f, 1.0f, 1.0f});
    const DirtyFloorDirtInitializer& mixed = Wake(both, 2);
    EXPECT_EQ(mixed.Check({0.0f, 0.0f, 1.5f}), 2);
    EXPECT_EQ(mixed.Check({1.5f, 0.0f, 0.0f}), 0);
}

} // namespace
