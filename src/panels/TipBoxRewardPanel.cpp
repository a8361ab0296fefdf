/*
 * Shows the current tip in a sliding pop-up and lets the player claim it by watching a rewarded
 * ad. ShowPanel fills the label and slides the pop-up in; the close button slides it out and hides
 * the panel at the end, while a finished claim empties the box and hides it at once. One sequence
 * handle holds the running slide, so each new movement kills the last.
 */
#include "panels/TipBoxRewardPanel.h"

#include <string>

#include "club/TipBox.h"
#include "core/GameManager.h"
#include "core/JsonConverter.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "services/CustomEventManager.h"
#include "services/SoundManager.h"
#include "ui/CustomButton.h"

void TipBoxRewardPanel::Initialize(::UIManager& uiManager) {
    UIPanel::Initialize(uiManager);
    if (ButtonClaim)
        ButtonClaim->Initialize(
            &uiManager, [this] { OnClaim(); }, true);
    if (ButtonClose)
        ButtonClose->Initialize(
            &uiManager, [this] { FadeOut(); }, true);
}

// Read afresh on each call, so the result changes once the stored tip does; 0 when there is no
// data to read.
int TipBoxRewardPanel::TipValue() const {
    ::GameManager* gameManager = GetGameManager();
    return gameManager && gameManager->JsonConverter ? gameManager->JsonConverter->TipBoxData.CurrentTipValue
                                                     : 0;
}

void TipBoxRewardPanel::ShowPanel() {
    ::GameManager* gameManager = GetGameManager();
    if (gameManager && gameManager->CustomEventManager)
        gameManager->CustomEventManager->SendTipBoxPopUpOpened(TipValue());
    UpdateLabels();
    // An empty box has nothing to claim, so no ad is offered for it.
    if (ButtonClaim) ButtonClaim->SetInteraction(TipValue() > 0);
    SlideIn();
    UIPanel::ShowPanel();
}

void TipBoxRewardPanel::UpdateLabels() {
    if (TipValueText) TipValueText->SetText("$" + std::to_string(TipValue()));
}

// Needs PopUpT to be set; both callers check it first. Only y is animated, and x is read again at
// each step, so a sideways position is kept.
platform::TweenHandle TipBoxRewardPanel::Slide(float from, float to) {
    platform::RectTransform& rect = *PopUpT;
    return GetEngine()
        .Tweens()
        .To(
            rect.Watch(), [&rect] { return rect.AnchoredPosition().y; },
            [&rect](float y) {
                rect.SetAnchoredPosition({rect.AnchoredPosition().x, y});
            },
            to, SLIDE_SECONDS)
        .From(from);
}

void TipBoxRewardPanel::SlideIn() {
    mFadeSequence.Kill();
    if (!PopUpT) return;
    mFadeSequence = GetEngine().Tweens().Sequence();
    mFadeSequence.Append(Slide(HIDDEN_Y, SHOWN_Y));
}

void TipBoxRewardPanel::FadeOut() {
    // A hidden panel has nothing to slide, and going on would report a second closing.
    if (!IsShown()) return;
    mFadeSequence.Kill();
    if (!PopUpT) {
        HidePanel();
        return;
    }
    mFadeSequence = GetEngine().Tweens().Sequence();
    // Hiding waits for the slide to end, or the pop-up would vanish before it had moved.
    mFadeSequence.Append(Slide(SHOWN_Y, HIDDEN_Y)).OnComplete([this, life = Watch()] {
        if (!life.expired()) HidePanel();
    });
}

void TipBoxRewardPanel::HidePanel() {
    ::GameManager* gameManager = GetGameManager();
    if (gameManager && gameManager->CustomEventManager)
        gameManager->CustomEventManager->SendTipBoxPopUpClosed(TipValue());
    UIPanel::HidePanel();
}

void TipBoxRewardPanel::OnClaim() {
    ::GameManager* gameManager = GetGameManager();
    if (!gameManager) return;
    if (gameManager->CustomEventManager)
        gameManager->CustomEventManager->SendTipBoxClaimRwdButtonTapped(TipValue());
    if (gameManager->SoundManager) gameManager->SoundManager->PlayClickSound(ClickSounds::Click);
    // Blocks further taps while the ad runs; ClaimTip or the next ShowPanel sets the button again.
    if (ButtonClaim) ButtonClaim->SetInteraction(false);
    if (gameManager->AdsManager)
        gameManager->AdsManager->ShowRewarded([this, life = Watch()] {
            if (!life.expired()) ClaimTip();
        });
}

void TipBoxRewardPanel::ClaimTip() {
    ::GameManager* gameManager = GetGameManager();
    // Sent before the box is emptied, so the event carries the tip that was claimed.
    if (gameManager && gameManager->CustomEventManager)
        gameManager->CustomEventManager->SendTipBoxClaimRwdWatched(TipValue());
    if (TipBox) TipBox->EmptyTipBox();
    if (ButtonClaim) ButtonClaim->SetInteraction(true);
    // Stops a slide still under way, since the panel is now hidden without one.
    mFadeSequence.Kill();
    HidePanel();
}
