/*
 * Validates a box's size and builds its Bullet shape at world scale.
 */
#include "platform/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "platform/physics/ShapeSizes.h"

namespace platform {

void BoxCollider::SetSize(const Vector3& size) {
    const Vector3 fallback{ShapeSizes::MIN_EXTENT, ShapeSizes::MIN_EXTENT, ShapeSizes::MIN_EXTENT};
    mSize = ShapeSizes::Positive(size, fallback, "BoxCollider size");
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& worldScale) const {
    // Mirrored axes have negative scale, hence the absolute value. Size (1, 2, 1) at scale (2, 1,
    // -1) gives half extents (1, 1, 0.5).
    return ShapeSizes::MakeBox(Vector3::Scale(mSize, ShapeSizes::Abs(worldScale)) * 0.5f);
}

}  // namespace platform
