/*
 * Triggers the liquid's animation and shortens the column by hiding pieces.
 */
#include "track/SyringeLiquid.h"

#include "platform/animation/Animator.h"
#include "platform/scene/GameObject.h"

void SyringeLiquid::PlayInjection() {
    if (platform::Animator* animator = GetAnimator()) animator->SetTrigger(LIQUID_INJECTION);
}

void SyringeLiquid::SetLiquidLength(BodyPartSize size) {
    // Pieces are only switched off here, never on again: Medium followed by Small leaves both
    // hidden.
    if (size == BodyPartSize::Medium && TopPart) TopPart->SetActive(false);
    if (size == BodyPartSize::Small && MidPart) MidPart->SetActive(false);
}
