#pragma once
// A skin-tone door: when the doll's head or pelvis enters it, smoke in its tone puffs at once and
// her skin takes the tone 0.5 s later (game time), even though the row is switched off meanwhile.
//
// Copied from the "SkinToneDoor" template by its row (SkinToneSelector). The delayed call runs on
// the door itself (delayed calls outlive a disabled component) and stops if the level is torn
// down first. Main loop only.
#include <vector>

#include "core/Enums.h"
#include "track/GateDoor.h"

class SkinToneSelector;
namespace platform {
class ParticleSystem;
}

class SkinToneDoor : public GateDoor {
public:
    static constexpr float SKIN_CHANGE_DELAY = 0.5f;

    ::SkinTone SkinTone = ::SkinTone::Default;
    SkinToneSelector* Parent = nullptr;
    std::vector<platform::ParticleSystem*> particleSystems;
    platform::ParticleSystem* TriggerSmoke = nullptr;
    bool mPoolTriggered = false;

    void SetParentAndProperties(::SkinTone skinTone, SkinToneSelector* parent);

protected:
    void OnDoorEntered(platform::Collider& other) override;
};
