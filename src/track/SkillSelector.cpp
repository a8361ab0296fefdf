/*
 * Builds the row's doors and, when one reports an entry, closes the row and aligns the doll with
 * that door.
 */
#include "track/SkillSelector.h"

#include "doll/Player.h"
#include "track/GateRowTools.h"
#include "track/SkillDoor.h"

void SkillSelector::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    CreateDoors();
}

void SkillSelector::CreateDoors() {
    const std::string name = GateRowTools::TemplateName(*this, &LevelManager::SkillDoorPrefab, "SkillDoor");
    // The shorter list decides: three anchors with two skills make two doors.
    for (std::size_t i = 0; i < DoorAnchors.size() && i < SkillType.size(); ++i) {
        ::SkillDoor* door = GateRowTools::CopyDoor<::SkillDoor>(*this, name, *DoorAnchors[i]);
        // A failed copy is skipped, so positions in SkillDoors need not match those in
        // DoorAnchors.
        if (!door) continue;
        door->Initialize(*GetGameManager());
        door->SetParentAndProperties(this, SkillType[i]);
        SkillDoors.push_back(door);
    }
}

void SkillSelector::ChildTriggered(::SkillDoor& door) {
    // Includes the entered door, whose fired mark is what the row's Fired looks for.
    for (::SkillDoor* each : SkillDoors) each->Deactivate();
    if (Player* doll = GateRowTools::CurrentDoll(*this))
        doll->AlignPlayer(door.GetTransform().Position().x, false);
}

bool SkillSelector::Fired() const {
    for (const ::SkillDoor* door : SkillDoors)
        if (door->Fired()) return true;
    return false;
}
