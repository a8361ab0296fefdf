#include "levels/LevelPrefab.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/Tags.h"
#include "doll/DollPalette.h"
#include "doll/Player.h"
#include "doll/PlayerManager.h"
#include "levels/LevelManager.h"
#include "platform/scene/GameObject.h"
#include "platform/util/DebugLog.h"
#include "track/CollectibleBags.h"
#include "track/CollectibleMoneys.h"
#include "track/Obstacles.h"
#include "track/Pipes.h"
#include "track/PropGroup.h"
#include "track/SelectionPools.h"
#include "track/StampArm.h"

void LevelPrefab::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    HandDollToPlayerManager(gameManager);
    for (CustomBehaviour* group : GroupsInOrder())
        if (group) group->Initialize(gameManager);
    if (Props) Props->Initialize(gameManager);
    if (gameManager.LevelManager) gameManager.LevelManager->UpdateLevelFinishPosition(GetLastGroundZPos());
}

namespace {

// The level's lists win; a value they have no entry for falls back to the doll's own palette.
void PaintFromLevelLookups(DollPalette& palette, const LevelManager* levels, platform::WeakLife life) {
    palette.SkinToneSource = [levels, life](SkinTone tone) -> std::shared_ptr<platform::Texture> {
        const auto index = static_cast<std::size_t>(tone);
        if (life.expired() || index >= levels->SkinToneTextures.size()) return nullptr;
        return levels->GetSkinToneTexture(tone);
    };
    palette.HairColorSource = [levels, life](::HairColors color) -> std::optional<platform::Color> {
        const auto index = static_cast<std::size_t>(color);
        if (life.expired() || index >= levels->HairColors.size()) return std::nullopt;
        return levels->GetHairColor(color);
    };
}

}  // namespace

void LevelPrefab::HandDollToPlayerManager(::GameManager& gameManager) {
    Player* player = DollObject ? DollObject->GetComponent<Player>() : nullptr;
    if (!player) return;
    if (gameManager.LevelManager)
        if (auto* palette = DollObject->GetComponent<DollPalette>())
            PaintFromLevelLookups(*palette, gameManager.LevelManager, gameManager.LevelManager->Watch());
    if (::PlayerManager* players = gameManager.PlayerManager) {
        players->CurrentPlayer = player;
        mHandedTo = players;
        mHandedToLife = players->Watch();
        mHandedPlayer = player;
    }
    player->Initialize(gameManager);
}

void LevelPrefab::OnDestroy() {
    CustomBehaviour::OnDestroy();
    // The player manager may have gone first when the whole scene is torn down.
    if (mHandedTo && !mHandedToLife.expired() && mHandedTo->CurrentPlayer == mHandedPlayer)
        mHandedTo->CurrentPlayer = nullptr;
    mHandedTo = nullptr;
    mHandedPlayer = nullptr;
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
