/*
 * Keeps a checked radius and builds a Bullet sphere from it, marking the shape dirty on each
 * change.
 */
#include "platform/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <algorithm>

#include "platform/physics/ShapeSizes.h"

namespace platform {

void SphereCollider::SetRadius(float radius) {
    mRadius = ShapeSizes::Positive(radius, ShapeSizes::MIN_EXTENT, "SphereCollider radius");
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& worldScale) const {
    // Mirrored axes count by their size: radius 0.5 at scale (1, -3, 2) gives 1.5.
    const Vector3 s = ShapeSizes::Abs(worldScale);
    return ShapeSizes::MakeSphere(mRadius * std::max({s.x, s.y, s.z}));
}

}  // namespace platform
