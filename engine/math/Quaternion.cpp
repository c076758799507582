#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {

namespace {

// Degrees into [0, 360), with -0 and rounding just below 0 read as 0.
float WrapDegrees(float deg) {
    float a = deg - std::floor(deg / 360.0f) * 360.0f;
    if (!(a >= 0.0f) || a >= 360.0f) return 0.0f; // NaN, or a tiny negative that rounded up to 360
    return a + 0.0f;                              // -0 -> +0
}

// Below this |cos x| (x within ~6e-5 degrees of +-90, about the float precision of a quaternion built at 90)
// the Euler decomposition is treated as gimbal lock.
constexpr double kGimbalCos = 1e-6;

} // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    float hx = x * (Mathf::Deg2Rad * 0.5f), hy = y * (Mathf::Deg2Rad * 0.5f),
          hz = z * (Mathf::Deg2Rad * 0.5f);
    float sx = std::sin(hx), cx = std::cos(hx);
    float sy = std::sin(hy), cy = std::cos(hy);
    float sz = std::sin(hz), cz = std::cos(hz);
    // qy * qx * qz, expanded.
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

Vector3 Quaternion::EulerAngles() const {
    // Computed in double on purpose: the decomposition is ill-conditioned near gimbal lock, and float matrix
    // elements would lose the split between y and z there (errors up to ~0.02 degrees). The float quaternion
    // is taken as exact; only the result is rounded to float.
    double qx = x, qy = y, qz = z, qw = w;
    double n = qx * qx + qy * qy + qz * qz + qw * qw;
    if (!(n > 0.0)) return Vector3::Zero();
    double s = 2.0 / n; // tolerate quaternions that are not unit
    // The rotation matrix R = Ry * Rx * Rz, elements as needed:
    //   m12 = -sin x, m10 = cos x sin z, m11 = cos x cos z, m02 = sin y cos x, m22 = cos y cos x,
    //   and in gimbal lock (sin x = +-1) m00 = cos(y -+ z), m20 = -sin(y -+ z).
    double m12 = (qy * qz - qw * qx) * s;
    double m10 = (qx * qy + qw * qz) * s;
    double m11 = 1.0 - (qx * qx + qz * qz) * s;
    double m02 = (qx * qz + qw * qy) * s;
    double m22 = 1.0 - (qx * qx + qy * qy) * s;
    double cosX = std::sqrt(m10 * m10 + m11 * m11);
    double ax = std::atan2(-m12, cosX), ay, az;
    if (cosX > kGimbalCos) {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        double m00 = 1.0 - (qy * qy + qz * qz) * s;
        double m20 = (qx * qz - qw * qy) * s;
        ay = std::atan2(-m20, m00);
        az = 0.0;
    }
    constexpr double kRad2Deg = 57.295779513082320876798;
    return {WrapDegrees(static_cast<float>(ax * kRad2Deg)), WrapDegrees(static_cast<float>(ay * kRad2Deg)),
            WrapDegrees(static_cast<float>(az * kRad2Deg))};
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    float m = axis.Magnitude();
    if (!(m > 1e-5f)) return Identity();
    float half = deg * (Mathf::Deg2Rad * 0.5f);
    float sn = std::sin(half) / m;
    return {axis.x * sn, axis.y * sn, axis.z * sn, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& deg, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    float cw = Mathf::Clamp(q.w, -1.0f, 1.0f);
    deg = 2.0f * std::acos(cw) * Mathf::Rad2Deg;
    float sn = std::sqrt(1.0f - cw * cw);
    if (sn < 1e-6f) {
        axis = Vector3::Right();
        if (cw > 0.0f) deg = 0.0f;
        return;
    }
    axis = Vector3(q.x / sn, q.y / sn, q.z / sn).Normalized();
}

Quaternion Quaternion::FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    // Matrix with columns r, u, f: m(row, col).
    float m00 = r.x, m10 = r.y, m20 = r.z;
    float m01 = u.x, m11 = u.y, m21 = u.z;
    float m02 = f.x, m12 = f.y, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f; // 4w
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f; // 4x
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f; // 4y
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f; // 4z
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Normalize(q);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized();
    Vector3 b = to.Normalized();
    if (a.IsNearlyZero() || b.IsNearlyZero()) return Identity();
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return Identity();
    if (d <= -1.0f + 1e-6f) {
        // Half a turn about any axis perpendicular to a.
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
        axis = axis.Normalized();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    Vector3 c = Vector3::Cross(a, b);
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.IsNearlyZero()) return Identity();
    Vector3 r = Vector3::Cross(up, f);
    float rm = r.Magnitude();
    if (!(rm > 1e-6f)) return FromToRotation(Vector3::Forward(), f);
    r = r / rm;
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa, wb;
    if (d > 0.9995f) {
        // Nearly the same rotation: linear interpolation, normalised below.
        wa = 1.0f - t;
        wb = t;
    } else {
        float theta = std::acos(d);
        float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    if (t <= 0.0f) return a;
    if (t >= 1.0f) return b;
    return SlerpUnclamped(a, b, t);
}

Quaternion Quaternion::NlerpClamped(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float wa = 1.0f - t, wb = t * sign;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDeg) {
    float angle = Angle(from, to);
    if (angle == 0.0f || maxDeg >= angle) return to; // reaches the target exactly
    return SlerpUnclamped(from, to, maxDeg / angle);
}

} // namespace engine
