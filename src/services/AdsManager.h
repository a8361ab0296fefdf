#pragma once
// The advertisements' manager, as far as the interface needs it today: the banner's two
// notifications. OnBannerShowed carries the banner's height in screen pixels; OnBannerHided follows
// every hide. The banner itself, the ad network and the rest of the manager come with the ads work;
// until then nothing raises these (BannerShowed / BannerHided raise them without an ad network).
// Main loop only.
#include <functional>

#include "core/CustomBehaviour.h"
#include "platform/events/Event.h"

namespace Brevan::Ads {

class AdsManager : public CustomBehaviour {
public:
    float CalculatedBannerHeight = 0.0f;
    platform::Event<float> OnBannerShowed;
    platform::Event<> OnBannerHided;

    // Shows the banner once one has loaded; without an ad network there is none to show.
    void ShowBanner() {}
    void BannerShowed() { OnBannerShowed.Raise(CalculatedBannerHeight); }
    void BannerHided() { OnBannerHided.Raise(); }

    // Full-screen ads, as the panels call them. Without an ad network no video is ever ready: a
    // rewarded request takes the cancel path (when one is given) and interstitials show nothing.
    bool IsRewardedReadyToShow() const { return false; }
    void ShowRewarded(std::function<void()> OnSuccessCallBack, std::function<void()> OnCancelCallBack) {
        (void)OnSuccessCallBack;
        if (OnCancelCallBack) OnCancelCallBack();
    }
    void ShowInterstitial() {}
    void ShowInterstitial(bool isForce) { (void)isForce; }
};

}  // namespace Brevan::Ads
