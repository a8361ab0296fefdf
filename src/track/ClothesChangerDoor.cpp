/*
 * Creates the row's clothes doors and closes them together. The doors find this row through their
 * parent objects, so they need no link back.
 */
#include "track/ClothesChangerDoor.h"

#include "platform/physics/BoxCollider.h"
#include "track/ClothesChanger.h"
#include "track/GateRowTools.h"

void ClothesChangerDoor::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    const std::string name =
        GateRowTools::TemplateName(*this, &LevelManager::ClothesChanger, "ClothesChanger");
    // Stops at the shorter list, so an anchor without a garment type gets no door.
    for (std::size_t i = 0; i < AnchorPoints.size() && i < ClothTypes.size(); ++i) {
        ::ClothesChanger* door =
            GateRowTools::CopyDoor<::ClothesChanger>(*this, name, AnchorPoints[i]->GetTransform(), true);
        if (!door) continue;
        ClothesChanger.push_back(door);
        // Sized by the number of anchors, not of doors made: four anchors with three types still
        // use the width for four.
        door->SetDoorWidth(GateRowTools::RowDoorWidth(AnchorPoints.size()));
        // Must come before Initialize, which reads it to choose the garment to display.
        door->ClothType = ClothTypes[i];
        door->Initialize(gameManager);
    }
}

void ClothesChangerDoor::CloseAll() {
    for (::ClothesChanger* door : ClothesChanger)
        if (platform::BoxCollider* box = door->GetBoxCollider()) box->SetEnabled(false);
}

bool ClothesChangerDoor::Fired() const {
    for (const ::ClothesChanger* door : ClothesChanger)
        if (door->Fired()) return true;
    return false;
}
