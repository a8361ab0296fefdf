/*
 * Drives the result panel inside a running game scene and checks what it shows, pays and reports.
 * A test ends a level through ResultRig, moves the engine's clock forward in steps chosen around
 * the panel's delays, taps buttons, and then reads the coin total, the labels and the recorded
 * analytics events. The arrow's angle picks a band, the band picks a multiplier, and the
 * multiplier times the base reward of 50 is the amount to claim. Because the checks depend on
 * elapsed time, the order and size of the clock steps matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "doll/PlayerManager.h"
#include "panels/LevelFinishedPanel.h"
#include "platform/services/RecordingAnalyticsSink.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "ui/CustomButton.h"
#include "ui/InterfaceFixture.h"
#include "ui/MainMenuPanel.h"

namespace {

// The game's own result panel in the game scene, with the analytics recorded.
struct ResultRig : InterfaceFixture {
    // The sink is replaced before a level is played, so the events of the whole run are recorded.
    // The subscription captures this, so a rig must stay where it was built and not be copied or
    // moved.
    ResultRig() {
        GameServices::Of(engine).SetAnalyticsSink(analytics);
        panel = Panel<LevelFinishedPanel>(Panels::Finish);
        game->OnResetToMainMenu.Subscribe([this] { ++menus; });
    }
    // A completed (or failed) level with the panel up.
    void EndLevel(bool completed) {
        game->StartGame();
        if (completed)
            game->LevelCompleted();
        else
            game->LevelFailed();
        // The panel appears one second after the end, so on return it has been up for about 0.05
        // s. The timings in the tests below count from there.
        engine.AdvanceSeconds(1.05);
    }
    float ContinueScale() const { return panel->ButtonContinue->GetTransform().LocalScale().x; }
    int Money() const { return game->PlayerManager->GetTotalCoinCount(); }
    // The custom events sent with this name.
    std::vector<platform::AnalyticsEvent> Sent(const std::string& name) const {
        std::vector<platform::AnalyticsEvent> found;
        for (const auto& event : analytics->Events())
            if (event.Name == name) found.push_back(event);
        return found;
    }
    // Turns the arrow by hand and has the panel read it at once. No engine time passes, so the
    // swing cannot move the arrow in between.
    void PutArrow(float degrees) {
        panel->MultiplierArrow->GetTransform().SetLocalEulerAngles({0, 0, degrees});
        panel->CheckArrowPosition();
    }

    std::shared_ptr<platform::RecordingAnalyticsSink> analytics =
        std::make_shared<platform::RecordingAnalyticsSink>();
    LevelFinishedPanel* panel = nullptr;
    int menus = 0;
};

// The angle is first brought to a full-turn range, then an arrow pointing the opposite way is
// folded back: 350 becomes -10, while 200 becomes -160 and then -20. A band includes its lower
// edge: 14.5 gives index 0 and 14.4 gives 1, and -3.75 still gives 2 where -3.76 gives 3.
TEST(LevelFinishedPanel, TheArrowAngleChoosesTheMultiplierByItsBand) {
    const struct {
        float degrees;
        float normalised;
        int index;
    } cases[] = {
        {0, 0, 2},           {14.5f, 14.5f, 0},     {14.4f, 14.4f, 1},
        {5, 5, 1},           {4.99f, 4.99f, 2},     {-3.75f, -3.75f, 2},
        {-3.76f, -3.76f, 3}, {-13.75f, -13.75f, 3}, {-13.76f, -13.76f, 4},
        {20, 20, 0},         {-20, -20, 4},         {350, -10, 3},
        {200, -20, 4},       {160, 20, 0},          {725, 5, 1},
        {-370, -10, 3},      {-200, 20, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        const float a = LevelFinishedPanel::NormalizedArrowAngle(c.degrees);
        EXPECT_NEAR(a, c.normalised, 1e-4f);
        EXPECT_EQ(LevelFinishedPanel::MultiplierIndexForAngle(a), c.index);
    }
}

TEST(LevelFinishedPanel, TheArrowOnScreenSetsTheClaimAmountShownOnTheButton) {
    ResultRig rig;
    ASSERT_NE(rig.panel, nullptr);
    // Amounts are 50 times the multiplier of the band: 0 degrees is index 2, x5, 250; 10 is index
    // 1, x3, 150; 200 folds to -20, index 4, x2, 100.
    const struct {
        float degrees;
        int index, amount;
    } cases[] = {{0, 2, 250}, {10, 1, 150}, {17, 0, 100}, {350, 3, 150}, {200, 4, 100}, {-16, 4, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        rig.PutArrow(c.degrees);
        EXPECT_EQ(rig.panel->LastMultiplierIndex(), c.index);
        EXPECT_EQ(rig.panel->AmountToClaim(), c.amount);
        EXPECT_EQ(rig.panel->TextClaimMultiplier->GetText(), std::to_string(c.amount));
    }
}

// Where the arrow's head is drawn: the band under it on the screen is the one whose multiplier the
// game pays, on either side of every band's edge.
TEST(LevelFinishedPanel, TheArrowHeadStandsOverTheBandItPays) {
    ResultRig rig;
    ASSERT_NE(rig.panel, nullptr);
    ASSERT_EQ(rig.panel->ClaimMultiplierTexts.size(), 5u);
    const platform::Transform* head = rig.panel->MultiplierArrow->GetTransform().Find("ArrowHead");
    ASSERT_NE(head, nullptr);
    const auto rectOf = [](const platform::Transform& t) {
        return t.GetGameObject().GetComponent<platform::RectTransform>()->GetScreenRect();
    };
    // The screen x where one band gives way to the next: halfway across the gap between them.
    std::vector<float> boundaries;
    // Five labels give four boundaries, stored from left to right, so the number of boundaries to
    // the left of a point is the index of the band it lies in.
    for (std::size_t i = 0; i + 1 < 5; ++i) {
        const platform::Rect left = rectOf(rig.panel->ClaimMultiplierTexts[i]->GetTransform());
        const platform::Rect right = rectOf(rig.panel->ClaimMultiplierTexts[i + 1]->GetTransform());
        boundaries.push_back((left.x + left.width + right.x) / 2);
    }
    // Apart from the extremes and middles, the angles come in pairs 0.2 degrees to either side of
    // the band edges 14.5, 5, -3.75 and -13.75, so a strip drawn slightly out of line with the
    // paying bands fails.
    for (float degrees : {19.9f, 14.7f, 14.3f, 10.0f, 5.2f, 4.8f, 0.0f, -3.55f, -3.95f, -9.0f, -13.55f, -13.95f,
                          -19.9f}) {
        SCOPED_TRACE(degrees);
        rig.PutArrow(degrees);
        const auto corners = head->GetGameObject().GetComponent<platform::RectTransform>()->GetScreenCorners();
        // The arrow turns the head's rectangle with it, so the mean of the four corners is used:
        // it is the centre at any rotation.
        const float x = (corners[0].x + corners[1].x + corners[2].x + corners[3].x) / 4;
        const int under = static_cast<int>(std::count_if(boundaries.begin(), boundaries.end(),
                                                         [x](float boundary) { return x > boundary; }));
        EXPECT_EQ(under, rig.panel->LastMultiplierIndex()) << "the head's centre at x " << x;
    }
}

TEST(LevelFinishedPanel, TheLabelsShowTheMultipliersInOrder) {
    ResultRig rig;
    std::vector<std::string> labels;
    for (platform::Text* label : rig.panel->ClaimMultiplierTexts) labels.push_back(label->GetText());
    EXPECT_EQ(labels, (std::vector<std::string>{"x2", "x3", "x5", "x3", "x2"}));
}

TEST(LevelFinishedPanel, AStripPlaceWithoutAMultiplierReadsTheFallback) {
    ResultRig rig;
    // A strip of six places for the game's five multipliers: the sixth pays the plain reward.
    platform::GameObject& strip = rig.scene->CreateObject("WideStrip");
    auto& wide = strip.AddComponent<LevelFinishedPanel>();
    for (int i = 0; i < 6; ++i)
        wide.ClaimMultiplierTexts.push_back(&platform::UiBuilder::CreateText(
            strip.GetTransform(), "Text" + std::to_string(i), platform::RectPlacement::Stretch(), "", 50));
    // The texts were created empty, so whatever they read afterwards was written by Initialize.
    // The list has to be filled before this call.
    wide.Initialize(*rig.game->UIManager);
    std::vector<std::string> labels;
    for (platform::Text* label : wide.ClaimMultiplierTexts) labels.push_back(label->GetText());
    EXPECT_EQ(labels, (std::vector<std::string>{"x2", "x3", "x5", "x3", "x2", "x1"}));
}

TEST(LevelFinishedPanel, ShowsOneSecondAfterTheEndWithThePageOfTheOutcome) {
    for (bool completed : {true, false}) {
        SCOPED_TRACE(completed);
        // A new rig for each outcome keeps the first level, its rating request and the clock from
        // carrying over.
        ResultRig rig;
        rig.game->StartGame();
        completed ? rig.game->LevelCompleted() : rig.game->LevelFailed();
        EXPECT_EQ(rig.game->UIManager->IsReviewRequestRunning(), completed)
            << "a completed first level asks for a store rating";
        rig.engine.AdvanceSeconds(0.9);
        EXPECT_FALSE(rig.panel->IsShown());
        rig.engine.AdvanceSeconds(0.15);
        EXPECT_TRUE(rig.panel->IsShown());
        EXPECT_FLOAT_EQ(rig.panel->SuccessCanvas->Alpha, completed ? 1 : 0);
        EXPECT_FLOAT_EQ(rig.panel->FailCanvas->Alpha, completed ? 0 : 1);
        // A failure has a reward of 0 here, although the label still reads 50 and the no-thanks
        // path still pays 50, as the last test shows.
        EXPECT_EQ(rig.panel->DiamondReward(), completed ? 50 : 0);
        EXPECT_EQ(rig.panel->TextDiamondReward->GetText(), "50");
    }
}

TEST(LevelFinishedPanel, TheArrowSwingsBetweenTheLimitsAfterAQuarterSecond) {
    ResultRig rig;
    rig.EndLevel(true);  // shown 0.05 s ago (within a frame: the checks allow one frame's turn)
    EXPECT_FLOAT_EQ(rig.panel->ArrowStopPos(), 0) << "waits 0.25 s";
    // The 0.2 s uses up the rest of the 0.25 s wait and the 0.35 s is the first swing. Covering 20
    // degrees in 0.35 s averages about 57 degrees a second, so the 1.2 degree tolerance allows for
    // roughly 0.02 s of movement.
    rig.engine.AdvanceSeconds(0.2 + 0.35);
    EXPECT_NEAR(rig.panel->ArrowStopPos(), -20, 1.2f) << "first swing to -20 in 0.35 s";
    rig.engine.AdvanceSeconds(0.7);
    EXPECT_NEAR(rig.panel->ArrowStopPos(), 20, 1.2f) << "then to +20 in 0.7 s";
    rig.engine.AdvanceSeconds(0.35);
    EXPECT_NEAR(rig.panel->ArrowStopPos(), 0, 1.2f) << "and back";
}

TEST(LevelFinishedPanel, TheNoThanksButtonGrowsInAfterTheTimerAndRestartsOnEachShow) {
    ResultRig rig;
    rig.EndLevel(true);
    EXPECT_FLOAT_EQ(rig.ContinueScale(), 0);
    // With the 0.05 s already passed this is 1.95 s, just short of the two-second wait. The next
    // steps reach 2.45 s, partway through the growth, and 3.15 s, past its end at 3 s.
    rig.engine.AdvanceSeconds(1.9);
    EXPECT_FLOAT_EQ(rig.ContinueScale(), 0) << "invisible for two seconds";
    rig.engine.AdvanceSeconds(0.5);
    EXPECT_GT(rig.ContinueScale(), 0.1f);
    EXPECT_LT(rig.ContinueScale(), 1.0f) << "growing over one second";
    rig.engine.AdvanceSeconds(0.7);
    EXPECT_FLOAT_EQ(rig.ContinueScale(), 1);

    // Shown again without being hidden first, so the full-size button must be reset by ShowPanel
    // itself. The count starts at zero this time: 1.9 s is still in the wait and 3.1 s is past the
    // growth.
    rig.panel->ShowPanel();
    EXPECT_FLOAT_EQ(rig.ContinueScale(), 0) << "a new show starts again from nothing";
    rig.engine.AdvanceSeconds(1.9);
    EXPECT_FLOAT_EQ(rig.ContinueScale(), 0);
    rig.engine.AdvanceSeconds(1.2);
    EXPECT_FLOAT_EQ(rig.ContinueScale(), 1);
}

TEST(LevelFinishedPanel, ACancelledClaimKeepsTheAmountAndBothButtonsWorkAgain) {
    ResultRig rig;
    rig.EndLevel(true);
    // Now 0.45 s after the show, 0.2 s into the first swing, so the arrow is away from its resting
    // angle and a stop can be told from an arrow that never moved.
    rig.engine.AdvanceSeconds(0.4);
    const int amount = rig.panel->AmountToClaim();
    const float angle = rig.panel->ArrowStopPos();
    const int money = rig.Money();
    rig.panel->ButtonClaim->Click();  // no video can be shown: the claim is cancelled
    EXPECT_TRUE(rig.panel->ButtonClaim->IsInteractable());
    EXPECT_TRUE(rig.panel->ButtonContinue->IsInteractable());
    rig.engine.AdvanceSeconds(0.5);
    EXPECT_FLOAT_EQ(rig.panel->ArrowStopPos(), angle) << "the arrow stays stopped";
    EXPECT_EQ(rig.panel->AmountToClaim(), amount);
    EXPECT_EQ(rig.Money(), money) << "nothing paid";
    // The tap is reported even though no video followed. Dividing the amount by the base 50 gives
    // back the multiplier, whichever band the arrow stopped in.
    const auto tapped = rig.Sent("claim_multiplier_rwd_button_tapped");
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped[0].Params, (platform::AnalyticsEvent::Parameters{{"multiplier_value", amount / 50},
                                                                      {"base_earned_value", 50}}));
    EXPECT_TRUE(rig.panel->IsShown());

    rig.panel->ButtonContinue->Click();
    EXPECT_EQ(rig.Money(), money + 50) << "the plain reward after a cancelled claim";
}

TEST(LevelFinishedPanel, AWatchedClaimPaysTheMultipliedAmountAndGoesOnTwoSecondsLater) {
    ResultRig rig;
    rig.EndLevel(true);
    rig.engine.AdvanceSeconds(0.3);
    rig.panel->ButtonClaim->Click();
    // Read after the tap, which has stopped the arrow, so this is the amount that will be paid.
    const int amount = rig.panel->AmountToClaim();
    const int money = rig.Money();
    // Called directly because no video can play in the test; it stands for the callback of a video
    // watched to the end.
    rig.panel->OnClaimRewardWatched();
    EXPECT_EQ(rig.Money(), money + amount);
    const auto watched = rig.Sent("claim_multiplier_rwd_watched");
    ASSERT_EQ(watched.size(), 1u);
    EXPECT_EQ(watched[0].LevelNumber, 1) << "the completed level's number";
    EXPECT_EQ(watched[0].Params, (platform::AnalyticsEvent::Parameters{{"multiplier_value", amount / 50},
                                                                       {"base_earned_value", 50}}));
    rig.engine.AdvanceSeconds(1.0);
    // The total is already paid, but the display starts 50 below it. After 1.0 s the count has run
    // 0.9 s of its 1.8 s, so it shows 25 of the 50.
    EXPECT_NEAR(std::stoi(rig.panel->TextDiamondTotal->GetText()), money + amount - 50 + 25, 1)
        << "the counter counts up the plain reward, halfway through 1.8 s after a 0.1 s wait";
    // 1.95 s after the reward the panel must still be up; the 0.1 s step below crosses the
    // two-second mark.
    rig.engine.AdvanceSeconds(0.95);
    EXPECT_TRUE(rig.panel->IsShown());
    EXPECT_EQ(rig.menus, 0);
    rig.engine.AdvanceSeconds(0.1);
    EXPECT_FALSE(rig.panel->IsShown());
    EXPECT_EQ(rig.Sent("idle_entered").size(), 1u);
    EXPECT_EQ(rig.menus, 0) << "the way on is the idle club, not the menu";
    EXPECT_EQ(rig.game->CharacterType, CharacterTypes::Overdog);
    EXPECT_EQ(rig.panel->TextDiamondTotal->GetText(), std::to_string(money + amount));
}

TEST(LevelFinishedPanel, NoThanksPaysThePlainRewardOnceAndGoesOnTwoSecondsLater) {
    ResultRig rig;
    rig.EndLevel(true);
    rig.engine.AdvanceSeconds(3.1);
    const int money = rig.Money();
    // Three taps with no time between them: the second and the claim must neither pay nor send an
    // event, so the total rises by 50 and one event is found.
    rig.panel->ButtonContinue->Click();
    rig.panel->ButtonContinue->Click();
    rig.panel->ButtonClaim->Click();
    EXPECT_EQ(rig.Money(), money + 50) << "the buttons lock after the first tap";
    const auto tapped = rig.Sent("claim_multiplier_no_thanks_button_tapped");
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped[0].Params, (platform::AnalyticsEvent::Parameters{{"earned_value", 50}}));
    EXPECT_EQ(tapped[0].LevelNumber, 1);
    EXPECT_TRUE(rig.Sent("claim_multiplier_rwd_button_tapped").empty());
    rig.engine.AdvanceSeconds(2.05);
    EXPECT_FALSE(rig.panel->IsShown());
    EXPECT_EQ(rig.Sent("idle_entered").size(), 1u);
    EXPECT_EQ(rig.game->GameType, GameTypes::Idle);
}

TEST(LevelFinishedPanel, AfterAFailureReplayReturnsToTheMenuAndNoThanksStillPaysWithoutCounting) {
    ResultRig rig;
    rig.EndLevel(false);
    rig.panel->ButtonReplay->Click();
    EXPECT_FALSE(rig.panel->IsShown());
    EXPECT_EQ(rig.menus, 1);

    ResultRig other;
    other.EndLevel(false);
    const int money = other.Money();
    // Calls the handler itself, not the button, so the check does not depend on whether the button
    // can be tapped on the fail page.
    other.panel->OnButtonClickedContinue();
    other.engine.AdvanceSeconds(1.0);
    EXPECT_EQ(other.Money(), money + 50);
    // After a completed level the counter would be only halfway at 1.0 s, so reading the full
    // total here shows that no count is running.
    EXPECT_EQ(other.panel->TextDiamondTotal->GetText(), std::to_string(money + 50))
        << "nothing to count up after a failure: the total stands at once";
}

}  // namespace
