#pragma once
// Turns the doll's animation state into the pose of its rig, and keeps the loose rag-doll on its feet.
//
// Sits on the doll's model object beside its Animator. Each frame it picks a pose: the pose of the
// animator's current state while the animator is enabled, otherwise the run (the stride follows the
// distance the doll's root, the model's parent, travelled, so a doll that stands still stands). Then
// per bone:
//   - a held (kinematic) bone is placed: turned towards the pose (softly, so pose changes blend) and
//     set at its joint on its parent bone. The hips are placed only while the animator is on, so
//     gates can slide a held pelvis on their own.
//   - a loose (dynamic) limb is steered towards the pose by its spin, every fixed step, so the real
//     joints and collisions stay in charge and the body flops when something hits it.
//   - loose hips are balanced: turned upright and back to facing the run (steering twists it for a
//     moment), and held at standing height above the ground found below them. With no ground within
//     reach they fall.
//   - loose hips go sideways only as the steering sends them: each drag (Steer) moves the line she
//     keeps across the track by the speed it gives for one physics step (SteeringFigures), and she
//     follows that line at a bounded speed. Something solid in the way (a rail, a gate's wing) moves
//     the line to where it holds her, so she never leans on it and a drag back moves her at once.
//     With no steering she keeps the line she was released on: the limbs swinging on their joints,
//     the balancing turn and the feet on the ground cannot walk her across the track.
//
// The builder fills the bones (SetBone) and the tuning; bones must be set parents first. Main loop only.
#include <array>

#include "doll/DollPose.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace platform {
class Animator;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace platform

struct DollPoserTuning {
    float PoseGain = 18.0f;      // spin per radian of pose error, 1/s
    float MaxSpin = 25.0f;       // radians per second
    float BalanceGain = 20.0f;   // the hips' upright spin per radian of tilt, 1/s
    float YawReturnGain = 4.0f;  // turning back to the run direction, 1/s
    float YawBlend = 6.0f;       // how fast a steering twist gives way, 1/s
    float MaxYawSpin = 6.0f;     // radians per second of a steering twist
    float MaxTwist = 35.0f;      // degrees a steering twist may turn her from the run
    float HeightGain = 10.0f;    // rise speed per unit below standing height, 1/s
    float LeashGain = 6.0f;      // the hips kept over the root along the run, 1/s
    float MaxRiseSpeed = 4.0f;
    float MaxFallSpeed = 8.0f;
    float StandHeight = 1.09f;  // hips above the ground
    float GroundProbe = 2.5f;   // how far below the hips ground is looked for
    float StrideLength = 1.6f;  // run distance of one full stride
    float BlendRate = 14.0f;    // held bones turn to a new pose at this rate, 1/s
};

class DollPoser : public platform::Component {
public:
    struct Bone {
        platform::Transform* Rig = nullptr;
        platform::Rigidbody* Body = nullptr;
        int Parent = -1;                 // DollBone index, -1 for the hips
        platform::Vector3 RestOffset{};  // joint place in the parent's frame
        platform::Quaternion RestRotation = platform::Quaternion::Identity();
    };

    DollPoserTuning Tuning;

    void SetBone(DollBone bone, platform::Transform& rig, DollBone parent,
                 const platform::Vector3& restOffset);
    void SetHips(platform::Transform& rig, const platform::Vector3& restLocalPosition);
    const Bone& GetBone(DollBone bone) const { return mBones[static_cast<std::size_t>(bone)]; }
    // The hand-held microphone: shown while the chosen pose holds it, hidden otherwise.
    void SetMicrophone(platform::GameObject& microphone) { mMicrophone = &microphone; }
    platform::GameObject* Microphone() const { return mMicrophone; }
    // The pose chosen in the last frame.
    const DollPose& CurrentPose() const { return mPose; }
    float RunPhase() const { return mRunPhase; }
    float RunAmount() const { return mRunAmount; }

    // A drag sent the loose hips sideways at this speed (world x, units per second); drags between
    // two physics steps add up.
    void Steer(float sideSpeed);
    // Where she is heading across the track, from the doll's root (world x offset).
    float SideLine() const { return mSideLine; }

    void Update() override;
    void FixedUpdate() override;

private:
    void ChoosePose(float deltaTime);
    void PlaceHeldBones(float deltaTime, bool animatorOn);
    void ShowHeldProps();
    void SteerLooseLimbs();
    void BalanceHips(Bone& hips);
    float SideVelocity(float hipsX, float deltaTime);
    bool GroundBelow(const platform::Vector3& from, float& groundY);
    platform::Transform& DollRoot();

    std::array<Bone, DollPose::BONE_COUNT> mBones{};
    DollPose mPose;
    platform::Animator* mAnimator = nullptr;
    platform::GameObject* mMicrophone = nullptr;
    platform::Transform* mRoot = nullptr;
    float mLastRootZ = 0.0f;
    bool mHaveLastRootZ = false;
    float mRunPhase = 0.0f;
    float mRunAmount = 0.0f;
    // Sideways: the line she keeps (from the root) and whether it is known (it is taken where the
    // hips are released), the drags' distance since the last step, and the last step's ask and place.
    float mSideLine = 0.0f;
    bool mSideLineKnown = false;
    float mPendingSteer = 0.0f;
    float mLastAsk = 0.0f;
    float mLastPlace = 0.0f;
};
