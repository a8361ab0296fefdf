#pragma once
// The one message the ads show the player: a broadcast line over the interface when no rewarded
// video is ready. The broadcast itself belongs to the interface (its broadcast message with the
// shrink animation); ShowBroadcastMessage is the single place that reaches it.
//
// Every message shown is also written to the debug log as "Broadcast: <text>", so runs without an
// interface (and their checks) still see it. Main loop only.
#include <string_view>

class GameManager;

namespace Brevan::Ads {

inline constexpr const char* ADS_NOT_READY_MESSAGE = "Ads not ready...";

// Shows `message` to the player with the shrink animation.
void ShowBroadcastMessage(GameManager& gameManager, std::string_view message);

}  // namespace Brevan::Ads
