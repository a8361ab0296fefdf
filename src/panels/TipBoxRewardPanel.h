#pragma once
// The tip box's pop-up: opens (sliding in) when the overdog steps onto the box, shows the money in
// the box and offers to claim it by watching a rewarded video; slides out when the overdog steps
// off or the close button is pressed. A watched video empties the box onto the floor and hides the
// pop-up at once. The value shown is always the saved tip box record's.
//
// PopUpT slides along its anchored y in canvas units: on screen at 250 (above the middle of the
// 1080 x 1920 area), off screen at -1000 (below its bottom edge).
//
// Set-up: the UIManager calls Initialize(uiManager); the game scene's builder sets TipBox. A slide
// out of a pop-up that is not shown does nothing (no second "tipbox_popup_closed"). Main loop only.
#include "platform/tween/SequenceHandle.h"
#include "ui/UIPanel.h"

namespace platform {
class RectTransform;
class Text;
}  // namespace platform

class CustomButton;
class TipBox;

class TipBoxRewardPanel : public UIPanel {
public:
    static constexpr float SHOWN_Y = 250.0f;
    static constexpr float HIDDEN_Y = -1000.0f;
    static constexpr float SLIDE_SECONDS = 0.3f;

    platform::Text* TipValueText = nullptr;
    CustomButton* ButtonClaim = nullptr;
    CustomButton* ButtonClose = nullptr;
    platform::RectTransform* PopUpT = nullptr;
    ::TipBox* TipBox = nullptr;

    using UIPanel::Initialize;
    void Initialize(::UIManager& uiManager) override;
    void ShowPanel() override;
    void HidePanel() override;
    void FadeOut();
    void UpdateLabels();
    bool IsSliding() const { return mFadeSequence.IsActive(); }

private:
    int TipValue() const;
    void SlideIn();
    void OnClaim();
    void ClaimTip();
    // A tween of PopUpT's anchored y from `from` (at once) to `to`.
    platform::TweenHandle Slide(float from, float to);

    platform::SequenceHandle mFadeSequence;
};
