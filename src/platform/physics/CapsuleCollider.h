#pragma once
// A capsule collider: total Height (end to end, caps included) along a local axis, Radius.
// A height below twice the radius makes a sphere.
#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    float Radius() const { return mRadius; }
    void SetRadius(float radius);
    float Height() const { return mHeight; }
    void SetHeight(float height);
    Axis Direction() const { return mDirection; }
    void SetDirection(Axis axis);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& worldScale) const override;

private:
    float mRadius = 0.5f;
    float mHeight = 2.0f;
    Axis mDirection = Axis::Y;
};

}  // namespace platform
