/*
 * Stores the angle limits of a hinge in degrees and builds the Bullet hinge from them. Each setter
 * ends in MarkDirty, so the world replaces a built hinge through CreateConstraint.
 */
#include "platform/physics/HingeJoint.h"

#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/math/Mathf.h"
#include "platform/util/DebugLog.h"

namespace platform {

void HingeJoint::SetLimits(float minDegrees, float maxDegrees) {
    if (!std::isfinite(minDegrees) || !std::isfinite(maxDegrees)) {
        DebugLog::Log("HingeJoint limits must be finite; kept the old limits");
        return;
    }
    if (minDegrees > maxDegrees) {
        DebugLog::Log("HingeJoint limits given as min > max; swapped");
        std::swap(minDegrees, maxDegrees);
    }
    mMinAngle = std::clamp(minDegrees, -180.0f, 180.0f);
    mMaxAngle = std::clamp(maxDegrees, -180.0f, 180.0f);
    MarkDirty();
}

void HingeJoint::SetUseLimits(bool use) {
    mUseLimits = use;
    MarkDirty();
}

std::unique_ptr<btTypedConstraint> HingeJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                const btTransform& frameA,
                                                                const btTransform& frameB) const {
    // Bullet hinges turn about the frame's z axis: rotate the frame so that z is our Axis (x).
    const btTransform toHinge(btMatrix3x3(0, 0, 1, 1, 0, 0, 0, 1, 0));
    // The columns of toHinge are the joint frame's y, z and x, so the hinge's z (0, 0, 1) lands on
    // (1, 0, 0). Both frames get the same turn, which leaves the rest angle at zero.
    auto hinge = std::make_unique<btHingeConstraint>(a, b, frameA * toHinge, frameB * toHinge);
    if (mUseLimits) hinge->setLimit(mMinAngle * Mathf::DEG2RAD, mMaxAngle * Mathf::DEG2RAD);
    return hinge;
}

}  // namespace platform
