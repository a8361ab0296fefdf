/*
 * Passes a hazard's effects on to the run's doll, looked up afresh on each call.
 */
#include "track/Obstacle.h"

#include "doll/Player.h"
#include "track/TrackTouch.h"

void Obstacle::DestroyBodyPart(BodyParts bodyPart, BodyPartArea bodyPartArea) {
    if (Player* doll = TrackTouch::Doll(GetGameManager())) doll->DestroyBodyPart(bodyPart, bodyPartArea);
    // Stands outside the if, so the haptic is requested even when there is no doll.
    TrackTouch::Haptic(GetGameManager(), platform::HapticKind::HeavyImpact);
}

void Obstacle::DestroySkin() {
    if (Player* doll = TrackTouch::Doll(GetGameManager())) doll->UpdateSkin(SkinUpdate::Decrease);
}

void Obstacle::EraseAllSkin() {
    if (Player* doll = TrackTouch::Doll(GetGameManager())) doll->EraseAllSkin();
}
