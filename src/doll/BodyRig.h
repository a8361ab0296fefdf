#pragma once
// One physics bone of a body part: its object carries a Rigidbody and a collider tagged "BodyPart",
// which track elements read BodyPart and BodyPartArea from.
//
// Initialize gathers the Cable components under the rig (inactive ones too) in reverse depth-first
// order, so the last one found is Cables[0]. Deactivate switches the collider and the rigid body off
// (the bone rides along with the doll, out of the physics) and, on a root rig,
// shows only Cables[0] (the cut socket); Activate switches both on and shows Cables[1] when there is one
// (the live joint cap).
#include <vector>

#include "core/CustomBehaviour.h"
#include "core/Enums.h"

class Cable;

class BodyRig : public CustomBehaviour {
public:
    ::BodyParts BodyPart = ::BodyParts::Pelvis;
    ::BodyPartArea BodyPartArea = ::BodyPartArea::Main;
    bool isActive = true;
    bool isRoot = false;
    std::vector<Cable*> Cables;

    void Initialize(::GameManager& gameManager) override;
    void Activate();
    void Deactivate();

private:
    void HideAllCables();
};
