/*
 * Turns the agent's movement into a walk cycle: Update advances a phase from 0 towards 1, and its
 * sine drives both the limb angles set by Pose and the model's height.
 */
#include "content/ClubCustomerSwing.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/GameObject.h"

void ClubCustomerSwing::Update() {
    const bool walking =
        Agent && Agent->Enabled() && Agent->Velocity().SqrMagnitude() > MOVING_SPEED * MOVING_SPEED;
    if (!walking) {
        // Starting again from zero makes the next walk begin at the rest pose.
        mPhase = 0.0f;
        Pose(0.0f);
        GetTransform().SetLocalPosition({});
        return;
    }
    constexpr float TWO_PI = 6.2831853f;
    mPhase = std::fmod(mPhase + GetEngine().GetTime().DeltaTime() * STEPS_PER_SECOND, 1.0f);
    const float wave = std::sin(mPhase * TWO_PI);
    Pose(wave);
    // The absolute value lifts the body twice per cycle, once for each leg.
    GetTransform().SetLocalPosition({0, BOB_HEIGHT * std::fabs(wave), 0});
}

void ClubCustomerSwing::Pose(float wave) {
    // Opposite arm and leg go forward together.
    for (std::size_t i = 0; i < Legs.size(); ++i)
        Legs[i]->SetLocalEulerAngles({(i == 0 ? 1.0f : -1.0f) * SWING_DEGREES * wave, 0, 0});
    for (std::size_t i = 0; i < Arms.size(); ++i)
        Arms[i]->SetLocalEulerAngles({(i == 0 ? -1.0f : 1.0f) * SWING_DEGREES * wave, 0, 0});
}
