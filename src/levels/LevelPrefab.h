#pragma once
// The root component of a level's content: it hands the level's doll to the player manager,
// initialises the track's element groups in their fixed order, and tells the level manager where
// the track ends, so the finish platform is placed behind it.
//
// Built by LevelContentBuilder from the level file (Data). The element groups are the containers
// of the track elements (bags, money, obstacles, pipes, gates, pools, stamp arm); each is set by
// its builder and may be empty, and an empty group is skipped.
//
// Lifetime: lives from the slot's Activate to its next Deactivate. Main thread only.
#include <vector>

#include "core/CustomBehaviour.h"
#include "core/Enums.h"
#include "levels/LevelData.h"

namespace platform {
class GameObject;
}

class LevelPrefab : public CustomBehaviour {
public:
    // The level file this content was built from.
    LevelDataPtr Data;
    // The level's doll: a copy of the "Doll" template at the doll's start, when that template is
    // registered; nullptr otherwise.
    platform::GameObject* DollObject = nullptr;
    // The finish platform's skill doors for this level.
    bool IsSkillDoorActive = false;
    std::vector<PlayerSkills> SkillType;

    // --- element groups, in the order Initialize calls them (containers set by their builders)
    CustomBehaviour* CollectibleSkins = nullptr;
    CustomBehaviour* CollectibleMoneys = nullptr;
    CustomBehaviour* Obstacles = nullptr;
    CustomBehaviour* Pipes = nullptr;
    CustomBehaviour* SparePartDoors = nullptr;
    CustomBehaviour* SkillSelectors = nullptr;
    CustomBehaviour* BodyResizerDoors = nullptr;
    CustomBehaviour* HairSelectorDoors = nullptr;
    CustomBehaviour* SkinToneSelectors = nullptr;
    CustomBehaviour* HairColorSelectorDoors = nullptr;
    CustomBehaviour* SelectionPools = nullptr;
    CustomBehaviour* StampArm = nullptr;
    CustomBehaviour* ClothesChangerDoors = nullptr;

    // Stores the game manager; then the doll (HandDollToPlayerManager), every present group in
    // order, and last the finish platform's place (LevelManager::UpdateLevelFinishPosition with
    // GetLastGroundZPos).
    void Initialize(::GameManager& gameManager) override;

    // The forward (z) world position of the last active piece tagged "Ground" of this level, that
    // is the largest; the level's own root position when it has none (a level file always has).
    float GetLastGroundZPos() const;

    // The group pointers in initialisation order.
    std::vector<CustomBehaviour*> GroupsInOrder() const;

private:
    // Where the doll of this level becomes the run's doll: PlayerManager.CurrentPlayer is set to
    // DollObject's Player component and the doll is initialised with the game manager, before the
    // groups (the gates reach her through the player manager). Without a doll nothing changes.
    void HandDollToPlayerManager(::GameManager& gameManager);
};
