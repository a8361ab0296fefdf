#pragma once
// TransformAxisTween: a tween of one axis (x, y or z) of a transform's world or local position;
// the other two axes keep whatever they have when each value is applied, so other tweens or
// game code may move them meanwhile.
#include "platform/scene/Transform.h"
#include "platform/tween/ValueTween.h"

namespace platform {

class TransformAxisTween final : public ValueTween<float> {
public:
    // `axis` is 0 (x), 1 (y) or 2 (z).
    TransformAxisTween(TweenManager& manager, Transform& transform, bool local, int axis, float end,
                       double duration);

protected:
    float Read() const override;
    void Write(const float& value) override;

private:
    Transform* mTransform;  // valid while the target (its object) lives
    bool mLocal;
    int mAxis;
};

}  // namespace platform
