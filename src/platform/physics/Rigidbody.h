#pragma once
// A rigid body: makes its object (and the colliders on it and its children) move under physics.
//
// Dynamic bodies are moved by the simulation; after every fixed step their poses are written to
// their objects. Moving a dynamic body's object by code (or moving an ancestor, as the doll's
// root moves its rigs) places the body there before the next step and keeps its velocity.
// Kinematic bodies follow their transforms (moved by code or tweens), push dynamic bodies and
// still fire triggers. IsKinematic may be switched at any time; a body made dynamic starts
// from rest where it stands.
//
// The body's shape is the compound of the solid colliders on its object and its children that
// belong to no nearer Rigidbody; mass is shared out by their volumes. Its centre of mass and
// inertia tensor come from those colliders unless SetInertiaTensor overrides the tensor.
//
// A disabled body (or one on an object switched off) is out of the simulation; its colliders
// act as static ones meanwhile. Forces and velocities set on a disabled or kinematic body are
// ignored. Bad values (non-finite vectors, non-positive mass) are logged and ignored.
#include <memory>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Lifetime.h"

namespace platform {

class PhysicsWorld;
struct BodyProxy;

enum class ForceMode {
    Force,           // mass × distance / s², applied over the next step
    Acceleration,    // distance / s², over the next step, whatever the mass
    Impulse,         // mass × distance / s, at once
    VelocityChange,  // distance / s, at once, whatever the mass
};

class Rigidbody : public Component {
public:
    // Axes the simulation may not move or turn the body along (world axes), combined with |.
    enum Freeze : unsigned {
        FREEZE_NONE = 0,
        FREEZE_POSITION_X = 1u << 0,
        FREEZE_POSITION_Y = 1u << 1,
        FREEZE_POSITION_Z = 1u << 2,
        FREEZE_ROTATION_X = 1u << 3,
        FREEZE_ROTATION_Y = 1u << 4,
        FREEZE_ROTATION_Z = 1u << 5,
        FREEZE_ROTATION = FREEZE_ROTATION_X | FREEZE_ROTATION_Y | FREEZE_ROTATION_Z,
    };

    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return mMass; }
    void SetMass(float mass);
    bool IsKinematic() const { return mIsKinematic; }
    void SetIsKinematic(bool kinematic);
    bool UseGravity() const { return mUseGravity; }
    void SetUseGravity(bool useGravity);
    // Slowing per second (0 = none), of the velocity and of the spin.
    float Drag() const { return mDrag; }
    void SetDrag(float drag);
    float AngularDrag() const { return mAngularDrag; }
    void SetAngularDrag(float drag);
    unsigned Constraints() const { return mConstraints; }
    void SetConstraints(unsigned freezeFlags);

    // World velocity of the centre of mass, in units per second.
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    // World spin in radians per second.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& spin);
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // Torque about the centre of mass, in world axes.
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // Moments of inertia about the object's axes through the centre of mass, from the colliders
    // as they are now (or the override).
    Vector3 InertiaTensor() const;
    // Overrides the tensor computed from the colliders until ResetInertiaTensor.
    void SetInertiaTensor(const Vector3& inertia);
    // Back to the tensor computed from the colliders, recomputed now.
    void ResetInertiaTensor();
    Vector3 WorldCenterOfMass() const;

    bool IsSleeping() const;
    void WakeUp();

private:
    friend class PhysicsWorld;
    friend class Joint;

    void OnEnable() final;
    void OnDisable() final;
    bool Simulated() const { return mWorld != nullptr; }
    bool AcceptsMotion() const;
    Vector3 CurrentInertia() const;  // without bringing the world up to date first

    std::unique_ptr<BodyProxy> mProxy;
    PhysicsWorld* mWorld = nullptr;  // set while in the simulation
    WeakLife mWorldLife;
    float mMass = 1.0f;
    bool mIsKinematic = false;
    bool mUseGravity = true;
    float mDrag = 0.0f;
    float mAngularDrag = 0.05f;
    unsigned mConstraints = FREEZE_NONE;
    bool mInertiaOverridden = false;
    Vector3 mInertiaOverride{1, 1, 1};
};

}  // namespace platform
