#pragma once
// A row of hair-colour doors: one door per anchor, each giving the colour at the same index of
// HairColors. The first door the doll's head or pelvis enters switches the row off, holds her
// pelvis under it squared to the run, and starts her colour change. The doors keep the template's
// width.
//
// Scene values are set by the level content before Initialize, which creates the doors (copies of
// the level manager's HairColorDoorPrefab) under the anchors. Main loop only.
#include <vector>

#include "core/CustomBehaviour.h"
#include "core/Enums.h"

class HairColorDoor;
namespace platform {
class Transform;
}

class HairColorSelectorDoor : public CustomBehaviour {
public:
    std::vector<platform::Transform*> DoorAnchors;
    std::vector<::HairColors> HairColors;
    std::vector<HairColorDoor*> HairColorDoors;

    void Initialize(::GameManager& gameManager) override;
    void CreateDoors();
    void ChildTriggered(HairColorDoor& door);
    bool Fired() const;
};
