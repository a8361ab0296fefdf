/*
 * Connects the game to the ad network through one shared manager per engine. Enabling the
 * component registers it and normally subscribes it to the network; Initialize later ties it to
 * the game's idle events and allows the banner. Network events then drive the rest: a loaded
 * banner is sized and shown, opened ads pause the game, and closed ads unpause it and restart the
 * idle countdown. Interstitials are gated by level, game type and that countdown, while the
 * callbacks of a rewarded ad are held until its result arrives.
 */
#include "services/AdsManager.h"

#include <cmath>
#include <sstream>

#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SurvivingScene.h"
#include "platform/services/TestAdNetwork.h"
#include "platform/util/DebugLog.h"
#include "services/AdsMessages.h"
#include "services/DefaultConfigValues.h"
#include "services/RemoteConfigManager.h"

namespace Brevan::Ads {

namespace {

using Defaults = Brevan::RemoteConfig::DefaultConfigValues;

// The engine's shared instance. `Creating` is set while the look-up makes one, so that instance
// knows not to set the network up.
struct SharedAds {
    AdsManager* Instance = nullptr;
    platform::WeakLife Life;
    bool Creating = false;

    // The pointer counts only while the watched life lasts, so a destroyed manager reads as none.
    AdsManager* Get() const { return Instance && !Life.expired() ? Instance : nullptr; }
    void Set(AdsManager* ads) {
        Instance = ads;
        Life = ads ? ads->Watch() : platform::WeakLife{};
    }
};

SharedAds& Shared(platform::Engine& engine) {
    return engine.GetOrAddService<SharedAds>();
}

}  // namespace

// --- the shared instance

AdsManager* AdsManager::Known(platform::Engine& engine) {
    return Shared(engine).Get();
}

AdsManager& AdsManager::CreateShared(platform::Engine& engine, const std::string& appKey) {
    // An existing manager keeps the key it has; the one passed in is then ignored.
    if (AdsManager* known = Known(engine)) return *known;
    platform::GameObject& object = platform::SurvivingScene::Of(engine).CreateObject(OBJECT_NAME);
    // Inactive while the key is handed over: the first enabling sets the network up with it.
    object.SetActive(false);
    AdsManager& ads = object.AddComponent<AdsManager>();
    ads.mAppKey = appKey;
    object.SetActive(true);
    return ads;
}

AdsManager& AdsManager::Instance(platform::Engine& engine) {
    SharedAds& shared = Shared(engine);
    if (AdsManager* known = shared.Get()) return *known;
    // Adopts a manager that exists but has not registered itself, before making a new one.
    if (AdsManager* found = engine.FindObjectOfType<AdsManager>(true); found && !found->IsDestroyed()) {
        shared.Set(found);
        return *found;
    }
    // The flag must cover AddComponent, because OnEnable can run inside that call and reads it.
    shared.Creating = true;
    AdsManager& ads =
        platform::SurvivingScene::Of(engine).CreateObject(OBJECT_NAME).AddComponent<AdsManager>();
    shared.Creating = false;
    shared.Set(&ads);
    return ads;
}

void AdsManager::OnEnable() {
    SharedAds& shared = Shared(GetEngine());
    AdsManager* known = shared.Get();
    // Enabling the registered manager again must not subscribe it to the network twice.
    if (known == this) return;
    // Another manager is already registered, so this one removes its whole game object and leaves
    // the shared entry alone.
    if (known) {
        GetScene().Destroy(GetGameObject());
        return;
    }
    // Registered before the network is set up, so look-ups made by handlers during Init find this
    // manager.
    shared.Set(this);
    if (shared.Creating) return;
    InitializeCustomOptions();
}

void AdsManager::InitializeCustomOptions() {
    platform::TestAdNetwork& network = Network();
    // Tells OnDestroy that there are subscriptions to undo.
    mNetworkSetUp = true;
    network.OnSdkInitialized.Subscribe(this, &AdsManager::OnSdkInitialized);
    network.OnAdLoaded.Subscribe(this, &AdsManager::OnAdLoaded);
    network.OnAdFailed.Subscribe(this, &AdsManager::OnAdFailed);
    network.OnInterstitialDismissed.Subscribe(this, &AdsManager::OnInterstitialDismissed);
    network.OnRewardedVideoClosed.Subscribe(this, &AdsManager::OnRewardedVideoClosed);
    network.Mediation.InterstitialOpened.Subscribe(this, &AdsManager::OnInterstitialOpened);
    network.Mediation.InterstitialClosed.Subscribe(this, &AdsManager::OnInterstitialClosed);
    network.Mediation.RewardedVideoOpened.Subscribe(this, &AdsManager::OnRewardedVideoOpened);
    network.Mediation.RewardedVideoClosed.Subscribe(this, &AdsManager::OnRewardedVideoClosedMediation);
    // Init comes after the subscriptions so that events raised during the call are not missed.
    network.Init(mAppKey);
    // The callback holds a raw this pointer, which is why OnDestroy replaces it with an empty one.
    network.SetRewardedResultCallback([this](platform::RewardedResult result) { OnRewardedResult(result); });
}

// May run more than once: each call tries the banner again, but the idle events are subscribed a
// single time until UnsubscribeEvents clears the flag.
void AdsManager::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    // From now on OnAdLoaded may show the banner. If it has not loaded yet, the ShowBanner call
    // below does nothing and the load event shows it later.
    mCanBannerShow = true;
    ShowBanner();
    if (mSubscribedToGame) return;
    mSubscribedToGame = true;
    gameManager.OnIdleEntered.Subscribe(this, &AdsManager::OnIdleEntered);
    gameManager.OnIdleExit.Subscribe(this, &AdsManager::OnIdleExit);
}

void AdsManager::UnsubscribeEvents(::GameManager& gameManager) {
    gameManager.OnIdleEntered.Unsubscribe(this, &AdsManager::OnIdleEntered);
    gameManager.OnIdleExit.Unsubscribe(this, &AdsManager::OnIdleExit);
    mSubscribedToGame = false;
}

void AdsManager::OnDestroy() {
    // A duplicate, or a manager made by the look-up in Instance, has not set the network up and
    // must not clear the result callback of the one that did.
    if (mNetworkSetUp) {
        platform::TestAdNetwork& network = Network();
        network.OnSdkInitialized.Unsubscribe(this, &AdsManager::OnSdkInitialized);
        network.OnAdLoaded.Unsubscribe(this, &AdsManager::OnAdLoaded);
        network.OnAdFailed.Unsubscribe(this, &AdsManager::OnAdFailed);
        network.OnInterstitialDismissed.Unsubscribe(this, &AdsManager::OnInterstitialDismissed);
        network.OnRewardedVideoClosed.Unsubscribe(this, &AdsManager::OnRewardedVideoClosed);
        network.Mediation.InterstitialOpened.Unsubscribe(this, &AdsManager::OnInterstitialOpened);
        network.Mediation.InterstitialClosed.Unsubscribe(this, &AdsManager::OnInterstitialClosed);
        network.Mediation.RewardedVideoOpened.Unsubscribe(this, &AdsManager::OnRewardedVideoOpened);
        network.Mediation.RewardedVideoClosed.Unsubscribe(this, &AdsManager::OnRewardedVideoClosedMediation);
        network.SetRewardedResultCallback({});
        mNetworkSetUp = false;
    }
    SharedAds& shared = Shared(GetEngine());
    // Only the registered manager clears the entry; a destroyed duplicate must not unregister the
    // real one.
    if (shared.Get() == this) shared.Set(nullptr);
    CustomBehaviour::OnDestroy();
}

platform::TestAdNetwork& AdsManager::Network() const {
    return platform::TestAdNetwork::Get(GetEngine());
}

// --- tuning values (the built-in defaults before the game manager hands over its configuration)

bool AdsManager::IsBannerOn() const {
    const ::GameManager* gm = GetGameManager();
    return gm && gm->RemoteConfigManager ? gm->RemoteConfigManager->IsBannerOn() : Defaults::IS_BANNER_ON;
}
bool AdsManager::IsInterstitialOn() const {
    const ::GameManager* gm = GetGameManager();
    return gm && gm->RemoteConfigManager ? gm->RemoteConfigManager->IsInterstitialOn()
                                         : Defaults::IS_INTERSTITIAL_ON;
}
float AdsManager::IdleInterstitialSeconds() const {
    const ::GameManager* gm = GetGameManager();
    return gm && gm->RemoteConfigManager ? gm->RemoteConfigManager->GetIdleInterstitialTimer()
                                         : Defaults::IDLE_INTERSTITIAL_TIMER;
}
int AdsManager::InGameFirstInterstitialLevel() const {
    const ::GameManager* gm = GetGameManager();
    return gm && gm->RemoteConfigManager ? gm->RemoteConfigManager->GetInGameFirstInterstitialLevel()
                                         : Defaults::IN_GAME_FIRST_INTERSTITIAL_LEVEL;
}
int AdsManager::IdleFirstInterstitialLevel() const {
    const ::GameManager* gm = GetGameManager();
    return gm && gm->RemoteConfigManager ? gm->RemoteConfigManager->GetIdleFirstInterstitialLevel()
                                         : Defaults::IDLE_FIRST_INTERSTITIAL_LEVEL;
}
int AdsManager::CurrentLevelNumber() const {
    const ::GameManager* gm = GetGameManager();
    // Without a game manager the level counts as 1, the value the level gates then compare.
    return gm ? gm->CurrentLevelNumber() : 1;
}

// --- banner

float AdsManager::BannerHeightFor(float dpi, float safeAreaBottom) {
    // nearbyint rounds halves to the even neighbour (the default rounding mode): 62.5 -> 62.
    return std::nearbyint(dpi / DP_PER_INCH * BANNER_HEIGHT_DP) + safeAreaBottom;
}

void AdsManager::LoadBanner() {
    Network().LoadBanner();
}

void AdsManager::ShowBanner() {
    // Deactivation turns a request to show into a hide, so callers need not check the flag
    // themselves.
    if (mIsAllAdsDeactivated) {
        HideBanner();
        return;
    }
    if (!mIsBannerLoaded || !IsBannerOn()) return;
    Network().ShowBanner();
    BannerShowed();
}

void AdsManager::HideBanner() {
    // Before the first load there is nothing to hide, and listeners get no hidden event either.
    if (!mIsBannerLoaded) return;
    Network().HideBanner();
    BannerHided();
}

void AdsManager::BannerShowed() {
    // ShowBanner gets here only after OnAdLoaded has set the loaded flag and computed this height.
    OnBannerShowed.Raise(CalculatedBannerHeight);
}

void AdsManager::BannerHided() {
    OnBannerHided.Raise();
}

// --- interstitials

void AdsManager::ShowInterstitial() {
    if (mIsAllAdsDeactivated || !IsInterstitialOn()) return;
    std::ostringstream line;
    line << SHOW_INTERSTITIAL_LOG << GetEngine().GetTime().GameTime();
    // Logged before the readiness check, so the line marks an attempt; the counter below rises
    // only when an ad is ready.
    platform::DebugLog::Log(line.str());
    platform::TestAdNetwork& network = Network();
    if (!network.IsInterstitialReady()) return;
    ++mInterstitialsShown;
    network.ShowInterstitial();
}

// In the idle game an interstitial needs the level reached and either force or a finished
// countdown. In other game types only force counts, with a different first level.
void AdsManager::ShowInterstitial(bool isForce) {
    const ::GameManager* gm = GetGameManager();
    const bool idle = gm && gm->GameType == GameTypes::Idle;
    if (idle) {
        // The first level itself passes: with a limit of 3, level 2 is refused and level 3 is
        // allowed.
        if (CurrentLevelNumber() < IdleFirstInterstitialLevel()) return;
        if (isForce || mIsIdleInterstitialTimerUp) ShowInterstitial();
        return;
    }
    if (CurrentLevelNumber() < InGameFirstInterstitialLevel()) return;
    if (isForce) ShowInterstitial();
}

// Needs a finished countdown and uses the in-game level limit whatever the game type. Unlike
// ShowInterstitial(false), it can therefore show an ad outside the idle game.
void AdsManager::ShowInterstitialWithTimer() {
    if (mIsAllAdsDeactivated || !mIsIdleInterstitialTimerUp) return;
    if (CurrentLevelNumber() < InGameFirstInterstitialLevel()) return;
    ShowInterstitial();
}

void AdsManager::RestartIdleInterstitialTimer() {
    // Cleared at once, so time gathered before the restart no longer allows an ad.
    mIsIdleInterstitialTimerUp = false;
    // The pending call is cancelled first so that two countdowns cannot run side by side.
    StopIdleInterstitialTimer();
    InvokeRealtime(IDLE_INTERSTITIAL_TIMER, IdleInterstitialSeconds(), [this] {
        // Set before the attempt because ShowInterstitial(false) reads it. It stays set until the
        // next restart, so if no ad is shown now, ShowInterstitialWithTimer may still use it.
        mIsIdleInterstitialTimerUp = true;
        ShowInterstitial(false);
    });
}

void AdsManager::StopIdleInterstitialTimer() {
    // Cancels the pending call but leaves the finished flag as it is: a countdown that has already
    // ended still counts.
    CancelInvoke(IDLE_INTERSTITIAL_TIMER);
}

bool AdsManager::IsIdleInterstitialTimerRunning() const {
    return IsInvoking(IDLE_INTERSTITIAL_TIMER);
}

// --- rewarded videos

bool AdsManager::IsRewardedReadyToShow() const {
    return Network().IsRewardedVideoAvailable();
}

// Exactly one of three paths runs: with ads deactivated the reward is granted at once, with a
// video ready the callbacks wait for OnRewardedResult, and otherwise the player gets a message and
// onCancel runs. Either callback may be empty.
void AdsManager::ShowRewarded(std::function<void()> onSuccess, std::function<void()> onCancel) {
    if (mIsAllAdsDeactivated) {
        mLastRewardedOutcome = "adsDeactivated";
        if (onSuccess) onSuccess();
        return;
    }
    platform::TestAdNetwork& network = Network();
    if (network.IsRewardedVideoAvailable()) {
        // Stored before the video starts, so the callbacks are in place even if the result comes
        // during the show call.
        mOnRewardedSuccessCallBack = std::move(onSuccess);
        mOnRewarderCancelCallBack = std::move(onCancel);
        // An empty outcome means that a video was started and its result is still pending.
        mLastRewardedOutcome.clear();
        ++mRewardedShown;
        network.ShowRewardedVideo();
        return;
    }
    mLastRewardedOutcome = "notReady";
    if (::GameManager* gm = GetGameManager()) ShowBroadcastMessage(*gm, ADS_NOT_READY_MESSAGE);
    if (onCancel) onCancel();
}

void AdsManager::ActivateAllAds() {
    // Changes the flag alone; the banner returns with the next ShowBanner call.
    mIsAllAdsDeactivated = false;
}

void AdsManager::DeactivateAllAds() {
    // Set before hiding, so a listener that asks for the banner in response is already refused.
    mIsAllAdsDeactivated = true;
    HideBanner();
}

// --- ad network events

void AdsManager::OnSdkInitialized() {
    LoadBanner();
}

void AdsManager::OnAdLoaded(platform::AdUnit unit) {
    // Only the banner is shown on load; interstitials and rewarded videos are asked for readiness
    // when they are wanted.
    if (unit != platform::AdUnit::Banner) return;
    mIsBannerLoaded = true;
    const platform::ScreenInfo& screen = GetEngine().Screen();
    // Computed before the banner is shown, because the shown event carries this height.
    CalculatedBannerHeight = BannerHeightFor(screen.Dpi, screen.SafeY);
    // A banner that loads before Initialize has run is hidden until the game is ready for it.
    if (mCanBannerShow)
        ShowBanner();
    else
        HideBanner();
}

void AdsManager::OnAdFailed(platform::AdUnit /*unit*/, std::string /*message*/) {
    // The game does not retry a load on its own.
}

void AdsManager::OnInterstitialDismissed() {
    // The wait for the next idle interstitial counts from the moment this one is dismissed.
    RestartIdleInterstitialTimer();
}

void AdsManager::OnRewardedVideoClosed() {
    // Rewarded videos push the idle interstitial back too, so one does not follow straight after a
    // video.
    RestartIdleInterstitialTimer();
}

void AdsManager::OnRewardedResult(platform::RewardedResult result) {
    // The result and the closing event both restart the countdown, so the later of the two sets
    // its start.
    RestartIdleInterstitialTimer();
    mLastRewardedOutcome = platform::RewardedResultName(result);
    // Taken out first: a callback may start the next rewarded ad, which stores new ones.
    std::function<void()> success = std::move(mOnRewardedSuccessCallBack);
    std::function<void()> cancel = std::move(mOnRewarderCancelCallBack);
    // A moved-from std::function has an unspecified state, so both members are emptied explicitly;
    // a second result then finds no callback to run.
    mOnRewardedSuccessCallBack = nullptr;
    mOnRewarderCancelCallBack = nullptr;
    // Every result other than Finished counts as a cancel.
    if (result == platform::RewardedResult::Finished) {
        if (success) success();
    } else if (cancel) {
        cancel();
    }
}

void AdsManager::OnInterstitialOpened() {
    // Without a game manager there is no game to pause, and the event is ignored.
    if (::GameManager* gm = GetGameManager()) gm->PauseGame();
}
void AdsManager::OnInterstitialClosed() {
    if (::GameManager* gm = GetGameManager()) gm->UnpauseGame();
}
void AdsManager::OnRewardedVideoOpened() {
    if (::GameManager* gm = GetGameManager()) gm->PauseGame();
}
void AdsManager::OnRewardedVideoClosedMediation() {
    // Matches the pause in OnRewardedVideoOpened and does not depend on whether the reward was
    // earned.
    if (::GameManager* gm = GetGameManager()) gm->UnpauseGame();
}

// --- game events

void AdsManager::OnIdleEntered() {
    // Each entry starts a full wait; time left from an earlier idle phase is not carried over.
    RestartIdleInterstitialTimer();
}

void AdsManager::OnIdleExit() {
    // Keeps the countdown from ending, and trying an interstitial, after the player has left the
    // idle phase.
    StopIdleInterstitialTimer();
}

}  // namespace Brevan::Ads
