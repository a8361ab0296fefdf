#pragma once
#include <array>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

// A 4×4 matrix stored column-major (m[column * 4 + row]), as OpenGL takes it.
struct Matrix4x4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
    static Matrix4x4 Translate(const Vector3& t) { return TRS(t, Quaternion::Identity(), Vector3::One()); }
    static Matrix4x4 Scale(const Vector3& s) { return TRS(Vector3::Zero(), Quaternion::Identity(), s); }
    // Left-handed perspective (camera looks along +z), depth mapped to -1..1 as OpenGL expects.
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float nearPlane, float farPlane);
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(const Vector3& p) const;  // with perspective divide
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    Vector3 MultiplyVector(const Vector3& v) const;
    // Returns identity for a singular matrix.
    Matrix4x4 Inverse() const;
    // The determinant of the upper 3 x 3 (negative for a mirroring placement).
    float Determinant3x3() const;
    // The inverse transpose of the upper 3 x 3, which carries normals (lighting's normal matrix).
    Matrix4x4 NormalMatrix() const;
};

}  // namespace platform
