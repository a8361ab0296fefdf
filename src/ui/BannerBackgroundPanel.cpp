/*
 * Follows the banner's shown and hidden events with a strip of matching height. Initialize finds
 * the ads manager, subscribes and asks for the banner; from then on the events drive the panel.
 * The ads manager may be destroyed before this panel, so its lifetime is watched and
 * LiveAdsManager is asked before unsubscribing.
 */
#include "ui/BannerBackgroundPanel.h"

#include "core/GameManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/AdsManager.h"

void BannerBackgroundPanel::Initialize(::UIManager& uiManager) {
    UIPanel::Initialize(uiManager);
    ::GameManager* gameManager = GetGameManager();
    // The cast gives null for a missing manager or one of another type; the panel then stays
    // unsubscribed.
    mAdsManager = gameManager ? dynamic_cast<Brevan::Ads::AdsManager*>(gameManager->AdsManager) : nullptr;
    if (!mAdsManager) return;
    mAdsManagerLife = mAdsManager->Watch();
    mAdsManager->OnBannerShowed.Subscribe(this, &BannerBackgroundPanel::OnBannerShowed);
    mAdsManager->OnBannerHided.Subscribe(this, &BannerBackgroundPanel::OnBannerHided);
    // Requested last, so that an event raised during this call already finds its handlers.
    mAdsManager->ShowBanner();
}

Brevan::Ads::AdsManager* BannerBackgroundPanel::LiveAdsManager() const {
    return mAdsManager && !mAdsManagerLife.expired() ? mAdsManager : nullptr;
}

BannerBackgroundPanel::~BannerBackgroundPanel() {
    // The qualified call names this class's version outright, with no virtual dispatch during
    // destruction.
    if (::GameManager* gameManager = GetGameManager()) BannerBackgroundPanel::UnsubscribeEvents(*gameManager);
}

void BannerBackgroundPanel::UnsubscribeEvents(::GameManager& /*gameManager*/) {
    Brevan::Ads::AdsManager* ads = LiveAdsManager();
    if (!UIManager || !ads) return;
    ads->OnBannerShowed.Unsubscribe(this, &BannerBackgroundPanel::OnBannerShowed);
    ads->OnBannerHided.Unsubscribe(this, &BannerBackgroundPanel::OnBannerHided);
}

void BannerBackgroundPanel::OnBannerShowed(float bannerHeight) {
    ShowPanel();
    if (!BannerBg) return;
    platform::RectTransform& strip = BannerBg->GetRectTransform();
    const platform::Canvas* canvas = strip.GetCanvas();
    // A missing canvas or a scale of zero counts as 1, which avoids dividing by zero. At scale 1.5
    // a banner of 150 pixels gives a strip of 100 units.
    const float scale = canvas && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
    strip.SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, bannerHeight / scale);
}

void BannerBackgroundPanel::OnBannerHided() {
    HidePanel();
}
