/*
 * Checks a 4x4 float matrix: element layout, translate-rotate-scale composition, inverse and
 * determinant, products, projections and LookAt. Expected values come from outside the matrix
 * code, such as quaternion and vector arithmetic, hand-computed numbers, or the planes and corners
 * a projection has to hit. Each test builds its own matrices, so the tests can run in any order.
 * Near with a tolerance is used where trigonometry or division rounds, and exact equality where
 * the result must carry no rounding, such as stored elements or the zero matrix.
 */
#include "engine/math/Matrix4x4.h"

#include "MathTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

using test::Near;
using test::SameRotation;

TEST(Matrix4x4Test, StorageIsColumnMajorAndIndexedByRowThenColumn) {
    Matrix4x4 m;
    for (int i = 0; i < 16; ++i)
        m[i] = static_cast<float>(i);
    // Column 0 holds indices 0..3.
    EXPECT_EQ(m.m00, 0.0f);
    EXPECT_EQ(m.m10, 1.0f);
    EXPECT_EQ(m.m30, 3.0f);
    EXPECT_EQ(m.m01, 4.0f);
    EXPECT_EQ(m.m03, 12.0f);
    EXPECT_EQ(m.m23, 14.0f);
    // The flat index is row + 4 * column, so (2, 3) is element 2 + 12 = 14; a row-major layout
    // would give 2 * 4 + 3 = 11.
    EXPECT_EQ(m(2, 3), 14.0f);
    EXPECT_EQ(m(3, 0), 3.0f);
    EXPECT_EQ(m.GetColumn(1), Vector4(4, 5, 6, 7));
    EXPECT_EQ(m.GetRow(1), Vector4(1, 5, 9, 13));
    m(1, 2) = 100.0f;
    EXPECT_EQ(m.m12, 100.0f);
    m.SetColumn(3, Vector4(-1, -2, -3, -4));
    EXPECT_EQ(m.GetPosition(), Vector3(-1, -2, -3));
    m.SetRow(0, Vector4(9, 9, 9, 9));
    EXPECT_EQ(m.m02, 9.0f);
    // Out-of-range indices wrap instead of reading outside the matrix.
    EXPECT_EQ(m(5, 4), m(1, 0));
    // The flat index wraps modulo 16 (17 becomes 1), while a row and column pair wraps each part
    // modulo 4, so (5, 4) becomes (1, 0).
    EXPECT_EQ(m[17], m[1]);
    EXPECT_EQ(Matrix4x4(), Matrix4x4::Zero());
    EXPECT_TRUE(Matrix4x4::Identity().IsIdentity());
}

TEST(Matrix4x4Test, TRSMultiplyPointScalesThenRotatesThenTranslates) {
    struct Case {
        Vector3 pos;
        Quaternion rot;
        Vector3 scale;
    };
    // Unequal scales combined with a three-axis rotation expose a swapped rotate and scale, which
    // uniform scales would hide. The last case mirrors x with a negative scale.
    const Case cases[] = {
        {{0, 0, 0}, Quaternion::Identity(), {1, 1, 1}},
        {{1, 2, 3}, Quaternion::Euler(0, 90, 0), {1, 1, 1}},
        {{-4, 0.5f, 10}, Quaternion::Euler(30, -45, 60), {2, 3, 0.5f}},
        {{0, 0, 0}, Quaternion::Euler(10, 20, 30), {-1, 1, 1}},
    };
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1.5f, -2, 0.25f}};
    for (const auto& c : cases) {
        Matrix4x4 m = Matrix4x4::TRS(c.pos, c.rot, c.scale);
        for (Vector3 p : points) {
            SCOPED_TRACE(testing::PrintToString(m) + " on " + testing::PrintToString(p));
            // Computed without any matrix. In the second case the point (0, 0, 1) yaws to (1, 0,
            // 0) and then moves by (1, 2, 3) to (2, 2, 3).
            Vector3 expected = c.pos + c.rot * Vector3::Scale(c.scale, p);
            EXPECT_TRUE(Near(m.MultiplyPoint(p), expected, 1e-5f));
            EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected, 1e-5f));
            // A direction is scaled and rotated but must not pick up the translation.
            EXPECT_TRUE(Near(m.MultiplyVector(p), c.rot * Vector3::Scale(c.scale, p), 1e-5f));
            Vector4 h = m * Vector4(p, 1.0f);
            EXPECT_TRUE(Near(Vector3(h), expected, 1e-5f));
            // Exact, because the bottom row of a TRS matrix is 0 0 0 1; any other value there
            // would make it act like a projection.
            EXPECT_EQ(h.w, 1.0f);
        }
    }
    // All scales are positive here because the sign of a mirrored axis cannot be recovered
    // uniquely from the matrix; with positive ones the column lengths are 2, 3 and 4.
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(30, -45, 60), {2, 3, 4});
    EXPECT_EQ(m.GetPosition(), Vector3(1, 2, 3));
    EXPECT_TRUE(SameRotation(m.Rotation(), Quaternion::Euler(30, -45, 60)));
    EXPECT_TRUE(Near(m.LossyScale(), Vector3(2, 3, 4)));
    EXPECT_TRUE(Near(Matrix4x4::Translate({1, 2, 3}) * Matrix4x4::Rotate(Quaternion::Euler(30, -45, 60)) *
                         Matrix4x4::Scale({2, 3, 4}),
                     m));
}

TEST(Matrix4x4Test, InverseTimesMatrixIsIdentity) {
    const Matrix4x4 cases[] = {
        Matrix4x4::Identity(),
        Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 1, 1}),
        Matrix4x4::TRS({-5, 0, 8}, Quaternion::Euler(80, 190, -30), {2, 0.5f, 3}),
        Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000.0f),
        Matrix4x4::PerspectiveOffCenter(-1, 2, -0.5f, 1, 0.5f, 50),
        Matrix4x4::Ortho(-10, 10, -5, 5, 0.1f, 100),
        Matrix4x4({2, 1, 0, 0}, {1, 3, 1, 0}, {0, 1, 4, 1}, {1, 0, 1, 5}),
        // Dense, with every element non-zero, so that every cofactor term counts.
        Matrix4x4({3, -1, 2, 0.5f}, {1, 4, -2, 1.5f}, {-2, 0.5f, 5, 1}, {1, 2, -1, 3}),
        Matrix4x4({0.5f, 1, 2, 3}, {-1, 0.25f, 1, -2}, {2, -3, 1.5f, 1}, {1, 1, -1, 2}),
    };
    for (const auto& m : cases) {
        SCOPED_TRACE(testing::PrintToString(m));
        // The static and the member form are both covered, one multiplied from the left and one
        // from the right.
        EXPECT_TRUE(Near(Matrix4x4::Inverse(m) * m, Matrix4x4::Identity(), 1e-4f));
        EXPECT_TRUE(Near(m * m.Inverse(), Matrix4x4::Identity(), 1e-4f));
    }
    EXPECT_NEAR(Matrix4x4::Scale({2, 3, 4}).Determinant(), 24.0f, 1e-5f);
    // det of the rows (1 2 0 1; 0 1 3 0; 2 0 1 1; 1 1 0 2), expanded by cofactors: 16.
    Matrix4x4 rows;
    rows.SetRow(0, {1, 2, 0, 1});
    rows.SetRow(1, {0, 1, 3, 0});
    rows.SetRow(2, {2, 0, 1, 1});
    rows.SetRow(3, {1, 1, 0, 2});
    EXPECT_NEAR(rows.Determinant(), 16.0f, 1e-5f);
    // A pure rotation keeps volume and handedness, so its determinant is +1; a mirror would give
    // -1.
    EXPECT_NEAR(Matrix4x4::Rotate(Quaternion::Euler(10, 20, 30)).Determinant(), 1.0f, 1e-5f);
}

TEST(Matrix4x4Test, SingularMatricesInvertToZero) {
    // A zero y scale flattens space onto a plane, so the determinant is 0 and no inverse exists.
    // The agreed answer is the zero matrix, not infinities.
    Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(Matrix4x4::Inverse(flat), Matrix4x4::Zero());
    EXPECT_EQ(Matrix4x4::Inverse(Matrix4x4::Zero()), Matrix4x4::Zero());
    Matrix4x4 nan = Matrix4x4::Identity();
    // NaN compares unequal to everything, so a check for a determinant equal to 0 would not catch
    // this case by itself.
    nan.m11 = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Matrix4x4::Inverse(nan), Matrix4x4::Zero());
}

TEST(Matrix4x4Test, TransposeAndProduct) {
    Matrix4x4 m({1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16});
    Matrix4x4 t = m.Transpose();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(t(r, c), m(c, r));
    EXPECT_EQ(Matrix4x4::Transpose(t), m);
    EXPECT_EQ(m * Matrix4x4::Identity(), m);
    EXPECT_EQ(Matrix4x4::Identity() * m, m);
    // (A * B) p = A (B p): B applies first.
    Matrix4x4 a = Matrix4x4::Translate({10, 0, 0}), b = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0));
    // Rotating first takes forward to (1, 0, 0), then the shift gives x = 11. In the other order
    // the shifted point (10, 0, 1) is yawed, which gives (1, 0, -10).
    EXPECT_TRUE(Near((a * b).MultiplyPoint(Vector3::Forward()), Vector3(11, 0, 0)));
    EXPECT_TRUE(Near((b * a).MultiplyPoint(Vector3::Forward()), Vector3(1, 0, -10)));
}

// View space: right-handed, the camera at the origin looking down -z. A point at distance d in front of the
// camera has z = -d.
TEST(Matrix4x4Test, PerspectiveMapsNearToMinusOneAndFarToPlusOne) {
    const float nearZ = 0.3f, farZ = 1000.0f, fov = 60.0f, aspect = 16.0f / 9.0f;
    Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, nearZ, farZ);
    // MultiplyPoint divides by w: at the near plane clip z is -0.3 and w is 0.3, so the result is
    // -1.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -nearZ}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -farZ}).z, 1.0f, 1e-4f);
    EXPECT_EQ((p * Vector4(0, 0, -5, 1)).w, 5.0f); // clip w is the distance in front
    // The top edge of the frustum at the near plane maps to y = 1, the right edge to x = 1.
    float halfHeight = nearZ * std::tan(fov * 0.5f * Mathf::Deg2Rad);
    Vector3 corner = p.MultiplyPoint({halfHeight * aspect, halfHeight, -nearZ});
    EXPECT_TRUE(Near(corner, Vector3(1, 1, -1), 1e-5f));
    // The frustum widens in proportion to distance, so the near-plane edges are scaled by farZ /
    // nearZ; both signs are flipped to reach the opposite corner.
    Vector3 farCorner =
        p.MultiplyPoint({-farZ / nearZ * halfHeight * aspect, -farZ / nearZ * halfHeight, -farZ});
    EXPECT_TRUE(Near(farCorner, Vector3(-1, -1, 1), 1e-4f));
    // These two elements make clip w equal to -z, which the perspective divide relies on.
    EXPECT_EQ(p.m32, -1.0f);
    EXPECT_EQ(p.m33, 0.0f);
}

TEST(Matrix4x4Test, PerspectiveOffCenterMapsTheNearRectangleToTheClipSquare) {
    const float l = -1, r = 3, b = -0.5f, t = 1.5f, n = 0.5f, f = 20;
    Matrix4x4 p = Matrix4x4::PerspectiveOffCenter(l, r, b, t, n, f);
    EXPECT_TRUE(Near(p.MultiplyPoint({l, b, -n}), Vector3(-1, -1, -1), 1e-5f));
    EXPECT_TRUE(Near(p.MultiplyPoint({r, t, -n}), Vector3(1, 1, -1), 1e-5f));
    // The corner follows its ray from the camera out to the far plane: f / n = 40 takes (3, -0.5)
    // to (120, -20).
    EXPECT_TRUE(Near(p.MultiplyPoint({r * f / n, b * f / n, -f}), Vector3(1, -1, 1), 1e-4f));
    // Symmetric bounds give the same matrix as Perspective.
    float half = 0.3f * std::tan(30.0f * Mathf::Deg2Rad);
    // Half of the 60 degree field of view is 30, and an aspect of 2 doubles the horizontal bounds.
    EXPECT_TRUE(Near(Matrix4x4::PerspectiveOffCenter(-half * 2, half * 2, -half, half, 0.3f, 100),
                     Matrix4x4::Perspective(60, 2, 0.3f, 100), 1e-5f));
    EXPECT_EQ(Matrix4x4::Frustum(l, r, b, t, n, f), p);
}

TEST(Matrix4x4Test, OrthoMapsTheBoxToTheClipCube) {
    Matrix4x4 o = Matrix4x4::Ortho(-10, 10, -5, 5, 0.1f, 100);
    EXPECT_TRUE(Near(o.MultiplyPoint({-10, -5, -0.1f}), Vector3(-1, -1, -1), 1e-5f));
    EXPECT_TRUE(Near(o.MultiplyPoint({10, 5, -100}), Vector3(1, 1, 1), 1e-5f));
    // Orthographic depth is linear, so the midpoint of the planes, (0.1 + 100) / 2 = 50.05, lands
    // on 0.
    EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, -50.05f}), Vector3(0, 0, 0), 1e-5f));
}

TEST(Matrix4x4Test, LookAtPlacesATransformFacingTheTarget) {
    Matrix4x4 m = Matrix4x4::LookAt({0, 0, 0}, {5, 0, 0});
    // The matrix turns local +z towards the target, so it places an object in the world; the view
    // space of the projections above looks down -z instead.
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::Forward()), Vector3::Right()));
    Matrix4x4 m2 = Matrix4x4::LookAt({1, 2, 3}, {1, 2, 10});
    // One unit along local +z moves from z = 3 to z = 4. The distance to the target, 7, must not
    // leak in as a scale.
    EXPECT_TRUE(Near(m2.MultiplyPoint3x4({0, 0, 1}), Vector3(1, 2, 4)));
}

} // namespace
} // namespace engine
