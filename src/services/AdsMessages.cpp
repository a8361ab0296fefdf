#include "services/AdsMessages.h"

#include <string>

#include "platform/util/DebugLog.h"

namespace Brevan::Ads {

void ShowBroadcastMessage(GameManager& /*gameManager*/, std::string_view message) {
    platform::DebugLog::Log("Broadcast: " + std::string(message));
    // The interface's broadcast message is reached from here once the game has one:
    // gameManager.UIManager->ShowBroadcastMessageTo(message, Shrink).
}

}  // namespace Brevan::Ads
