#pragma once
// A strip behind the banner advertisement: shown with the banner's height whenever the ads manager
// reports the banner shown, hidden when it reports it hidden. The height comes in screen pixels and is
// applied in interface units (divided by the canvas scale), so the strip covers the banner exactly.
// Main loop only.
#include "platform/scene/Lifetime.h"
#include "ui/UIPanel.h"

namespace Brevan::Ads {
class AdsManager;
}
namespace platform {
class Image;
}

class BannerBackgroundPanel : public UIPanel {
public:
    platform::Image* BannerBg = nullptr;

    void Initialize(::UIManager& uiManager) override;

    // A panel that was never shown has not woken, so OnDestroy skips it: its subscriptions are also
    // removed here, while the game manager lives.
    ~BannerBackgroundPanel() override;

protected:
    void UnsubscribeEvents(::GameManager& gameManager) override;

private:
    void OnBannerShowed(float bannerHeight);
    void OnBannerHided();
    Brevan::Ads::AdsManager* LiveAdsManager() const;

    Brevan::Ads::AdsManager* mAdsManager = nullptr;
    platform::WeakLife mAdsManagerLife;
};
