#pragma once
// The local stand-in for the publisher's ad network and its mediation layer: banners, interstitials
// and rewarded videos that "load" after a while, are shown full-screen with a countdown, and report
// what happened through the same kind of events a real ad SDK raises. TestAdSettings says how long
// things take, whether each kind of ad is available and how rewarded videos end.
//
// What the game asks (the publisher SDK's calls):
//   Init(appKey)                 once; OnSdkInitialized follows after InitSeconds. A key that is not
//                                nine lower-case hexadecimal characters is refused (one log line) and
//                                the network never initialises, so no ad ever loads.
//   LoadBanner()                 OnAdLoaded(Banner) or OnAdFailed(Banner, why) after the load time
//   ShowBanner() / HideBanner()  only once a banner has loaded
//   IsInterstitialReady(), ShowInterstitial()
//   IsRewardedVideoAvailable(), ShowRewardedVideo()
// Interstitials and rewarded videos load by themselves once the network is initialised and again
// after each one is shown (each load takes its LoadSeconds; an unavailable kind fails every load).
//
// Full-screen ads, in order of events:
//   open     Mediation.InterstitialOpened / Mediation.RewardedVideoOpened
//   close    the countdown runs out (Seconds of real time) or CloseFullScreenAd() (the close button):
//            interstitial:   Mediation.InterstitialClosed, then OnInterstitialDismissed
//            rewarded video: Mediation.RewardedVideoClosed, then OnRewardedVideoClosed, then the
//                            rewarded-result callback: Finished or Skipped (TestAdSettings outcome)
//                            when the countdown ran out, Closed when it was closed before its end
// The mediation layer reports first, so whoever paused the game for the ad has resumed it by the time
// the result arrives.
//
// Time: everything runs on real time (an ad on screen goes on while the game is paused), advanced in
// the engine's after-update phase; headless runs use the virtual clock and so repeat exactly.
//
// Lifetime: an engine service made by Get, registered as an engine system by itself; it lives as long
// as the engine. Handlers run synchronously on the main loop and may call the network back.
#include <functional>
#include <string>

#include "platform/engine/EngineSystem.h"
#include "platform/events/Event.h"
#include "platform/services/TestAdSettings.h"

namespace platform {

class Engine;

enum class AdUnit { Banner, Interstitial, RewardedVideo };
// Finished: watched to the end; Skipped and Closed are the two ways of not finishing.
enum class RewardedResult { Finished, Skipped, Closed };
enum class FullScreenAd { None, Interstitial, RewardedVideo };

const char* AdUnitName(AdUnit unit);
const char* RewardedResultName(RewardedResult result);

class TestAdNetwork final : public EngineSystem {
public:
    // A banner is 50 density-independent units high; 160 such units make an inch.
    static constexpr float BANNER_HEIGHT_DP = 50.0f;
    static constexpr float DP_PER_INCH = 160.0f;

    explicit TestAdNetwork(Engine& engine);
    ~TestAdNetwork() override;
    TestAdNetwork(const TestAdNetwork&) = delete;
    TestAdNetwork& operator=(const TestAdNetwork&) = delete;
    static TestAdNetwork& Get(Engine& engine);

    // Takes effect for everything that starts loading from now on.
    void Configure(const TestAdSettings& settings) { mSettings = settings; }
    const TestAdSettings& Settings() const { return mSettings; }

    // --- publisher SDK events
    Event<> OnSdkInitialized;
    Event<AdUnit> OnAdLoaded;
    Event<AdUnit, std::string> OnAdFailed;
    Event<> OnInterstitialDismissed;
    Event<> OnRewardedVideoClosed;
    // The one rewarded-result callback (a later call replaces it; empty to remove it).
    void SetRewardedResultCallback(std::function<void(RewardedResult)> callback) {
        mRewardedResult = std::move(callback);
    }

    // --- mediation events
    struct MediationEvents {
        Event<> InterstitialOpened;
        Event<> InterstitialClosed;
        Event<> RewardedVideoOpened;
        Event<> RewardedVideoClosed;
    };
    MediationEvents Mediation;

    // --- publisher SDK calls
    void Init(const std::string& appKey);
    bool IsInitialized() const { return mInitialized; }
    // The key the network accepted (empty before, or when it refused one).
    const std::string& AppKey() const { return mAppKey; }
    void LoadBanner();
    void ShowBanner();
    void HideBanner();
    bool IsInterstitialReady() const { return mInterstitial.Loaded; }
    void ShowInterstitial();
    bool IsRewardedVideoAvailable() const { return mRewarded.Loaded; }
    void ShowRewardedVideo();

    // --- what the network shows (its screen, checks, the dump)
    bool BannerLoaded() const { return mBanner.Loaded; }
    bool BannerShown() const { return mBannerShown; }
    // The banner's own height in pixels at the screen's dots per inch (halves to even).
    int BannerPixelHeight() const;
    FullScreenAd Showing() const { return mShowing; }
    // Seconds until the full-screen ad on screen ends by itself (0 when none is open).
    double SecondsLeft() const;
    // The viewer closes the full-screen ad (the close button); nothing when none is open.
    void CloseFullScreenAd();
    int InterstitialsOpened() const { return mInterstitialsOpened; }
    int RewardedVideosOpened() const { return mRewardedOpened; }

    static bool IsValidAppKey(const std::string& appKey);

    void OnAfterUpdate(Engine& engine) override;

private:
    struct Load {
        bool Pending = false;
        bool Loaded = false;
        double DoneAt = 0.0;
    };
    double Now() const;
    void StartLoad(Load& load, const TestAdSettings::Unit& unit);
    void FinishLoad(AdUnit unit, Load& load, const TestAdSettings::Unit& settings);
    void Open(FullScreenAd kind, const TestAdSettings::Unit& unit);
    void CloseInterstitial();
    void CloseRewarded(RewardedResult result);

    Engine& mEngine;
    TestAdSettings mSettings;
    bool mInitStarted = false;
    std::string mAppKey;
    bool mInitialized = false;
    double mInitAt = 0.0;
    Load mBanner;
    Load mInterstitial;
    Load mRewarded;
    bool mBannerShown = false;
    FullScreenAd mShowing = FullScreenAd::None;
    double mShowingEndsAt = 0.0;
    int mInterstitialsOpened = 0;
    int mRewardedOpened = 0;
    std::function<void(RewardedResult)> mRewardedResult;
};

}  // namespace platform
