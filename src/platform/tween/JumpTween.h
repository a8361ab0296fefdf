#pragma once
// JumpTween: moves a transform (world or local position) to an end position while it hops.
// x and z follow the eased time; y follows the straight line from the start height to the end
// height, plus `jumps` hops of `height`, each an OutQuad rise and the mirrored fall, spread evenly
// over the eased time.
#include "platform/scene/Transform.h"
#include "platform/tween/ValueTween.h"

namespace platform {

class JumpTween final : public ValueTween<Vector3> {
public:
    JumpTween(TweenManager& manager, Transform& transform, bool local, const Vector3& end, float height,
              int jumps, double duration);

    // Height of the hops above the straight line at eased progress `progress`.
    static float HopHeight(float progress, float height, int jumps);

protected:
    Vector3 Read() const override;
    void Write(const Vector3& value) override;
    void Apply(float progress, double loop) override;

private:
    Transform* mTransform;  // valid while the target (its object) lives
    bool mLocal;
    float mHeight;
    int mJumps;
};

}  // namespace platform
