/*
 * Checks how a CameraBrain on the real camera follows the one virtual camera that is live, taking
 * over its position, facing and lens on each Step. The tests change priorities, enabled states,
 * targets or noise, step the engine and read the result back from the real camera.
 * VirtualCamera::Live gives the current choice without a frame, while the brain's active camera is
 * read after a Step.
 */
#include "engine/render/VirtualCamera.h"
#include "engine/render/CameraBrain.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The constructor sets up a main camera with a brain at the origin, so a test adds only virtual
// cameras. The two pointers refer to components of that game object and do not own them.
class VirtualCameraTest : public render_test::RenderFixture {
protected:
    VirtualCameraTest() {
        camera = MakeCamera("Main Camera", {0, 0, 0}, {0, 0, 0}, true);
        brain = camera->GetGameObject().AddComponent<CameraBrain>();
    }
    VirtualCamera* MakeVirtual(const char* name, Vector3 position, int priority) {
        auto* g = GameObject::Create(name);
        g->GetTransform().SetPosition(position);
        auto* v = g->AddComponent<VirtualCamera>();
        v->SetPriority(priority);
        return v;
    }
    Vector3 CameraAt() const { return camera->GetTransform().Position(); }

    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

// A tolerance of 0 asks for exact equality, which the noise test uses to show that nothing moved.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(VirtualCameraTest, TheHighestPriorityLiveCameraDrivesAndACutFollowsEveryChange) {
    VirtualCamera* low = MakeVirtual("low", {1, 0, 0}, 10);
    VirtualCamera* high = MakeVirtual("high", {2, 0, 0}, 20);
    high->SetFieldOfView(35);
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);
    ExpectNear(CameraAt(), {2, 0, 0});
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 35.0f);

    // Disabling the live one hands over at once; re-enabling takes it back.
    high->SetEnabled(false);
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), low);
    ExpectNear(CameraAt(), {1, 0, 0});
    // The object goes inactive before the component is enabled again. If the enabled flag alone
    // counted, high would win with 20 against 10.
    high->GetGameObject().SetActive(false);
    high->SetEnabled(true);
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), low); // an inactive object is not live
    high->GetGameObject().SetActive(true);
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);

    // Raising a priority switches too.
    low->SetPriority(30);
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), low);
}

TEST_F(VirtualCameraTest, ATieGoesToTheCameraEnabledLast) {
    VirtualCamera* a = MakeVirtual("a", {1, 0, 0}, 10);
    VirtualCamera* b = MakeVirtual("b", {2, 0, 0}, 10);
    // Both have priority 10, and b was created last, which counts as enabled last.
    EXPECT_EQ(VirtualCamera::Live(), b);
    a->SetEnabled(false);
    // Switching a off and on makes it the latest to be enabled, though it is still the older
    // object.
    a->SetEnabled(true);
    EXPECT_EQ(VirtualCamera::Live(), a);
}

TEST_F(VirtualCameraTest, WithoutALiveVirtualCameraTheCameraStaysPut) {
    camera->GetTransform().SetPosition({5, 6, 7});
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    ExpectNear(CameraAt(), {5, 6, 7});
    VirtualCamera* v = MakeVirtual("v", {1, 1, 1}, 10);
    Step();
    Object::DestroyImmediate(&v->GetGameObject());
    // Moves the camera away from {1, 1, 1}, where v had put it, so the check would notice a brain
    // still driven by the destroyed one.
    camera->GetTransform().SetPosition({5, 6, 7});
    Step();
    ExpectNear(CameraAt(), {5, 6, 7});
}

TEST_F(VirtualCameraTest, FollowKeepsTheOffsetFromTheTargetAndLookAtFacesIt) {
    auto* target = GameObject::Create("slime");
    VirtualCamera* v = MakeVirtual("v", {0, 0, 0}, 10);
    v->SetFollow(&target->GetTransform());
    v->SetFollowOffset({0, 6, -6});
    v->SetLookAt(&target->GetTransform());
    target->GetTransform().SetPosition({3, 0, 4});
    Step();
    // Target plus offset: {3 + 0, 0 + 6, 4 - 6}.
    ExpectNear(CameraAt(), {3, 6, -2});
    // Facing the target: it projects onto the middle of the screen.
    const Vector3 s = camera->WorldToScreenPoint(target->GetTransform().Position());
    // The middle of the 1080 × 1920 screen. As the camera faces the target, the depth z equals the
    // length of the offset, √(6² + 6²) = √72.
    EXPECT_NEAR(s.x, 540.0f, 1e-2f);
    EXPECT_NEAR(s.y, 960.0f, 1e-2f);
    EXPECT_NEAR(s.z, std::sqrt(72.0f), 1e-4f);

    target->GetTransform().SetPosition({-1, 0, 0});
    Step();
    ExpectNear(CameraAt(), {-1, 6, -6});
    // A destroyed target: the camera sits at the virtual camera's own transform.
    Object::DestroyImmediate(target);
    Step();
    // v was created at the origin and is still there: following moved the real camera, not v's own
    // transform.
    ExpectNear(CameraAt(), {0, 0, 0});
}

TEST_F(VirtualCameraTest, OrthographicCamerasTakeTheSizeNotTheFieldOfView) {
    camera->SetOrthographic(true);
    VirtualCamera* v = MakeVirtual("v", {0, 0, 0}, 10);
    v->SetOrthographicSize(11.7f);
    v->SetFieldOfView(20);
    Step();
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 11.7f);
    // The camera keeps the 60 it had; the 20 set on v is not taken over.
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 60.0f);
}

TEST_F(VirtualCameraTest, NoiseShakesWithinTheGainAlongTheCameraAxesAndStopsAtZero) {
    VirtualCamera* v = MakeVirtual("v", {0, 0, 0}, 10);
    v->GetTransform().SetEulerAngles({0, 90, 0}); // right is -z, up is y
    v->SetNoiseAmplitude(0.5f);
    Step();
    // The gain has not been set yet, and the amplitude alone must not move the camera at all.
    ExpectNear(CameraAt(), {0, 0, 0}, 0);
    // Amplitude 0.5 times gain 2 limits the shake to 1 along each axis, the bound checked in the
    // loop.
    v->SetNoiseAmplitudeGain(2);
    bool moved = false;
    Vector3 last = CameraAt();
    for (int i = 0; i < 30; ++i) {
        Step();
        const Vector3 p = CameraAt();
        EXPECT_NEAR(p.x, 0.0f, 1e-5f); // never along the camera's forward
        EXPECT_LE(std::abs(p.y), 1.0f);
        EXPECT_LE(std::abs(p.z), 1.0f);
        // Two equal frames in a row are allowed; one change in the 30 steps is enough.
        moved = moved || !(p == last);
        last = p;
    }
    EXPECT_TRUE(moved);
    // The shake of a frame depends only on the seed and the frame.
    EXPECT_EQ(v->NoiseOffset(12), v->NoiseOffset(12));
    EXPECT_NE(v->NoiseOffset(12), v->NoiseOffset(13));
    v->SetNoiseAmplitudeGain(0);
    Step();
    // Exactly the origin again, so no offset of the earlier frames may have built up in the
    // position.
    ExpectNear(CameraAt(), {0, 0, 0}, 0);
}

} // namespace
