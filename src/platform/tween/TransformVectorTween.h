#pragma once
// TransformVectorTween: a tween of a transform's position, local position, local scale, or Euler
// angles (world or local). Made by the TransformTween shortcuts, which set the transform's object
// as the target, so the tween ends quietly when the object is destroyed.
//
// Rotations are tweened as Euler angles in degrees. Fast turns each axis the shorter way from the
// start angles; FastBeyond360 takes the numbers as given, so (0, 360, 0) is a whole turn and
// Incremental loops keep spinning.
#include "platform/scene/Transform.h"
#include "platform/tween/ValueTween.h"

namespace platform {

enum class TransformChannel { Position, LocalPosition, LocalScale, EulerAngles, LocalEulerAngles };

class TransformVectorTween final : public ValueTween<Vector3> {
public:
    TransformVectorTween(TweenManager& manager, Transform& transform, TransformChannel channel,
                         const Vector3& end, double duration, RotateMode rotateMode = RotateMode::Fast);

protected:
    Vector3 Read() const override;
    void Write(const Vector3& value) override;
    Vector3 ResolveEnd(const Vector3& start, const Vector3& end) const override;
    Vector3 LoopOffset(double loop) const override;

private:
    bool IsRotation() const {
        return mChannel == TransformChannel::EulerAngles || mChannel == TransformChannel::LocalEulerAngles;
    }

    Transform* mTransform;  // valid while the target (its object) lives
    TransformChannel mChannel;
    RotateMode mRotateMode;
};

}  // namespace platform
