/*
 * Sets a customer's limb angles and model height afresh each frame from one of three sources: a
 * sine wave while the agent moves, the visitor's pose name at a unit, or zero otherwise. Update
 * picks the source, and the helpers write absolute local values, so nothing adds up from the frame
 * before. Only the walk phase is remembered.
 */
#include "content/ClubCustomerSwing.h"

#include <cmath>
#include <string>

#include "club/Customer.h"
#include "platform/engine/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/GameObject.h"

void ClubCustomerSwing::Update() {
    const bool walking =
        Agent && Agent->Enabled() && Agent->Velocity().SqrMagnitude() > MOVING_SPEED * MOVING_SPEED;
    if (!walking) {
        // The next walk then starts at sine zero, with straight limbs, so it grows out of the rest
        // pose without a jump.
        mPhase = 0.0f;
        if (Visitor && Visitor->State() == CustomerStates::InteractionWithUnit) {
            ShowVisit(static_cast<float>(GetEngine().GetTime().GameTime()));
            return;
        }
        Pose(0.0f);
        GetTransform().SetLocalPosition({});
        return;
    }
    constexpr float TWO_PI = 6.2831853f;
    mPhase = std::fmod(mPhase + GetEngine().GetTime().DeltaTime() * STEPS_PER_SECOND, 1.0f);
    const float wave = std::sin(mPhase * TWO_PI);
    Pose(wave);
    // The absolute value lifts the model twice per cycle, once for each leg, and keeps it from
    // dipping below its rest height.
    GetTransform().SetLocalPosition({0, BOB_HEIGHT * std::fabs(wave), 0});
}

void ClubCustomerSwing::Pose(float wave) {
    // Opposite arm and leg go forward together.
    for (std::size_t i = 0; i < Legs.size(); ++i)
        Legs[i]->SetLocalEulerAngles({(i == 0 ? 1.0f : -1.0f) * SWING_DEGREES * wave, 0, 0});
    for (std::size_t i = 0; i < Arms.size(); ++i)
        Arms[i]->SetLocalEulerAngles({(i == 0 ? -1.0f : 1.0f) * SWING_DEGREES * wave, 0, 0});
}

void ClubCustomerSwing::ShowVisit(float time) {
    constexpr float TWO_PI = 6.2831853f;
    const std::string& pose = Visitor->Pose();
    const float beat = std::sin(time * TWO_PI * 2.0f);
    float sink = 0.0f;
    if (pose == "DanceCheer") {
        // The beat has opposite signs for the two arms: at beat 1 the left is at -150 degrees and
        // the right at -180.
        Limbs(-165.0f + 15.0f * beat, -165.0f - 15.0f * beat, 0.0f);  // both arms up, waving
    } else if (pose == "CoachSit") {
        Limbs(-70.0f + 12.0f * beat, -70.0f + 12.0f * beat, 0.0f);  // clapping
    } else if (pose == "BarStoolDrink") {
        Limbs(0.0f, -125.0f + 15.0f * std::sin(time * TWO_PI * 0.5f), 0.0f);  // a glass to the mouth
    } else if (pose == "HotTubSit") {
        Limbs(-40.0f, -40.0f, -80.0f);  // arms on the rim, legs out under the water
        sink = -HOT_TUB_DEPTH;
    } else {
        Limbs(0.0f, 0.0f, 0.0f);
    }
    GetTransform().SetLocalPosition({0, sink, 0});
}

void ClubCustomerSwing::Limbs(float leftArm, float rightArm, float legs) {
    if (Arms.size() == 2) {
        Arms[0]->SetLocalEulerAngles({leftArm, 0, 0});
        Arms[1]->SetLocalEulerAngles({rightArm, 0, 0});
    }
    for (platform::Transform* leg : Legs) leg->SetLocalEulerAngles({legs, 0, 0});
}
