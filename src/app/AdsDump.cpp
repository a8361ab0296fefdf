/*
 * Gathers the ads manager's getters, and the banner state of the test network found through the
 * manager's engine, into one JSON object.
 */
#include "app/AdsDump.h"

#include "platform/engine/Engine.h"
#include "platform/services/TestAdNetwork.h"
#include "services/AdsManager.h"

namespace app {

nlohmann::ordered_json AdsDump::Build(const Brevan::Ads::AdsManager& ads) {
    const platform::TestAdNetwork& network = platform::TestAdNetwork::Get(ads.GetEngine());
    // Keys keep their insertion order, so the order of the assignments below is the order in the
    // output.
    nlohmann::ordered_json dump;
    dump["banner"] = {{"loaded", ads.IsBannerLoaded()},
                      {"shown", network.BannerShown()},
                      {"height", ads.CalculatedBannerHeight}};
    dump["interstitialsShown"] = ads.InterstitialsShown();
    dump["rewardedShown"] = ads.RewardedShown();
    // A default-constructed value is JSON null, so an empty outcome prints as null, not "".
    dump["rewardedOutcome"] = ads.LastRewardedOutcome().empty()
                                  ? nlohmann::ordered_json()
                                  : nlohmann::ordered_json(ads.LastRewardedOutcome());
    dump["allAdsDeactivated"] = ads.IsAllAdsDeactivated();
    // Running is tested first and wins if both flags hold; "stopped" means neither does.
    dump["idleTimer"] = ads.IsIdleInterstitialTimerRunning() ? "running"
                        : ads.IsIdleInterstitialTimerUp()    ? "runOut"
                                                             : "stopped";
    return dump;
}

}  // namespace app
