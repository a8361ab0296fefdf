/*
 * Gives ValueTween<Vector3> access to one of five transform properties, picked by the channel at
 * construction. Position and scale channels keep the base class's loop rule and take the end as
 * given. The Euler channels add angle rules: ResolveEnd may pick the shorter way round, and
 * LoopOffset drops whole turns.
 */
#include "platform/tween/TransformVectorTween.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace platform {

TransformVectorTween::TransformVectorTween(TweenManager& manager, Transform& transform,
                                           TransformChannel channel, const Vector3& end, double duration,
                                           RotateMode rotateMode)
    : ValueTween<Vector3>(manager, end, duration),
      mTransform(&transform),
      mChannel(channel),
      mRotateMode(rotateMode) {}

Vector3 TransformVectorTween::Read() const {
    switch (mChannel) {
        case TransformChannel::Position:
            return mTransform->Position();
        case TransformChannel::LocalPosition:
            return mTransform->LocalPosition();
        case TransformChannel::LocalScale:
            return mTransform->LocalScale();
        case TransformChannel::EulerAngles:
            return mTransform->EulerAngles();
        case TransformChannel::LocalEulerAngles:
            return mTransform->LocalEulerAngles();
    }
    // Reached only when mChannel holds a value outside the enum; a new channel needs a case here
    // and in Write.
    return {};
}

void TransformVectorTween::Write(const Vector3& value) {
    switch (mChannel) {
        case TransformChannel::Position:
            mTransform->SetPosition(value);
            break;
        case TransformChannel::LocalPosition:
            mTransform->SetLocalPosition(value);
            break;
        case TransformChannel::LocalScale:
            mTransform->SetLocalScale(value);
            break;
        case TransformChannel::EulerAngles:
            mTransform->SetEulerAngles(value);
            break;
        case TransformChannel::LocalEulerAngles:
            mTransform->SetLocalEulerAngles(value);
            break;
    }
}

Vector3 TransformVectorTween::ResolveEnd(const Vector3& start, const Vector3& end) const {
    // A relative turn says exactly how far to go; only absolute Fast targets take the short way.
    if (!IsRotation() || mRotateMode != RotateMode::Fast || Relative()) return end;
    // The end may leave the 0 to 360 range on purpose: from 350 to 10 the difference is +20, so
    // the end becomes 370 and the angle climbs 20 degrees instead of falling 340.
    return {start.x + Mathf::DeltaAngle(start.x, end.x), start.y + Mathf::DeltaAngle(start.y, end.y),
            start.z + Mathf::DeltaAngle(start.z, end.z)};
}

Vector3 TransformVectorTween::LoopOffset(double loop) const {
    if (!IsRotation()) return ValueTween<Vector3>::LoopOffset(loop);
    // Whole turns change nothing: wrapping keeps an endless spin exact after hours of play.
    auto wrap = [loop](float change) {
        // The product is taken in double and narrowed to float only after wrapping. fmod keeps the
        // sign, so a change of -15 at loop 25 gives -375 and then -15, and the spin keeps its
        // direction.
        return static_cast<float>(std::fmod(static_cast<double>(change) * loop, 360.0));
    };
    return {wrap(mChange.x), wrap(mChange.y), wrap(mChange.z)};
}

}  // namespace platform
