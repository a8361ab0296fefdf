#pragma once
// A hair-style door: shows the style it gives (its model from Hairs, spinning once every 3 s) and,
// when the doll's head or pelvis enters it while no hair sequence runs, hands the style to her.
// Entering while a hair sequence runs leaves it armed.
//
// Copied from the "HairSelector" template by its row (HairSelectorDoor). Main loop only.
#include <vector>

#include "core/Enums.h"
#include "track/GateDoor.h"

class HairSelectorDoor;
namespace platform {
class GameObject;
}

class HairSelector : public GateDoor {
public:
    static constexpr float SPIN_SECONDS = 3.0f;

    ::HairType HairType = ::HairType::Default;
    HairSelectorDoor* Parent = nullptr;
    std::vector<platform::GameObject*> Hairs;  // by HairType value, inactive in the template
    platform::GameObject* SelectedHair = nullptr;

    void SetParentAndProperties(HairSelectorDoor* parent, ::HairType hairType);

protected:
    void OnDoorEntered(platform::Collider& other) override;
};
