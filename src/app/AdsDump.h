#pragma once
// The dump's "ads" member, in this order:
//   "banner"              {"loaded": the ads manager has a banner, "shown": the network shows it,
//                          "height": CalculatedBannerHeight in screen pixels}
//   "interstitialsShown"  interstitials the manager asked the network to show
//   "rewardedShown"       rewarded videos the manager asked the network to show
//   "rewardedOutcome"     how the last rewarded ad ended: null (none yet, or one still on screen),
//                         "finished", "skipped", "closed", "notReady" or "adsDeactivated"
//   "allAdsDeactivated"
//   "idleTimer"           the idle club's interstitial timer: "running", "runOut" or "stopped"
#include <nlohmann/json.hpp>

namespace Brevan::Ads {
class AdsManager;
}

namespace app {

class AdsDump {
public:
    static nlohmann::ordered_json Build(const Brevan::Ads::AdsManager& ads);
};

}  // namespace app
