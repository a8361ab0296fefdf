#pragma once
// RotationSlerpTween: turns a transform (world or local rotation) to a quaternion along the
// shortest arc (spherical interpolation), or towards a world point it should look at. The look-at
// rotation is worked out when the tween starts, from where the transform is then.
// Incremental loops keep turning by the same rotation each loop.
#include "platform/math/Quaternion.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweener.h"

namespace platform {

class RotationSlerpTween final : public Tweener {
public:
    RotationSlerpTween(TweenManager& manager, Transform& transform, bool local, const Quaternion& end,
                       double duration);
    // Turns the forward axis towards `worldPoint`, keeping `up` as upright as possible.
    static std::shared_ptr<RotationSlerpTween> LookAt(TweenManager& manager, Transform& transform,
                                                      const Vector3& worldPoint, const Vector3& up,
                                                      double duration);

protected:
    void CaptureStart() override;
    void Apply(float progress, double loop) override;

private:
    Quaternion Read() const;
    void Write(const Quaternion& rotation);

    Transform* mTransform;  // valid while the target (its object) lives
    bool mLocal;
    Quaternion mEndGiven;
    bool mLookAt = false;
    Vector3 mLookPoint{};
    Vector3 mUp = Vector3::Up();
    Quaternion mStart{};
    Quaternion mEnd{};
    Vector3 mLoopAxis = Vector3::Up();  // the turn of one loop, as an axis and an angle
    float mLoopAngle = 0.0f;
};

}  // namespace platform
