/*
 * Builds transform and projection matrices, takes transforms apart again, and does the general 4x4
 * algebra. TRS is the base of the transform builders, which pass it identity values for the parts
 * they don't need. The builders start from a zero matrix and write only the nonzero elements, so
 * an element not mentioned is 0. Determinant and Inverse share one set of 2x2 minors, whose order
 * and signs must stay in step with both.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

// Expands the quaternion into a 3x3 rotation and multiplies each column by one scale component, so
// scale acts before rotation. q must be of unit length, as it is not normalized here. For 90
// degrees about z, z and w are about 0.7071, zz and wz become 1, and column 0 is (0, 1, 0) * s.x:
// local x points along y.
Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion q, Vector3 s) {
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 m;
    m.m00 = (1.0f - (yy + zz)) * s.x;
    m.m10 = (xy + wz) * s.x;
    m.m20 = (xz - wy) * s.x;
    m.m01 = (xy - wz) * s.y;
    m.m11 = (1.0f - (xx + zz)) * s.y;
    m.m21 = (yz + wx) * s.y;
    m.m02 = (xz + wy) * s.z;
    m.m12 = (yz - wx) * s.z;
    m.m22 = (1.0f - (xx + yy)) * s.z;
    m.m03 = pos.x;
    m.m13 = pos.y;
    m.m23 = pos.z;
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
    return TRS(v, Quaternion::Identity(), Vector3::One());
}
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    return TRS(Vector3::Zero(), q, Vector3::One());
}
Matrix4x4 Matrix4x4::Scale(Vector3 v) {
    return TRS(Vector3::Zero(), Quaternion::Identity(), v);
}

// This maps local space to the space of from and to; it is not a view matrix, which goes the other
// way.
Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::One());
}

Quaternion Matrix4x4::Rotation() const {
    Vector3 r = Vector3(m00, m10, m20).Normalized();
    Vector3 u = Vector3(m01, m11, m21).Normalized();
    Vector3 f = Vector3(m02, m12, m22).Normalized();
    // A column scaled to nothing has lost its axis, so no rotation can be recovered from it.
    if (r.IsNearlyZero() || u.IsNearlyZero() || f.IsNearlyZero()) return Quaternion::Identity();
    return Quaternion::FromBasis(r, u, f);
}

// Lengths carry no sign: a scale of (-2, 1, 1) reads back as (2, 1, 1).
Vector3 Matrix4x4::LossyScale() const {
    return {Vector3(m00, m10, m20).Magnitude(), Vector3(m01, m11, m21).Magnitude(),
            Vector3(m02, m12, m22).Magnitude()};
}

// aspect must not be 0 and zNear must differ from zFar, as both are divided by. With near 1 and
// far 3, m22 is -2 and m23 is -3: z = -1 gives clip z -1 with w 1, and z = -3 gives 3 with w 3, so
// the divide yields -1 and +1.
Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    float cotangent = 1.0f / std::tan(fovDeg * (Mathf::Deg2Rad * 0.5f));
    float deltaZ = zNear - zFar;
    Matrix4x4 m;
    m.m00 = cotangent / aspect;
    m.m11 = cotangent;
    m.m22 = (zFar + zNear) / deltaZ;
    m.m23 = 2.0f * zNear * zFar / deltaZ;
    // Copies -z, the distance in front of the camera, into w, so that dividing by w shrinks far
    // things.
    m.m32 = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::PerspectiveOffCenter(float left, float right, float bottom, float top, float zNear,
                                          float zFar) {
    Matrix4x4 m;
    m.m00 = 2.0f * zNear / (right - left);
    // These column 2 terms shift the view sideways in proportion to depth. They vanish when left =
    // -right and bottom = -top.
    m.m02 = (right + left) / (right - left);
    m.m11 = 2.0f * zNear / (top - bottom);
    m.m12 = (top + bottom) / (top - bottom);
    m.m22 = -(zFar + zNear) / (zFar - zNear);
    m.m23 = -(2.0f * zFar * zNear) / (zFar - zNear);
    m.m32 = -1.0f;
    return m;
}

// w stays 1, so size does not depend on depth. For left 0 and right 10, m00 is 0.2 and m03 is -1,
// which sends x = 0 to -1 and x = 10 to +1.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m;
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    m.m33 = 1.0f;
    return m;
}

namespace {

// 2x2 minors of the top two rows (s) and the bottom two rows (c), for the Laplace expansion.
struct Minors {
    // Index 0..5 stands for the column pairs 01, 02, 03, 12, 13, 23, in both s and c.
    float s0, s1, s2, s3, s4, s5;
    float c0, c1, c2, c3, c4, c5;
    float det;
};

Minors ComputeMinors(const Matrix4x4& a) {
    Minors k{};
    k.s0 = a.m00 * a.m11 - a.m10 * a.m01;
    k.s1 = a.m00 * a.m12 - a.m10 * a.m02;
    k.s2 = a.m00 * a.m13 - a.m10 * a.m03;
    k.s3 = a.m01 * a.m12 - a.m11 * a.m02;
    k.s4 = a.m01 * a.m13 - a.m11 * a.m03;
    k.s5 = a.m02 * a.m13 - a.m12 * a.m03;
    k.c5 = a.m22 * a.m33 - a.m32 * a.m23;
    k.c4 = a.m21 * a.m33 - a.m31 * a.m23;
    k.c3 = a.m21 * a.m32 - a.m31 * a.m22;
    k.c2 = a.m20 * a.m33 - a.m30 * a.m23;
    k.c1 = a.m20 * a.m32 - a.m30 * a.m22;
    k.c0 = a.m20 * a.m31 - a.m30 * a.m21;
    // Each top minor meets the bottom minor of the two other columns, so the indices add up to 5.
    k.det = k.s0 * k.c5 - k.s1 * k.c4 + k.s2 * k.c3 + k.s3 * k.c2 - k.s4 * k.c1 + k.s5 * k.c0;
    return k;
}

} // namespace

float Matrix4x4::Determinant() const {
    return ComputeMinors(*this).det;
}

// The adjugate divided by the determinant. Columns 0 and 1 of the result use the bottom minors,
// columns 2 and 3 the top ones. For diagonal (2, 4, 5, 1), c5 is 5 and det is 40, so m00 = 4 * 5 /
// 40 = 0.5.
Matrix4x4 Matrix4x4::Inverse(const Matrix4x4& a) {
    Minors k = ComputeMinors(a);
    // The test is for exactly 0, so a nearly singular matrix still goes through and gives very
    // large elements.
    if (k.det == 0.0f || !std::isfinite(k.det)) return Zero();
    float inv = 1.0f / k.det;
    Matrix4x4 r;
    r.m00 = (a.m11 * k.c5 - a.m12 * k.c4 + a.m13 * k.c3) * inv;
    r.m01 = (-a.m01 * k.c5 + a.m02 * k.c4 - a.m03 * k.c3) * inv;
    r.m02 = (a.m31 * k.s5 - a.m32 * k.s4 + a.m33 * k.s3) * inv;
    r.m03 = (-a.m21 * k.s5 + a.m22 * k.s4 - a.m23 * k.s3) * inv;
    r.m10 = (-a.m10 * k.c5 + a.m12 * k.c2 - a.m13 * k.c1) * inv;
    r.m11 = (a.m00 * k.c5 - a.m02 * k.c2 + a.m03 * k.c1) * inv;
    r.m12 = (-a.m30 * k.s5 + a.m32 * k.s2 - a.m33 * k.s1) * inv;
    r.m13 = (a.m20 * k.s5 - a.m22 * k.s2 + a.m23 * k.s1) * inv;
    r.m20 = (a.m10 * k.c4 - a.m11 * k.c2 + a.m13 * k.c0) * inv;
    r.m21 = (-a.m00 * k.c4 + a.m01 * k.c2 - a.m03 * k.c0) * inv;
    r.m22 = (a.m30 * k.s4 - a.m31 * k.s2 + a.m33 * k.s0) * inv;
    r.m23 = (-a.m20 * k.s4 + a.m21 * k.s2 - a.m23 * k.s0) * inv;
    r.m30 = (-a.m10 * k.c3 + a.m11 * k.c1 - a.m12 * k.c0) * inv;
    r.m31 = (a.m00 * k.c3 - a.m01 * k.c1 + a.m02 * k.c0) * inv;
    r.m32 = (-a.m30 * k.s3 + a.m31 * k.s1 - a.m32 * k.s0) * inv;
    r.m33 = (a.m20 * k.s3 - a.m21 * k.s1 + a.m22 * k.s0) * inv;
    return r;
}

Matrix4x4 Matrix4x4::Transpose(const Matrix4x4& m) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            r(row, col) = m(col, row);
    return r;
}

// With column vectors, a * b applies b first and then a.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            r(row, col) =
                a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) + a(row, 3) * b(3, col);
        }
    }
    return r;
}

// Uses float equality: 0 equals -0, and a matrix holding a NaN is not equal even to itself.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        if (!(a[i] == b[i])) return false;
    return true;
}

} // namespace engine
