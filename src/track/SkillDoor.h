#pragma once
// A skill door: shows the picture of the skill it gives (the level manager's skill texture on
// SkillDoorPicture) and its name. When the doll's head or pelvis enters it while no skill sequence runs, a
// door of a track row switches its row off and starts her skill sequence; a door without a row (on the finish
// platform) hands the choice to the finish platform instead. Skill doors play no haptic.
//
// Copied from the "SkillDoor" template by a SkillSelector or by the finish platform. Main loop
// only.
#include "core/Enums.h"
#include "track/GateDoor.h"

class GateLabel;
class SkillSelector;
namespace platform {
class MeshRenderer;
}

class SkillDoor : public GateDoor {
public:
    PlayerSkills SkillType = PlayerSkills::BellyDance;
    SkillSelector* ParentSkillSelector = nullptr;
    platform::MeshRenderer* SkillDoorPicture = nullptr;
    GateLabel* SkillName = nullptr;  // the skill's name under the picture, when the model has one

    // A door of a track row.
    void SetParentAndProperties(SkillSelector* parent, PlayerSkills skill);
    // A door of the finish platform: no row.
    void SetParentAndProperties(PlayerSkills skill);

protected:
    void OnDoorEntered(platform::Collider& other) override;

private:
    void ShowPicture();
};
