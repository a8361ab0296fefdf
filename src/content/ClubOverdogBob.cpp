/*
 * Drives the model's local height and roll from one phase that runs from 0 to 1 while the walk
 * state lasts and is reset to 0 outside it.
 */
#include "content/ClubOverdogBob.h"

#include <cmath>

#include "core/OverdogTriggers.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

void ClubOverdogBob::Update() {
    if (!mAnimator) mAnimator = GetGameObject().GetComponent<platform::Animator>();
    platform::Transform& model = GetTransform();
    if (!mAnimator || !mAnimator->IsInState(OverdogTriggers::WALK)) {
        mPhase = 0.0f;
        model.SetLocalPosition({});
        model.SetLocalEulerAngles({});
        return;
    }
    constexpr float TWO_PI = 6.2831853f;
    mPhase = std::fmod(mPhase + GetEngine().GetTime().DeltaTime() * STEPS_PER_SECOND, 1.0f);
    // Height takes the wave's size and roll its sign: phase 0.25 gives 0.12 up and 6 degrees,
    // phase 0.75 gives 0.12 up and -6.
    const float wave = std::sin(mPhase * TWO_PI);
    model.SetLocalPosition({0, HOP_HEIGHT * std::fabs(wave), 0});
    model.SetLocalEulerAngles({0, 0, ROCK_DEGREES * wave});
}
