#pragma once
// Base of the joints that hold two rigid bodies together (the doll's rag-doll is built of them).
//
// A joint sits on an object with a Rigidbody and ties that body to ConnectedBody (or, with none,
// to the point in the world where the joint stands when it is first built). The joint's frame is
// placed at Anchor (a point in the object's local space) with its first axis along Axis and its
// second along SecondaryAxis (both local; the secondary is squared up to the first). The pose
// of the two bodies when the joint is first built is its rest pose; limits count from there.
//
// The joint is built before the next step once both bodies are simulated, and taken out while
// either is disabled or switched off (it comes back, with the same rest pose, when they do).
// Changing a setting rebuilds it. A connected body that is destroyed leaves the joint holding to
// the world. Bad settings (no Rigidbody on the object, a zero or non-finite axis, the body
// connected to itself) are logged; the joint then does nothing or uses the default axis.
#include <memory>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Lifetime.h"

class btRigidBody;
class btTypedConstraint;
class btTransform;

namespace platform {

class PhysicsWorld;
class Rigidbody;
struct JointProxy;

class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    Rigidbody* ConnectedBody() const;
    void SetConnectedBody(Rigidbody* body);
    const Vector3& Anchor() const { return mAnchor; }
    void SetAnchor(const Vector3& localPoint);
    const Vector3& Axis() const { return mAxis; }
    void SetAxis(const Vector3& localAxis);
    const Vector3& SecondaryAxis() const { return mSecondaryAxis; }
    void SetSecondaryAxis(const Vector3& localAxis);
    // Whether the two joined bodies still collide with each other (off by default).
    bool EnableCollision() const { return mEnableCollision; }
    void SetEnableCollision(bool enable);

protected:
    // The constraint between body a (this object's) and b (the connected body, or Bullet's fixed
    // body), with the joint frame given in each body's centre-of-mass space: x along Axis, y
    // along SecondaryAxis.
    virtual std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                const btTransform& frameA,
                                                                const btTransform& frameB) const = 0;
    // Subclasses call this after a setting changed.
    void MarkDirty();

private:
    friend class PhysicsWorld;

    void OnEnable() final;
    void OnDisable() final;

    std::unique_ptr<JointProxy> mProxy;
    PhysicsWorld* mWorld = nullptr;
    WeakLife mWorldLife;
    Rigidbody* mConnectedBody = nullptr;
    WeakLife mConnectedLife;
    Vector3 mAnchor{};
    Vector3 mAxis{1, 0, 0};
    Vector3 mSecondaryAxis{0, 1, 0};
    bool mEnableCollision = false;
};

}  // namespace platform
