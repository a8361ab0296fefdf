#pragma once
// A ball joint with limits, for rag-doll limbs: the body twists about Axis between LowTwist and
// HighTwist and swings up to Swing1 degrees about SecondaryAxis and Swing2 about the third axis
// (all counted from the rest pose). The anchor point itself does not move.
#include "platform/physics/Joint.h"

namespace platform {

class CharacterJoint : public Joint {
public:
    static constexpr float MAX_SWING1 =
        89.0f;  // the swing about the secondary axis must stay below a right angle

    float LowTwist() const { return mLowTwist; }
    float HighTwist() const { return mHighTwist; }
    void SetTwistLimits(float lowDegrees, float highDegrees);
    float Swing1() const { return mSwing1; }
    float Swing2() const { return mSwing2; }
    void SetSwingLimits(float swing1Degrees, float swing2Degrees);

protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                        const btTransform& frameA,
                                                        const btTransform& frameB) const override;

private:
    float mLowTwist = -20.0f;
    float mHighTwist = 70.0f;
    float mSwing1 = 40.0f;
    float mSwing2 = 40.0f;
};

}  // namespace platform
