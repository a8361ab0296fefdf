#pragma once
// Base of every collider: a shape on a scene object that takes part in physics.
//
// A collider belongs to the nearest enabled Rigidbody on its object or an ancestor and moves
// with it; without one it is static, placed wherever its transform is (code and tweens may move
// it). A solid collider blocks bodies and character controllers; a trigger (IsTrigger) blocks
// nothing and reports overlaps instead (see PhysicsWorld for the rules of trigger events).
//
// Enabled is the component flag: a disabled collider, or one on an object switched off, is out
// of the world; it neither blocks, nor is hit by rays, nor fires trigger events. Its overlaps end
// silently (no exit is sent); enabling it again inside a trigger sends a fresh enter.
//
// Sizes are in the object's local units: the world scale of the object is applied to the shape.
// Bad sizes (negative, zero or not finite) are logged and replaced by a small safe value.
//
// Ownership: the component owns its Bullet objects; the scene's PhysicsWorld refers to them
// while the collider is enabled. Subclasses build the shape and call MarkShapeDirty when a size
// changes; the world rebuilds it before its next step or query.
#include <cstdint>
#include <memory>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Lifetime.h"

class btCollisionShape;

namespace platform {

class PhysicsWorld;
class Rigidbody;
struct ColliderProxy;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return mIsTrigger; }
    void SetIsTrigger(bool isTrigger);

    // Offset of the shape's centre from the object's origin, in the object's local space.
    const Vector3& Center() const { return mCenter; }
    void SetCenter(const Vector3& center);

    // The rigid body this collider moves with, or nullptr (static collider). Decided by the
    // world at its last step or query; it follows re-parenting and bodies being switched on or
    // off from then on.
    Rigidbody* AttachedRigidbody() const;

    // Creation order: trigger events of one step go out in this order.
    std::uint64_t Id() const { return mId; }

    // Whether the collider takes part in trigger events (on by default). Off, it forms no trigger
    // pair: no enter or exit for it or its partner, and the trigger step spends nothing on it,
    // while it still blocks and is still hit by rays (a doll on show, whose body parts no trigger
    // cares about). Switching it off ends its overlaps silently, as disabling it does.
    bool TriggerEvents() const { return mTriggerEvents; }
    void SetTriggerEvents(bool on);

    // World pose of the shape's centre (character capsules stay upright).
    virtual void ShapePose(Vector3& position, Quaternion& rotation) const;

protected:
    // A new Bullet shape centred on its own origin, for an object of the given world scale.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& worldScale) const = 0;
    void MarkShapeDirty();

private:
    friend class PhysicsWorld;
    friend class TriggerTracker;
    friend class Rigidbody;
    friend class CharacterController;

    void OnEnable() final;
    void OnDisable() final;

    std::unique_ptr<ColliderProxy> mProxy;
    PhysicsWorld* mWorld = nullptr;  // set while registered
    WeakLife mWorldLife;
    bool mIsTrigger = false;
    bool mTriggerEvents = true;
    Vector3 mCenter{};
    std::uint64_t mId;
};

}  // namespace platform
