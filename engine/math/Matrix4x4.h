#pragma once
// A 4x4 matrix, column-major: mRC is row R, column C, and the members are stored
// column after column (m00, m10, m20, m30, m01, ...). Points are column vectors: M * p, translation in
// column 3. Projection matrices use OpenGL clip space (as camera projection matrices):
// view space is right-handed with the camera looking down -z, and clip z/w runs from -1 at the near plane to
// +1 at the far one.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    // Column 0, 1, 2, 3. Zero by default.
    float m00 = 0, m10 = 0, m20 = 0, m30 = 0;
    float m01 = 0, m11 = 0, m21 = 0, m31 = 0;
    float m02 = 0, m12 = 0, m22 = 0, m32 = 0;
    float m03 = 0, m13 = 0, m23 = 0, m33 = 0;

    constexpr Matrix4x4() = default;
    // From four columns.
    constexpr Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
        : m00(c0.x), m10(c0.y), m20(c0.z), m30(c0.w), m01(c1.x), m11(c1.y), m21(c1.z), m31(c1.w), m02(c2.x),
          m12(c2.y), m22(c2.z), m32(c2.w), m03(c3.x), m13(c3.y), m23(c3.z), m33(c3.w) {}

    static constexpr Matrix4x4 Zero() { return {}; }
    static constexpr Matrix4x4 Identity() { return {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}; }

    // Element access by (row, column); indices are taken modulo 4 (never out of bounds).
    constexpr float& operator()(int row, int col) { return this->*kElements[Index(row, col)]; }
    constexpr float operator()(int row, int col) const { return this->*kElements[Index(row, col)]; }
    // Element access by column-major index 0..15 (taken modulo 16).
    constexpr float& operator[](int index) { return this->*kElements[index & 15]; }
    constexpr float operator[](int index) const { return this->*kElements[index & 15]; }

    constexpr Vector4 GetColumn(int i) const {
        return {(*this)(0, i), (*this)(1, i), (*this)(2, i), (*this)(3, i)};
    }
    constexpr Vector4 GetRow(int i) const {
        return {(*this)(i, 0), (*this)(i, 1), (*this)(i, 2), (*this)(i, 3)};
    }
    constexpr void SetColumn(int i, Vector4 c) {
        (*this)(0, i) = c.x;
        (*this)(1, i) = c.y;
        (*this)(2, i) = c.z;
        (*this)(3, i) = c.w;
    }
    constexpr void SetRow(int i, Vector4 r) {
        (*this)(i, 0) = r.x;
        (*this)(i, 1) = r.y;
        (*this)(i, 2) = r.z;
        (*this)(i, 3) = r.w;
    }
    // The translation column.
    constexpr Vector3 GetPosition() const { return {m03, m13, m23}; }
    // The rotation of a TRS matrix (scale removed from the columns; negative scale not recovered).
    Quaternion Rotation() const;
    // The column lengths of a TRS matrix.
    Vector3 LossyScale() const;
    bool IsIdentity() const { return *this == Identity(); }

    // Translation, then rotation, then scale applied to a point: M * p = pos + rot * Scale(scale, p).
    static Matrix4x4 TRS(Vector3 pos, Quaternion rot, Vector3 scale);
    static Matrix4x4 Translate(Vector3 v);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 v);
    // A transform at from whose forward points at to (as Transform.LookAt would place it).
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up = Vector3::Up());

    // fovDeg is the vertical field of view; aspect = width / height.
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    // The off-centre projection (glFrustum): left..right and bottom..top at the near plane.
    static Matrix4x4 PerspectiveOffCenter(float left, float right, float bottom, float top, float zNear,
                                          float zFar);
    static Matrix4x4 Frustum(float left, float right, float bottom, float top, float zNear, float zFar) {
        return PerspectiveOffCenter(left, right, bottom, top, zNear, zFar);
    }
    // glOrtho: the box maps to [-1, 1]^3, near to -1.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    float Determinant() const;
    // The zero matrix when m is singular (or not finite).
    static Matrix4x4 Inverse(const Matrix4x4& m);
    Matrix4x4 Inverse() const { return Inverse(*this); }
    static Matrix4x4 Transpose(const Matrix4x4& m);
    Matrix4x4 Transpose() const { return Transpose(*this); }

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend constexpr Vector4 operator*(const Matrix4x4& m, Vector4 v) {
        return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
                m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
                m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
                m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
    }
    // Exact.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);

    // The full projective transform, divided by w.
    constexpr Vector3 MultiplyPoint(Vector3 p) const {
        float x = m00 * p.x + m01 * p.y + m02 * p.z + m03;
        float y = m10 * p.x + m11 * p.y + m12 * p.z + m13;
        float z = m20 * p.x + m21 * p.y + m22 * p.z + m23;
        float w = 1.0f / (m30 * p.x + m31 * p.y + m32 * p.z + m33);
        return {x * w, y * w, z * w};
    }
    // The affine part only (fast, for TRS matrices).
    constexpr Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
                m20 * p.x + m21 * p.y + m22 * p.z + m23};
    }
    // The 3x3 part: directions, no translation.
    constexpr Vector3 MultiplyVector(Vector3 v) const {
        return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
                m20 * v.x + m21 * v.y + m22 * v.z};
    }

private:
    static constexpr int Index(int row, int col) { return (col & 3) * 4 + (row & 3); }
    static constexpr float Matrix4x4::*kElements[16] = {
        &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30, &Matrix4x4::m01, &Matrix4x4::m11,
        &Matrix4x4::m21, &Matrix4x4::m31, &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
        &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};
};

} // namespace engine
