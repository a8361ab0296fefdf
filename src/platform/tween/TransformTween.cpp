/*
 * Turns each shortcut call into a tween and registers it with the tween manager of the object's
 * engine. The public functions mostly choose a channel, axis or space, and the helpers in the
 * unnamed namespace check the duration and build the tween. Start then gives every new tween its
 * target before adding it. That same target is the key by which the functions at the end find the
 * tweens again.
 */
#include "platform/tween/TransformTween.h"

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/JumpTween.h"
#include "platform/tween/RotationSlerpTween.h"
#include "platform/tween/TransformAxisTween.h"
#include "platform/tween/TransformVectorTween.h"
#include "platform/tween/TweenManager.h"
#include "platform/util/DebugLog.h"

namespace platform::TransformTween {

namespace {

// Creation and the target-wide controls both look up the manager here, so a control searches where
// the tweens were added as long as the object stays with its engine.
TweenManager& ManagerOf(const Transform& transform) {
    return transform.GetGameObject().GetEngine().Tweens();
}

// The target is set before Add, so the manager receives the tween with its target in place.
// Tween::IsTarget compares owners, which is why the controls below must pass the same object's
// Watch() too.
TweenHandle Start(Transform& transform, std::shared_ptr<Tween> tween) {
    tween->SetTarget(transform.GetGameObject().Watch());
    return ManagerOf(transform).Add(std::move(tween));
}

// `mode` matters only for the two Euler channels; position and scale callers can leave the default
// because ResolveEnd returns their end unchanged.
TweenHandle Vector(Transform& transform, TransformChannel channel, const Vector3& end, float duration,
                   RotateMode mode = RotateMode::Fast) {
    TweenManager& manager = ManagerOf(transform);
    return Start(transform,
                 std::make_shared<TransformVectorTween>(manager, transform, channel, end,
                                                        TweenManager::CheckedDuration(duration), mode));
}

TweenHandle Axis(Transform& transform, bool local, int axis, float end, float duration) {
    TweenManager& manager = ManagerOf(transform);
    return Start(transform, std::make_shared<TransformAxisTween>(manager, transform, local, axis, end,
                                                                 TweenManager::CheckedDuration(duration)));
}

TweenHandle Slerp(Transform& transform, bool local, const Quaternion& end, float duration) {
    TweenManager& manager = ManagerOf(transform);
    return Start(transform, std::make_shared<RotationSlerpTween>(manager, transform, local, end,
                                                                 TweenManager::CheckedDuration(duration)));
}

TweenHandle MakeJump(Transform& transform, bool local, const Vector3& end, float height, int count,
                     float duration) {
    // A count of 0 or -3 becomes 1 here, so JumpTween is built with at least one hop.
    if (count < 1) {
        DebugLog::Log("Jump count " + std::to_string(count) + " is less than one; jumping once");
        count = 1;
    }
    TweenManager& manager = ManagerOf(transform);
    return Start(transform, std::make_shared<JumpTween>(manager, transform, local, end, height, count,
                                                        TweenManager::CheckedDuration(duration)));
}

}  // namespace

TweenHandle Move(Transform& t, const Vector3& end, float duration) {
    return Vector(t, TransformChannel::Position, end, duration);
}
TweenHandle MoveX(Transform& t, float end, float duration) {
    return Axis(t, false, 0, end, duration);
}
TweenHandle MoveY(Transform& t, float end, float duration) {
    return Axis(t, false, 1, end, duration);
}
TweenHandle MoveZ(Transform& t, float end, float duration) {
    return Axis(t, false, 2, end, duration);
}
TweenHandle LocalMove(Transform& t, const Vector3& end, float duration) {
    return Vector(t, TransformChannel::LocalPosition, end, duration);
}
TweenHandle LocalMoveX(Transform& t, float end, float duration) {
    return Axis(t, true, 0, end, duration);
}
TweenHandle LocalMoveY(Transform& t, float end, float duration) {
    return Axis(t, true, 1, end, duration);
}
TweenHandle LocalMoveZ(Transform& t, float end, float duration) {
    return Axis(t, true, 2, end, duration);
}

// The mode decides what a large angle means: from (0, 0, 0) to (0, 360, 0), Fast finds no
// difference and stays put, while FastBeyond360 makes the whole turn.
TweenHandle Rotate(Transform& t, const Vector3& endEuler, float duration, RotateMode mode) {
    return Vector(t, TransformChannel::EulerAngles, endEuler, duration, mode);
}
TweenHandle LocalRotate(Transform& t, const Vector3& endEuler, float duration, RotateMode mode) {
    return Vector(t, TransformChannel::LocalEulerAngles, endEuler, duration, mode);
}
// Going between orientations loses the number of turns: a target 270 degrees away is reached by
// turning 90 degrees the other way. Use Rotate with FastBeyond360 when the long way matters.
TweenHandle RotateQuaternion(Transform& t, const Quaternion& end, float duration) {
    return Slerp(t, false, end, duration);
}
TweenHandle LocalRotateQuaternion(Transform& t, const Quaternion& end, float duration) {
    return Slerp(t, true, end, duration);
}
// Calls Start directly instead of going through Slerp, which needs a finished end orientation;
// here only the point and the up vector are known yet.
TweenHandle LookAt(Transform& t, const Vector3& worldPoint, float duration, const Vector3& up) {
    return Start(t, RotationSlerpTween::LookAt(ManagerOf(t), t, worldPoint, up,
                                               TweenManager::CheckedDuration(duration)));
}

TweenHandle Scale(Transform& t, const Vector3& end, float duration) {
    return Vector(t, TransformChannel::LocalScale, end, duration);
}
// The number replaces each component and does not multiply it: (1, 2, 3) with an end of 2 finishes
// at (2, 2, 2), not (2, 4, 6).
TweenHandle Scale(Transform& t, float uniformEnd, float duration) {
    return Vector(t, TransformChannel::LocalScale, {uniformEnd, uniformEnd, uniformEnd}, duration);
}

TweenHandle Jump(Transform& t, const Vector3& end, float jumpHeight, int jumpCount, float duration) {
    return MakeJump(t, false, end, jumpHeight, jumpCount, duration);
}
TweenHandle LocalJump(Transform& t, const Vector3& end, float jumpHeight, int jumpCount, float duration) {
    return MakeJump(t, true, end, jumpHeight, jumpCount, duration);
}

// Works on the object, not on one property: stopping a move this way also stops a rotation or
// scale tween of the same object. To end just one, keep the TweenHandle its shortcut returned.
int Kill(Transform& t, bool complete) {
    return ManagerOf(t).KillTarget(t.GetGameObject().Watch(), complete);
}
int Complete(Transform& t) {
    return ManagerOf(t).CompleteTarget(t.GetGameObject().Watch());
}
int Pause(Transform& t) {
    return ManagerOf(t).PauseTarget(t.GetGameObject().Watch());
}
int Play(Transform& t) {
    return ManagerOf(t).PlayTarget(t.GetGameObject().Watch());
}
bool IsTweening(const Transform& t) {
    return ManagerOf(t).IsTweeningTarget(t.GetGameObject().Watch());
}

}  // namespace platform::TransformTween
