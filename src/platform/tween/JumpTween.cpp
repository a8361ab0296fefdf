/*
 * Adds a hop to the straight-line value that ValueTween works out for the same eased progress,
 * then hands the sum to WriteSnapped. Read and Write pick local or world position by the same
 * flag, so start and result share one space.
 */
#include "platform/tween/JumpTween.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace platform {

JumpTween::JumpTween(TweenManager& manager, Transform& transform, bool local, const Vector3& end,
                     float height, int jumps, double duration)
    : ValueTween<Vector3>(manager, end, duration),
      mTransform(&transform),
      mLocal(local),
      mHeight(height),
      mJumps(jumps < 1 ? 1 : jumps) {}

float JumpTween::HopHeight(float progress, float height, int jumps) {
    // Clamped, so an ease that overshoots adds no extra hop. With 2 jumps of height 3, progress
    // 0.125 gives phase 0.25, rise 0.5 and height 2.25.
    const float phase = Mathf::Clamp01(progress) * static_cast<float>(jumps);
    if (phase >= static_cast<float>(jumps)) return 0.0f;  // landed
    const float inHop = phase - std::floor(phase);
    const float rise = inHop < 0.5f ? inHop * 2.0f : (1.0f - inHop) * 2.0f;
    return height * EaseCurves::OutQuad(rise);
}

Vector3 JumpTween::Read() const {
    return mLocal ? mTransform->LocalPosition() : mTransform->Position();
}

void JumpTween::Write(const Vector3& value) {
    if (mLocal)
        mTransform->SetLocalPosition(value);
    else
        mTransform->SetPosition(value);
}

void JumpTween::Apply(float progress, double loop) {
    Vector3 value = ValueAt(progress, loop);
    value.y += HopHeight(progress, mHeight, mJumps);
    WriteSnapped(value);
}

}  // namespace platform
