/*
 * Feeds one component of a transform's world or local position to the float tween in ValueTween.
 */
#include "platform/tween/TransformAxisTween.h"

namespace platform {

TransformAxisTween::TransformAxisTween(TweenManager& manager, Transform& transform, bool local, int axis,
                                       float end, double duration)
    : ValueTween<float>(manager, end, duration), mTransform(&transform), mLocal(local), mAxis(axis) {}

float TransformAxisTween::Read() const {
    return mLocal ? mTransform->LocalPosition()[mAxis] : mTransform->Position()[mAxis];
}

// The position is read afresh for each write because the setters take a whole vector: with axis 1
// and value 5, (1, 2, 3) becomes (1, 5, 3).
void TransformAxisTween::Write(const float& value) {
    Vector3 position = mLocal ? mTransform->LocalPosition() : mTransform->Position();
    position[mAxis] = value;
    if (mLocal)
        mTransform->SetLocalPosition(position);
    else
        mTransform->SetPosition(position);
}

}  // namespace platform
