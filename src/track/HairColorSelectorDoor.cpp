/*
 * Builds the row's doors at start and settles the row once one is entered. An entered door reports
 * to ChildTriggered, which spends the whole row and then positions the doll, if there is one.
 */
#include "track/HairColorSelectorDoor.h"

#include "doll/Player.h"
#include "track/GateRowTools.h"
#include "track/HairColorDoor.h"

void HairColorSelectorDoor::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    CreateDoors();
}

void HairColorSelectorDoor::CreateDoors() {
    const std::string name =
        GateRowTools::TemplateName(*this, &LevelManager::HairColorDoorPrefab, "HairColorDoor");
    // The shorter list decides: three anchors with two colours give two doors. A failed copy is
    // skipped, so later doors keep their own colour.
    for (std::size_t i = 0; i < DoorAnchors.size() && i < HairColors.size(); ++i) {
        HairColorDoor* door = GateRowTools::CopyDoor<HairColorDoor>(*this, name, *DoorAnchors[i]);
        if (!door) continue;
        door->Initialize(*GetGameManager());
        door->SetParentAndProperties(this, HairColors[i]);
        HairColorDoors.push_back(door);
    }
}

void HairColorSelectorDoor::ChildTriggered(HairColorDoor& door) {
    // The entered door is deactivated too, yet Fired() still finds it.
    for (HairColorDoor* each : HairColorDoors) each->Deactivate();
    Player* doll = GateRowTools::CurrentDoll(*this);
    if (!doll) return;
    doll->LockPelvis(door.GetTransform().Position().x, false);
    doll->RotatePlayer();
}

bool HairColorSelectorDoor::Fired() const {
    for (const HairColorDoor* door : HairColorDoors)
        if (door->Fired()) return true;
    return false;
}
