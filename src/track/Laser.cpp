/*
 * Sets the sweeps going and links the beam back to the laser, so a touch on the beam comes here to
 * be cut and the beam's flag answers Fired.
 */
#include "track/Laser.h"

#include "platform/scene/Transform.h"
#include "platform/tween/TransformTween.h"
#include "track/LaserBeam.h"

using platform::TransformTween::LocalRotate;

void Laser::Initialize(::GameManager& gameManager) {
    Obstacle::Initialize(gameManager);
    if (LaserBeam) {
        LaserBeam->Initialize(gameManager);
        LaserBeam->SetParent(this);
    }
    // Ends the sweeps of an earlier Initialize, which would otherwise go on driving the same
    // angles.
    mLeftRight.Kill();
    mUpDown.Kill();
    if (isLeftRightEnabled && LeftRightPart) {
        // Only z is driven, starting from the angle read here: from z = 10 with LeftRightAngle 40
        // the part swings between 10 and 40.
        const platform::Vector3 now = LeftRightPart->LocalEulerAngles();
        mLeftRight = LocalRotate(*LeftRightPart, {now.x, now.y, LeftRightAngle}, LeftRightTime)
                         .SetEase(platform::Ease::Linear)
                         .SetLoops(-1, platform::LoopType::Yoyo);
    }
    if (isUpDownEnabled && UpDownPart) {
        const platform::Vector3 now = UpDownPart->LocalEulerAngles();
        mUpDown = LocalRotate(*UpDownPart, {UpDownAngle, now.y, now.z}, UpDownTime)
                      .SetEase(platform::Ease::Linear)
                      .SetLoops(-1, platform::LoopType::Yoyo);
    }
}

bool Laser::Fired() const {
    return LaserBeam && LaserBeam->mBeamTriggered;
}
