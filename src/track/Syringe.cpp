/*
 * Plays one injection on three independent parts, the syringe's animator, the liquid and the
 * plunger, skipping those that are missing.
 */
#include "track/Syringe.h"

#include "platform/animation/Animator.h"
#include "platform/tween/TransformTween.h"
#include "track/SyringeLiquid.h"

void Syringe::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    if (SyringeLiquid) SyringeLiquid->Initialize(gameManager);
}

void Syringe::PlayInjectionAnim() {
    // Counted first, so InjectionCount rises even when there is nothing to animate.
    ++mInjections;
    if (platform::Animator* animator = GetAnimator()) animator->SetTrigger(INJECTION);
    if (SyringeLiquid) SyringeLiquid->PlayInjection();
    if (!Plunger) return;
    const float top = Plunger->LocalPosition().y;
    // From y 0.5 the plunger goes to 0.38 in 0.2 s and back in 0.3 s; the start height is captured
    // by value for the return.
    platform::TransformTween::LocalMoveY(*Plunger, top - PLUNGER_TRAVEL, 0.2f)
        .OnComplete([plunger = Plunger, top] { platform::TransformTween::LocalMoveY(*plunger, top, 0.3f); });
}

void Syringe::SetLiquidLevel(BodyPartSize size) {
    if (SyringeLiquid) SyringeLiquid->SetLiquidLength(size);
}
