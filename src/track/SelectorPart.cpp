/*
 * Applies skin changes to the run's doll and guards the one-time touch reaction.
 */
#include "track/SelectorPart.h"

#include "doll/Player.h"
#include "track/TrackTouch.h"

void SelectorPart::ChangeSkinTextureTo(SkinTone skinTone) {
    if (Player* doll = TrackTouch::Doll(GetGameManager())) doll->SetSkin(skinTone);
}

void SelectorPart::EraseAllSkin() {
    if (Player* doll = TrackTouch::Doll(GetGameManager())) doll->EraseAllSkin();
}

void SelectorPart::OnTriggerEnter(platform::Collider& other) {
    // A piece that does not react stops here unmarked, so a road lane never makes its fork count
    // as fired.
    if (!ReactsToTouch() || mPoolTriggered || !TrackTouch::IsBodyPart(other)) return;
    mPoolTriggered = true;
    OnFirstTouch();
}
