#pragma once
// An axis-aligned box: the extent of a mesh in its own space or of a renderer in the world.
#include <algorithm>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace platform {

struct Bounds {
    Vector3 Min;
    Vector3 Max;

    Vector3 Center() const { return (Min + Max) * 0.5f; }
    Vector3 Size() const { return Max - Min; }
    Vector3 Extents() const { return Size() * 0.5f; }

    // Grows the box to hold the point.
    void Encapsulate(const Vector3& p) {
        Min = {std::min(Min.x, p.x), std::min(Min.y, p.y), std::min(Min.z, p.z)};
        Max = {std::max(Max.x, p.x), std::max(Max.y, p.y), std::max(Max.z, p.z)};
    }

    // The world box around this box carried by a placement matrix (all eight corners).
    Bounds Transformed(const Matrix4x4& m) const {
        Bounds out{m.MultiplyPoint3x4(Min), m.MultiplyPoint3x4(Min)};
        for (int i = 1; i < 8; ++i) {
            const Vector3 corner{(i & 1) ? Max.x : Min.x, (i & 2) ? Max.y : Min.y, (i & 4) ? Max.z : Min.z};
            out.Encapsulate(m.MultiplyPoint3x4(corner));
        }
        return out;
    }
};

}  // namespace platform
