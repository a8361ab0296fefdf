/*
 * Gives a collider its place in the scene's physics world and passes its changes on. Enabling
 * registers it with the world, disabling takes it out, and setters mark it dirty or notify the
 * world. The world then rebuilds the shape and looks up the attached body. Calls into the world
 * check the pointer and its life token first.
 */
#include "platform/physics/Collider.h"

#include <atomic>
#include <cmath>

#include "platform/physics/ColliderProxy.h"
#include "platform/physics/PhysicsLookupKinds.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/util/DebugLog.h"

namespace platform {

namespace {
std::atomic<std::uint64_t> gNextColliderId{1};
}  // namespace

Collider::Collider() : mProxy(std::make_unique<ColliderProxy>()), mId(gNextColliderId++) {
    AddLookupKind(PhysicsLookupKinds::COLLIDER);
}

Collider::~Collider() {
    // Covers a collider that is destroyed while still registered; after OnDisable mWorld is null
    // and this is skipped.
    if (mWorld && !mWorldLife.expired()) mWorld->RemoveCollider(*this);
}

void Collider::OnEnable() {
    PhysicsWorld& world = PhysicsWorld::For(GetScene());
    world.AddCollider(*this);
}

void Collider::OnDisable() {
    if (mWorld && !mWorldLife.expired()) mWorld->RemoveCollider(*this);
    mWorld = nullptr;
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (mIsTrigger == isTrigger) return;
    mIsTrigger = isTrigger;
    // The shape stays the same, but this path also makes the world choose the broadphase group
    // again.
    MarkShapeDirty();
}

void Collider::SetTriggerEvents(bool on) {
    if (mTriggerEvents == on) return;
    mTriggerEvents = on;
    if (mWorld && !mWorldLife.expired()) mWorld->ChangeTriggerEvents(*this);
}

void Collider::SetCenter(const Vector3& center) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        DebugLog::Log("Collider on '" + GetGameObject().Name() +
                      "': centre is not finite; kept the old centre");
        return;
    }
    mCenter = center;
    MarkShapeDirty();
}

Rigidbody* Collider::AttachedRigidbody() const {
    return mProxy->body;
}

void Collider::MarkShapeDirty() {
    // Without a live world the flag waits in the proxy until registration.
    if (mWorld && !mWorldLife.expired())
        mWorld->MarkColliderShapeDirty(*this);
    else
        mProxy->shapeDirty = true;
}

void Collider::ShapePose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = GetTransform();
    position = t.TransformPoint(mCenter);
    rotation = t.Rotation();
}

}  // namespace platform
