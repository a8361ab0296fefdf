/*
 * Exercises the shared ads manager against the engine's test ad network: banner visibility, the
 * rules for interstitials, the idle timer, rewarded results, the pause under an ad and the
 * manager's lifetime. AdsFixture takes the network settings and remote config first, then Start
 * runs the game and lets the ads load. A test then asks the manager for an ad, moves the clock or
 * closes the ad, and compares what the manager reports with what the network really shows. Level
 * and game mode are read at the time of a request, so tests may change them after Start.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/scene/SurvivingScene.h"
#include "platform/util/DebugLog.h"
#include "services/AdsFixture.h"
#include "services/AdsMessages.h"

namespace {

using Brevan::Ads::AdsManager;
using platform::FullScreenAd;

// Counts matching lines and not occurrences: a line that holds the text twice still adds one.
int CountLines(const platform::DebugLogCapture& log, const std::string& text) {
    int count = 0;
    for (const std::string& line : log.Lines()) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}

// --- banner

struct BannerCase {
    float Dpi;
    float SafeBottom;
    // Fifty units scaled by Dpi / 160, rounded, plus SafeBottom. For 420 that is 50 × 420 / 160 =
    // 131.25, so 131; for 200 with an inset of 34 it is 62.5, rounded to 62, plus 34, so 96. The
    // inset is added after the rounding.
    float Expected;
};

class BannerHeight : public ::testing::TestWithParam<BannerCase> {};

TEST_P(BannerHeight, IsFiftyUnitsAtTheScreensDensityRoundedHalfToEvenPlusTheInset) {
    AdsFixture ads;
    // The fixture has already created the manager, so the height must not be fixed at its
    // creation. The values have to be in place before Start, which loads and shows the banner.
    ads.game.engine.Screen().Dpi = GetParam().Dpi;
    ads.game.engine.Screen().SafeY = GetParam().SafeBottom;
    std::vector<float> shown;
    ads.ads->OnBannerShowed.Subscribe([&](float height) { shown.push_back(height); });
    ads.Start();

    EXPECT_EQ(ads.ads->CalculatedBannerHeight, GetParam().Expected);
    // Compares the whole list, so a second show event would fail as well as a wrong height.
    EXPECT_EQ(shown, std::vector<float>{GetParam().Expected})
        << "the loaded banner shows once the game starts";
    // The static calculation must agree with the height the running manager stored.
    EXPECT_EQ(AdsManager::BannerHeightFor(GetParam().Dpi, GetParam().SafeBottom), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Screens, BannerHeight,
                         ::testing::Values(BannerCase{320, 0, 100}, BannerCase{240, 0, 75},
                                           BannerCase{200, 0, 62},  // 62.5: halves go to the even neighbour
                                           BannerCase{216, 0, 68},  // 67.5 goes up to the even 68
                                           BannerCase{420, 0, 131}, BannerCase{200, 34, 96}));

TEST(AdsBanner, ABannerLoadedBeforeTheGameStartsStaysHiddenUntilThen) {
    AdsFixture ads;
    int hidden = 0;
    int shown = 0;
    ads.ads->OnBannerHided.Subscribe([&] { ++hidden; });
    ads.ads->OnBannerShowed.Subscribe([&](float) { ++shown; });
    // Steps the engine without starting the game manager, so the network gets its time while no
    // game exists yet to allow the banner.
    ads.game.engine.StepFrames(3);  // the loading scene's time: the network sets up and loads a banner

    EXPECT_TRUE(ads.ads->IsBannerLoaded());
    EXPECT_FALSE(ads.network.BannerShown());
    // The banner's arrival itself causes one hide, which is reported to subscribers like a
    // requested one.
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 0);

    ads.Start();
    EXPECT_TRUE(ads.network.BannerShown());
    EXPECT_EQ(shown, 1);
}

TEST(AdsBanner, ShowAndHideDoNothingWithoutALoadedBanner) {
    platform::TestAdSettings settings = AdsFixture::Instant();
    // The network still sets itself up, but a banner request never delivers anything.
    settings.Banner.Available = false;
    AdsFixture ads(settings);
    int events = 0;
    ads.ads->OnBannerHided.Subscribe([&] { ++events; });
    ads.ads->OnBannerShowed.Subscribe([&](float) { ++events; });
    ads.Start();

    ads.ads->ShowBanner();
    ads.ads->HideBanner();
    EXPECT_FALSE(ads.ads->IsBannerLoaded());
    EXPECT_FALSE(ads.network.BannerShown());
    // Start and both explicit calls pass without an event: subscribers must not reserve space for,
    // or give up the space of, a banner that does not exist.
    EXPECT_EQ(events, 0);
}

TEST(AdsBanner, TheRemoteSwitchKeepsTheBannerOff) {
    AdsFixture ads(AdsFixture::Instant(), R"({"IsBannerOn":false})");
    ads.Start();
    // Shows that the load succeeded, so the hidden banner below is the work of the remote switch
    // and not of a failed load.
    EXPECT_TRUE(ads.ads->IsBannerLoaded());
    EXPECT_FALSE(ads.network.BannerShown());
}

TEST(AdsBanner, DeactivatingAllAdsHidesTheBannerUntilTheyAreActivatedAndShownAgain) {
    AdsFixture ads;
    ads.Start();
    // From here a show request turns into a hide. Activating again only lifts that block, so a
    // caller that wants the banner back must also ask for it.
    ads.ads->DeactivateAllAds();
    EXPECT_FALSE(ads.network.BannerShown());
    ads.ads->ShowBanner();
    EXPECT_FALSE(ads.network.BannerShown()) << "with every ad off a show request hides";

    ads.ads->ActivateAllAds();
    EXPECT_FALSE(ads.network.BannerShown()) << "activating alone does not show it";
    ads.ads->ShowBanner();
    EXPECT_TRUE(ads.network.BannerShown());
}

// --- interstitials

struct InterstitialCase {
    const char* Name;
    GameTypes Mode;
    int Level;
    // A forced try skips the idle timer but neither the level limit nor the remote switch. During
    // a run nothing shows without it.
    bool Force;
    // False means the timer is restarted just before the try, which clears its run-out flag.
    bool TimerUp;
    const char* RemoteConfig;
    bool Shown;
};

class InterstitialRules : public ::testing::TestWithParam<InterstitialCase> {};

TEST_P(InterstitialRules, FollowLevelModeForceTimerAndSwitches) {
    const InterstitialCase& c = GetParam();
    AdsFixture ads(AdsFixture::Instant(), c.RemoteConfig);
    ads.Start();
    // Without a loaded ad every case that expects none would pass for the wrong reason.
    ASSERT_TRUE(ads.network.IsInterstitialReady());
    ads.level = c.Level;
    ads.gm.GameType = c.Mode;
    // Nothing is done for the other cases, since the flag already counts as run out after Start,
    // before the timer has ever been used.
    if (!c.TimerUp) ads.ads->RestartIdleInterstitialTimer();

    ads.ads->ShowInterstitial(c.Force);

    // The network tells whether an ad is open and the manager's counter whether it was recorded; a
    // refused try must leave both untouched.
    EXPECT_EQ(ads.network.Showing() == FullScreenAd::Interstitial, c.Shown);
    EXPECT_EQ(ads.ads->InterstitialsShown(), c.Shown ? 1 : 0);
}

// The cases differ from a neighbour in one or two inputs. By default level 1 shows none and level
// 2 may show one in either mode. A remote first level of 3 blocks a run at level 2, and 4 blocks
// the idle mode at level 3, so the first allowed level is the configured one itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, InterstitialRules,
    ::testing::Values(
        InterstitialCase{"ContinueAtLevelOneShowsNone", GameTypes::InGame, 1, true, true, "{}", false},
        InterstitialCase{"ContinueAtLevelTwoShowsOne", GameTypes::InGame, 2, true, true, "{}", true},
        InterstitialCase{"RunNeverShowsUnforced", GameTypes::InGame, 5, false, true, "{}", false},
        InterstitialCase{"SwitchedOffShowsNone", GameTypes::InGame, 2, true, true,
                         R"({"IsInterstitialOn":false})", false},
        InterstitialCase{"FirstLevelFromRemote", GameTypes::InGame, 2, true, true,
                         R"({"InGameFirstInterstitialLevel":3})", false},
        InterstitialCase{"IdleAtLevelOneShowsNone", GameTypes::Idle, 1, true, true, "{}", false},
        InterstitialCase{"IdleForcedShowsOne", GameTypes::Idle, 2, true, false, "{}", true},
        InterstitialCase{"IdleTimerUpShowsOne", GameTypes::Idle, 2, false, true, "{}", true},
        InterstitialCase{"IdleTimerRunningShowsNone", GameTypes::Idle, 2, false, false, "{}", false},
        InterstitialCase{"IdleFirstLevelFromRemote", GameTypes::Idle, 3, true, true,
                         R"({"IdleFirstInterstitialLevel":4})", false}),
    [](const ::testing::TestParamInfo<InterstitialCase>& info) { return std::string(info.param.Name); });

TEST(AdsInterstitial, EveryTryIsLoggedWithTheGameTimeAndNothingShowsWhenNoneIsReady) {
    platform::TestAdSettings settings = AdsFixture::Instant();
    settings.Interstitial.Available = false;
    AdsFixture ads(settings);
    ads.Start();
    platform::DebugLogCapture log;
    ads.ads->ShowInterstitial();
    // Start runs three frames of 1/60 s, so the game time is 0.05. to_string gives "0.050000" and
    // the first four characters are compared. The line is written even though no ad is ready.
    EXPECT_TRUE(log.Contains(AdsManager::SHOW_INTERSTITIAL_LOG + std::to_string(0.05).substr(0, 4)))
        << (log.Lines().empty() ? "" : log.Lines().front());
    EXPECT_EQ(ads.network.Showing(), FullScreenAd::None);
    EXPECT_EQ(ads.ads->InterstitialsShown(), 0);
}

TEST(AdsInterstitial, WithTheTimerShowsOnlyWhenItHasRunOutAndTheLevelAllows) {
    AdsFixture ads;
    ads.Start();
    ads.level = 1;
    // The timer counts as run out here, so level 1 is the sole reason for the refusal.
    ads.ads->ShowInterstitialWithTimer();
    EXPECT_EQ(ads.network.Showing(), FullScreenAd::None) << "level 1";

    ads.level = 2;
    ads.ads->RestartIdleInterstitialTimer();
    ads.ads->ShowInterstitialWithTimer();
    EXPECT_EQ(ads.network.Showing(), FullScreenAd::None) << "the timer runs";

    // Just over the thirty seconds, which leaves room for the steps of the frame clock.
    ads.Wait(30.05);  // in a run the timer's own try shows nothing
    ASSERT_TRUE(ads.ads->IsIdleInterstitialTimerUp());
    ads.ads->ShowInterstitialWithTimer();
    EXPECT_EQ(ads.network.Showing(), FullScreenAd::Interstitial) << "run out, level 2";
    ads.network.CloseFullScreenAd();  // dismissing restarts the timer
    // Gives the network time to load the next ad; without it the last check would pass merely
    // because none was ready.
    ads.game.engine.StepFrames(2);

    ads.ads->DeactivateAllAds();
    ads.Wait(30.05);
    // The timer keeps running with all ads off, so the refusal below comes from the switch and not
    // from the timer.
    ASSERT_TRUE(ads.ads->IsIdleInterstitialTimerUp());
    ads.ads->ShowInterstitialWithTimer();
    EXPECT_EQ(ads.network.Showing(), FullScreenAd::None) << "every ad off";
    EXPECT_EQ(ads.ads->InterstitialsShown(), 1);
}

// --- the idle club's timer

TEST(AdsIdleTimer, FiresOnceAfterThirtySecondsOfRealTimeAndShowsNothingAtLevelOne) {
    AdsFixture ads;
    ads.Start();
    platform::DebugLogCapture log;
    ads.gm.CharacterChanged(CharacterTypes::Overdog);
    ads.gm.IdleEntered();
    ads.gm.PauseGame();  // real time goes on while the game is paused
    EXPECT_TRUE(ads.ads->IsIdleInterstitialTimerRunning());
    EXPECT_FALSE(ads.ads->IsIdleInterstitialTimerUp());

    // The two waits bracket the limit: 29.9 s is still short of thirty, and another 0.2 s makes
    // 30.1.
    ads.Wait(29.9);
    EXPECT_FALSE(ads.ads->IsIdleInterstitialTimerUp());
    ads.Wait(0.2);
    EXPECT_TRUE(ads.ads->IsIdleInterstitialTimerUp());
    EXPECT_FALSE(ads.ads->IsIdleInterstitialTimerRunning());
    EXPECT_EQ(ads.network.Showing(), FullScreenAd::None);
    // The fixture's level is 1 by default. The timer runs out and sets its flag, but the level
    // check ends the matter before a try is logged.
    EXPECT_EQ(CountLines(log, AdsManager::SHOW_INTERSTITIAL_LOG), 0) << "level 1 stops before the try";
}

TEST(AdsIdleTimer, AFiredTimerIsNotFollowedByASecondFiringWithoutARestart) {
    platform::TestAdSettings settings = AdsFixture::Instant();
    settings.Interstitial.Available = false;  // nothing is dismissed, so nothing restarts the timer
    AdsFixture ads(settings);
    ads.level = 2;
    ads.Start();
    platform::DebugLogCapture log;
    ads.gm.CharacterChanged(CharacterTypes::Overdog);
    ads.gm.IdleEntered();

    // Long enough for three periods of thirty seconds, so a repeating timer would log three tries
    // and not one.
    ads.Wait(100);
    EXPECT_EQ(CountLines(log, AdsManager::SHOW_INTERSTITIAL_LOG), 1);
    // The flag stays up after firing, which lets a later request go ahead without another wait.
    EXPECT_TRUE(ads.ads->IsIdleInterstitialTimerUp());
}

TEST(AdsIdleTimer, ADismissedInterstitialStartsItAgain) {
    AdsFixture ads;
    ads.level = 2;
    ads.Start();
    ads.gm.CharacterChanged(CharacterTypes::Overdog);
    ads.gm.IdleEntered();
    ads.Wait(30.05);
    // Opened by the timer itself: the test makes no show request. It needs level 2, set before
    // Start, and the idle mode entered above.
    ASSERT_EQ(ads.network.Showing(), FullScreenAd::Interstitial);
    ads.network.CloseFullScreenAd();
    // Checked without stepping a frame, so the restart has to happen in the dismissal itself.
    EXPECT_TRUE(ads.ads->IsIdleInterstitialTimerRunning());
    ads.game.engine.StepFrames(2);  // the next interstitial loads
    ads.Wait(30.05);
    EXPECT_EQ(ads.network.Showing(), FullScreenAd::Interstitial);
    EXPECT_EQ(ads.ads->InterstitialsShown(), 2);
}

TEST(AdsIdleTimer, LeavingTheClubStopsItAndTheRunOutFlagKeepsItsValue) {
    AdsFixture ads;
    ads.level = 2;
    ads.Start();
    ads.gm.CharacterChanged(CharacterTypes::Overdog);
    ads.gm.IdleEntered();
    ads.gm.IdleExit();
    EXPECT_FALSE(ads.ads->IsIdleInterstitialTimerRunning());
    // Entering the club restarted the timer and cleared the flag. Leaving stops the count but does
    // not set the flag, even though no time is left to run.
    EXPECT_FALSE(ads.ads->IsIdleInterstitialTimerUp());
    // Longer than a whole period, so a timer that was only paused or hidden would fire in this
    // wait.
    ads.Wait(40);
    EXPECT_EQ(ads.network.Showing(), FullScreenAd::None);
    EXPECT_FALSE(ads.ads->IsIdleInterstitialTimerUp());
}

// --- rewarded videos

struct RewardedCase {
    const char* Name;
    bool AllAdsOff;
    bool VideoAvailable;
    // Whether a cancel callback is passed at all; without one the manager receives an empty
    // function and must not call it.
    bool GiveCancel;
    bool CloseEarly;
    // How the network ends a video that plays to its full length. Closing it early takes
    // precedence, so such a case can say Finished here and still end as "closed".
    platform::RewardedEnd End;
    int Successes;
    int Cancels;
    bool Message;
    const char* Outcome;
    // Compared with both the network's count of opened videos and the manager's own, so the two
    // cannot drift apart.
    int VideosShown;
};

class Rewarded : public ::testing::TestWithParam<RewardedCase> {};

TEST_P(Rewarded, EndsInSuccessCancelOrTheMessage) {
    const RewardedCase& c = GetParam();
    platform::TestAdSettings settings = AdsFixture::Instant();
    settings.Rewarded.Available = c.VideoAvailable;
    settings.Rewarded.Seconds = 2;
    settings.RewardedOutcome = c.End;
    AdsFixture ads(settings);
    ads.Start();
    if (c.AllAdsOff) ads.ads->DeactivateAllAds();
    platform::DebugLogCapture log;
    int successes = 0;
    int cancels = 0;
    // Stays empty unless the case gives a cancel callback; calling an empty std::function would
    // throw.
    std::function<void()> cancel;
    if (c.GiveCancel) cancel = [&] { ++cancels; };

    ads.ads->ShowRewarded([&] { ++successes; }, cancel);
    if (c.CloseEarly) {
        // Half of the two-second video, so closing it now is before its end.
        ads.Wait(1);
        ads.network.CloseFullScreenAd();
    }
    // Longer than the video, so one that was not closed early has ended by the checks below. For
    // the others it leaves time in which a second callback would show up.
    ads.Wait(3);

    EXPECT_EQ(successes, c.Successes);
    EXPECT_EQ(cancels, c.Cancels);
    // The message has no window in this test, so it is recognised by the log line of its
    // broadcast.
    EXPECT_EQ(log.Contains(std::string("Broadcast: ") + Brevan::Ads::ADS_NOT_READY_MESSAGE), c.Message);
    EXPECT_EQ(ads.ads->LastRewardedOutcome(), c.Outcome);
    EXPECT_EQ(ads.network.RewardedVideosOpened(), c.VideosShown);
    EXPECT_EQ(ads.ads->RewardedShown(), c.VideosShown);
    EXPECT_EQ(ads.network.Showing(), FullScreenAd::None);
}

// With all ads off the reward is paid although a video is available and a cancel callback is
// given, and no video opens. Without a video the message always appears, and the cancel callback
// runs only if there is one. An opened video ends in exactly one result and no message.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rewarded,
    ::testing::Values(RewardedCase{"AllAdsOffPaysAtOnce", true, true, true, false,
                                   platform::RewardedEnd::Finished, 1, 0, false, "adsDeactivated", 0},
                      RewardedCase{"NoVideoNoCancelOnlyShowsTheMessage", false, false, false, false,
                                   platform::RewardedEnd::Finished, 0, 0, true, "notReady", 0},
                      RewardedCase{"NoVideoShowsTheMessageAndCancels", false, false, true, false,
                                   platform::RewardedEnd::Finished, 0, 1, true, "notReady", 0},
                      RewardedCase{"WatchedToTheEndSucceeds", false, true, true, false,
                                   platform::RewardedEnd::Finished, 1, 0, false, "finished", 1},
                      RewardedCase{"SkippedCancels", false, true, true, false, platform::RewardedEnd::Skipped,
                                   0, 1, false, "skipped", 1},
                      RewardedCase{"ClosedBeforeItsEndCancels", false, true, true, true,
                                   platform::RewardedEnd::Finished, 0, 1, false, "closed", 1},
                      RewardedCase{"NotFinishedWithoutCancelPaysNothing", false, true, false, true,
                                   platform::RewardedEnd::Finished, 0, 0, false, "closed", 1}),
    [](const ::testing::TestParamInfo<RewardedCase>& info) { return std::string(info.param.Name); });

TEST(AdsRewarded, AllAdsOffPaysBeforeShowRewardedReturns) {
    AdsFixture ads;
    ads.Start();
    ads.ads->DeactivateAllAds();
    bool paid = false;
    ads.ads->ShowRewarded([&] { paid = true; });
    // No frame runs between the request and this check, so callers must be ready for their
    // callback to run inside ShowRewarded.
    EXPECT_TRUE(paid);
}

TEST(AdsRewarded, EachResultPaysItsOwnCallbackOnce) {
    platform::TestAdSettings settings = AdsFixture::Instant();
    settings.Rewarded.Seconds = 1;
    AdsFixture ads(settings);
    ads.Start();
    std::vector<std::string> paid;
    ads.ads->ShowRewarded([&] { paid.push_back("first"); });
    // Longer than the one-second video, so the first result is delivered before the second request
    // is made.
    ads.Wait(1.5);
    ads.ads->ShowRewarded([&] { paid.push_back("second"); });
    ads.Wait(1.5);
    // If the first callback were kept after its result, the second video would pay it again and
    // the list would hold three entries.
    EXPECT_EQ(paid, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(ads.ads->IsIdleInterstitialTimerRunning())
        << "a closed rewarded video restarts the idle timer";
}

// --- pause while a full-screen ad is open

struct PauseCase {
    const char* Name;
    bool Rewarded;
    // Closes the ad halfway; otherwise it runs to its own end after two seconds.
    bool CloseEarly;
};

class PauseWhileOpen : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PauseWhileOpen, TheGameStopsUnderTheAdAndGoesOnWhenItCloses) {
    platform::TestAdSettings settings = AdsFixture::Instant();
    settings.Interstitial.Seconds = 2;
    settings.Rewarded.Seconds = 2;
    AdsFixture ads(settings);
    ads.level = 2;
    ads.Start();
    // Stays empty if no callback runs, which then fails the comparison at the end instead of
    // passing with a leftover number.
    std::optional<float> scaleWhenPaid;
    if (GetParam().Rewarded) {
        // Both callbacks record the time scale, because the early-closed case ends in the cancel
        // callback and the other in the success one.
        ads.ads->ShowRewarded([&] { scaleWhenPaid = ads.TimeScale(); },
                              [&] { scaleWhenPaid = ads.TimeScale(); });
    } else {
        ads.ads->ShowInterstitial(true);
    }
    // Read right after the request, with no frame in between: the game is already stopped when the
    // show call returns.
    EXPECT_EQ(ads.TimeScale(), 0.0f);
    const double gameTime = ads.game.engine.GetTime().GameTime();
    // For an ad that plays out, 1.9 s is just before its end at 2 s, and the 0.2 s further down
    // carries it past. An early close happens after 1 s.
    ads.Wait(GetParam().CloseEarly ? 1.0 : 1.9);
    // Exact equality is right here, because a time scale of 0 adds nothing to the game time.
    EXPECT_EQ(ads.game.engine.GetTime().GameTime(), gameTime) << "no game time passes under the ad";
    if (GetParam().CloseEarly) ads.network.CloseFullScreenAd();
    ads.Wait(0.2);

    EXPECT_EQ(ads.network.Showing(), FullScreenAd::None);
    EXPECT_EQ(ads.TimeScale(), 1.0f);
    if (GetParam().Rewarded) {
        // The game has to resume before the callback runs, since reward code may start things that
        // need a moving clock.
        EXPECT_EQ(scaleWhenPaid, 1.0f) << "the game runs again when the reward arrives";
    }
}

// Both kinds of ad are tested with both ways of ending, because each kind has its own opened and
// closed events.
INSTANTIATE_TEST_SUITE_P(Ads, PauseWhileOpen,
                         ::testing::Values(PauseCase{"InterstitialToItsEnd", false, false},
                                           PauseCase{"InterstitialClosed", false, true},
                                           PauseCase{"RewardedToItsEnd", true, false},
                                           PauseCase{"RewardedClosed", true, true}),
                         [](const ::testing::TestParamInfo<PauseCase>& info) {
                             return std::string(info.param.Name);
                         });

// --- the shared instance

TEST(AdsSharedInstance, TheGameManagerTakesTheOneThatSetTheNetworkUp) {
    AdsFixture ads;
    ads.Start();
    // The game manager, the static accessor and the fixture must all mean the same object; a
    // second manager would listen to the same network events.
    EXPECT_EQ(ads.gm.AdsManager, ads.ads);
    EXPECT_EQ(&AdsManager::Instance(ads.game.engine), ads.ads);
    EXPECT_TRUE(ads.ads->SetsUpTheNetwork());
    EXPECT_TRUE(ads.network.IsInitialized());
    // Being in the surviving scene is what lets the manager outlast the unloading of the game
    // scene.
    EXPECT_TRUE(platform::SurvivingScene::Is(ads.ads->GetScene()));
}

TEST(AdsSharedInstance, ASecondInstanceDestroysItselfAndTheNetworkIsSetUpOnce) {
    AdsFixture ads;
    platform::DebugLogCapture log;
    platform::GameObject& other = ads.game.engine.MainScene().CreateObject("SecondAds");
    other.AddComponent<AdsManager>();
    // The duplicate removes itself during this frame, so the lookup below finds nothing.
    ads.game.engine.StepFrames(1);

    EXPECT_EQ(ads.game.engine.MainScene().Find("SecondAds"), nullptr);
    EXPECT_EQ(AdsManager::Known(ads.game.engine), ads.ads);
    // The network would log this line on a repeated set-up, so its absence shows that the
    // duplicate gave up before reaching the network.
    EXPECT_FALSE(log.Contains("a second set-up is ignored"));
}

TEST(AdsSharedInstance, OneTheGameManagerHasToCreateNeverSetsTheNetworkUp) {
    // The plain game fixture is used without AdsFixture, so nobody calls CreateShared and the game
    // manager has to make its own instance.
    GameFixture game;
    game.Start();
    // Plenty of frames for a set-up to begin, which makes the negative checks below meaningful.
    game.engine.StepFrames(30);
    // Ends the test on a null pointer, because the checks below dereference it.
    ASSERT_NE(game.gameManager->AdsManager, nullptr);
    EXPECT_FALSE(game.gameManager->AdsManager->SetsUpTheNetwork());
    EXPECT_FALSE(platform::TestAdNetwork::Get(game.engine).IsInitialized());
    EXPECT_FALSE(game.gameManager->AdsManager->IsBannerLoaded());
}

TEST(AdsSharedInstance, OutlivesTheGameSceneAndKeepsWorkingWithoutAGameManager) {
    platform::TestAdSettings settings = AdsFixture::Instant();
    settings.Rewarded.Seconds = 1;
    AdsFixture ads(settings);
    ads.Start();
    // The fixture's gm must not be used after this line, as it refers to an object of the unloaded
    // scene.
    ads.game.engine.UnloadScene(ads.game.engine.MainScene().Name());  // the game manager's scene goes
    ASSERT_EQ(AdsManager::Known(ads.game.engine), ads.ads);
    // The manager drops its pointer to the game manager and does not keep one that dangles, which
    // is what makes the calls below possible.
    EXPECT_EQ(ads.ads->GetGameManager(), nullptr);

    bool paid = false;
    ads.ads->ShowRewarded([&] { paid = true; });
    ads.Wait(1.5);
    EXPECT_TRUE(paid);
    EXPECT_EQ(ads.TimeScale(), 1.0f) << "no game to pause";
}

TEST(AdsSharedInstance, AGoneInstanceLeavesNoHandlersBehind) {
    AdsFixture ads;
    ads.Start();
    // The manager lives in the surviving scene, so that scene has to destroy it. The fixture's ads
    // pointer is not valid once the next frame has run.
    ads.game.engine.GetScene(platform::SurvivingScene::NAME)->Destroy(ads.ads->GetGameObject());
    ads.game.engine.StepFrames(1);
    EXPECT_EQ(AdsManager::Known(ads.game.engine), nullptr);
    // Zero covers every subscriber and not just the manager, so this also relies on nobody else
    // listening to these events in the fixture.
    EXPECT_EQ(ads.gm.OnIdleEntered.Count(), 0u);
    EXPECT_EQ(ads.gm.OnIdleExit.Count(), 0u);
    EXPECT_EQ(ads.network.OnSdkInitialized.Count(), 0u);
    EXPECT_EQ(ads.network.OnAdLoaded.Count(), 0u);
    EXPECT_EQ(ads.network.OnAdFailed.Count(), 0u);
    EXPECT_EQ(ads.network.OnInterstitialDismissed.Count(), 0u);
    EXPECT_EQ(ads.network.OnRewardedVideoClosed.Count(), 0u);
    EXPECT_EQ(ads.network.Mediation.InterstitialOpened.Count(), 0u);
    EXPECT_EQ(ads.network.Mediation.InterstitialClosed.Count(), 0u);
    EXPECT_EQ(ads.network.Mediation.RewardedVideoOpened.Count(), 0u);
    EXPECT_EQ(ads.network.Mediation.RewardedVideoClosed.Count(), 0u);
    // Plays a whole ad after the manager is gone. A handler left behind would be called on a
    // destroyed object or would stop the game, which the time scale below would show.
    ads.network.ShowRewardedVideo();  // its result reaches nobody
    ads.network.CloseFullScreenAd();
    EXPECT_EQ(ads.TimeScale(), 1.0f);
}

}  // namespace
