/*
 * Keeps the blade turning through an endless tween and makes the first body part that enters pay
 * for the touch.
 */
#include "track/Saw.h"

#include "doll/BodyRig.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTween.h"
#include "track/TrackTouch.h"

void Saw::Initialize(::GameManager& gameManager) {
    Obstacle::Initialize(gameManager);
    mSpin.Kill();
    // Incremental loops add the same turn again each loop, so the blade keeps spinning one way.
    if (Blade)
        mSpin = platform::TransformTween::Rotate(*Blade, {SPIN_STEP_DEGREES, 0, 0}, SPIN_STEP_SECONDS,
                                                 platform::RotateMode::FastBeyond360)
                    .SetLoops(-1, platform::LoopType::Incremental);
}

void Saw::OnTriggerEnter(platform::Collider& other) {
    if (mSawTriggered) return;
    BodyRig* rig = TrackTouch::BodyRigOf(other);
    // A collider without a rig leaves the saw unspent, so the next real part is still cut.
    if (!rig) return;
    mSawTriggered = true;
    DestroyBodyPart(rig->BodyPart, rig->BodyPartArea);
    if (ParticleSystem) ParticleSystem->Play();
}
