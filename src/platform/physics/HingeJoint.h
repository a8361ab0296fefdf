#pragma once
// A joint that lets the body turn only about Axis, optionally between two angles (degrees,
// counted from the rest pose).
#include "platform/physics/Joint.h"

namespace platform {

class HingeJoint : public Joint {
public:
    bool UseLimits() const { return mUseLimits; }
    float MinAngle() const { return mMinAngle; }
    float MaxAngle() const { return mMaxAngle; }
    // Angles in degrees within -180..180 with min <= max; bad limits are logged and swapped or
    // clamped.
    void SetLimits(float minDegrees, float maxDegrees);
    void SetUseLimits(bool use);

protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                        const btTransform& frameA,
                                                        const btTransform& frameB) const override;

private:
    bool mUseLimits = false;
    float mMinAngle = -90.0f;
    float mMaxAngle = 90.0f;
};

}  // namespace platform
