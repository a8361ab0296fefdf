#include "platform/physics/FixedJoint.h"

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>

namespace platform {

std::unique_ptr<btTypedConstraint> FixedJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                const btTransform& frameA,
                                                                const btTransform& frameB) const {
    auto weld = std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
    // Bullet's default correction of locked axes lets a loaded weld sag; correct most of the
    // error every step instead.
    for (int axis = 0; axis < 6; ++axis) weld->setParam(BT_CONSTRAINT_STOP_ERP, 0.9f, axis);
    return weld;
}

}  // namespace platform
