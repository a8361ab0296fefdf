#pragma once
// A row of hair-style doors: one door per anchor, each giving the hair style at the same index of
// HairTypes. The first door the doll's head or pelvis enters switches the whole row off, slides the
// doll under it and starts her hair change.
//
// Scene values (anchors, props) are set by the level content before Initialize; Initialize creates
// the doors (copies of the level manager's HairSelectorPrefab) as children of the anchors. Main
// loop only.
#include <vector>

#include "core/CustomBehaviour.h"
#include "core/Enums.h"

class HairSelector;
namespace platform {
class Transform;
}

class HairSelectorDoor : public CustomBehaviour {
public:
    std::vector<platform::Transform*> DoorAnchors;
    std::vector<HairType> HairTypes;
    platform::Transform* Chair = nullptr;  // prop of the row
    platform::Transform* Lift = nullptr;   // prop of the row
    std::vector<HairSelector*> HairDoors;

    void Initialize(::GameManager& gameManager) override;
    void CreateDoors();
    // Every door of the row is switched off, then the doll slides under the entered one.
    void ChildTriggered(HairSelector& door);
    bool Fired() const;
};
