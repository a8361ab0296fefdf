/*
 * Checks two small panels: the message that grows or shrinks and then hides itself, and the strip
 * behind the ad banner. The message tests run the full interface and move the engine's clock,
 * reading the scale and visibility at chosen times. The banner test wires a smaller game by hand,
 * so that it can choose the screen size, and then follows the ads manager's show and hide events
 * to the strip.
 */
#include <gtest/gtest.h>

#include "content/SmallPanelsBuilder.h"
#include "core/GameFixture.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "services/AdsManager.h"
#include "ui/BannerBackgroundPanel.h"
#include "ui/InterfaceFixture.h"
#include "ui/MessageBroadcastPanel.h"

namespace {

struct MessageRig : InterfaceFixture {
    // The base fixture has loaded the scene before this body runs, so the panel can be looked up
    // here.
    MessageRig() { panel = Panel<MessageBroadcastPanel>(Panels::MessageBroadcast); }
    float Scale() const { return panel->TextMessage->GetTransform().LocalScale().x; }
    MessageBroadcastPanel* panel = nullptr;
};

TEST(MessageBroadcastPanel, PopGrowsAndShrinkShrinksTheMessageOverOneSecondThenThePanelHides) {
    const struct {
        MessageAnimation animation;
        float start, end;
    } cases[] = {{MessageAnimation::Pop, 0, 1}, {MessageAnimation::Shrink, 1, 0}};
    for (const auto& c : cases) {
        MessageRig rig;
        rig.panel->OutputMessage("Ads not ready...", c.animation);
        EXPECT_TRUE(rig.panel->IsShown());
        EXPECT_EQ(rig.panel->TextMessage->GetText(), "Ads not ready...");
        // No frame has run yet, so OutputMessage itself must set the start scale; otherwise the
        // first frame could show the old one.
        EXPECT_FLOAT_EQ(rig.Scale(), c.start);
        rig.engine.AdvanceSeconds(0.5);
        // Halfway through, the bounds only ask for a scale clearly between the two ends, which
        // leaves the easing curve free to change.
        EXPECT_GT(rig.Scale(), 0.05f);
        EXPECT_LT(rig.Scale(), 0.95f);
        EXPECT_TRUE(rig.panel->IsShown());
        // Brings the total to 1.05 seconds, a little past the one-second animation, so the end
        // does not hang on a single frame.
        rig.engine.AdvanceSeconds(0.55);
        EXPECT_FLOAT_EQ(rig.Scale(), c.end);
        EXPECT_FALSE(rig.panel->IsShown());
    }
}

TEST(MessageBroadcastPanel, ASecondMessageStopsTheFirstAndPlaysFromItsOwnStart) {
    MessageRig rig;
    rig.panel->OutputMessage("first", MessageAnimation::Pop);
    // The first message is 0.7 seconds in. After the 0.4 below, it would have ended at 1.0 of 1.1
    // seconds, while the second is only 0.4 seconds old and must still be showing. The last 0.7
    // takes the second to 1.1 seconds, past its own end.
    rig.engine.AdvanceSeconds(0.7);
    rig.panel->OutputMessage("second", MessageAnimation::Shrink);
    EXPECT_FLOAT_EQ(rig.Scale(), 1.0f);
    rig.engine.AdvanceSeconds(0.4);
    EXPECT_TRUE(rig.panel->IsShown()) << "the first one's end does not hide the second";
    EXPECT_EQ(rig.panel->TextMessage->GetText(), "second");
    EXPECT_LT(rig.Scale(), 0.9f) << "shrinking, not growing on with the first";
    rig.engine.AdvanceSeconds(0.7);
    EXPECT_FALSE(rig.panel->IsShown());
}

TEST(MessageBroadcastPanel, AnotherAnimationValueDoesNothing) {
    MessageRig rig;
    rig.panel->OutputMessage("nothing", MessageAnimation::MAX);
    EXPECT_FALSE(rig.panel->IsShown());
    // The text is left alone too, so an unsupported value is turned away before anything on the
    // panel changes.
    EXPECT_NE(rig.panel->TextMessage->GetText(), "nothing");
}

TEST(BannerBackgroundPanel, TheStripFollowsTheBannerAtItsHeightInInterfaceUnits) {
    GameFixture game;
    game.engine.Screen().Width = 540;
    game.engine.Screen().Height = 960;  // the canvas scale is 0.5
    auto& ads = game.Add<Brevan::Ads::AdsManager>();
    UIManager& ui = game.Add<UIManager>();
    game.gameManager->AdsManager = &ads;
    game.gameManager->UIManager = &ui;
    platform::Canvas& canvas = platform::UiBuilder::CreateCanvas(game.engine.MainScene(), "Interface");
    BannerBackgroundPanel& banner = SmallPanelsBuilder::BuildBanner(canvas.GetTransform());
    // The panel is seated and the managers are linked before Start, which is when they get
    // initialised.
    ui.UIPanels[static_cast<std::size_t>(Panels::BannerBG)] = &banner;
    game.Start();
    EXPECT_FALSE(banner.IsShown());
    // The height must be set before the banner event. At a canvas scale of 0.5, 75 pixels become
    // 75 / 0.5 = 150 interface units.
    ads.CalculatedBannerHeight = 75;  // screen pixels
    ads.BannerShowed();
    EXPECT_TRUE(banner.IsShown());
    EXPECT_FLOAT_EQ(banner.BannerBg->GetRectTransform().Size().y, 150);
    ads.BannerHided();
    EXPECT_FALSE(banner.IsShown());
}

}  // namespace
