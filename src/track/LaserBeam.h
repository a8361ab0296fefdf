#pragma once
// The beam of a laser: a trigger volume between the laser's posts. The first body part that enters
// it (any part, arms and legs too) is cut through the laser; the beam then stays harmless.
//
// Lives on the beam's object, beside its trigger collider. The laser initialises it and sets
// itself as Parent; a beam without a parent marks itself fired and cuts nothing.
#include "core/CustomBehaviour.h"

class Laser;

class LaserBeam : public CustomBehaviour {
public:
    Laser* Parent = nullptr;
    bool mBeamTriggered = false;

    void SetParent(Laser* laser) { Parent = laser; }
    void OnTriggerEnter(platform::Collider& other) override;
};
