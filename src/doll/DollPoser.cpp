#include "doll/DollPoser.h"

#include <algorithm>
#include <cmath>

#include "core/Tags.h"
#include "doll/SteeringFigures.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

using platform::Quaternion;
using platform::Vector3;

namespace {

constexpr float TAU = 6.2831853f;
constexpr float RAD2DEG = 57.2957795f;
// A sideways step smaller than this (metres) is too small to tell a rail from the physics' noise.
constexpr float BLOCKED_ASK = 0.002f;

// The turn from `from` to `to` as a world axis scaled by its angle in radians (the shorter way).
Vector3 TurnBetween(const Quaternion& from, const Quaternion& to) {
    Quaternion e = to * from.Inverse();
    if (e.w < 0) e = {-e.x, -e.y, -e.z, -e.w};
    const float w = std::clamp(e.w, -1.0f, 1.0f);
    const float angle = 2.0f * std::acos(w);
    const float s = std::sqrt(std::max(0.0f, 1.0f - w * w));
    if (s < 1e-5f) return Vector3::Zero();
    return Vector3{e.x, e.y, e.z} * (angle / s);
}

Vector3 ClampMagnitude(const Vector3& v, float max) {
    const float m = v.Magnitude();
    return m > max ? v * (max / m) : v;
}

float Blend(float rate, float deltaTime) {
    return 1.0f - std::exp(-rate * deltaTime);
}

}  // namespace

void DollPoser::SetBone(DollBone bone, platform::Transform& rig, DollBone parent, const Vector3& restOffset) {
    Bone& b = mBones[static_cast<std::size_t>(bone)];
    b.Rig = &rig;
    b.Body = rig.GetGameObject().GetComponent<platform::Rigidbody>();
    b.Parent = static_cast<int>(parent);
    b.RestOffset = restOffset;
}

void DollPoser::SetHips(platform::Transform& rig, const Vector3& restLocalPosition) {
    Bone& b = mBones[static_cast<std::size_t>(DollBone::Hips)];
    b.Rig = &rig;
    b.Body = rig.GetGameObject().GetComponent<platform::Rigidbody>();
    b.Parent = -1;
    b.RestOffset = restLocalPosition;
}

// The doll's own root (the object above the model), not the top of the hierarchy: in the game the
// doll stands under her level's content, which does not run with her.
platform::Transform& DollPoser::DollRoot() {
    platform::Transform& model = GetTransform();
    return model.Parent() ? *model.Parent() : model;
}

void DollPoser::Update() {
    const float dt = GetEngine().GetTime().DeltaTime();
    if (!mAnimator) mAnimator = GetGameObject().GetComponent<platform::Animator>();
    ChoosePose(dt);
    PlaceHeldBones(dt, mAnimator && mAnimator->Enabled());
    ShowHeldProps();
}

void DollPoser::ShowHeldProps() {
    if (mMicrophone && mMicrophone->ActiveSelf() != mPose.HoldsMicrophone)
        mMicrophone->SetActive(mPose.HoldsMicrophone);
}

void DollPoser::ChoosePose(float dt) {
    if (!mRoot) mRoot = &DollRoot();
    const float z = mRoot->Position().z;
    const float moved = mHaveLastRootZ ? std::fabs(z - mLastRootZ) : 0.0f;
    mLastRootZ = z;
    mHaveLastRootZ = true;
    // A teleport (a new level placing the doll) is not a stride.
    if (moved < Tuning.StrideLength)
        mRunPhase = std::fmod(mRunPhase + moved / Tuning.StrideLength * TAU, TAU);
    const float speed = dt > 0 ? moved / dt : 0.0f;
    const float wanted = std::clamp(speed / 3.0f, 0.0f, 1.0f);
    mRunAmount += (wanted - mRunAmount) * Blend(6.0f, dt);

    if (mAnimator && mAnimator->Enabled())
        mPose = DollPose::ForState(mAnimator->CurrentStateName(), mAnimator->CurrentStateTime());
    else if (mRunAmount > 0.02f)
        mPose = DollPose::Run(mRunPhase, mRunAmount);
    else
        mPose = DollPose::Stand(GetEngine().GetTime().GameTime());
}

void DollPoser::PlaceHeldBones(float dt, bool animatorOn) {
    const float blend = Blend(Tuning.BlendRate, dt);
    Bone& hips = mBones[0];
    if (hips.Rig && hips.Body && hips.Body->IsKinematic() && animatorOn) {
        const Vector3 at = hips.RestOffset + mPose.HipsOffset;
        const Quaternion turn = Quaternion::Euler(mPose[DollBone::Hips]);
        hips.Rig->SetLocalPosition(Vector3::Lerp(hips.Rig->LocalPosition(), at, blend));
        hips.Rig->SetLocalRotation(Quaternion::Slerp(hips.Rig->LocalRotation(), turn, blend));
    }
    for (int i = 1; i < DollPose::BONE_COUNT; ++i) {
        Bone& b = mBones[static_cast<std::size_t>(i)];
        if (!b.Rig || b.Parent < 0 || !b.Body || !b.Body->IsKinematic()) continue;
        const platform::Transform* parent = mBones[static_cast<std::size_t>(b.Parent)].Rig;
        if (!parent) continue;
        const Quaternion parentRotation = parent->Rotation();
        const Quaternion target =
            parentRotation * b.RestRotation * Quaternion::Euler(mPose.Turns[static_cast<std::size_t>(i)]);
        const Vector3 position = parent->TransformPoint(b.RestOffset);
        b.Rig->SetPositionAndRotation(position, Quaternion::Slerp(b.Rig->Rotation(), target, blend));
    }
}

void DollPoser::FixedUpdate() {
    Bone& hips = mBones[0];
    if (hips.Body && !hips.Body->IsKinematic() && hips.Body->IsActiveAndEnabled()) {
        BalanceHips(hips);
    } else {
        // Held hips are placed by whoever holds them; released, they start from rest where they are.
        mSideLineKnown = false;
        mPendingSteer = 0.0f;
    }
    SteerLooseLimbs();
}

void DollPoser::Steer(float sideSpeed) {
    const Bone& hips = mBones[0];
    if (!hips.Body || hips.Body->IsKinematic()) return;  // a held body takes no velocity
    mPendingSteer += sideSpeed * SteeringFigures::CARRY_SECONDS;
}

void DollPoser::SteerLooseLimbs() {
    for (int i = 1; i < DollPose::BONE_COUNT; ++i) {
        Bone& b = mBones[static_cast<std::size_t>(i)];
        if (!b.Body || b.Body->IsKinematic() || !b.Body->IsActiveAndEnabled() || b.Parent < 0) continue;
        const Bone& parent = mBones[static_cast<std::size_t>(b.Parent)];
        if (!parent.Rig) continue;
        const Quaternion target = parent.Rig->Rotation() * b.RestRotation *
                                  Quaternion::Euler(mPose.Turns[static_cast<std::size_t>(i)]);
        const bool parentLoose = parent.Body && !parent.Body->IsKinematic();
        const Vector3 parentSpin = parentLoose ? parent.Body->AngularVelocity() : Vector3::Zero();
        const Vector3 spin = ClampMagnitude(
            parentSpin + TurnBetween(b.Rig->Rotation(), target) * Tuning.PoseGain, Tuning.MaxSpin);
        // Move the limb as a turn about its joint: spun about its own middle alone, the joint would
        // take most of the turn back out of it and push the body it hangs from.
        const Vector3 joint = b.Rig->Position();
        const Vector3 jointVelocity =
            parentLoose ? parent.Body->Velocity() +
                              Vector3::Cross(parentSpin, joint - parent.Body->WorldCenterOfMass())
                        : Vector3::Zero();
        b.Body->SetAngularVelocity(spin);
        b.Body->SetVelocity(jointVelocity + Vector3::Cross(spin, b.Body->WorldCenterOfMass() - joint));
    }
}

void DollPoser::BalanceHips(Bone& hips) {
    const float dt = GetEngine().GetTime().FixedDeltaTime();
    const Quaternion current = hips.Rig->Rotation();
    const Vector3 forward = current * Vector3::Forward();
    const float yaw = std::atan2(forward.x, forward.z) * RAD2DEG;
    // Tilt: upright (plus the pose's lean) about the heading the hips have now.
    const Vector3 lean = mPose[DollBone::Hips];
    const Quaternion upright =
        Quaternion::AngleAxis(yaw, Vector3::Up()) * Quaternion::Euler(lean.x, 0, lean.z);
    Vector3 spin = TurnBetween(current, upright) * Tuning.BalanceGain;
    // Heading: back towards the run (plus the pose's sway) at YawReturnGain; a steering twist on the
    // body gives way at YawBlend.
    float yawError = lean.y - yaw;
    while (yawError > 180) yawError -= 360;
    while (yawError < -180) yawError += 360;
    const float wantedYawSpin = yawError / RAD2DEG * Tuning.YawReturnGain;
    const float spinNow = hips.Body->AngularVelocity().y;
    spin.y = spinNow + (wantedYawSpin - spinNow) * std::min(1.0f, Tuning.YawBlend * dt);
    // A steering twist turns her into the drag, never round: past MaxTwist only the way back is open.
    spin.y = std::clamp(spin.y, -Tuning.MaxYawSpin, Tuning.MaxYawSpin);
    if ((yaw - lean.y > Tuning.MaxTwist && spin.y > 0) || (yaw - lean.y < -Tuning.MaxTwist && spin.y < 0))
        spin.y = wantedYawSpin;
    hips.Body->SetAngularVelocity(ClampMagnitude(spin, Tuning.MaxSpin));

    const Vector3 at = hips.Rig->Position();
    Vector3 velocity = hips.Body->Velocity();
    // Forward motion belongs to the root, which carries the whole doll: the swinging limbs must not
    // walk the hips away from it.
    if (!mRoot) mRoot = &DollRoot();
    velocity.z = std::clamp((mRoot->Position().z - at.z) * Tuning.LeashGain, -Tuning.MaxRiseSpeed,
                            Tuning.MaxRiseSpeed);
    velocity.x = SideVelocity(at.x, dt);
    hips.Body->SetVelocity(velocity);
    float groundY = 0.0f;
    if (!GroundBelow(at, groundY)) return;
    const float wantedY = groundY + Tuning.StandHeight + mPose.HipsOffset.y;
    velocity.y = std::clamp((wantedY - at.y) * Tuning.HeightGain, -Tuning.MaxFallSpeed, Tuning.MaxRiseSpeed);
    hips.Body->SetVelocity(velocity);
}

// The line across the track is kept from the root, so a root moved sideways carries it along.
float DollPoser::SideVelocity(float hipsX, float dt) {
    using F = SteeringFigures;
    const float place = hipsX - mRoot->Position().x;
    if (!mSideLineKnown) {
        // Released: she runs on from where she is.
        mSideLine = place;
        mSideLineKnown = true;
        mLastAsk = 0.0f;
    } else if (std::fabs(mLastAsk) > BLOCKED_ASK && (place - mLastPlace) / mLastAsk < 0.5f) {
        // Sent sideways last step, she made less than half of it: something solid holds her there.
        mSideLine = place;
    }
    mSideLine += mPendingSteer;
    mPendingSteer = 0.0f;
    const float speed = std::clamp((mSideLine - place) * F::FOLLOW_RATE, -F::MAX_SIDE_SPEED, F::MAX_SIDE_SPEED);
    mLastAsk = speed * dt;
    mLastPlace = place;
    return speed;
}

bool DollPoser::GroundBelow(const Vector3& from, float& groundY) {
    platform::PhysicsWorld& world = platform::PhysicsWorld::For(GetScene());
    Vector3 origin = from;
    float left = Tuning.GroundProbe;
    // The doll's own colliders are in the way: step past them.
    for (int tries = 0; tries < 8 && left > 0; ++tries) {
        auto hit = world.Raycast(origin, Vector3::Down(), left, false);
        if (!hit) return false;
        if (!hit->HitCollider->GetGameObject().CompareTag(TAGS::BODYPART)) {
            groundY = hit->Point.y;
            return true;
        }
        const float step = hit->Distance + 0.01f;
        origin = origin + Vector3::Down() * step;
        left -= step;
    }
    return false;
}
