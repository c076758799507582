/*
 * Checks the conversion between a camera's vertical field of view and the height of its near
 * plane, and the building of an off-center projection matrix. Heights are set and read back
 * through the camera, and the matrix is judged by where it sends known view-space points. A null
 * camera must raise an error.
 */
#include "framework/toolkit/CameraFovHelpers.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
namespace fov = framework::CameraFovHelpers;

namespace {

class CameraFovHelpersTest : public testing_support::EngineFixture {
protected:
    // The base fixture is constructed before this member, so the engine is set up by the time the
    // object is created.
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
};

TEST_F(CameraFovHelpersTest, NearPlaneHeightAndFieldOfViewConvertBothWays) {
    camera->SetNearClipPlane(0.5f);
    camera->SetFieldOfView(90);
    EXPECT_NEAR(fov::GetNearPlaneHeight(camera), 1.0f, 1e-5f); // 2 × 0.5 × tan 45°
    // This height is about 0.577. Halved and divided by the near distance 0.5 it gives tan 30°, so
    // the full angle is 60°.
    fov::SetNearPlaneHeight(camera, 2.0f * 0.5f * std::tan(30.0f * 3.14159265f / 180.0f));
    EXPECT_NEAR(camera->FieldOfView(), 60.0f, 1e-3f);

    for (float degrees : {1.0f, 37.5f, 60.0f, 110.0f, 179.0f}) {
        SCOPED_TRACE(degrees);
        camera->SetNearClipPlane(0.3f);
        camera->SetFieldOfView(degrees);
        // Writing back the height just read must leave the angle as it was, even at 179°, close to
        // where the tangent grows without limit.
        fov::SetNearPlaneHeight(camera, fov::GetNearPlaneHeight(camera));
        EXPECT_NEAR(camera->FieldOfView(), degrees, 1e-3f);
    }
}

TEST_F(CameraFovHelpersTest, OffCenterProjectionMapsTheFrustumCornersToTheClipCube) {
    const float l = -0.2f, r = 0.6f, b = -0.1f, t = 0.3f, n = 0.5f, f = 40.0f;
    fov::SetOffCenterProjection(camera, l, r, b, t, n, f);
    const Matrix4x4 m = camera->ProjectionMatrix();
    // The last row makes w equal to -z, the depth in front of the camera, which MultiplyPoint
    // divides by.
    EXPECT_FLOAT_EQ(m(3, 2), -1.0f);
    EXPECT_FLOAT_EQ(m(3, 3), 0.0f);
    EXPECT_FLOAT_EQ(m(0, 1), 0.0f);
    EXPECT_FLOAT_EQ(m(2, 0), 0.0f);
    // View space looks down -z: the near rectangle's corners go to x, y = ±1 at z = -1, and a point on
    // the far plane through the top-right corner to (1, 1, 1).
    struct Case {
        Vector3 view;
        Vector3 clip;
    };
    // The far point scales the near corner by f / n = 80, giving (48, 24, -40). The last case is
    // the middle of the lopsided near rectangle, (0.2, 0.1), which must land at the clip center.
    const Case cases[] = {
        {{l, b, -n}, {-1, -1, -1}},
        {{r, t, -n}, {1, 1, -1}},
        {{r * f / n, t * f / n, -f}, {1, 1, 1}},
        {{(l + r) / 2, (b + t) / 2, -n}, {0, 0, -1}},
    };
    for (const auto& c : cases) {
        const Vector3 p = m.MultiplyPoint(c.view);
        EXPECT_NEAR(p.x, c.clip.x, 1e-4f);
        EXPECT_NEAR(p.y, c.clip.y, 1e-4f);
        EXPECT_NEAR(p.z, c.clip.z, 1e-4f);
    }
}

TEST_F(CameraFovHelpersTest, ANullCameraRaisesANullReferenceError) {
    EXPECT_THROW((void)fov::GetNearPlaneHeight(nullptr), NullReferenceError);
    EXPECT_THROW(fov::SetOffCenterProjection(nullptr, -1, 1, -1, 1, 1, 2), NullReferenceError);
}

} // namespace
