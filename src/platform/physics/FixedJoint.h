#pragma once
// A joint that welds two bodies together at their rest pose.
#include "platform/physics/Joint.h"

namespace platform {

class FixedJoint : public Joint {
protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                        const btTransform& frameA,
                                                        const btTransform& frameB) const override;
};

}  // namespace platform
