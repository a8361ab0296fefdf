/*
 * Runs the result page after a level and pays its reward. A completed or failed level picks the
 * page and opens the panel after a delay; opening starts an arrow swinging over a strip of
 * multipliers. Each update of the arrow stores the multiplier under it and the amount to claim,
 * which is what a claim pays once its ad was watched, while continuing pays the plain amount. Both
 * ways then animate the coins and close after a delay. The buttons' interaction state is what
 * keeps one result from being paid twice.
 */
#include "panels/LevelFinishedPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "core/JsonConverter.h"
#include "core/MoneyMath.h"
#include "core/Utilities.h"
#include "doll/PlayerManager.h"
#include "finish/LevelFinishPlatform.h"
#include "levels/LevelManager.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/util/DebugLog.h"
#include "services/AdsManager.h"
#include "services/CustomEventManager.h"
#include "services/RemoteConfigManager.h"
#include "services/SoundManager.h"
#include "ui/CustomButton.h"
#include "ui/UIManager.h"

namespace tt = platform::TransformTween;

namespace {

void SetLabel(platform::Text* label, int value) {
    if (label) label->SetText(std::to_string(value));
}

}  // namespace

void LevelFinishedPanel::Initialize(::UIManager& uiManager) {
    UIPanel::Initialize(uiManager);
    if (ButtonReplay)
        ButtonReplay->Initialize(
            &uiManager, [this] { OnButtonClickedReplay(); }, true);
    if (ButtonContinue)
        ButtonContinue->Initialize(
            &uiManager, [this] { OnButtonClickedContinue(); }, true);
    if (ButtonClaim)
        ButtonClaim->Initialize(
            &uiManager, [this] { OnButtonClickedClaim(); }, true);
    if (::GameManager* gameManager = GetGameManager()) {
        gameManager->OnLevelCompleted.Subscribe(this, &LevelFinishedPanel::OnLevelCompleted);
        gameManager->OnLevelFailed.Subscribe(this, &LevelFinishedPanel::OnLevelFailed);
        gameManager->OnIdleEntered.Subscribe(this, &LevelFinishedPanel::OnIdleStarted);
    }
    // The values are read here and not when the panel opens, so the pages work with what the
    // configuration held at this point.
    ReadRemoteValues();
}

void LevelFinishedPanel::UnsubscribeEvents(::GameManager& gameManager) {
    gameManager.OnLevelCompleted.Unsubscribe(this, &LevelFinishedPanel::OnLevelCompleted);
    gameManager.OnLevelFailed.Unsubscribe(this, &LevelFinishedPanel::OnLevelFailed);
    gameManager.OnIdleEntered.Unsubscribe(this, &LevelFinishedPanel::OnIdleStarted);
}

// Without a remote configuration only the multipliers get a fallback; the other values stay as
// they are. The fallback has five entries, one for each index that MultiplierIndexForAngle can
// return.
void LevelFinishedPanel::ReadRemoteValues() {
    const ::GameManager* gameManager = GetGameManager();
    const auto* remote = gameManager ? gameManager->RemoteConfigManager : nullptr;
    if (remote) {
        mMultiplierArrowAnimTime = remote->GetClaimArrowSpeed();
        mAmountBeforeClaim = remote->GetLevelEndEarnedMoney();
        mClaimMultiplierValues = remote->GetClaimMultiplierValues();
        mNoThanksTimer = remote->GetNoThanksTimer();
    } else {
        mClaimMultiplierValues = {2, 3, 5, 3, 2};
    }
    if (mClaimMultiplierValues.size() < ClaimMultiplierTexts.size())
        platform::DebugLog::Log(
            "LevelFinishedPanel: fewer multipliers than labels; the extra labels read x1");
    for (std::size_t i = 0; i < ClaimMultiplierTexts.size(); ++i)
        if (ClaimMultiplierTexts[i])
            ClaimMultiplierTexts[i]->SetText("x" + std::to_string(MultiplierAt(static_cast<int>(i))));
}

// With a list of {2, 3, 5}, index 2 gives 5 and index 3 gives 1.
int LevelFinishedPanel::MultiplierAt(int index) const {
    // A list shorter than the strip pays the plain reward for the missing places.
    return index >= 0 && static_cast<std::size_t>(index) < mClaimMultiplierValues.size()
               ? mClaimMultiplierValues[static_cast<std::size_t>(index)]
               : 1;
}

void LevelFinishedPanel::ShowPage(bool success) {
    mSuccessPage = success;
    if (success) {
        Utilities::Close(FailCanvas);
        Utilities::Open(SuccessCanvas);
    } else {
        Utilities::Close(SuccessCanvas);
        Utilities::Open(FailCanvas);
    }
}

void LevelFinishedPanel::OnLevelCompleted() {
    if (UIManager) UIManager->OpenRateUsPopup();
    // The plain amount, before any multiplier; the counting label uses it later.
    mDiamondReward = mAmountBeforeClaim;
    ShowPage(true);
    Invoke("ShowPanel", SHOW_DELAY_SECONDS, [this] { ShowPanel(); });
}

void LevelFinishedPanel::OnLevelFailed() {
    // With no reward, the counting label has nothing to count up.
    mDiamondReward = 0;
    ShowPage(false);
    Invoke("ShowPanel", SHOW_DELAY_SECONDS, [this] { ShowPanel(); });
}

void LevelFinishedPanel::ShowPanel() {
    UIPanel::ShowPanel();
    // Ends the sequence of an earlier showing, so that it cannot grow the button ahead of the new
    // timer.
    mOpenNoThanksButtonsSequence.Kill();
    if (ButtonContinue) {
        platform::Transform& button = ButtonContinue->GetTransform();
        button.SetLocalScale({0, 0, 0});  // out of sight until it grows in
        mOpenNoThanksButtonsSequence = GetEngine().Tweens().Sequence();
        // With a timer of 3 the button stays at scale 0 for three seconds and then grows, leaving
        // the claim as the first choice on view.
        mOpenNoThanksButtonsSequence.Insert(static_cast<float>(mNoThanksTimer),
                                            tt::Scale(button, 1.0f, NO_THANKS_GROW_SECONDS));
    }
    // A claim or continue on an earlier showing left the buttons switched off.
    SetButtonsInteraction(true);
    SetLabel(TextDiamondReward, mAmountBeforeClaim);
    const ::GameManager* gameManager = GetGameManager();
    SetLabel(TextDiamondTotal,
             gameManager && gameManager->PlayerManager ? gameManager->PlayerManager->GetTotalCoinCount() : 0);
    StartArrow();
}

void LevelFinishedPanel::HidePanel() {
    UIPanel::HidePanel();
}

void LevelFinishedPanel::KillArrow() {
    if (MultiplierArrow) tt::Kill(MultiplierArrow->GetTransform());
}

// The arrow's swing does not slow with the game's time scale: it runs on real time.
void LevelFinishedPanel::StartArrow() {
    // Showing the panel again must not leave two tweens turning the same arrow.
    KillArrow();
    // Without an arrow the angle counts as 0, which is index 2, so the claim still has an amount.
    if (!MultiplierArrow) {
        CheckArrowPosition();
        return;
    }
    platform::Transform& arrow = MultiplierArrow->GetTransform();
    const float limit = mRotationLimit;
    const float swing = mMultiplierArrowAnimTime;
    // From the middle, the first swing covers the limit once in `swing` seconds; the loop then
    // covers twice the limit in twice the time. The arrow so keeps one speed.
    tt::LocalRotate(arrow, {0, 0, -limit}, swing)
        .SetDelay(ARROW_START_DELAY)
        .SetEase(platform::Ease::Linear)
        .SetUpdate(platform::TweenUpdateMode::RealTime)
        .OnUpdate([this] { CheckArrowPosition(); })
        .OnComplete([this, &arrow, limit, swing] {
            // Swings between the two limits without end, until KillArrow.
            tt::LocalRotate(arrow, {0, 0, limit}, 2 * swing)
                .SetEase(platform::Ease::Linear)
                .SetUpdate(platform::TweenUpdateMode::RealTime)
                .SetLoops(-1, platform::LoopType::Yoyo)
                .SetId(ARROW_SWING_ID)
                .OnUpdate([this] { CheckArrowPosition(); });
        });
    // The tween starts only after its delay; checking now gives the label and an early claim a
    // current amount.
    CheckArrowPosition();
}

// Turns an Euler angle into a signed one around 0 and keeps it within the limit: 350 becomes -10,
// and 725 becomes 5. The limit must not be negative, since std::clamp needs its low end no higher
// than its high end.
float LevelFinishedPanel::NormalizedArrowAngle(float degrees, float limit) {
    float a = degrees;
    while (a > 360.0f) a -= 360.0f;
    while (a < -360.0f) a += 360.0f;
    if (a > 180.0f) a -= 360.0f;
    if (a < -180.0f) a += 360.0f;
    return std::clamp(a, -limit, limit);
}

// Index 0 lies at the largest positive angle, and a boundary belongs to the lower index: 5.0 gives
// 1, 4.9 gives 2, -13.75 gives 3 and -14 gives 4. The bands are not equally wide, so they must
// match the drawn strip.
int LevelFinishedPanel::MultiplierIndexForAngle(float a) {
    if (a >= 14.5f) return 0;
    if (a >= 5.0f) return 1;
    if (a >= -3.75f) return 2;
    if (a >= -13.75f) return 3;
    return 4;
}

void LevelFinishedPanel::CheckArrowPosition() {
    const float z = MultiplierArrow ? MultiplierArrow->GetTransform().LocalEulerAngles().z : 0.0f;
    mArrowStopPos = NormalizedArrowAngle(z, mRotationLimit);
    mLastMultiplierIndex = MultiplierIndexForAngle(mArrowStopPos);
    // The amount is stored as well as shown, so that a claim pays the figure on the label.
    mAmountToClaim = MoneyMath::Multiply(mAmountBeforeClaim, MultiplierAt(mLastMultiplierIndex));
    SetLabel(TextClaimMultiplier, mAmountToClaim);
}

void LevelFinishedPanel::SetButtonsInteraction(bool interaction) {
    if (ButtonClaim) ButtonClaim->SetInteraction(interaction);
    if (ButtonContinue) ButtonContinue->SetInteraction(interaction);
}

void LevelFinishedPanel::PlayClick() {
    if (::GameManager* gameManager = GetGameManager(); gameManager && gameManager->SoundManager)
        gameManager->SoundManager->PlayClickSound(ClickSounds::Click);
}

void LevelFinishedPanel::OnButtonClickedClaim() {
    // Refuses another press while an ad or a payment from an earlier one is under way.
    if (ButtonClaim && !ButtonClaim->IsInteractable()) return;
    ::GameManager* gameManager = GetGameManager();
    const int multiplier = MultiplierAt(mLastMultiplierIndex);
    if (gameManager && gameManager->CustomEventManager)
        gameManager->CustomEventManager->SendClaimMultiplierRwdButtonTapped(multiplier, mAmountBeforeClaim);
    KillArrow();  // the arrow stops; the last check's amount stands
    // Switched off before the ad is asked for; only a cancel or a new showing switches the buttons
    // on again.
    SetButtonsInteraction(false);
    PlayClick();
    // Null when there is no manager and also when it is of another type; both end as a cancel.
    auto* ads = gameManager ? dynamic_cast<Brevan::Ads::AdsManager*>(gameManager->AdsManager) : nullptr;
    if (!ads) {
        // No ads manager in this scene: nothing can be shown, so the claim is given up like a cancel.
        platform::DebugLog::Log("LevelFinishedPanel: no ads manager; the claim is cancelled");
        OnClaimRewardCancelled();
        return;
    }
    // The ad may finish after this panel was destroyed. The callbacks test this watch before they
    // touch `this`.
    const platform::WeakLife life = Watch();
    ads->ShowRewarded(
        [this, life] {
            if (!life.expired()) OnClaimRewardWatched();
        },
        [this, life] {
            if (!life.expired()) OnClaimRewardCancelled();
        });
}

void LevelFinishedPanel::OnClaimRewardWatched() {
    ::GameManager* gameManager = GetGameManager();
    const int multiplier = MultiplierAt(mLastMultiplierIndex);
    if (gameManager && gameManager->CustomEventManager)
        gameManager->CustomEventManager->SendClaimMultiplierRwdWatched(multiplier, mAmountBeforeClaim);
    // Paid before the animation starts, because the counting label takes the player's total as its
    // end value.
    PayReward(mAmountToClaim);
    StartRoutine(AnimateRewards(REWARD_ANIMATION_DELAY, REWARD_ANIMATION_SECONDS));
    PlayClick();
    // Timed in real time, like the arrow, so the game's time scale does not delay the closing.
    InvokeRealtime("CloseAndGoOn", CLOSE_DELAY_SECONDS, [this] { CloseAndGoOn(); });
}

// The level's reward is owed from its completion on (the saved pending result); paying it clears
// that part in the same save, so it is paid once whenever the game ends.
void LevelFinishedPanel::PayReward(int amount) {
    ::GameManager* gameManager = GetGameManager();
    if (!gameManager) return;
    if (JsonConverter* converter = gameManager->JsonConverter) {
        // Only the reward is cleared; the rest of the pending result is written back as it stands.
        // This comes before the coins are handed over.
        converter->PendingResult.Reward = 0;
        converter->WritePendingResult();
    }
    if (gameManager->PlayerManager) gameManager->PlayerManager->CoinCountUpdated(amount);
}

void LevelFinishedPanel::OnClaimRewardCancelled() {
    // The arrow is not started again, so a second try claims the same amount as the first.
    SetButtonsInteraction(true);
}

void LevelFinishedPanel::OnButtonClickedContinue() {
    if (ButtonContinue && !ButtonContinue->IsInteractable()) return;
    ::GameManager* gameManager = GetGameManager();
    if (gameManager && gameManager->CustomEventManager)
        gameManager->CustomEventManager->SendClaimMultiplierNoThanksButtonTapped(mAmountBeforeClaim);
    PlayClick();
    SetButtonsInteraction(false);
    KillArrow();
    // Pays the plain amount, wherever the arrow stopped.
    PayReward(mAmountBeforeClaim);
    StartRoutine(AnimateRewards(REWARD_ANIMATION_DELAY, REWARD_ANIMATION_SECONDS));
    // Nothing waits for this ad: the reward is already paid, and the closing timer starts straight
    // after the call.
    if (auto* ads = gameManager ? dynamic_cast<Brevan::Ads::AdsManager*>(gameManager->AdsManager) : nullptr)
        ads->ShowInterstitial(true);
    InvokeRealtime("CloseAndGoOn", CLOSE_DELAY_SECONDS, [this] { CloseAndGoOn(); });
}

// Pays nothing. The finish platform is told of the replay before the game returns to the main
// menu.
void LevelFinishedPanel::OnButtonClickedReplay() {
    PlayClick();
    HidePanel();
    ::GameManager* gameManager = GetGameManager();
    if (!gameManager) return;
    if (gameManager->LevelManager)
        if (auto* finish =
                dynamic_cast<::LevelFinishPlatform*>(gameManager->LevelManager->LevelFinishPlatform))
            finish->OnLevelReplayed();
    gameManager->ResetToMainMenu();
}

void LevelFinishedPanel::CloseAndGoOn() {
    HidePanel();
    GoOnToTheClub();
}

// The way on is the idle club. Until the club is built the idle mode has nothing to show, so after
// announcing it the game goes back to the main menu, where the next level is already set up; the
// club replaces the second step.
void LevelFinishedPanel::GoOnToTheClub() {
    ::GameManager* gameManager = GetGameManager();
    if (!gameManager) return;
    gameManager->IdleEntered();
    // Without an OverdogManager there is nothing to stay in the idle mode for, so the menu follows
    // at once.
    if (!gameManager->OverdogManager) gameManager->ResetToMainMenu();
}

platform::Routine LevelFinishedPanel::AnimateRewards(float delay, float duration) {
    if (delay > 0) co_await platform::WaitForSeconds(delay);
    // If either image is unset the icons are left out, but the total still counts up below.
    if (ImageDiamondReward && ImageDiamondTotal) {
        platform::Transform& panel = GetTransform();
        const platform::Vector3 from = ImageDiamondReward->GetTransform().Position();
        const platform::Vector3 to = ImageDiamondTotal->GetTransform().Position();
        for (int i = 1; i <= FLYING_ICONS; ++i) {
            // All icons start together and each takes longer than the one before, so they arrive
            // in turn: five icons over 1 second would land at 0.2, 0.4 and so on up to 1.0.
            const float seconds = static_cast<float>(i) / FLYING_ICONS * duration;
            platform::GameObject& copy = GetScene().CreateObject("FlyingReward", &panel);
            auto& rect = copy.AddComponent<platform::RectTransform>();
            rect.SizeDelta = ImageDiamondReward->GetRectTransform().Size();
            auto& image = copy.AddComponent<platform::Image>();
            image.CopyLook(*ImageDiamondReward);
            // The copies fly over the panel and must not catch presses meant for its buttons.
            image.RaycastTarget = false;
            platform::Transform& t = copy.GetTransform();
            t.SetPosition(from);
            t.SetLocalScale({0.6f, 0.6f, 1});
            tt::Scale(t, 1.0f, seconds);
            tt::Move(t, to, seconds);
            platform::Scene* scene = &GetScene();
            // The copy is a child of the panel and may be gone before the timer fires; the watch
            // prevents a second destroy.
            const platform::WeakLife copyLife = copy.Watch();
            Invoke("DestroyFlyingReward" + std::to_string(i), seconds, [scene, &copy, copyLife] {
                if (!copyLife.expired()) scene->Destroy(copy);
            });
        }
    }
    // Starts as the icons take off, not when they land, and is given the same duration.
    StartRoutine(AnimateRewardText(duration));
}

platform::Routine LevelFinishedPanel::AnimateRewardText(float duration) {
    const ::GameManager* gameManager = GetGameManager();
    const float end = gameManager && gameManager->PlayerManager
                          ? static_cast<float>(gameManager->PlayerManager->GetTotalCoinCount())
                          : 0.0f;
    // A reward of 100 over 2 seconds counts 50 a second; with a total of 600 the label runs from
    // 500 to 600.
    const float speed = duration > 0 ? static_cast<float>(mDiamondReward) / duration : 0.0f;
    float current = end - static_cast<float>(mDiamondReward);
    SetLabel(TextDiamondTotal, static_cast<int>(current));
    // With no reward the start equals the end and the loop is skipped.
    while (current < end) {
        current += GetEngine().GetTime().DeltaTime() * speed;
        // The last frame usually steps past the end, so the shown value is capped at the real
        // total.
        SetLabel(TextDiamondTotal, static_cast<int>(std::min(current, end)));
        co_await platform::NextFrame();
    }
}
