#pragma once
// Helpers the gate rows share: copying a door template at an anchor, the level manager's template
// names and lookups, and the row width rule. Main loop only.
#include <cstddef>
#include <string>

#include "core/CustomBehaviour.h"
#include "core/GameManager.h"
#include "doll/PlayerManager.h"
#include "levels/LevelManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/util/DebugLog.h"

namespace GateRowTools {

// Doors of a row with fewer than three anchors are wider, so a row of one or two is easy to hit.
inline float RowDoorWidth(std::size_t anchorCount) {
    return anchorCount < 3 ? 1.6f : 1.0f;
}

inline const LevelManager* Levels(const CustomBehaviour& row) {
    const ::GameManager* game = row.GetGameManager();
    return game ? game->LevelManager : nullptr;
}

// The run's doll (PlayerManager.CurrentPlayer); nullptr when there is none.
inline Player* CurrentDoll(const CustomBehaviour& row) {
    const ::GameManager* game = row.GetGameManager();
    return game && game->PlayerManager ? game->PlayerManager->CurrentPlayer : nullptr;
}

// The template name held by the level manager's `field`; `fallback` (the same default name) when
// the game has no level manager.
inline std::string TemplateName(const CustomBehaviour& row, std::string LevelManager::*field,
                                const char* fallback) {
    const LevelManager* levels = Levels(row);
    return levels ? levels->*field : std::string(fallback);
}

// A copy of `templateName` as a child of `anchor`: at the anchor's world position and rotation, or
// keeping the template's own local placement (`keepTemplatePlacement`). Returns the copy's door
// component, nullptr (logged) when the template is unknown or has no such component.
template <typename Door>
Door* CopyDoor(CustomBehaviour& row, const std::string& templateName, platform::Transform& anchor,
               bool keepTemplatePlacement = false) {
    platform::Scene& scene = row.GetScene();
    platform::GameObject* copy = keepTemplatePlacement ? scene.Instantiate(templateName, &anchor)
                                                       : scene.Instantiate(templateName, anchor.Position(),
                                                                           anchor.Rotation(), &anchor);
    Door* door = copy ? copy->GetComponent<Door>() : nullptr;
    if (copy && !door) platform::DebugLog::Log("Gate template " + templateName + " has no door component");
    return door;
}

}  // namespace GateRowTools
