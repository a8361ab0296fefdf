/*
 * Drives the HUD panel with hand-made pointer events, game events and direct calls, and checks the
 * steering, swipe guides, money counter, score slider and offer display that result. The tests
 * build a fresh HudRig, and those about drags start a run first, because the input manager decides
 * whether a press or drag is accepted. Steering is read back through LastSteering, whose count has
 * to begin at zero for a new rig. Money and the countdown need engine time to pass before their
 * results can be seen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/HudBuilder.h"
#include "doll/PlayerManager.h"
#include "input/CurrentDoll.h"
#include "input/HudPanel.h"
#include "input/InputManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/CustomButton.h"
#include "ui/InterfaceFixture.h"

namespace {

// Without a countdown StartGame lets input in at once, so most tests need not wait before
// pressing.
GameOptionsContent NoCountdown() {
    GameOptionsContent options;
    options.UseCountdown = false;
    return options;
}

// Press position and current position are the same, so a drag made this way does not carry where
// the finger first went down. The panel has to remember the previous event itself.
platform::PointerEventData At(float x, float y = 500) {
    platform::PointerEventData data;
    data.Position = data.PressPosition = {x, y};
    return data;
}

// The options go to the base constructor because the interface is built there; the panel can be
// looked up only after that.
struct HudRig : InterfaceFixture {
    explicit HudRig(GameOptionsContent options = NoCountdown()) : InterfaceFixture(options) {
        hud = Panel<HudPanel>(Panels::Hud);
    }
    HudPanel* hud = nullptr;
};

// Steering is measured from the previous event, not from the press. At width 1000, 500 to 510
// gives 10 / 1000 * 50 = 0.5, 510 to 530 gives 1.0, and 530 to 525 gives -0.25 although the finger
// is still right of where it started.
TEST(HudPanel, EachDragEventSteersByItsShareOfTheScreenWidthTimesFifty) {
    const struct {
        int screenWidth;
        std::vector<float> xs;  // press, then the drag events
        std::vector<float> steering;
    } cases[] = {
        {1000, {500, 510, 530, 525}, {0.5f, 1.0f, -0.25f}},
        {1080, {540, 550}, {10.0f / 1080 * 50}},   // about 0.463
        {1080, {540, 500}, {-40.0f / 1080 * 50}},  // to the left: negative
    };
    for (const auto& c : cases) {
        HudRig rig;
        ASSERT_NE(rig.hud, nullptr);
        rig.engine.Screen().Width = c.screenWidth;
        rig.game->StartGame();
        ASSERT_TRUE(rig.game->InputManager->Interactable);
        platform::PointerEventData press = At(c.xs[0]);
        rig.hud->OnPointerDown(press);
        for (std::size_t i = 1; i < c.xs.size(); ++i) {
            platform::PointerEventData drag = At(c.xs[i]);
            rig.hud->OnDrag(drag);
            EXPECT_NEAR(LastSteering().Last, c.steering[i - 1], 1e-5f) << "drag " << i;
        }
        // One steering value per drag event: the press itself must add none.
        EXPECT_EQ(LastSteering().Count, static_cast<int>(c.steering.size()));
    }
}

TEST(HudPanel, WhileInputIsNotAcceptedAPressIsNotRecordedNorTheGuideClosedButTheReleaseStillArrives) {
    // The default options keep the countdown, which gives a stretch after StartGame in which input
    // is refused.
    HudRig rig(GameOptionsContent{});  // with the countdown
    rig.game->StartGame();
    ASSERT_FALSE(rig.game->InputManager->Interactable);
    // The guide type doubles as the index into SwipeGuides, so the order of that list has to match
    // the enum.
    const platform::GameObject* guide = rig.hud->SwipeGuides[static_cast<std::size_t>(rig.hud->GuideType)];
    ASSERT_TRUE(guide->ActiveSelf());
    platform::PointerEventData press = At(100, 100);
    rig.hud->OnPointerDown(press);
    platform::PointerEventData drag = At(400, 100);
    rig.hud->OnDrag(drag);
    EXPECT_EQ(LastSteering().Count, 0) << "no steering during the countdown";
    EXPECT_TRUE(guide->ActiveSelf());
    // A recorded press at (100, 100) would give about (0.09, 0.05), so the zero shows that the
    // refused press left no trace.
    EXPECT_EQ(rig.game->InputManager->PointerDownLocation(), (platform::Vector2{0, 0}));
    platform::PointerEventData release = At(700, 900);
    rig.hud->OnPointerUp(release);
    EXPECT_NEAR(rig.game->InputManager->PointerUpLocation().x, 700.0f / 1080, 1e-5f);

    rig.engine.AdvanceSeconds(3.1);  // the countdown ends
    ASSERT_TRUE(rig.game->InputManager->Interactable);
    rig.hud->OnPointerDown(press);
    EXPECT_FALSE(guide->ActiveSelf()) << "the first accepted press closes the guide";
    rig.hud->OnDrag(drag);
    // The same press and drag are sent again and the count is 1, not 2: the drag during the
    // countdown was dropped, not held back for later.
    EXPECT_EQ(LastSteering().Count, 1);
}

TEST(HudPanel, AfterTheReturnToTheMenuDragsDoNothingUntilTheNextStart) {
    HudRig rig;
    rig.game->StartGame();
    // This rig has no countdown, so it is the reset alone that shuts input off here.
    rig.game->ResetToMainMenu();
    platform::PointerEventData press = At(100), drag = At(300);
    rig.hud->OnPointerDown(press);
    rig.hud->OnDrag(drag);
    EXPECT_EQ(LastSteering().Count, 0);
    EXPECT_FALSE(rig.hud->IsShown());
    rig.game->StartGame();
    rig.hud->OnPointerDown(press);
    rig.hud->OnDrag(drag);
    EXPECT_EQ(LastSteering().Count, 1);
}

TEST(HudPanel, TheGuideForNoneIsItsOwnEmptyObjectClosedByTheFirstPress) {
    HudRig rig;
    // Set before StartGame, because the start opens the guide that belongs to the current type.
    rig.hud->GuideType = GuideTypes::None;
    rig.game->StartGame();
    // Index 2 is the guide for None, and the other guides must be closed while it is open.
    for (std::size_t i = 0; i < rig.hud->SwipeGuides.size(); ++i)
        EXPECT_EQ(rig.hud->SwipeGuides[i]->ActiveSelf(), i == 2) << i;
    platform::PointerEventData press = At(100);
    rig.hud->OnPointerDown(press);
    EXPECT_FALSE(rig.hud->SwipeGuides[2]->ActiveSelf());
}

TEST(HudPanel, CollectedMoneyFliesToTheCounterAndCountsWhenItArrives) {
    HudRig rig;
    rig.game->StartGame();
    rig.engine.Step();
    const platform::Text& label = *rig.hud->TotalCoinText;
    // The later checks count from this index, so they do not depend on which icon comes first.
    const int first = rig.hud->ActiveMoneyListIndex();
    rig.hud->CollectInGameMoney(1);
    EXPECT_TRUE(rig.hud->MoneyList[static_cast<std::size_t>(first)]->Enabled()) << "the icon shows";
    rig.engine.AdvanceSeconds(0.1);
    rig.hud->CollectInGameMoney(1);
    EXPECT_EQ(rig.hud->ActiveMoneyListIndex(), first + 2) << "icons are used in turn";
    EXPECT_EQ(rig.game->PlayerManager->GetTotalCoinCount(), 0) << "nothing counts before arrival";
    // Now 0.55 s after the first collect and 0.45 s after the second: the first amount has arrived
    // and the second has not. With the next 0.1 s this pins a flight to between 0.45 and 0.55 s.
    rig.engine.AdvanceSeconds(0.45);
    EXPECT_EQ(rig.game->PlayerManager->GetTotalCoinCount(), 1);
    EXPECT_EQ(label.GetText(), "1");
    EXPECT_FALSE(rig.hud->MoneyList[static_cast<std::size_t>(first)]->Enabled()) << "hidden on arrival";
    rig.engine.AdvanceSeconds(0.1);
    EXPECT_EQ(rig.game->PlayerManager->GetTotalCoinCount(), 2);
    EXPECT_EQ(label.GetText(), "2");
    const platform::Vector3 target = rig.hud->MoneyTargetTransform->Position();
    const platform::Vector3 landed =
        rig.hud->MoneyList[static_cast<std::size_t>(first)]->GetTransform().Position();
    EXPECT_NEAR(landed.x, target.x, 1.0f);
    EXPECT_NEAR(landed.y, target.y, 1.0f);
}

TEST(HudPanel, MoreFlightsThanIconsStillPayEachAmount) {
    HudRig rig;
    rig.game->StartGame();
    // All collects happen with no time between them, so the first three icons are taken again
    // while still in flight. Payment must therefore follow the flight and not the icon: each 2
    // counts, and the index ends at (MONEY_ICONS + 3) modulo MONEY_ICONS = 3.
    for (int i = 0; i < HudBuilder::MONEY_ICONS + 3; ++i) rig.hud->CollectInGameMoney(2);
    rig.engine.AdvanceSeconds(0.6);
    EXPECT_EQ(rig.game->PlayerManager->GetTotalCoinCount(), 2 * (HudBuilder::MONEY_ICONS + 3));
    EXPECT_EQ(rig.hud->ActiveMoneyListIndex(), 3) << "the index wraps round";
}

TEST(HudPanel, StartingARunResetsTheSliderBeforeTheHudShows) {
    HudRig rig;
    rig.game->StartGame();
    rig.hud->UpdateScoreSliderValue(7);
    EXPECT_FLOAT_EQ(rig.hud->SliderValue(), 7);
    // -1 is not a value the slider is given here, so the final check also fails if the handler
    // never runs.
    float valueWhenShown = -1;
    rig.game->LevelCompleted();
    EXPECT_FALSE(rig.hud->IsShown());
    // Leaves a value behind after the level has ended, so the 0 seen later must come from the new
    // start and not from the end of the old run.
    rig.hud->UpdateScoreSliderValue(4);
    // Reads the slider while the start event is being raised; a reset that came later would still
    // show 4 here.
    rig.game->OnStartGame.Subscribe([&] { valueWhenShown = rig.hud->SliderValue(); });
    rig.game->StartGame();
    EXPECT_FLOAT_EQ(valueWhenShown, 0);
    EXPECT_TRUE(rig.hud->IsShown());
}

TEST(HudPanel, TheOfferDisplayShowsThePriceAndTheDeclineButtonOnRequest) {
    HudRig rig;
    EXPECT_FALSE(rig.hud->OfferValueText->GetGameObject().ActiveSelf()) << "closed from the start";
    rig.hud->ActivateOfferProperties(250);
    EXPECT_EQ(rig.hud->OfferValueText->GetText(), "$250");
    EXPECT_TRUE(rig.hud->ButtonOfferAccept->GetGameObject().ActiveSelf());
    // The first argument decides whether the decline button shows, and the price text is replaced
    // in the same call.
    rig.hud->UpdateOffer(false, 300);
    EXPECT_EQ(rig.hud->OfferValueText->GetText(), "$300");
    EXPECT_FALSE(rig.hud->ButtonOfferDecline->GetGameObject().ActiveSelf());
    rig.hud->DeactivateOfferProperties();
    EXPECT_FALSE(rig.hud->OfferValueText->GetGameObject().ActiveSelf());
    EXPECT_FALSE(rig.hud->OfferValueBG->Enabled());
}

}  // namespace
