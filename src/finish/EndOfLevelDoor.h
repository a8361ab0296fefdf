#pragma once
// One end-of-level skill door on the finish platform: a frame with the skill's picture and a box
// trigger. The first doll body part through it tells the platform (ChildTriggered) once; the platform
// then switches every door off.
//
// Built by the platform from its door template at each run's start, then Initialize(gameManager) and
// SetParentAndProperties(skill). Main loop only.
#include "core/CustomBehaviour.h"
#include "core/Enums.h"

class LevelFinishPlatform;

namespace platform {
class MeshRenderer;
}

class EndOfLevelDoor : public CustomBehaviour {
public:
    ::LevelFinishPlatform* Platform = nullptr;
    PlayerSkills SkillType = PlayerSkills::MAX;
    // Shows the skill's picture (scene reference; may be missing).
    platform::MeshRenderer* Picture = nullptr;

    // Sets the skill and its picture.
    void SetParentAndProperties(PlayerSkills skill);
    // Switches the door off: its trigger no longer reacts.
    void Deactivate();
    void OnTriggerEnter(platform::Collider& other) override;

    bool IsTriggered() const { return mTriggered; }

private:
    bool mTriggered = false;
};
