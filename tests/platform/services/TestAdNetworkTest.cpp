/*
 * Checks an ad network that works without real ads, driven by an engine's clock. A helper attaches
 * listeners and writes the events as words into one list, so a test can compare their order as
 * well as the state. A test configures times and outcomes, calls Init with a key, then advances
 * the engine. Once set up, the network loads interstitial and rewarded ads by itself, while a
 * banner waits for LoadBanner. Showing a full-screen ad uses it up, and its kind loads again after
 * the ad has ended.
 */
#include "platform/services/TestAdNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/util/DebugLog.h"

namespace {

using platform::AdUnit;
using platform::FullScreenAd;
using platform::RewardedResult;
using platform::TestAdNetwork;
using platform::TestAdSettings;

// Has the form that Init accepts, nine lower-case hex characters; the refusal test below uses
// variations of it.
constexpr const char* KEY = "7c2d95fa0";

// A network on a fresh engine whose events are written to `events` as words.
class Network {
public:
    // The engine, network reference and event list are declared further down but are initialised
    // before this body runs. The listeners are attached here, ahead of a test's call to Init, so
    // the list starts with the first event.
    explicit Network(TestAdSettings settings = {}) {
        platform::DebugLog::SetEchoToStderr(false);
        net.Configure(settings);
        net.OnSdkInitialized.Subscribe([this] { events.push_back("initialised"); });
        net.OnAdLoaded.Subscribe(
            [this](AdUnit unit) { events.push_back(std::string("loaded ") + AdUnitName(unit)); });
        net.OnAdFailed.Subscribe([this](AdUnit unit, std::string why) {
            events.push_back(std::string("failed ") + AdUnitName(unit) + ": " + why);
        });
        net.OnInterstitialDismissed.Subscribe([this] { events.push_back("interstitial dismissed"); });
        net.OnRewardedVideoClosed.Subscribe([this] { events.push_back("rewarded closed"); });
        net.Mediation.InterstitialOpened.Subscribe(
            [this] { events.push_back("mediation interstitial opened"); });
        net.Mediation.InterstitialClosed.Subscribe(
            [this] { events.push_back("mediation interstitial closed"); });
        net.Mediation.RewardedVideoOpened.Subscribe(
            [this] { events.push_back("mediation rewarded opened"); });
        net.Mediation.RewardedVideoClosed.Subscribe(
            [this] { events.push_back("mediation rewarded closed"); });
        // The result goes through one callback that is set, not subscribed to, but it is written
        // into the same list so that its place among the close events can be checked.
        net.SetRewardedResultCallback([this](RewardedResult result) {
            events.push_back(std::string("result ") + RewardedResultName(result));
        });
    }
    // Advances the engine's clock instead of sleeping, so long waits take little real time.
    void Wait(double seconds) { engine.AdvanceSeconds(seconds); }

    platform::Engine engine;
    // Fetched from the engine, so it has to stay below it in the declaration order.
    TestAdNetwork& net = TestAdNetwork::Get(engine);
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST(TestAdNetwork, SetsUpThenLoadsEachKindAfterItsOwnTime) {
    TestAdSettings settings;
    // Set-up ends at 0.5 s, from which the interstitial is due at 2.5 s and the rewarded ad at 3.5
    // s. The banner is asked for at 0.55 s and due at 1.55 s. The checks fall at 0.45, 0.55, 1.45,
    // 1.65, 2.65 and 3.65 s, leaving a margin around each due time so that the engine's step size
    // does not decide the outcome.
    settings.InitSeconds = 0.5;
    settings.Banner.LoadSeconds = 1;
    settings.Interstitial.LoadSeconds = 2;
    settings.Rewarded.LoadSeconds = 3;
    Network n(settings);
    n.net.Init(KEY);
    n.Wait(0.45);
    EXPECT_FALSE(n.net.IsInitialized());
    n.Wait(0.1);
    ASSERT_TRUE(n.net.IsInitialized());
    n.net.LoadBanner();
    n.Wait(0.9);
    EXPECT_FALSE(n.net.BannerLoaded());
    n.Wait(0.2);
    EXPECT_TRUE(n.net.BannerLoaded());
    EXPECT_FALSE(n.net.IsInterstitialReady());
    n.Wait(1);
    EXPECT_TRUE(n.net.IsInterstitialReady());
    EXPECT_FALSE(n.net.IsRewardedVideoAvailable());
    n.Wait(1);
    EXPECT_TRUE(n.net.IsRewardedVideoAvailable());
    EXPECT_EQ(n.events, (Events{"initialised", "loaded banner", "loaded interstitial", "loaded rewarded"}));
}

TEST(TestAdNetwork, UnavailableKindsFailEveryLoadAndABannerBeforeSetUpFails) {
    TestAdSettings settings;
    settings.Banner.Available = false;
    settings.Rewarded.Available = false;
    Network n(settings);
    // Called before Init on purpose: the request fails with its own reason and is not kept for
    // later, so the banner has to be asked for again after set-up.
    n.net.LoadBanner();
    n.net.Init(KEY);
    n.Wait(0.2);
    n.net.LoadBanner();
    n.Wait(1.1);
    EXPECT_FALSE(n.net.BannerLoaded());
    EXPECT_FALSE(n.net.IsRewardedVideoAvailable());
    EXPECT_TRUE(n.net.IsInterstitialReady());
    EXPECT_EQ(n.events,
              (Events{"failed banner: the network is not set up", "initialised", "failed banner: no fill",
                      "loaded interstitial", "failed rewarded: no fill"}));
    n.net.ShowBanner();
    EXPECT_FALSE(n.net.BannerShown()) << "no banner was loaded";
}

TEST(TestAdNetwork, RefusesAnApplicationKeyThatIsNotNineLowerCaseHexCharacters) {
    // The non-empty keys break one rule each: eight characters, ten characters, upper case, and a
    // g, which is not a hex digit.
    for (const char* key : {"", "7c2d95fa", "7c2d95fa00", "7C2D95FA0", "7c2d95fg0"}) {
        Network n;
        platform::DebugLogCapture log;
        n.net.Init(key);
        // Long enough to show that a refused key does not lead to a late set-up.
        n.Wait(5);
        EXPECT_FALSE(n.net.IsInitialized()) << key;
        EXPECT_TRUE(n.events.empty()) << key;
        EXPECT_TRUE(log.Contains("no ads will load")) << key;
        // An empty string is found in any text, so the check that follows makes sense only for a
        // key with characters.
        if (*key) {
            EXPECT_FALSE(log.Contains(key)) << "the key itself stays out of the log";
        }
    }
}

// One way for a full-screen ad to end, with the events it must give from opening onwards. End is
// the outcome set for a rewarded ad; the interstitial cases carry it without using it.
struct FullScreenCase {
    const char* Name;
    bool Rewarded;
    double CloseAfter;  // < 0: left to run out
    platform::RewardedEnd End;
    Events Expected;
};

class TestAdNetworkFullScreen : public ::testing::TestWithParam<FullScreenCase> {};

TEST_P(TestAdNetworkFullScreen, ReportsOpenCloseAndTheResultInOrderOnRealTime) {
    const FullScreenCase& c = GetParam();
    TestAdSettings settings;
    settings.InitSeconds = 0;
    settings.Interstitial.LoadSeconds = 0;
    settings.Rewarded.LoadSeconds = 0;
    settings.Interstitial.Seconds = 3;
    settings.Rewarded.Seconds = 3;
    settings.RewardedOutcome = c.End;
    Network n(settings);
    n.net.Init(KEY);
    // Set-up and loading times are zero, but the work is done as the engine advances, so a short
    // wait is needed. The events it causes are then cleared, leaving those of the shown ad.
    n.Wait(0.05);
    n.events.clear();
    n.engine.GetTime().SetTimeScale(0);  // the game is paused: the ad's clock is real time

    if (c.Rewarded)
        n.net.ShowRewardedVideo();
    else
        n.net.ShowInterstitial();
    EXPECT_EQ(n.net.Showing(), c.Rewarded ? FullScreenAd::RewardedVideo : FullScreenAd::Interstitial);
    EXPECT_NEAR(n.net.SecondsLeft(), 3.0, 1e-9);
    if (c.CloseAfter >= 0) {
        n.Wait(c.CloseAfter);
        n.net.CloseFullScreenAd();
    } else {
        // Stops 0.1 s short of the 3 s length, then goes 0.1 s past it, so both an early and a
        // late close would be noticed.
        n.Wait(2.9);
        EXPECT_EQ(n.net.Showing() == FullScreenAd::None, false) << "still on screen near its end";
        EXPECT_LT(n.net.SecondsLeft(), 0.2);
        n.Wait(0.2);
    }
    EXPECT_EQ(n.net.Showing(), FullScreenAd::None);
    EXPECT_EQ(n.events, c.Expected);
    n.net.CloseFullScreenAd();  // nothing open: nothing happens
    EXPECT_EQ(n.events, c.Expected);
}

// The mediation events come before the network's own, and the rewarded result follows the close.
// An ad that runs out also lists a new load, because the wait goes on past its end; after
// CloseFullScreenAd the clock does not move, so no load appears yet. Closing a 3 s rewarded ad at
// 2.5 s gives "result closed" even though its outcome is set to Finished.
INSTANTIATE_TEST_SUITE_P(
    Ads, TestAdNetworkFullScreen,
    ::testing::Values(FullScreenCase{"InterstitialRunsOut",
                                     false,
                                     -1,
                                     platform::RewardedEnd::Finished,
                                     {"mediation interstitial opened", "mediation interstitial closed",
                                      "interstitial dismissed", "loaded interstitial"}},
                      FullScreenCase{"InterstitialClosed",
                                     false,
                                     1,
                                     platform::RewardedEnd::Finished,
                                     {"mediation interstitial opened", "mediation interstitial closed",
                                      "interstitial dismissed"}},
                      FullScreenCase{"RewardedWatched",
                                     true,
                                     -1,
                                     platform::RewardedEnd::Finished,
                                     {"mediation rewarded opened", "mediation rewarded closed",
                                      "rewarded closed", "result finished", "loaded rewarded"}},
                      FullScreenCase{"RewardedSkipped",
                                     true,
                                     -1,
                                     platform::RewardedEnd::Skipped,
                                     {"mediation rewarded opened", "mediation rewarded closed",
                                      "rewarded closed", "result skipped", "loaded rewarded"}},
                      FullScreenCase{"RewardedClosedBeforeItsEnd",
                                     true,
                                     2.5,
                                     platform::RewardedEnd::Finished,
                                     {"mediation rewarded opened", "mediation rewarded closed",
                                      "rewarded closed", "result closed"}}),
    [](const ::testing::TestParamInfo<FullScreenCase>& info) { return std::string(info.param.Name); });

TEST(TestAdNetwork, AShownAdIsGoneUntilItsKindHasLoadedAgain) {
    TestAdSettings settings;
    settings.InitSeconds = 0;
    settings.Rewarded.LoadSeconds = 2;
    settings.Rewarded.Seconds = 1;
    Network n(settings);
    n.net.Init(KEY);
    n.Wait(2.05);
    ASSERT_TRUE(n.net.IsRewardedVideoAvailable());
    n.net.ShowRewardedVideo();
    // The ad is used up when it opens, not when it closes, so the second call below has nothing to
    // show and the opened count stays at 1.
    EXPECT_FALSE(n.net.IsRewardedVideoAvailable());
    n.net.ShowRewardedVideo();  // one at a time
    EXPECT_EQ(n.net.RewardedVideosOpened(), 1);
    // The 1 s ad has ended by now, about 3.1 s in, and the 2 s reload has begun. The next wait
    // reaches about 5.1 s, just past its end.
    n.Wait(1.05);
    EXPECT_FALSE(n.net.IsRewardedVideoAvailable()) << "reloading";
    n.Wait(2);
    EXPECT_TRUE(n.net.IsRewardedVideoAvailable());
}

TEST(TestAdNetwork, BannerIsFiftyUnitsHighAtTheScreensDensity) {
    struct Case {
        float Dpi;
        int Pixels;
    };
    // The height is 50 * dpi / 160, rounded to a whole pixel. 420 gives 131.25 and so 131. The two
    // halves show that ties go to the even number: 200 gives 62.5 and then 62, while 216 gives
    // 67.5 and then 68.
    for (const Case& c : {Case{160, 50}, Case{320, 100}, Case{200, 62}, Case{216, 68}, Case{420, 131}}) {
        Network n;
        n.engine.Screen().Dpi = c.Dpi;
        EXPECT_EQ(n.net.BannerPixelHeight(), c.Pixels) << c.Dpi;
    }
}

}  // namespace
