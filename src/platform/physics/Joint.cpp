/*
 * Holds the settings shared by the joints and registers the joint with the scene's physics world
 * while it is enabled. Setters refuse unusable values, store good ones and call MarkDirty, which
 * has the world tear the constraint down and build it again later. Those that change the geometry
 * or the connected body also drop the remembered connected frame, so the next build takes a new
 * rest pose.
 */
#include "platform/physics/Joint.h"

#include <cmath>

#include "platform/physics/JointProxy.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/util/DebugLog.h"

namespace platform {

namespace {

bool UsableAxis(const Vector3& v) {
    // The limit is on the squared length, so directions of about 1e-5 or shorter are refused
    // before they reach Normalized.
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && v.SqrMagnitude() > 1e-10f;
}

}  // namespace

Joint::Joint() : mProxy(std::make_unique<JointProxy>()) {}

Joint::~Joint() {
    if (mWorld && !mWorldLife.expired()) mWorld->RemoveJoint(*this);
}

void Joint::OnEnable() {
    PhysicsWorld& world = PhysicsWorld::For(GetScene());
    mWorld = &world;
    mWorldLife = world.Watch();
    world.AddJoint(*this);
}

void Joint::OnDisable() {
    if (mWorld && !mWorldLife.expired()) mWorld->RemoveJoint(*this);
    mWorld = nullptr;
}

Rigidbody* Joint::ConnectedBody() const {
    // The token tells whether the body still exists; the raw pointer alone could dangle.
    return mConnectedLife.expired() ? nullptr : mConnectedBody;
}

void Joint::SetConnectedBody(Rigidbody* body) {
    mConnectedBody = body;
    mConnectedLife = body ? body->Watch() : WeakLife{};
    mProxy->connectedFrameKnown = false;
    MarkDirty();
}

void Joint::SetAnchor(const Vector3& localPoint) {
    if (!std::isfinite(localPoint.x) || !std::isfinite(localPoint.y) || !std::isfinite(localPoint.z)) {
        DebugLog::Log("Joint anchor is not finite; kept the old anchor");
        return;
    }
    mAnchor = localPoint;
    mProxy->connectedFrameKnown = false;
    MarkDirty();
}

void Joint::SetAxis(const Vector3& localAxis) {
    if (!UsableAxis(localAxis)) {
        DebugLog::Log("Joint axis must be a non-zero finite direction; kept the old axis");
        return;
    }
    mAxis = localAxis.Normalized();
    mProxy->connectedFrameKnown = false;
    MarkDirty();
}

void Joint::SetSecondaryAxis(const Vector3& localAxis) {
    if (!UsableAxis(localAxis)) {
        DebugLog::Log("Joint secondary axis must be a non-zero finite direction; kept the old axis");
        return;
    }
    mSecondaryAxis = localAxis.Normalized();
    mProxy->connectedFrameKnown = false;
    MarkDirty();
}

void Joint::SetEnableCollision(bool enable) {
    // The connected frame is kept here, so the rebuild preserves the rest pose.
    mEnableCollision = enable;
    MarkDirty();
}

void Joint::MarkDirty() {
    if (mWorld && !mWorldLife.expired()) mWorld->MarkJointDirty(*this);
}

}  // namespace platform
