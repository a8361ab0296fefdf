/*
 * Plays the count before a run as a single routine, started by the game manager's OnStartGame
 * event and reporting back through CountdownFinished. Countdown drives the steps, ShowCount sets
 * up the text, size and sound of each one, and SetLabelScale shrinks the label between frames. The
 * routine handle is the only changing state, and both a restart and IsCountingDown go through it.
 */
#include "core/CountdownController.h"

#include <string>

#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/SoundManager.h"

namespace {
// With frames of 0.25 s the scale drops by a third each time; rounding could leave a tiny positive
// rest after the third drop, and this threshold ends the step there.
constexpr float SCALE_EPSILON = 1e-4f;
}  // namespace

void CountdownController::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    gameManager.OnStartGame.Subscribe(this, &CountdownController::OnStartGame);
}

void CountdownController::UnsubscribeEvents(::GameManager& gameManager) {
    gameManager.OnStartGame.Unsubscribe(this, &CountdownController::OnStartGame);
}

bool CountdownController::IsCountingDown() const {
    return GetEngine().Routines().IsRunning(mCountdown);
}

void CountdownController::OnStartGame() {
    // The old routine has to stop before its handle is overwritten, or it would run on unreachable
    // and report a second finish.
    StopRoutine(mCountdown);
    mCountdown = StartRoutine(Countdown());
}

platform::Routine CountdownController::Countdown() {
    if (CountdownText) {
        CountdownText->GetGameObject().SetActive(true);
        CountdownText->SetEnabled(true);
    }
    // Counting down to 0 inclusive gives four steps, 3, 2, 1 and the finish text, so 4 x 0.75 s =
    // 3 s.
    for (int count = COUNT_FROM; count >= 0; --count) {
        ShowCount(count);
        float scale = 1.0f;
        // Waiting a frame before the first subtraction lets the new text appear once at full size.
        co_await platform::NextFrame();
        // Per-frame shrink on game time: a paused game keeps the label where it is. A scale within
        // rounding of 0 counts as 0, so a step lasts exactly 0.75 s rather than one frame more.
        while ((scale -= GetEngine().GetTime().DeltaTime() / STEP_SECONDS) > SCALE_EPSILON) {
            SetLabelScale(scale);
            co_await platform::NextFrame();
        }
    }
    if (CountdownText) CountdownText->SetEnabled(false);
    if (::GameManager* gameManager = GetGameManager()) gameManager->CountdownFinished();
}

void CountdownController::ShowCount(int count) {
    SetLabelScale(1.0f);
    if (CountdownText) CountdownText->SetText(count > 0 ? std::to_string(count) : FinishText);
    ::GameManager* gameManager = GetGameManager();
    if (gameManager && gameManager->SoundManager)
        gameManager->SoundManager->PlayGameStateSound(count > 0 ? GameStateSounds::Countdown
                                                                : GameStateSounds::ReadyGo);
}

void CountdownController::SetLabelScale(float scale) {
    if (CountdownText) CountdownText->GetRectTransform().GetTransform().SetLocalScale({scale, scale, scale});
}
