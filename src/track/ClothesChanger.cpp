/*
 * Displays one garment and gives it to the doll on entry. ShownCloth picks the model for both
 * showing and hiding, so ClothType must stay the same between Initialize and the entry.
 */
#include "track/ClothesChanger.h"

#include "doll/Player.h"
#include "platform/scene/GameObject.h"
#include "track/ClothesChangerDoor.h"

void ClothesChanger::Initialize(::GameManager& gameManager) {
    GateDoor::Initialize(gameManager);
    if (platform::GameObject* cloth = ShownCloth()) cloth->SetActive(true);
}

platform::GameObject* ClothesChanger::ShownCloth() const {
    // The enum value is the position in Clothes: with five entries, value 5 is out of range and
    // gives nullptr.
    const auto index = static_cast<std::size_t>(ClothType);
    return index < Clothes.size() ? Clothes[index] : nullptr;
}

void ClothesChanger::OnDoorEntered(platform::Collider& other) {
    if (!IsHeadOrPelvis(other)) return;
    PlayLightHaptic();
    MarkFired();
    // Closed before the doll is moved, so sliding her cannot set off a neighbouring door.
    if (auto* row = GetGameObject().GetComponentInParent<ClothesChangerDoor>()) row->CloseAll();
    if (Player* doll = CurrentDoll()) {
        doll->AlignPlayer(WorldX(), true);
        doll->SetDress(ClothType);
    }
    if (platform::GameObject* cloth = ShownCloth()) cloth->SetActive(false);
}
