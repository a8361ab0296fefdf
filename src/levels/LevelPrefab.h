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

class Player;
class PlayerManager;
class CollectibleBags;
class CollectibleMoneys;
class Obstacles;
class Pipes;
class SelectionPools;
class StampArm;
class PropGroup;
namespace platform {
class GameObject;
}

class LevelPrefab : public CustomBehaviour {
public:
    // The level file this content was built from.
    LevelDataPtr Data;
    // The level's doll: a copy of the "Doll" template at the doll's start, when that template is
    // registered; nullptr otherwise. Initialize hands it to the player manager, which lets go of it
    // again when this content is destroyed.
    platform::GameObject* DollObject = nullptr;
    // The finish platform's skill doors for this level.
    bool IsSkillDoorActive = false;
    std::vector<PlayerSkills> SkillType;

    // --- element groups, in the order Initialize calls them (containers set by their builders)
    ::CollectibleBags* CollectibleSkins = nullptr;
    ::CollectibleMoneys* CollectibleMoneys = nullptr;
    ::Obstacles* Obstacles = nullptr;
    ::Pipes* Pipes = nullptr;
    CustomBehaviour* SparePartDoors = nullptr;
    CustomBehaviour* SkillSelectors = nullptr;
    CustomBehaviour* BodyResizerDoors = nullptr;
    CustomBehaviour* HairSelectorDoors = nullptr;
    CustomBehaviour* SkinToneSelectors = nullptr;
    CustomBehaviour* HairColorSelectorDoors = nullptr;
    ::SelectionPools* SelectionPools = nullptr;
    ::StampArm* StampArm = nullptr;
    CustomBehaviour* ClothesChangerDoors = nullptr;
    // The standing props that need the game manager (scientists, boxes): no element group owns
    // them, so the level initialises them itself, after the groups.
    PropGroup* Props = nullptr;

    // Stores the game manager; then the doll (HandDollToPlayerManager), every present group in
    // order, the props, and last the finish platform's place (LevelManager::UpdateLevelFinishPosition with
    // GetLastGroundZPos).
    void Initialize(::GameManager& gameManager) override;

    // The forward (z) world position of the last active piece tagged "Ground" of this level, that
    // is the largest; the level's own root position when it has none (a level file always has).
    float GetLastGroundZPos() const;

    // The group pointers in initialisation order.
    std::vector<CustomBehaviour*> GroupsInOrder() const;

    // The player manager forgets this level's doll (if it is still the current one): the doll goes
    // with the content.
    void OnDestroy() override;

private:
    // Where the doll of this level becomes the run's doll, before the groups (the gates reach her
    // through the player manager): its palette reads the level manager's skin-tone textures and hair
    // colours, PlayerManager.CurrentPlayer is set to DollObject's Player component and the doll is
    // initialised with the game manager. Without a doll (no template registered) nothing changes.
    void HandDollToPlayerManager(::GameManager& gameManager);

    // The player manager the doll was handed to (followed only while alive) and the doll handed
    // (compared only, never followed once the content is gone).
    ::PlayerManager* mHandedTo = nullptr;
    platform::WeakLife mHandedToLife;
    ::Player* mHandedPlayer = nullptr;
};
