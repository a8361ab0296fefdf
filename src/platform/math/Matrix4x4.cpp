/*
 * Builds, combines and inverts the 4 x 4 transforms that place objects and project them. Points
 * are column vectors, so in a product a * b the right-hand matrix acts first, and translation sits
 * in column 3. A new Matrix4x4 starts as identity, and Orthographic and NormalMatrix count on that
 * for the entries they leave alone. NormalMatrix is built on Inverse and so inherits its answer
 * for a singular matrix.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace platform {

// Equals translate * rotate * scale: a point is scaled first, then rotated, then moved. The
// quaternion must have unit length, since the formulas do not normalise it. A turn of 90 degrees
// about y has y = w = 0.7071, which makes column 2 (1, 0, 0) before scaling, so +z goes to +x.
Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
    const float x = r.x, y = r.y, z = r.z, w = r.w;
    Matrix4x4 out;
    // Each scale factor multiplies a whole column, because a column is the image of one local
    // axis; scaling rows instead would stretch along the parent's axes.
    out.At(0, 0) = (1 - 2 * (y * y + z * z)) * s.x;
    out.At(1, 0) = (2 * (x * y + w * z)) * s.x;
    out.At(2, 0) = (2 * (x * z - w * y)) * s.x;
    out.At(0, 1) = (2 * (x * y - w * z)) * s.y;
    out.At(1, 1) = (1 - 2 * (x * x + z * z)) * s.y;
    out.At(2, 1) = (2 * (y * z + w * x)) * s.y;
    out.At(0, 2) = (2 * (x * z + w * y)) * s.z;
    out.At(1, 2) = (2 * (y * z - w * x)) * s.z;
    out.At(2, 2) = (1 - 2 * (x * x + y * y)) * s.z;
    out.At(0, 3) = t.x;
    out.At(1, 3) = t.y;
    out.At(2, 3) = t.z;
    out.At(3, 0) = out.At(3, 1) = out.At(3, 2) = 0;
    out.At(3, 3) = 1;
    return out;
}

// The aspect is width over height, and near and far must differ. With n = 1 and f = 3 the depth
// row is 2z - 3 and w is z, so z = 1 gives -1 and z = 3 gives 3 / 3 = 1.
Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float n, float f) {
    const float t = 1.0f / std::tan(fovYDeg * Mathf::DEG2RAD * 0.5f);
    Matrix4x4 out;
    // Clears the identity's ones; a 1 left at (3, 3) would make w equal z + 1 instead of z.
    out.m.fill(0.0f);
    out.At(0, 0) = t / aspect;
    out.At(1, 1) = t;
    out.At(2, 2) = (f + n) / (f - n);
    out.At(2, 3) = -2.0f * f * n / (f - n);
    // Copies z into w with a plus sign, because the camera looks along +z.
    out.At(3, 2) = 1.0f;
    return out;
}

// Maps each range to -1..1 by a scale and a shift, leaving w at 1. With l = 0 and r = 540, x = 0
// gives -1 and x = 540 gives 2 - 1 = 1. Depth keeps its sign, so the near plane lands on -1.
Matrix4x4 Matrix4x4::Orthographic(float l, float r, float b, float t, float n, float f) {
    Matrix4x4 out;
    out.At(0, 0) = 2.0f / (r - l);
    out.At(1, 1) = 2.0f / (t - b);
    out.At(2, 2) = 2.0f / (f - n);
    out.At(0, 3) = -(r + l) / (r - l);
    out.At(1, 3) = -(t + b) / (t - b);
    out.At(2, 3) = -(f + n) / (f - n);
    return out;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += At(r, k) * o.At(k, c);
            out.At(r, c) = s;
        }
    return out;
}

// Ignores the bottom row, so it is exact just for matrices whose last row is 0, 0, 0, 1, such as
// those from TRS.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Vector3 v = MultiplyPoint3x4(p);
    const float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
    // A point whose w is almost zero has no finite projection; it comes back undivided.
    return std::fabs(w) > 1e-12f ? v / w : v;
}

// Leaves out column 3, so directions and offsets are turned and scaled but not moved.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z, At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

// Divides the adjugate (the transposed cofactors) by the determinant. The flat indices would serve
// a row-major layout just as well, since inverting a transpose gives the transposed inverse.
Matrix4x4 Matrix4x4::Inverse() const {
    const auto& a = m;
    std::array<float, 16> inv{};
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Row 0 of the adjugate times column 0 of the matrix gives the determinant without working out
    // more cofactors.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // The limit is absolute, so tiny scales count as singular too: a uniform scale of 1e-7 has
    // determinant 1e-21 and yields identity.
    if (std::fabs(det) < 1e-20f) return Identity();
    det = 1.0f / det;
    Matrix4x4 out;
    for (int i = 0; i < 16; ++i) out.m[i] = inv[i] * det;
    return out;
}

float Matrix4x4::Determinant3x3() const {
    return At(0, 0) * (At(1, 1) * At(2, 2) - At(1, 2) * At(2, 1)) -
           At(0, 1) * (At(1, 0) * At(2, 2) - At(1, 2) * At(2, 0)) +
           At(0, 2) * (At(1, 0) * At(2, 1) - At(1, 1) * At(2, 0));
}

// A scale of (2, 1, 1) gives normals (0.5, 1, 1), which keeps them perpendicular to the stretched
// surface. The results are not unit length.
Matrix4x4 Matrix4x4::NormalMatrix() const {
    const Matrix4x4 inverse = Inverse();
    Matrix4x4 out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out.At(r, c) = inverse.At(c, r);
    return out;
}

}  // namespace platform
