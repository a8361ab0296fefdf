/*
 * Checks collider sizes, builds Bullet shapes from them and measures the volume of those shapes.
 * Positive replaces bad input with a fallback, while the Make functions raise small sizes to
 * MIN_EXTENT, so a tiny world scale cannot produce a shape without thickness. Volume reads the
 * finished shape, so it includes that raising.
 */
#include "platform/physics/ShapeSizes.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/math/Mathf.h"
#include "platform/util/DebugLog.h"

namespace platform::ShapeSizes {

namespace {
// Bullet keeps a collision margin inside convex shapes; thin shapes need a thinner margin.
constexpr float DEFAULT_MARGIN = 0.04f;
}  // namespace

// NaN and infinity fail isfinite, so they take the fallback just as zero and negative values do.
float Positive(float value, float fallback, std::string_view what) {
    if (std::isfinite(value) && value > 0.0f) return value;
    DebugLog::Log(std::string(what) + " must be positive and finite, got " + std::to_string(value) +
                  "; using " + std::to_string(fallback));
    return fallback;
}

// Axes are judged one by one: (2, -1, NaN) with fallback (1, 1, 1) gives (2, 1, 1) and a single
// log line.
Vector3 Positive(const Vector3& value, const Vector3& fallback, std::string_view what) {
    Vector3 out = value;
    bool bad = false;
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(value[i]) || value[i] <= 0.0f) {
            out[i] = fallback[i];
            bad = true;
        }
    }
    if (bad)
        DebugLog::Log(std::string(what) + " must be positive and finite on every axis, got (" +
                      std::to_string(value.x) + ", " + std::to_string(value.y) + ", " +
                      std::to_string(value.z) + "); bad axes replaced");
    return out;
}

Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

std::unique_ptr<btCollisionShape> MakeBox(const Vector3& halfExtents) {
    const btVector3 h(std::max(halfExtents.x, MIN_EXTENT), std::max(halfExtents.y, MIN_EXTENT),
                      std::max(halfExtents.z, MIN_EXTENT));
    // With a half extent of 0.02 on the thinnest axis the margin becomes 0.005 instead of 0.04.
    auto box = std::make_unique<btBoxShape>(h);
    // btBoxShape subtracts its margin from the extents: keep it below the thinnest half extent.
    box->setMargin(std::min(DEFAULT_MARGIN, 0.25f * h[h.minAxis()]));
    return box;
}

std::unique_ptr<btCollisionShape> MakeSphere(float radius) {
    return std::make_unique<btSphereShape>(std::max(radius, MIN_EXTENT));
}

std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float totalHeight, int axis) {
    const float r = std::max(radius, MIN_EXTENT);
    // Bullet wants the height without the caps: total 2 with radius 0.5 leaves 1. A total below
    // the diameter leaves 0, so the capsule becomes a sphere of that radius, taller than asked.
    const float cylinder = std::max(totalHeight - 2.0f * r, 0.0f);
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        // Axis 1, and any value other than 0 or 2, gives a capsule along y.
        default:
            return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

float Volume(const btCollisionShape& shape) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            // The margin is part of the box's real size, so it is added back before the half
            // extents are multiplied.
            const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return 8.0f * h.x() * h.y() * h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const float r = static_cast<const btSphereShape&>(shape).getRadius();
            return 4.0f / 3.0f * Mathf::PI * r * r * r;
        }
        // The x and z capsules derive from btCapsuleShape and share its type, so one case serves
        // all three. The sum is a cylinder plus the two caps, which make one sphere.
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            const float r = c.getRadius();
            return Mathf::PI * r * r * (2.0f * c.getHalfHeight() + 4.0f / 3.0f * r);
        }
        default:
            return 1.0f;
    }
}

}  // namespace platform::ShapeSizes
