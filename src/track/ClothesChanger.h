#pragma once
// A clothes door: shows the garment it gives and, when the doll's head or pelvis enters it, closes
// its row, slides the doll under it (her rag-doll held again after the slide) and dresses her; the
// garment on its stand is then gone.
//
// Copied from the "ClothesChanger" template by its row (ClothesChangerDoor), which sets ClothType
// before Initialize. Main loop only.
#include <vector>

#include "core/Enums.h"
#include "track/GateDoor.h"

namespace platform {
class GameObject;
}

class ClothesChanger : public GateDoor {
public:
    ::ClothType ClothType = ::ClothType::Default;
    std::vector<platform::GameObject*> Clothes;  // by ClothType value, inactive in the template

    // Puts the garment of ClothType on display.
    void Initialize(::GameManager& gameManager) override;
    // The garment model shown for ClothType; nullptr when the door has none.
    platform::GameObject* ShownCloth() const;

protected:
    void OnDoorEntered(platform::Collider& other) override;
};
