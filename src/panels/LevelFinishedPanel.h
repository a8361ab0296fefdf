#pragma once
// The result screen of a run, shown one second after the level ends with its success or its failure
// page.
//
// Success: a plain reward (remote "LevelEndEarnedMoney") taken with the no-thanks button, which grows
// in after "NoThanksTimer" seconds; or a claim: an arrow swings ±20° over the multiplier strip
// ("ClaimMultiplierValues", index 0 at the +20° end) and the claim button plays a rewarded ad that
// pays the reward times the multiplier under the arrow where it stopped. Either way the money flies
// into the total and two seconds (real time) later the panel closes and the game goes on to the club.
// Failure: the replay button returns to the main menu, which builds the level afresh.
//
// Set-up: the panel manager calls Initialize(uiManager); the scene references (buttons, pages, labels,
// arrow) are set by the builder before that and any may be missing. Main loop only.
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/tween/SequenceHandle.h"
#include "ui/UIPanel.h"

class CustomButton;

namespace platform {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace platform

class LevelFinishedPanel : public UIPanel {
public:
    static constexpr float SHOW_DELAY_SECONDS = 1.0f;
    static constexpr float ARROW_START_DELAY = 0.25f;
    static constexpr float NO_THANKS_GROW_SECONDS = 1.0f;
    static constexpr float CLOSE_DELAY_SECONDS = 2.0f;
    static constexpr float REWARD_ANIMATION_DELAY = 0.1f;
    static constexpr float REWARD_ANIMATION_SECONDS = 1.8f;
    static constexpr int FLYING_ICONS = 5;
    static constexpr const char* ARROW_SWING_ID = "Dynamic";

    CustomButton* ButtonReplay = nullptr;
    platform::CanvasGroup* FailCanvas = nullptr;
    CustomButton* ButtonContinue = nullptr;
    platform::CanvasGroup* SuccessCanvas = nullptr;
    platform::Text* TextDiamondReward = nullptr;
    platform::Text* TextDiamondTotal = nullptr;
    platform::Image* ImageDiamondReward = nullptr;
    platform::Image* ImageDiamondTotal = nullptr;
    CustomButton* ButtonClaim = nullptr;
    platform::RectTransform* MultiplierArrow = nullptr;
    platform::Text* TextClaimMultiplier = nullptr;
    std::vector<platform::Text*> ClaimMultiplierTexts;

    void Initialize(::UIManager& uiManager) override;
    void ShowPanel() override;
    void HidePanel() override;

    void OnLevelCompleted();
    void OnLevelFailed();
    void OnIdleStarted() { HidePanel(); }
    void OnButtonClickedReplay();
    void OnButtonClickedContinue();
    void OnButtonClickedClaim();
    // The rewarded ad's two outcomes (the callbacks the claim hands to the ads manager).
    void OnClaimRewardWatched();
    void OnClaimRewardCancelled();

    // Reads the arrow and updates the index and the claim amount.
    void CheckArrowPosition();

    // An angle in degrees (as a transform reports it, 0 … 360, or any other) brought to −180 … 180 and
    // clamped to the arrow's swing.
    static float NormalizedArrowAngle(float degrees, float limit = 20.0f);
    // The multiplier index under an arrow at `angle` (normalised degrees).
    static int MultiplierIndexForAngle(float angle);

    // --- state, for checks and the dump
    bool IsSuccessPage() const { return mSuccessPage; }
    float ArrowStopPos() const { return mArrowStopPos; }
    int LastMultiplierIndex() const { return mLastMultiplierIndex; }
    int AmountBeforeClaim() const { return mAmountBeforeClaim; }
    int AmountToClaim() const { return mAmountToClaim; }
    int DiamondReward() const { return mDiamondReward; }
    const std::vector<int>& ClaimMultiplierValues() const { return mClaimMultiplierValues; }
    float MultiplierArrowAnimTime() const { return mMultiplierArrowAnimTime; }

protected:
    void UnsubscribeEvents(::GameManager& gameManager) override;

private:
    void ReadRemoteValues();
    void StartArrow();
    void KillArrow();
    void SetButtonsInteraction(bool interaction);
    void PlayClick();
    void ShowPage(bool success);
    void CloseAndGoOn();
    void GoOnToTheClub();
    void PayReward(int amount);
    int MultiplierAt(int index) const;
    platform::Routine AnimateRewards(float delay, float duration);
    platform::Routine AnimateRewardText(float duration);

    std::vector<int> mClaimMultiplierValues;
    float mRotationLimit = 20.0f;
    float mMultiplierArrowAnimTime = 0.35f;
    float mArrowStopPos = 0.0f;
    int mAmountBeforeClaim = 50;
    int mAmountToClaim = 0;
    int mLastMultiplierIndex = 2;
    int mNoThanksTimer = 2;
    platform::SequenceHandle mOpenNoThanksButtonsSequence;
    int mDiamondReward = 0;
    bool mSuccessPage = true;
};
