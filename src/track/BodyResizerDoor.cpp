/*
 * Builds a row of resizer doors and reacts as a unit when one of them is entered. Each created
 * door is kept in bodyResizers, which ChildTriggered uses to shut the row and Fired uses to report
 * whether it was used.
 */
#include "track/BodyResizerDoor.h"

#include "doll/Player.h"
#include "track/BodyResizer.h"
#include "track/GateLabel.h"
#include "track/GateRowTools.h"

void BodyResizerDoor::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    CreateDoors();
}

void BodyResizerDoor::CreateDoors() {
    if (DoorText) DoorText->SetText(SizableArea == ::SizableArea::Hips ? "HIPS" : "BREASTS");
    const std::string name =
        GateRowTools::TemplateName(*this, &LevelManager::BodyResizerPrefab, "BodyResizer");
    // The shorter list sets the number of doors: three anchors with two sizes give two doors. A
    // failed copy is skipped, so positions in bodyResizers may not match anchor indexes.
    for (std::size_t i = 0; i < DoorAnchors.size() && i < bodyPartSizes.size(); ++i) {
        BodyResizer* door = GateRowTools::CopyDoor<BodyResizer>(*this, name, *DoorAnchors[i]);
        if (!door) continue;
        // Dereferences the game manager, so one must already be set on this row when CreateDoors
        // runs.
        door->Initialize(*GetGameManager());
        door->SetParentAndProperties(this, SizableArea, bodyPartSizes[i]);
        bodyResizers.push_back(door);
        GateLabel* label = i < SizeTexts.size() ? SizeTexts[i] : nullptr;
        if (!label) continue;
        if (bodyPartSizes[i] == BodyPartSize::Large)
            label->SetText("BIG");
        else if (bodyPartSizes[i] == BodyPartSize::Medium)
            label->SetText("SMALL");
    }
}

void BodyResizerDoor::ChildTriggered(BodyResizer& door) {
    // Includes the door that reported, which is why its animation runs on the row.
    for (BodyResizer* each : bodyResizers) each->Deactivate();
    if (Player* doll = GateRowTools::CurrentDoll(*this))
        doll->LockPelvis(door.GetTransform().Position().x, false);
}

bool BodyResizerDoor::Fired() const {
    for (const BodyResizer* door : bodyResizers)
        if (door->Fired()) return true;
    return false;
}
