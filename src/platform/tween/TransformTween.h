#pragma once
// TransformTween: the tween shortcuts for a scene object's transform.
//
//   TransformTween::LocalMoveY(lift, -2.2f, 1.0f).SetEase(Ease::Linear);
//   TransformTween::Rotate(blade, {-15, 0, 0}, 0.1f, RotateMode::FastBeyond360)
//       .SetLoops(-1, LoopType::Incremental);
//   TransformTween::Kill(arrow);  // every tween of the arrow
//
// Each tween plays on the engine of the transform's object and takes that object as its target,
// so it ends quietly when the object is destroyed. Start values are read when the tween starts
// (after its delay). Durations are seconds; angles are Euler degrees. Main loop only.
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenTypes.h"

namespace platform::TransformTween {

// --- position (world, then local; one axis leaves the other two alone)
TweenHandle Move(Transform& transform, const Vector3& end, float duration);
TweenHandle MoveX(Transform& transform, float end, float duration);
TweenHandle MoveY(Transform& transform, float end, float duration);
TweenHandle MoveZ(Transform& transform, float end, float duration);
TweenHandle LocalMove(Transform& transform, const Vector3& end, float duration);
TweenHandle LocalMoveX(Transform& transform, float end, float duration);
TweenHandle LocalMoveY(Transform& transform, float end, float duration);
TweenHandle LocalMoveZ(Transform& transform, float end, float duration);

// --- rotation
// Euler angles: Fast turns each axis the shorter way; FastBeyond360 takes the angles as numbers,
// so (0, 360, 0) from (0, 0, 0) is one whole turn.
TweenHandle Rotate(Transform& transform, const Vector3& endEuler, float duration,
                   RotateMode mode = RotateMode::Fast);
TweenHandle LocalRotate(Transform& transform, const Vector3& endEuler, float duration,
                        RotateMode mode = RotateMode::Fast);
// Along the shortest arc between two orientations.
TweenHandle RotateQuaternion(Transform& transform, const Quaternion& end, float duration);
TweenHandle LocalRotateQuaternion(Transform& transform, const Quaternion& end, float duration);
// Turns the forward axis towards a world point (worked out when the tween starts).
TweenHandle LookAt(Transform& transform, const Vector3& worldPoint, float duration,
                   const Vector3& up = Vector3::Up());

// --- local scale
TweenHandle Scale(Transform& transform, const Vector3& end, float duration);
TweenHandle Scale(Transform& transform, float uniformEnd, float duration);

// --- jump: to `end` while hopping `jumpCount` times `jumpHeight` high (see JumpTween)
TweenHandle Jump(Transform& transform, const Vector3& end, float jumpHeight, int jumpCount, float duration);
TweenHandle LocalJump(Transform& transform, const Vector3& end, float jumpHeight, int jumpCount,
                      float duration);

// --- every tween whose target is this transform's object; returns how many
int Kill(Transform& transform, bool complete = false);
int Complete(Transform& transform);
int Pause(Transform& transform);
int Play(Transform& transform);
bool IsTweening(const Transform& transform);

}  // namespace platform::TransformTween
