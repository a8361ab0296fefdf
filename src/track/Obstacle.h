#pragma once
// Base of the track's hazards (Laser, Saw): what happens to the doll when one of them catches a
// body part. Each hazard fires once in its life: the first body part that touches it is cut, and
// whatever touches it later is unharmed.
//
// Initialised by its container (Obstacles). Main loop only.
#include "core/CustomBehaviour.h"
#include "core/Enums.h"

class Obstacle : public CustomBehaviour {
public:
    ::ObstacleType ObstacleType = ::ObstacleType::Saw;

    // Cuts the named part off the run's doll (the doll turns a pelvis hit into its highest-ID
    // attached part), then the heavy-impact haptic.
    virtual void DestroyBodyPart(BodyParts bodyPart, BodyPartArea bodyPartArea);
    // One step down of the doll's skin score. No hazard of the game calls it.
    virtual void DestroySkin();
    // The doll's skin score back to nothing. No hazard of the game calls it.
    virtual void EraseAllSkin();

    // The hazard has cut a part (it is spent).
    virtual bool Fired() const = 0;
};
