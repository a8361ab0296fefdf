/*
 * Turns the first accepted contact into a timed splash and the kind's own pour, both started from
 * the trigger callback.
 */
#include "track/Pipe.h"

#include "doll/BodyRig.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "track/TrackTouch.h"

void Pipe::OnTriggerEnter(platform::Collider& other) {
    if (mPipeTriggered) return;
    const BodyRig* rig = TrackTouch::BodyRigOf(other);
    // A refused contact returns before the flag is set, so an arm arriving first leaves the pipe
    // ready for the head.
    if (!rig || (rig->BodyPart != BodyParts::Head && rig->BodyPart != BodyParts::Pelvis)) return;
    StartRoutine(ActivateSplash());
    mPipeTriggered = true;
    if (platform::BoxCollider* box = GetBoxCollider()) box->SetEnabled(false);
    PourOnPlayer();
}

platform::Routine Pipe::ActivateSplash() {
    // The splash keeps playing as it is; only its size changes, on all three axes.
    if (InteractionSplash) InteractionSplash->StartSize3D = mInteractionSplashActiveSize;
    co_await platform::WaitForSeconds(SPLASH_SECONDS);
    // The pointer is tested again because it may have changed during the wait.
    if (InteractionSplash) InteractionSplash->StartSize3D = mInteractionSplashDefaultSize;
}

void Pipe::ShowDefaultSplash() {
    if (InteractionSplash) InteractionSplash->StartSize3D = mInteractionSplashDefaultSize;
}
