#pragma once
// A hair-colour door: shows a brush dipped in its colour and, when the doll's head or pelvis
// enters it while no hair sequence runs, hands the colour to her and splashes paint.
//
// Copied from the "HairColorDoor" template by its row (HairColorSelectorDoor). Main loop only.
#include <vector>

#include "core/Enums.h"
#include "track/GateDoor.h"

class HairBrush;
class HairColorSelectorDoor;
namespace platform {
class ParticleSystem;
}

class HairColorDoor : public GateDoor {
public:
    ::HairColors HairColor = ::HairColors::Black;
    HairColorSelectorDoor* Parent = nullptr;
    std::vector<HairBrush*> HairBrushes;  // by HairColors value, inactive in the template
    std::vector<platform::ParticleSystem*> PaintSplash;
    HairBrush* SelectedBrush = nullptr;

    void SetParentAndProperties(HairColorSelectorDoor* parent, ::HairColors hairColor);

protected:
    void OnDoorEntered(platform::Collider& other) override;
};
