/*
 * Starts the named animator state, or does nothing when the chair has no animator.
 */
#include "track/Chair.h"

#include "platform/animation/Animator.h"

void Chair::PlayAnimation(const std::string& stateName) {
    if (platform::Animator* animator = GetAnimator()) animator->Play(stateName);
}
