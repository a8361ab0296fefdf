#pragma once
// The how-to-play screen: three instruction cards and a play button rise into view one after the
// other while the background darkens to 0.6; play runs the same intro backwards and, 0.8 s after the
// tap, hides the panel and starts the run.
//
// The intro is built once at initialisation, paused, and kept when it ends; every start value is
// applied at once. Showing the panel plays it forwards from wherever it stands. Nothing in the game
// shows this panel by itself: ShowPanel is ready for whoever wants it. Main loop only.
#include <array>
#include <vector>

#include "platform/tween/SequenceHandle.h"
#include "ui/UIPanel.h"

class CustomButton;

namespace platform {
class RectTransform;
}

class TutorialPanel : public UIPanel {
public:
    static constexpr std::array<float, 3> STEPS_INITIAL_POS{-1700, -2355, -3000};
    static constexpr std::array<float, 3> STEPS_TARGET_POS{750, 100, -550};
    static constexpr float BUTTON_PLAY_INITIAL_POS = -3500;
    static constexpr float BUTTON_PLAY_TARGET_POS = -1040;
    static constexpr float BACKGROUND_ALPHA = 0.6f;
    static constexpr float FADE_OUT_SECONDS = 0.8f;

    CustomButton* ButtonPlay = nullptr;
    // The instruction cards, top to bottom (at least three).
    std::vector<platform::RectTransform*> Steps;

    void Initialize(::UIManager& uiManager) override;
    void ShowPanel() override;
    void HidePanel() override;

    void FadeInAnimation();
    void FadeOutAnimation();
    void InvokeFadeOut();
    void OnButtonClickedPlay() { FadeOutAnimation(); }

    const platform::SequenceHandle& FadeSequence() const { return mFadeSequence; }

private:
    void InitializeSequence();

    platform::SequenceHandle mFadeSequence;
};
