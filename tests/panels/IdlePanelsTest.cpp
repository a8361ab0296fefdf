/*
 * Checks the club's money overlay and the tip box pop-up against a club with a real tip box. The
 * fixture wires the panels into the UIManager by their Panels index and connects the pop-up to the
 * box; StartWithTip then starts the club and gives the box its tip. The tests show, slide and
 * claim through the panels' own methods and compare texts, positions and the money values recorded
 * with the analytics events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "club/ClubFixture.h"
#include "club/CollectibleTipBoxMoney.h"
#include "club/TipBox.h"
#include "content/IdlePanelsBuilder.h"
#include "panels/IdlePanel.h"
#include "panels/TipBoxRewardPanel.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "services/AdsManager.h"
#include "ui/CustomButton.h"
#include "ui/UIManager.h"

namespace {

// The club with the interface's idle panels, a tip box of two pieces and ads that pay at once.
class IdlePanelsTest : public ::testing::Test {
protected:
    // The panels, the box and the managers are connected here, before StartWithTip starts the
    // club, so that they are in place when the game first runs.
    IdlePanelsTest() {
        GameManager& gm = *club.game.gameManager;
        Brevan::Ads::AdsManager::CreateShared(club.game.engine, "7c2d95fa0");
        platform::Canvas& canvas = platform::UiBuilder::CreateCanvas(club.game.engine.MainScene(), "Canvas");
        ui = &club.Child("UIManager").AddComponent<UIManager>();
        idle = &IdlePanelsBuilder::BuildIdle(canvas.GetTransform());
        popUp = &IdlePanelsBuilder::BuildTipBoxReward(canvas.GetTransform());
        ui->UIPanels[static_cast<std::size_t>(Panels::Idle)] = idle;
        ui->UIPanels[static_cast<std::size_t>(Panels::TipBoxReward)] = popUp;
        gm.UIManager = ui;
        platform::GameObject& object = club.Child("TipBox");
        box = &object.AddComponent<TipBox>();
        // Two pieces make the split easy to check: a tip of 400 gives 200 for each. They start
        // inactive, as pieces that are not out yet.
        for (int i = 0; i < 2; ++i) {
            platform::GameObject& piece = club.Child("Tip", &object.GetTransform());
            piece.AddComponent<platform::BoxCollider>().SetIsTrigger(true);
            box->CollectibleTipBoxMoneyList.push_back(&piece.AddComponent<CollectibleTipBoxMoney>());
            piece.SetActive(false);
        }
        popUp->TipBox = box;
    }

    // The order matters: the club has to be running before its managers are used, and the tip has
    // to be stored before Initialize, which is given the game manager and not the amount.
    void StartWithTip(int tip) {
        club.Start();
        club.game.engine.StepFrames(2);
        club.game.gameManager->AdsManager->DeactivateAllAds();  // a rewarded video pays at once
        club.game.gameManager->JsonConverter->UpdateTipBoxData(tip);
        box->Initialize(*club.game.gameManager);
    }

    float PopUpY() const { return popUp->PopUpT->AnchoredPosition().y; }

    // The "money_to_collect" of every event of the name, in order.
    std::vector<int> Sent(const std::string& name) const {
        std::vector<int> values;
        for (const auto& event : club.game.analytics->Events())
            if (event.Name == name)
                for (const auto& [key, value] : event.Params)
                    if (key == "money_to_collect") values.push_back(value);
        return values;
    }

    // Sends the whole sequence of a tap, down, up and click, so that the button's pressed state is
    // also left as a real tap leaves it.
    static void Click(CustomButton& button) {
        platform::PointerEventData data;
        button.OnPointerDown(data);
        button.OnPointerUp(data);
        button.OnPointerClick(data);
    }

    // The panels and the box are components of objects in this club's scene; the pointers below do
    // not own them.
    ClubFixture club;
    UIManager* ui = nullptr;
    IdlePanel* idle = nullptr;
    TipBoxRewardPanel* popUp = nullptr;
    TipBox* box = nullptr;
};

// The overlay takes the total when it is shown and again on each change: 120 at first, then 130
// after a payment of 10 without a new show.
TEST_F(IdlePanelsTest, TheOverlayShowsInTheClubAndItsMoneyFollowsEveryPickUp) {
    StartWithTip(0);
    club.SetMoney(120);
    club.game.gameManager->IdleEntered();
    EXPECT_TRUE(idle->IsShown());
    EXPECT_EQ(idle->TotalCoinText->GetText(), "120");
    EXPECT_EQ(idle->LevelNumberText->GetText(),
              "LEVEL " + std::to_string(club.game.gameManager->CurrentLevelNumber()));
    club.players->CoinCountUpdated(10);  // a money piece paid in
    EXPECT_EQ(idle->TotalCoinText->GetText(), "130");
    club.game.gameManager->IdleExit();
    EXPECT_FALSE(idle->IsShown());
}

// FadeOut does not continue from where the slide-in had got to: it starts from SHOWN_Y. The jump
// shows one frame later, when y is above 100 and within 200 of SHOWN_Y.
TEST_F(IdlePanelsTest, SteppingOffDuringTheSlideInSlidesOutFromTwoHundredFifty) {
    StartWithTip(300);
    popUp->ShowPanel();
    EXPECT_EQ(Sent("tipbox_popup_opened"), std::vector<int>{300});
    EXPECT_EQ(popUp->TipValueText->GetText(), "$300");
    club.game.engine.StepFrames(6);  // 0.1 s into the 0.3 s slide
    EXPECT_GT(PopUpY(), TipBoxRewardPanel::HIDDEN_Y);
    EXPECT_LT(PopUpY(), TipBoxRewardPanel::SHOWN_Y);

    popUp->FadeOut();
    club.game.engine.StepFrames(1);
    EXPECT_NEAR(PopUpY(), TipBoxRewardPanel::SHOWN_Y, 200.0f) << "it starts from the shown place";
    EXPECT_GT(PopUpY(), 100.0f);
    EXPECT_TRUE(popUp->IsShown());
    // With the frame before, this is 21 frames or 0.35 s, enough for a 0.3 s slide. The panel
    // counts as shown until the slide ends.
    club.game.engine.StepFrames(20);
    EXPECT_FLOAT_EQ(PopUpY(), TipBoxRewardPanel::HIDDEN_Y);
    EXPECT_FALSE(popUp->IsShown());
    EXPECT_EQ(Sent("tipbox_popup_closed"), std::vector<int>{300});
    popUp->FadeOut();  // stepping off a closed pop-up closes nothing more
    club.game.engine.StepFrames(20);
    EXPECT_EQ(Sent("tipbox_popup_closed").size(), 1u);
}

// As the video pays at once, the single Click runs the claim to its end. The tapped and watched
// events still carry 400, but the box is emptied before the pop-up closes, so the closing event
// carries 0.
TEST_F(IdlePanelsTest, AClaimEmptiesTheBoxAndClosesWithZero) {
    StartWithTip(400);
    club.SetMoney(0);
    popUp->ShowPanel();
    ASSERT_TRUE(popUp->ButtonClaim->IsInteractable());
    Click(*popUp->ButtonClaim);

    EXPECT_EQ(Sent("tipbox_claim_rwd_button_tapped"), std::vector<int>{400});
    EXPECT_EQ(Sent("tipbox_claim_rwd_watched"), std::vector<int>{400});
    EXPECT_EQ(Sent("tipbox_popup_closed"), std::vector<int>{0});
    EXPECT_FALSE(popUp->IsShown()) << "hidden at once, no slide";
    EXPECT_EQ(box->CurrentTipValue(), 0);
    EXPECT_EQ(box->PiecesOut(), 2);
    EXPECT_EQ(box->CollectibleTipBoxMoneyList[0]->Amount, 200);
    EXPECT_TRUE(popUp->ButtonClaim->IsInteractable());
}

// The lock is set when the pop-up shows a tip of zero.
TEST_F(IdlePanelsTest, AnEmptyBoxCannotBeClaimed) {
    StartWithTip(0);
    popUp->ShowPanel();
    EXPECT_FALSE(popUp->ButtonClaim->IsInteractable());
    EXPECT_EQ(popUp->TipValueText->GetText(), "$0");
}

}  // namespace
