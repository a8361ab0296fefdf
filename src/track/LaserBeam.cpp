#include "track/LaserBeam.h"

#include "doll/BodyRig.h"
#include "track/Laser.h"
#include "track/TrackTouch.h"

void LaserBeam::OnTriggerEnter(platform::Collider& other) {
    if (mBeamTriggered) return;
    // A collider tagged as a body part but without a rig names no part: it cannot be cut, so it
    // does not use the beam up either.
    BodyRig* rig = TrackTouch::BodyRigOf(other);
    if (!rig) return;
    mBeamTriggered = true;
    if (Parent) Parent->DestroyBodyPart(rig->BodyPart, rig->BodyPartArea);
}
