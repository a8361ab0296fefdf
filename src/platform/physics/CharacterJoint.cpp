/*
 * Checks and stores the twist and swing limits of a ball joint and builds the Bullet six-axis
 * constraint that enforces them. The setters keep the old values on non-finite input and end in
 * MarkDirty, which has the world drop the built constraint. The world then calls CreateConstraint
 * again, which reads the stored degrees and passes them on as radians.
 */
#include "platform/physics/CharacterJoint.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/math/Mathf.h"
#include "platform/util/DebugLog.h"

namespace platform {

void CharacterJoint::SetTwistLimits(float lowDegrees, float highDegrees) {
    if (!std::isfinite(lowDegrees) || !std::isfinite(highDegrees)) {
        DebugLog::Log("CharacterJoint twist limits must be finite; kept the old limits");
        return;
    }
    if (lowDegrees > highDegrees) {
        DebugLog::Log("CharacterJoint twist limits given as low > high; swapped");
        std::swap(lowDegrees, highDegrees);
    }
    // Clamping after the swap keeps low <= high: (200, -30) is stored as -30..180.
    mLowTwist = std::clamp(lowDegrees, -180.0f, 180.0f);
    mHighTwist = std::clamp(highDegrees, -180.0f, 180.0f);
    MarkDirty();
}

void CharacterJoint::SetSwingLimits(float swing1Degrees, float swing2Degrees) {
    if (!std::isfinite(swing1Degrees) || !std::isfinite(swing2Degrees) || swing1Degrees < 0 ||
        swing2Degrees < 0) {
        DebugLog::Log("CharacterJoint swing limits must be finite and not negative; kept the old limits");
        return;
    }
    if (swing1Degrees > MAX_SWING1) DebugLog::Log("CharacterJoint swing1 above 89 degrees; clamped to 89");
    // Swing1 turns about y, the middle angle of the RO_XYZ order, which becomes singular at 90
    // degrees.
    mSwing1 = std::min(swing1Degrees, MAX_SWING1);
    mSwing2 = std::min(swing2Degrees, 180.0f);
    MarkDirty();
}

std::unique_ptr<btTypedConstraint> CharacterJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                    const btTransform& frameA,
                                                                    const btTransform& frameB) const {
    auto joint = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA, frameB, RO_XYZ);
    // Equal lower and upper limits lock an axis, so the two anchor points stay together.
    joint->setLinearLowerLimit(btVector3(0, 0, 0));
    joint->setLinearUpperLimit(btVector3(0, 0, 0));
    const float d = Mathf::DEG2RAD;
    joint->setAngularLowerLimit(btVector3(mLowTwist * d, -mSwing1 * d, -mSwing2 * d));
    joint->setAngularUpperLimit(btVector3(mHighTwist * d, mSwing1 * d, mSwing2 * d));
    return joint;
}

}  // namespace platform
