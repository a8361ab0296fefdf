#pragma once
// A sphere collider of Radius around Center. The largest axis of the world scale scales it.
#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
public:
    float Radius() const { return mRadius; }
    // Non-positive or non-finite radii are logged and clamped to a small positive radius.
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& worldScale) const override;

private:
    float mRadius = 0.5f;
};

}  // namespace platform
