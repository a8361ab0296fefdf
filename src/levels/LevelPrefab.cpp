/*
 * Starts a level's content in a fixed order: the doll first, then the element groups, then a walk
 * over the level's object tree for the farthest ground, whose z goes to the level manager. The
 * doll comes before the groups so that a group can already find her through the player manager.
 */
#include "levels/LevelPrefab.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/Tags.h"
#include "doll/Player.h"
#include "doll/PlayerManager.h"
#include "levels/LevelManager.h"
#include "platform/scene/GameObject.h"
#include "platform/util/DebugLog.h"

void LevelPrefab::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    HandDollToPlayerManager(gameManager);
    for (CustomBehaviour* group : GroupsInOrder())
        if (group) group->Initialize(gameManager);
    if (gameManager.LevelManager) gameManager.LevelManager->UpdateLevelFinishPosition(GetLastGroundZPos());
}

void LevelPrefab::HandDollToPlayerManager(::GameManager& gameManager) {
    Player* doll = DollObject ? DollObject->GetComponent<Player>() : nullptr;
    if (!doll || !gameManager.PlayerManager) return;
    // Set before the doll's own Initialize, so code run from there already sees her as the current
    // player.
    gameManager.PlayerManager->CurrentPlayer = doll;
    doll->Initialize(gameManager);
}

std::vector<CustomBehaviour*> LevelPrefab::GroupsInOrder() const {
    return {CollectibleSkins,   CollectibleMoneys,      Obstacles,        Pipes,
            SparePartDoors,     SkillSelectors,         BodyResizerDoors, HairSelectorDoors,
            SkinToneSelectors,  HairColorSelectorDoors, SelectionPools,   StampArm,
            ClothesChangerDoors};
}

float LevelPrefab::GetLastGroundZPos() const {
    // Only this level's own pieces count: the club and the finish platform carry floors too.
    bool found = false;
    float last = 0.0f;
    GetGameObject().VisitDepthFirst(false, [&](const platform::GameObject& object) {
        if (object.CompareTag(TAGS::GROUND)) {
            const float z = object.GetTransform().Position().z;
            // The first ground is taken as it is, not compared with 0: pieces at z -30 and -12
            // give -12, where a plain maximum would give 0.
            last = found ? std::max(last, z) : z;
            found = true;
        }
        return true;
    });
    if (!found) {
        platform::DebugLog::Log("Level content without any ground: its track has no end");
        return GetTransform().Position().z;
    }
    return last;
}
