/*
 * Creates the style doors under their anchors and reacts to the first one entered. ChildTriggered
 * spends the whole row before aligning the doll with the chosen door's world x, so neighbouring
 * doors cannot fire afterwards.
 */
#include "track/HairSelectorDoor.h"

#include "doll/Player.h"
#include "track/GateRowTools.h"
#include "track/HairSelector.h"

void HairSelectorDoor::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    CreateDoors();
}

void HairSelectorDoor::CreateDoors() {
    const std::string name =
        GateRowTools::TemplateName(*this, &LevelManager::HairSelectorPrefab, "HairSelector");
    for (std::size_t i = 0; i < DoorAnchors.size() && i < HairTypes.size(); ++i) {
        HairSelector* door = GateRowTools::CopyDoor<HairSelector>(*this, name, *DoorAnchors[i]);
        if (!door) continue;
        door->Initialize(*GetGameManager());
        door->SetParentAndProperties(this, HairTypes[i]);
        HairDoors.push_back(door);
        // Width follows the number of anchors, not of doors made: two anchors give 1.6, while
        // three give 1.0 even if only one style is listed.
        door->SetDoorWidth(GateRowTools::RowDoorWidth(DoorAnchors.size()));
    }
}

void HairSelectorDoor::ChildTriggered(HairSelector& door) {
    for (HairSelector* each : HairDoors) each->Deactivate();
    if (Player* doll = GateRowTools::CurrentDoll(*this))
        doll->AlignPlayer(door.GetTransform().Position().x, false);
}

bool HairSelectorDoor::Fired() const {
    for (const HairSelector* door : HairDoors)
        if (door->Fired()) return true;
    return false;
}
