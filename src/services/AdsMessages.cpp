/*
 * Writes the text to the debug log first, then hands the interface its own std::string copy,
 * skipping that step while UIManager is null.
 */
#include "services/AdsMessages.h"

#include <string>

#include "core/GameManager.h"
#include "platform/util/DebugLog.h"
#include "ui/UIManager.h"

namespace Brevan::Ads {

void ShowBroadcastMessage(GameManager& gameManager, std::string_view message) {
    platform::DebugLog::Log("Broadcast: " + std::string(message));
    if (gameManager.UIManager)
        gameManager.UIManager->ShowBroadcastMessageTo(std::string(message), MessageAnimation::Shrink);
}

}  // namespace Brevan::Ads
