#pragma once
// The "3, 2, 1, GO" before a run. Started on every OnStartGame (it is only initialised, and so only
// subscribed, when the game options use a countdown); a start while a countdown runs replaces it, so
// exactly one CountdownFinished follows the last start.
//
// Each step shows its text at full size and shrinks it to nothing over 0.75 s of game time (so the
// whole countdown lasts 3 s and stops while the game is paused), with the game-state sound Countdown
// for the numbers and ReadyGo for FinishText. Without a label the timing still runs and
// CountdownFinished still follows, so the run is never left waiting.
#include <string>

#include "core/CustomBehaviour.h"
#include "platform/routine/Routine.h"

namespace platform {
class Text;
}

class CountdownController : public CustomBehaviour {
public:
    static constexpr int COUNT_FROM = 3;
    static constexpr float STEP_SECONDS = 0.75f;

    // The label the count is shown in (scene reference).
    platform::Text* CountdownText = nullptr;
    // Shown after "1" (scene data).
    std::string FinishText = "GO!";

    void Initialize(::GameManager& gameManager) override;

    bool IsCountingDown() const;

protected:
    void UnsubscribeEvents(::GameManager& gameManager) override;

private:
    void OnStartGame();
    platform::Routine Countdown();
    void ShowCount(int count);
    void SetLabelScale(float scale);

    platform::RoutineHandle mCountdown;
};
