/*
 * Puts the ad network's screen over a game button and checks what it draws and which taps it lets
 * through. The fixture sets the init and load waits to zero before it initialises the network, so
 * a test needs only a frame step or two between a request and its effect. Taps that reach the game
 * raise a counter, and the outcome of a rewarded ad arrives through a callback as a name. Tests
 * then find the screen's objects by name and read their text, size and active state.
 */
#include "app/TestAdScreen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/scene/SurvivingScene.h"
#include "platform/services/TestAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"
#include "platform/util/DebugLog.h"

namespace {

using app::TestAdScreen;
using platform::FullScreenAd;
using platform::RewardedResult;

// The ad network's screen over a game interface with one full-screen button, on the 1080 × 1920
// reference screen (canvas units are pixels).
class AdScreen : public ::testing::Test {
protected:
    void SetUp() override {
        platform::DebugLog::SetEchoToStderr(false);
        ui.engine.Screen().Dpi = 320;
        platform::TestAdSettings settings;
        settings.InitSeconds = 0;
        settings.Banner.LoadSeconds = 0;
        settings.Interstitial.LoadSeconds = 0;
        settings.Rewarded.LoadSeconds = 0;
        settings.Interstitial.Seconds = 3;
        settings.Rewarded.Seconds = 3;
        network.Configure(settings);
        network.SetRewardedResultCallback(
            [this](RewardedResult r) { result = platform::RewardedResultName(r); });
        // Stretched over the whole root, so a tap at any point the ad screen leaves alone raises
        // gameTaps.
        gameButton = &platform::UiBuilder::CreateButton(
            ui.Root(), "GameButton", platform::RectPlacement::Stretch(), platform::Color::White());
        gameButton->OnClick.Subscribe([this] { ++gameTaps; });
        screen = &TestAdScreen::Create(ui.engine);
        network.Init("7c2d95fa0");
        ui.engine.StepFrames(2);
    }

    // Finds inactive objects too, which the checks for a hidden canvas rely on. The callers use
    // the result unchecked, so a wrong name crashes the test.
    platform::GameObject* Find(const char* name) const {
        return ui.engine.GetScene(platform::SurvivingScene::NAME)->Find(name);
    }
    std::string Countdown() const {
        return Find(TestAdScreen::COUNTDOWN)->GetComponent<platform::Text>()->GetText();
    }

    platform::testing::UiFixture ui;
    platform::TestAdNetwork& network = platform::TestAdNetwork::Get(ui.engine);
    TestAdScreen* screen = nullptr;
    platform::Button* gameButton = nullptr;
    int gameTaps = 0;
    std::string result;
};

TEST_F(AdScreen, TheBannerIsAStripAtTheBottomAboveTheInsetThatTapsGoThrough) {
    // Set after the screen was created, so the strip has to follow an inset that changes later.
    ui.engine.Screen().SafeY = 40;
    EXPECT_FALSE(Find(TestAdScreen::CANVAS)->ActiveSelf()) << "nothing shown yet";
    network.LoadBanner();
    ui.engine.StepFrames(1);
    network.ShowBanner();
    ui.engine.StepFrames(1);

    platform::GameObject* banner = Find(TestAdScreen::BANNER);
    ASSERT_TRUE(banner->ActiveInHierarchy());
    const platform::Rect rect = banner->GetComponent<platform::RectTransform>()->GetScreenRect();
    EXPECT_FLOAT_EQ(rect.y, 40);
    EXPECT_FLOAT_EQ(rect.height, 100);
    EXPECT_FLOAT_EQ(rect.width, 1080);
    // The strip spans y 40 to 140, so a tap at 90 hits its middle and must still reach the button
    // below.
    ui.Tap({540, 90});
    EXPECT_EQ(gameTaps, 1);

    network.HideBanner();
    ui.engine.StepFrames(1);
    EXPECT_FALSE(Find(TestAdScreen::CANVAS)->ActiveSelf());
}

TEST_F(AdScreen, AFullScreenAdTakesThePointerAndCountsDownUntilItsCloseButtonIsTapped) {
    network.ShowRewardedVideo();
    ui.engine.StepFrames(1);
    EXPECT_EQ(Countdown(), "Reward in 3");
    EXPECT_EQ(Find(TestAdScreen::TITLE)->GetComponent<platform::Text>()->GetText(),
              TestAdScreen::REWARDED_TITLE);

    ui.Tap({540, 960});
    EXPECT_EQ(gameTaps, 0) << "the game under the ad gets no tap";
    ui.engine.AdvanceSeconds(1.5);
    // Just under 1.5 of the 3 seconds are left, and the countdown rounds up to 2.
    EXPECT_EQ(Countdown(), "Reward in 2");

    ui.Tap(TestAdScreen::CLOSE_BUTTON_CENTRE);
    ui.engine.StepFrames(1);
    EXPECT_EQ(result, "closed") << "closed before its end: not finished";
    EXPECT_EQ(network.Showing(), FullScreenAd::None);
    EXPECT_FALSE(Find(TestAdScreen::FULL_SCREEN)->ActiveInHierarchy());
    ui.Tap({540, 960});
    EXPECT_EQ(gameTaps, 1) << "the game has the pointer again";
}

TEST_F(AdScreen, AnInterstitialShowsItsOwnTitleAndSecondsAndClosesAtTheirEnd) {
    network.ShowInterstitial();
    ui.engine.StepFrames(1);
    EXPECT_EQ(Find(TestAdScreen::TITLE)->GetComponent<platform::Text>()->GetText(),
              TestAdScreen::INTERSTITIAL_TITLE);
    EXPECT_EQ(Countdown(), "3");
    // Slightly more than the ad's 3 seconds, with no tap on the close button: the ad ends by
    // itself.
    ui.engine.AdvanceSeconds(3.1);
    EXPECT_EQ(network.Showing(), FullScreenAd::None);
    EXPECT_FALSE(Find(TestAdScreen::CANVAS)->ActiveSelf());
}

}  // namespace
