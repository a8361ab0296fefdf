/*
 * Lets the first body part start the bath and ignores later ones.
 */
#include "track/WaterFullPool.h"

#include "doll/Player.h"
#include "track/TrackTouch.h"

void WaterFullPool::Clean() {
    if (Player* doll = TrackTouch::Doll(GetGameManager())) doll->CleanInPool();
}

void WaterFullPool::OnTriggerEnter(platform::Collider& other) {
    if (mPoolTriggered || !TrackTouch::IsBodyPart(other)) return;
    // Set before Clean and not reset here, so the pool counts as fired even if there is no doll.
    mPoolTriggered = true;
    Clean();
}
