/*
 * Simulates an ad network with timers and no network traffic. Init sets a deadline, and
 * OnAfterUpdate, run by the engine, completes the set-up, finishes due loads and ends a
 * full-screen ad whose time is up. Interstitial and rewarded ads load by themselves after set-up
 * and again after each closing; a banner loads only on request. mShowing is shared by both
 * full-screen kinds, so one at most is open. Handlers run inside these calls and may call back in,
 * so state is changed before events are raised.
 */
#include "platform/services/TestAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/util/DebugLog.h"

namespace platform {

const char* AdUnitName(AdUnit unit) {
    switch (unit) {
        case AdUnit::Banner:
            return "banner";
        case AdUnit::Interstitial:
            return "interstitial";
        case AdUnit::RewardedVideo:
            return "rewarded";
    }
    return "?";
}

const char* RewardedResultName(RewardedResult result) {
    switch (result) {
        case RewardedResult::Finished:
            return "finished";
        case RewardedResult::Skipped:
            return "skipped";
        case RewardedResult::Closed:
            return "closed";
    }
    return "?";
}

TestAdNetwork::TestAdNetwork(Engine& engine) : mEngine(engine) {
    // Registers this object for the per-frame OnAfterUpdate; the destructor must undo it before
    // the object is gone.
    engine.AddSystem(*this);
}

TestAdNetwork::~TestAdNetwork() {
    mEngine.RemoveSystem(*this);
}

TestAdNetwork& TestAdNetwork::Get(Engine& engine) {
    return engine.GetOrAddService<TestAdNetwork>(engine);
}

bool TestAdNetwork::IsValidAppKey(const std::string& appKey) {
    return appKey.size() == 9 && std::all_of(appKey.begin(), appKey.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

double TestAdNetwork::Now() const {
    return mEngine.GetTime().RealTime();
}

void TestAdNetwork::Init(const std::string& appKey) {
    if (mInitStarted) {
        DebugLog::Log("Test ads: the network is set up already; a second set-up is ignored");
        return;
    }
    // A refused key leaves mInitStarted false, so a later call with a well-formed key can still
    // start the set-up.
    if (!IsValidAppKey(appKey)) {
        // The key itself is not logged: it belongs to an account.
        DebugLog::Log("Test ads: the application key (" + std::to_string(appKey.size()) +
                      " characters) is not nine lower-case hexadecimal characters; no ads will load");
        return;
    }
    mInitStarted = true;
    mAppKey = appKey;
    // Only a deadline: mInitialized turns true in the first OnAfterUpdate at or after it, and
    // LoadBanner fails until then.
    mInitAt = Now() + mSettings.InitSeconds;
}

// Loaded is left alone, so a banner that is already loaded stays usable while the next one is
// pending.
void TestAdNetwork::StartLoad(Load& load, const TestAdSettings::Unit& unit) {
    load.Pending = true;
    load.DoneAt = Now() + unit.LoadSeconds;
}

void TestAdNetwork::LoadBanner() {
    if (!mInitialized) {
        OnAdFailed.Raise(AdUnit::Banner, "the network is not set up");
        return;
    }
    // A repeated request during a load is ignored, so it cannot push the deadline back.
    if (!mBanner.Pending) StartLoad(mBanner, mSettings.Banner);
}

void TestAdNetwork::ShowBanner() {
    // A call before the banner has loaded is not remembered; the caller must show it again after
    // OnAdLoaded.
    if (mBanner.Loaded) mBannerShown = true;
}

void TestAdNetwork::HideBanner() {
    mBannerShown = false;
}

int TestAdNetwork::BannerPixelHeight() const {
    // nearbyint rounds halves to the even neighbour (the default rounding mode).
    return static_cast<int>(std::nearbyint(mEngine.Screen().Dpi / DP_PER_INCH * BANNER_HEIGHT_DP));
}

double TestAdNetwork::SecondsLeft() const {
    // Clamped at zero because an ad past its end stays open until the next OnAfterUpdate closes
    // it.
    return mShowing == FullScreenAd::None ? 0.0 : std::max(0.0, mShowingEndsAt - Now());
}

void TestAdNetwork::Open(FullScreenAd kind, const TestAdSettings::Unit& unit) {
    mShowing = kind;
    mShowingEndsAt = Now() + unit.Seconds;
}

void TestAdNetwork::ShowInterstitial() {
    if (mShowing != FullScreenAd::None || !mInterstitial.Loaded) {
        DebugLog::Log("Test ads: no interstitial is ready to show");
        return;
    }
    // One load serves one showing. The next load starts when the ad closes, not here.
    mInterstitial.Loaded = false;
    ++mInterstitialsOpened;
    Open(FullScreenAd::Interstitial, mSettings.Interstitial);
    Mediation.InterstitialOpened.Raise();
}

void TestAdNetwork::ShowRewardedVideo() {
    if (mShowing != FullScreenAd::None || !mRewarded.Loaded) {
        DebugLog::Log("Test ads: no rewarded video is available to show");
        return;
    }
    mRewarded.Loaded = false;
    ++mRewardedOpened;
    Open(FullScreenAd::RewardedVideo, mSettings.Rewarded);
    Mediation.RewardedVideoOpened.Raise();
}

// Ends the open ad early. A rewarded video then reports Closed, whereas running out its time
// reports Finished or Skipped; with no ad open nothing happens.
void TestAdNetwork::CloseFullScreenAd() {
    if (mShowing == FullScreenAd::Interstitial)
        CloseInterstitial();
    else if (mShowing == FullScreenAd::RewardedVideo)
        CloseRewarded(RewardedResult::Closed);
}

void TestAdNetwork::CloseInterstitial() {
    // Cleared before the events, so a handler may open the other kind of ad at once if it is
    // loaded.
    mShowing = FullScreenAd::None;
    StartLoad(mInterstitial, mSettings.Interstitial);
    Mediation.InterstitialClosed.Raise();
    OnInterstitialDismissed.Raise();
}

void TestAdNetwork::CloseRewarded(RewardedResult result) {
    mShowing = FullScreenAd::None;
    StartLoad(mRewarded, mSettings.Rewarded);
    Mediation.RewardedVideoClosed.Raise();
    OnRewardedVideoClosed.Raise();
    // The result comes after both closed events, so their listeners run before the callback learns
    // the outcome.
    if (mRewardedResult) {
        // A copy: the callback may replace itself.
        const auto callback = mRewardedResult;
        callback(result);
    }
}

void TestAdNetwork::FinishLoad(AdUnit unit, Load& load, const TestAdSettings::Unit& settings) {
    if (!load.Pending || Now() < load.DoneAt) return;
    // Cleared before raising, so a handler that calls LoadBanner from OnAdFailed or OnAdLoaded
    // starts a new load instead of being ignored.
    load.Pending = false;
    // Availability is read when the load ends, not when it starts, so a setting changed in between
    // takes effect.
    if (!settings.Available) {
        OnAdFailed.Raise(unit, "no fill");
        return;
    }
    load.Loaded = true;
    OnAdLoaded.Raise(unit);
}

void TestAdNetwork::OnAfterUpdate(Engine&) {
    if (mInitStarted && !mInitialized && Now() >= mInitAt) {
        mInitialized = true;
        StartLoad(mInterstitial, mSettings.Interstitial);
        StartLoad(mRewarded, mSettings.Rewarded);
        OnSdkInitialized.Raise();
    }
    // Set-up above falls through to here, so a load time of zero can finish in the same pass.
    if (!mInitialized) return;
    FinishLoad(AdUnit::Banner, mBanner, mSettings.Banner);
    FinishLoad(AdUnit::Interstitial, mInterstitial, mSettings.Interstitial);
    FinishLoad(AdUnit::RewardedVideo, mRewarded, mSettings.Rewarded);
    // Checked after the loads, so a reload started by closing an ad here finishes in a later pass
    // at the earliest.
    if (mShowing != FullScreenAd::None && Now() >= mShowingEndsAt) {
        if (mShowing == FullScreenAd::Interstitial)
            CloseInterstitial();
        else
            CloseRewarded(mSettings.RewardedOutcome == RewardedEnd::Finished ? RewardedResult::Finished
                                                                             : RewardedResult::Skipped);
    }
}

}  // namespace platform
