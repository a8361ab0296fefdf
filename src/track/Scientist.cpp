/*
 * Picks one animation trigger from the scientist's state and fires it once, during Initialize.
 */
#include "track/Scientist.h"

#include "core/Animations.h"
#include "platform/animation/Animator.h"

void Scientist::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    // Points at the shared constant instead of copying it; null stands for a state that has no
    // trigger.
    const std::string* trigger = nullptr;
    switch (ScientistState) {
        case ::ScientistState::Idle1:
            trigger = &Animations::SCIENTIST_IDLE_1;
            break;
        case ::ScientistState::Idle2:
            trigger = &Animations::SCIENTIST_IDLE_2;
            break;
        case ::ScientistState::InspectNotebook:
            trigger = &Animations::SCIENTIST_INSPECT;
            break;
        case ::ScientistState::WriteNote:
            trigger = &Animations::SCIENTIST_WRITE;
            break;
        default:
            break;
    }
    // States outside the four cases arrive here with null and leave the animator untouched.
    if (!trigger) return;
    if (platform::Animator* animator = GetAnimator()) animator->SetTrigger(*trigger);
}
