/*
 * Keeps a body's settings in fields of its own and hands them to a Bullet body while the component
 * is enabled. Enabling attaches it to the scene's physics world and disabling detaches it; in
 * between mWorld is set, and setters also tell the world what to refresh. Outside that span
 * settings are only stored. Velocities, forces and torques go straight to the Bullet body, and
 * only when it is simulated and not kinematic.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/BodyProxy.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CollisionGroups.h"
#include "platform/physics/PhysicsLookupKinds.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/util/DebugLog.h"

namespace platform {

using BulletConvert::FromBt;
using BulletConvert::ToBt;

namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool CheckVector(const Vector3& v, const char* what) {
    if (Finite(v)) return true;
    DebugLog::Log(std::string("Rigidbody: ") + what + " is not finite; ignored");
    return false;
}

}  // namespace

BodyProxy::BodyProxy() : compound(std::make_unique<btCompoundShape>(false)) {
    // A mass of zero would make the Bullet body static, so it starts with 1. Bullet keeps only a
    // pointer to the placeholder shape, which must therefore outlive the body.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &placeholder, btVector3(1, 1, 1));
    body = std::make_unique<btRigidBody>(info);
    body->setUserIndex(CollisionGroups::KIND_BODY);
}

Rigidbody::Rigidbody() : mProxy(std::make_unique<BodyProxy>()) {
    AddLookupKind(PhysicsLookupKinds::RIGIDBODY);
    mProxy->body->setUserPointer(this);
    mProxy->body->setDamping(0.0f, 0.0f);
}

Rigidbody::~Rigidbody() {
    // The watch tells whether the world still exists; if it went first, mWorld must not be
    // followed.
    if (mWorld && !mWorldLife.expired()) mWorld->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld& world = PhysicsWorld::For(GetScene());
    mWorld = &world;
    mWorldLife = world.Watch();
    world.AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (mWorld && !mWorldLife.expired()) mWorld->RemoveBody(*this);
    // Cleared only after RemoveBody, so Simulated() holds during the removal and later setters
    // just store their values.
    mWorld = nullptr;
}

bool Rigidbody::AcceptsMotion() const {
    return Simulated() && !mIsKinematic;
}

void Rigidbody::SetMass(float mass) {
    // NaN fails every ordered comparison, so the test against zero alone would let it through.
    if (!std::isfinite(mass) || mass <= 0.0f) {
        DebugLog::Log("Rigidbody '" + (GetGameObject().Name()) + "': mass must be positive, got " +
                      std::to_string(mass) + "; kept " + std::to_string(mMass));
        return;
    }
    mMass = mass;
    if (Simulated()) mWorld->MarkBodyDirty(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (mIsKinematic == kinematic) return;
    mIsKinematic = kinematic;
    if (Simulated()) mWorld->ApplyBodyMode(*this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (mUseGravity == useGravity) return;
    mUseGravity = useGravity;
    if (Simulated()) mWorld->ApplyBodyMode(*this);
}

void Rigidbody::SetDrag(float drag) {
    // NaN, infinity and negatives become 0 without a log line: -2 gives 0, while 0.3 stays 0.3.
    mDrag = std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
    if (Simulated()) mWorld->ApplyBodyMode(*this);
}

void Rigidbody::SetAngularDrag(float drag) {
    mAngularDrag = std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
    if (Simulated()) mWorld->ApplyBodyMode(*this);
}

void Rigidbody::SetConstraints(unsigned freezeFlags) {
    mConstraints = freezeFlags;
    if (Simulated()) mWorld->ApplyBodyMode(*this);
}

Vector3 Rigidbody::Velocity() const {
    return FromBt(mProxy->body->getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (!CheckVector(velocity, "velocity") || !AcceptsMotion()) return;
    // The factor scales each axis: (3, 4, 0) with a factor of (1, 0, 1) becomes (3, 0, 0).
    mProxy->body->setLinearVelocity(ToBt(velocity) * mProxy->body->getLinearFactor());
    // Setting a velocity does not wake a sleeping Bullet body, and a sleeping body is not moved.
    mProxy->body->activate(true);
}

Vector3 Rigidbody::AngularVelocity() const {
    return FromBt(mProxy->body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vector3& spin) {
    if (!CheckVector(spin, "angular velocity") || !AcceptsMotion()) return;
    mProxy->body->setAngularVelocity(ToBt(spin) * mProxy->body->getAngularFactor());
    mProxy->body->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!CheckVector(force, "force") || !AcceptsMotion()) return;
    btRigidBody& b = *mProxy->body;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides force by mass, so multiplying first cancels it: 5 at mass 2 is a
            // force of 10, which accelerates by 5 again.
            b.applyCentralForce(f * mMass);
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Bullet's force and impulse calls apply the linear factor themselves; a direct
            // velocity write has to do it here.
            b.setLinearVelocity(b.getLinearVelocity() + f * b.getLinearFactor());
            break;
    }
    b.activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!CheckVector(torque, "torque") || !AcceptsMotion()) return;
    btRigidBody& b = *mProxy->body;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            b.applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Inverting the inverse tensor gives the world inertia: with a moment of 4 about y, a
            // request of 3 becomes a torque of 12 and turns by 3 again.
            b.applyTorque(b.getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::Impulse:
            b.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor());
            break;
    }
    b.activate(true);
}

Vector3 Rigidbody::InertiaTensor() const {
    // An override does not depend on the colliders, so the sync is skipped for it.
    if (Simulated() && !mInertiaOverridden)
        mWorld->SyncTransforms();  // count colliders changed since the last step
    return CurrentInertia();
}

Vector3 Rigidbody::CurrentInertia() const {
    return mInertiaOverridden ? mInertiaOverride : mProxy->computedInertia;
}

void Rigidbody::SetInertiaTensor(const Vector3& inertia) {
    if (!CheckVector(inertia, "inertia tensor")) return;
    if (inertia.x <= 0 || inertia.y <= 0 || inertia.z <= 0) {
        DebugLog::Log("Rigidbody '" + GetGameObject().Name() + "': inertia tensor must be positive; ignored");
        return;
    }
    mInertiaOverridden = true;
    mInertiaOverride = inertia;
    if (Simulated()) mWorld->ApplyBodyMode(*this);
}

void Rigidbody::ResetInertiaTensor() {
    mInertiaOverridden = false;
    // The flag is cleared first, so the rebuild already sees the override as gone. A body outside
    // the simulation keeps its last computed tensor.
    if (Simulated()) mWorld->RebuildBodyNow(*this);
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    // Moves made by code since the last step count only after this sync.
    if (Simulated()) mWorld->SyncTransforms();
    return FromBt(mProxy->body->getCenterOfMassPosition());
}

bool Rigidbody::IsSleeping() const {
    return !mProxy->body->isActive();
}

void Rigidbody::WakeUp() {
    mProxy->body->activate(true);
}

}  // namespace platform
