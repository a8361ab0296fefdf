/*
 * Turns a transform between two rotations that CaptureStart fixes when the tween starts. Apply
 * then interpolates between them, first moving both on by the turns of earlier loops when the loop
 * number is above 0.
 */
#include "platform/tween/RotationSlerpTween.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/math/Mathf.h"

namespace platform {

RotationSlerpTween::RotationSlerpTween(TweenManager& manager, Transform& transform, bool local,
                                       const Quaternion& end, double duration)
    : Tweener(manager, duration), mTransform(&transform), mLocal(local), mEndGiven(end.Normalized()) {}

std::shared_ptr<RotationSlerpTween> RotationSlerpTween::LookAt(TweenManager& manager, Transform& transform,
                                                               const Vector3& worldPoint, const Vector3& up,
                                                               double duration) {
    // The identity is only a placeholder: with mLookAt set, CaptureStart works out the end itself.
    auto tween =
        std::make_shared<RotationSlerpTween>(manager, transform, false, Quaternion::Identity(), duration);
    tween->mLookAt = true;
    tween->mLookPoint = worldPoint;
    tween->mUp = up;
    return tween;
}

Quaternion RotationSlerpTween::Read() const {
    return mLocal ? mTransform->LocalRotation() : mTransform->Rotation();
}

void RotationSlerpTween::Write(const Quaternion& rotation) {
    if (mLocal)
        mTransform->SetLocalRotation(rotation);
    else
        mTransform->SetRotation(rotation);
}

void RotationSlerpTween::CaptureStart() {
    mStart = Read();
    if (mLookAt) {
        const Vector3 direction = mLookPoint - mTransform->Position();
        // A point closer than about a millionth of a unit gives no usable direction, so the
        // transform keeps its rotation.
        mEnd = direction.SqrMagnitude() > 1e-12f ? Quaternion::LookRotation(direction, mUp) : mStart;
    } else {
        mEnd = Relative() ? (mStart * mEndGiven).Normalized() : mEndGiven;
    }
    // The turn from start to end, taken the short way round.
    Quaternion delta = (mEnd * mStart.Inverse()).Normalized();
    // q and -q are the same rotation. A 270° turn has w = -0.707; negated, it becomes 90° the
    // other way.
    if (delta.w < 0.0f) delta = {-delta.x, -delta.y, -delta.z, -delta.w};
    // Rounding can push w just past 1, where acos would return NaN.
    const float halfAngle = std::acos(std::clamp(delta.w, -1.0f, 1.0f));
    const float sine = std::sin(halfAngle);
    mLoopAngle = 2.0f * halfAngle * Mathf::RAD2DEG;
    // A turn near zero has no axis to divide out, and any unit axis serves.
    mLoopAxis = sine > 1e-6f ? Vector3{delta.x / sine, delta.y / sine, delta.z / sine} : Vector3::Up();
}

void RotationSlerpTween::Apply(float progress, double loop) {
    Quaternion from = mStart;
    Quaternion to = mEnd;
    if (loop > 0.0) {
        // Whole turns are dropped in double before narrowing to float: 90° per loop at loop 5 is
        // 450°, hence 90°.
        const float turned = static_cast<float>(std::fmod(static_cast<double>(mLoopAngle) * loop, 360.0));
        from = (Quaternion::AngleAxis(turned, mLoopAxis) * mStart).Normalized();
        to = (Quaternion::AngleAxis(mLoopAngle, mLoopAxis) * from).Normalized();
    }
    // Unclamped, so an overshooting ease turns past the end.
    Write(Quaternion::SlerpUnclamped(from, to, progress));
}

}  // namespace platform
