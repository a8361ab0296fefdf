/*
 * Validates a capsule's dimensions and builds its Bullet shape at world scale; setters mark the
 * shape dirty so that it is made anew.
 */
#include "platform/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <algorithm>

#include "platform/physics/ShapeSizes.h"
#include "platform/util/DebugLog.h"

namespace platform {

void CapsuleCollider::SetRadius(float radius) {
    mRadius = ShapeSizes::Positive(radius, ShapeSizes::MIN_EXTENT, "CapsuleCollider radius");
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float height) {
    mHeight = ShapeSizes::Positive(height, ShapeSizes::MIN_EXTENT, "CapsuleCollider height");
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(Axis axis) {
    const int index = static_cast<int>(axis);
    // An enum can carry any cast integer, and this value later indexes vector components, so it
    // must stay within 0..2.
    if (index < 0 || index > 2) {
        DebugLog::Log("CapsuleCollider direction must be X, Y or Z, got " + std::to_string(index) +
                      "; using Y");
        axis = Axis::Y;
    }
    mDirection = axis;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& worldScale) const {
    const Vector3 s = ShapeSizes::Abs(worldScale);
    const int axis = static_cast<int>(mDirection);
    // A capsule's cross-section must stay round, so the larger of the two sideways scales is used.
    // Along Y, scale (2, 3, 1) turns radius 0.5 and height 2 into radius 1 and height 6.
    float across = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, s[i]);
    return ShapeSizes::MakeCapsule(mRadius * across, mHeight * s[axis], axis);
}

}  // namespace platform
