#pragma once
// A row of skill doors: each door shows a performance skill; the first door the doll's head or
// pelvis enters switches the row off, slides her under it, and she goes to the row's stand
// (PlayerPos, raised by Lift) to learn and perform the skill.
//
// Scene values are set by the level content before Initialize, which creates the doors (copies of
// the level manager's SkillDoorPrefab, template width) under the anchors. Main loop only.
#include <string>
#include <vector>

#include "core/CustomBehaviour.h"
#include "core/Enums.h"

class SkillDoor;
namespace platform {
class Transform;
}

class SkillSelector : public CustomBehaviour {
public:
    std::vector<platform::Transform*> DoorAnchors;
    std::vector<PlayerSkills> SkillType;
    std::vector<::SkillDoor*> SkillDoors;
    platform::Transform* Lift = nullptr;
    platform::Transform* PlayerPos = nullptr;
    platform::Transform* CameraPos = nullptr;
    std::string DoorText;  // the row's sign; shown by the level content

    void Initialize(::GameManager& gameManager) override;
    void CreateDoors();
    void ChildTriggered(::SkillDoor& door);
    bool Fired() const;
};
