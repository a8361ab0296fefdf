#pragma once
// A box collider: Size along the object's local axes, centred on Center.
#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
public:
    const Vector3& Size() const { return mSize; }
    // Takes effect before the next step or query. Non-positive or non-finite sizes are logged
    // and clamped to a small positive size.
    void SetSize(const Vector3& size);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& worldScale) const override;

private:
    Vector3 mSize{1, 1, 1};
};

}  // namespace platform
