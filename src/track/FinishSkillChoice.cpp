/*
 * Passes a door's choice to the level's finish platform, using a dynamic_cast so that a missing
 * platform and one that is no receiver both end in the logged false return.
 */
#include "track/FinishSkillChoice.h"

#include "core/GameManager.h"
#include "levels/LevelManager.h"
#include "platform/util/DebugLog.h"
#include "track/SkillDoor.h"

bool FinishSkillChoice::Hand(SkillDoor& door) {
    const ::GameManager* game = door.GetGameManager();
    CustomBehaviour* finish = game && game->LevelManager ? game->LevelManager->LevelFinishPlatform : nullptr;
    if (auto* receiver = dynamic_cast<SkillChoiceReceiver*>(finish)) {
        receiver->ChildTriggered(door);
        return true;
    }
    platform::DebugLog::Log("Skill door without a row entered, but no finish platform takes the choice");
    return false;
}
