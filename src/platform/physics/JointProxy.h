#pragma once
// What the physics world keeps for one joint. Internal to the physics library.
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <LinearMath/btTransform.h>

#include <memory>

namespace platform {

class Rigidbody;

struct JointProxy {
    std::unique_ptr<btTypedConstraint> constraint;  // in the world while built
    bool dirty = true;
    const Rigidbody* builtA = nullptr;
    const Rigidbody* builtB = nullptr;
    // The joint frame in the connected object's unscaled frame (or in the world), fixed when the
    // joint is first built so that rebuilding keeps the rest pose.
    btTransform connectedFrame = btTransform::getIdentity();
    bool connectedFrameKnown = false;
    const Rigidbody* connectedFrameOwner = nullptr;
};

}  // namespace platform
