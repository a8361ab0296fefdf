#pragma once
// The spare-part press: a single door standing on the track. Any body part of the doll passing
// under it (an arm or a leg too) closes the press ("Press" on its animator) and gives back the
// first lost part, with a puff of cloud. It plays no haptic.
//
// Placed by the level content; initialised by its container (SparePartDoors). Main loop only.
#include "track/GateDoor.h"

namespace platform {
class ParticleSystem;
class Transform;
}  // namespace platform

class SparePartDoor : public GateDoor {
public:
    static constexpr const char* PRESS_STATE = "Press";

    static constexpr float RAM_TRAVEL = 0.6f;

    platform::ParticleSystem* CloudParticle = nullptr;
    platform::Transform* Ram = nullptr;  // the press's moving block, when the model has one

protected:
    void OnDoorEntered(platform::Collider& other) override;
};
