#pragma once
// The advertisements: a banner at the bottom of the screen, interstitials between phases of play and
// rewarded videos the player chooses to watch. Decides when an interstitial may show (the remote
// switches, the first levels without interstitials, the idle club's timer), computes the banner's
// height on screen for the interface's strip behind it, pauses the game while a full-screen ad is
// open, and turns the ad network's answers into the success or cancel callbacks of a rewarded ad.
//
// One shared instance per engine, which outlives the scene change from the loading scene to the game
// scene (it lives in the surviving scene, platform::SurvivingScene):
//   CreateShared  the start-up's: the instance that sets the ad network up (once, before the first
//                 banner request); call before the game scene loads.
//   Instance      the game manager's look-up: the known instance, else one found in the loaded
//                 scenes, else a new one; one it has to find or create never sets the network up.
// An instance enabled while another is known destroys its object. The ad network is the engine's
// platform::TestAdNetwork.
//
// Initialize(gameManager) comes later (the game manager's start-up): from then on the banner may show,
// and the idle club's interstitial timer follows OnIdleEntered / OnIdleExit.
//
// Callbacks given to ShowRewarded run on the main loop, at most once, from the network's result (or at
// once, see ShowRewarded). The manager keeps them until that result: what they capture must live that
// long, or be checked (a WeakLife) by the callback itself. Main loop only.
#include <functional>
#include <string>

#include "core/CustomBehaviour.h"
#include "platform/events/Event.h"

namespace platform {
class Engine;
class TestAdNetwork;
enum class AdUnit;
enum class RewardedResult;
}  // namespace platform

namespace Brevan::Ads {

class AdsManager : public CustomBehaviour {
public:
    static constexpr const char* OBJECT_NAME = "AdsManager";
    static constexpr const char* IDLE_INTERSTITIAL_TIMER = "IdleInterstitialTimer";
    static constexpr const char* SHOW_INTERSTITIAL_LOG = "SHOW INTERSTITIAL ";
    static constexpr float BANNER_HEIGHT_DP = 50.0f;
    static constexpr float DP_PER_INCH = 160.0f;

    // Screen pixels the banner covers at the bottom, the safe-area inset included. Set when a banner
    // loads; may be written (the interface reads it).
    float CalculatedBannerHeight = 0.0f;
    // Raised with CalculatedBannerHeight whenever the banner is shown; OnBannerHided whenever hidden.
    platform::Event<float> OnBannerShowed;
    platform::Event<> OnBannerHided;

    // --- the shared instance (see above)
    static AdsManager& CreateShared(platform::Engine& engine, const std::string& appKey);
    static AdsManager& Instance(platform::Engine& engine);
    // The known shared instance, or nullptr.
    static AdsManager* Known(platform::Engine& engine);

    void OnEnable() override;
    void Initialize(::GameManager& gameManager) override;

    // --- banner
    void LoadBanner();
    // Off when all ads are deactivated (hides it); otherwise shows a loaded banner when "IsBannerOn".
    void ShowBanner();
    // Only a loaded banner is hidden.
    void HideBanner();
    // Raise OnBannerShowed / OnBannerHided without asking the network.
    void BannerShowed();
    void BannerHided();
    // 50 units at `dpi` (160 units an inch) in whole pixels, halves to even, plus the bottom inset.
    static float BannerHeightFor(float dpi, float safeAreaBottom);

    // --- interstitials
    // Shows one if ads are on, "IsInterstitialOn" and the network has one ready; logs the try.
    void ShowInterstitial();
    // The rules: in the idle club from "IdleFirstInterstitialLevel" on, when forced or the idle timer
    // has run out; in a run from "InGameFirstInterstitialLevel" on, only when forced.
    void ShowInterstitial(bool isForce);
    // When ads are on, the idle timer has run out and the level allows run interstitials.
    void ShowInterstitialWithTimer();
    // Marks the timer not run out and starts it again ("IdleInterstitialTimer" s of real time); when it
    // fires, it is run out and ShowInterstitial(false) runs. It fires once per start.
    void RestartIdleInterstitialTimer();

    // --- rewarded videos
    bool IsRewardedReadyToShow() const;
    // All ads off: onSuccess at once. A video available: shows it; its result calls onSuccess
    // (finished) or onCancel (not finished). None: the broadcast "Ads not ready..." and onCancel.
    // onCancel may be empty.
    void ShowRewarded(std::function<void()> onSuccess, std::function<void()> onCancel = {});

    void ActivateAllAds();
    void DeactivateAllAds();

    // --- state, for checks and the dump
    bool IsBannerLoaded() const { return mIsBannerLoaded; }
    bool CanBannerShow() const { return mCanBannerShow; }
    bool IsAllAdsDeactivated() const { return mIsAllAdsDeactivated; }
    bool IsIdleInterstitialTimerUp() const { return mIsIdleInterstitialTimerUp; }
    bool IsIdleInterstitialTimerRunning() const;
    // Whether this instance set the ad network up.
    bool SetsUpTheNetwork() const { return mNetworkSetUp; }
    // Full-screen ads this manager asked the network to show.
    int InterstitialsShown() const { return mInterstitialsShown; }
    int RewardedShown() const { return mRewardedShown; }
    // How the last ShowRewarded ended: "" (none yet or still on screen), "finished", "skipped", "closed"
    // (the network's results), "notReady" (no video: the message) or "adsDeactivated" (paid without ad).
    const std::string& LastRewardedOutcome() const { return mLastRewardedOutcome; }

protected:
    void UnsubscribeEvents(::GameManager& gameManager) override;
    void OnDestroy() override;

private:
    // The ad network's set-up: its events, its initialisation with the key, the rewarded result.
    void InitializeCustomOptions();
    platform::TestAdNetwork& Network() const;
    bool IsBannerOn() const;
    bool IsInterstitialOn() const;
    float IdleInterstitialSeconds() const;
    int InGameFirstInterstitialLevel() const;
    int IdleFirstInterstitialLevel() const;
    int CurrentLevelNumber() const;
    void StopIdleInterstitialTimer();

    // --- ad network events
    void OnSdkInitialized();
    void OnAdLoaded(platform::AdUnit unit);
    void OnAdFailed(platform::AdUnit unit, std::string message);
    void OnInterstitialDismissed();
    void OnRewardedVideoClosed();
    void OnRewardedResult(platform::RewardedResult result);
    void OnInterstitialOpened();
    void OnInterstitialClosed();
    void OnRewardedVideoOpened();
    void OnRewardedVideoClosedMediation();
    // --- game events
    void OnIdleEntered();
    void OnIdleExit();

    std::function<void()> mOnRewardedSuccessCallBack;
    std::function<void()> mOnRewarderCancelCallBack;
    std::string mAppKey;
    bool mIsIdleInterstitialTimerUp = true;
    bool mCanBannerShow = false;
    bool mIsBannerLoaded = false;
    bool mIsAllAdsDeactivated = false;
    bool mNetworkSetUp = false;
    bool mSubscribedToGame = false;
    int mInterstitialsShown = 0;
    int mRewardedShown = 0;
    std::string mLastRewardedOutcome;
};

}  // namespace Brevan::Ads
