/*
 * Builds one paused tween sequence for the whole intro and plays it in both directions. Initialize
 * wires the play button and builds the sequence, so it has to run before the panel is shown.
 * ShowPanel opens the panel and plays forwards; a tap plays backwards and schedules InvokeFadeOut,
 * which closes the canvas group and starts the run.
 */
#include "panels/TutorialPanel.h"

#include "core/GameManager.h"
#include "core/Utilities.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/DebugLog.h"
#include "ui/CustomButton.h"

namespace {

// A tween of an element's anchored y from `from` (applied at once) to `to`.
platform::TweenHandle AnchoredY(platform::TweenManager& tweens, platform::RectTransform& rect, float from,
                                float to, float duration) {
    return tweens
        .To(
            rect.Watch(), [&rect] { return rect.AnchoredPosition().y; },
            [&rect](float y) {
                // x is read again at each step, so the tween moves only y and keeps a change of x
                // made meanwhile.
                rect.SetAnchoredPosition({rect.AnchoredPosition().x, y});
            },
            to, duration)
        .From(from)
        .SetEase(platform::Ease::OutExpo);
}

}  // namespace

void TutorialPanel::Initialize(::UIManager& uiManager) {
    UIPanel::Initialize(uiManager);
    if (ButtonPlay)
        ButtonPlay->Initialize(
            &uiManager, [this] { OnButtonClickedPlay(); }, true);
    InitializeSequence();
}

void TutorialPanel::InitializeSequence() {
    platform::TweenManager& tweens = GetEngine().Tweens();
    mFadeSequence = tweens.Sequence();
    // Without this the sequence would be discarded at its end, leaving nothing for PlayBackwards
    // to run.
    mFadeSequence.SetAutoKill(false);
    constexpr float starts[] = {0.0f, 0.15f, 0.3f};
    // A null card is skipped without shifting the others' times: the third still runs from 0.3 to
    // 0.7 s.
    for (std::size_t i = 0; i < STEPS_INITIAL_POS.size() && i < Steps.size(); ++i)
        if (Steps[i])
            mFadeSequence.Insert(
                starts[i], AnchoredY(tweens, *Steps[i], STEPS_INITIAL_POS[i], STEPS_TARGET_POS[i], 0.4f));
    if (Steps.size() < STEPS_INITIAL_POS.size())
        platform::DebugLog::Log(
            "TutorialPanel: fewer than three instruction cards; the missing ones stay out");
    if (platform::Image* background = GetImage()) {
        mFadeSequence.Insert(
            0.1f, tweens
                      .To(
                          background->Watch(), [background] { return background->Color.a; },
                          [background](float a) { background->Color.a = a; }, BACKGROUND_ALPHA, 0.3f)
                      .From(0.0f));
    }
    // Last to finish, at 0.45 + 0.4 = 0.85 s, which makes it the length of the whole sequence.
    if (ButtonPlay)
        if (platform::RectTransform* button = ButtonPlay->GetRectTransform())
            mFadeSequence.Insert(
                0.45f, AnchoredY(tweens, *button, BUTTON_PLAY_INITIAL_POS, BUTTON_PLAY_TARGET_POS, 0.4f));
    mFadeSequence.Pause();
}

void TutorialPanel::ShowPanel() {
    UIPanel::ShowPanel();
    FadeInAnimation();
}

void TutorialPanel::HidePanel() {
    Utilities::Close(GetCanvasGroup());
}

void TutorialPanel::FadeInAnimation() {
    mFadeSequence.PlayForward();
}

void TutorialPanel::FadeOutAnimation() {
    mFadeSequence.PlayBackwards();
    // The delay counts from the tap and is not derived from the sequence, so a change to the tween
    // times above does not move it.
    Invoke("InvokeFadeOut", FADE_OUT_SECONDS, [this] { InvokeFadeOut(); });
}

void TutorialPanel::InvokeFadeOut() {
    HidePanel();
    if (::GameManager* gameManager = GetGameManager()) gameManager->StartGame();
}
