#pragma once
// The tap-on-time target in the world: a tap reports its fixed Multiplier, shakes the camera, buzzes
// once (when vibration is on) and pauses the target's animation while its reload icon fades grey and
// back; taps are accepted after the countdown, at most once per FireInterval (2 s) of game time,
// counted from the start of the game (the first tap needs 2 s of play).
//
// Built by TapOnTime as a copy of the target template, then Initialize(gameManager). ReloadIcon is a
// scene reference (may be missing). The animation controller is the object's or a child's; its float
// "Speed" is 1 while playing and 0 while paused. Main loop only.
#include "core/CustomBehaviour.h"

namespace platform {
class MeshRenderer;
}

class Target : public CustomBehaviour {
public:
    static constexpr const char* SPEED = "Speed";

    float FireInterval = 2.0f;
    platform::MeshRenderer* ReloadIcon = nullptr;

    float Multiplier() const { return mMultiplier; }
    void SetMultiplier(float multiplier) { mMultiplier = multiplier; }

    void Initialize(::GameManager& gameManager) override;
    void Clicked();
    void ResumeAnimation();

    void OnCountdownFinished() { mCountdownFinished = true; }
    void OnGameFinished() { mCountdownFinished = false; }
    void OnLevelCompleted() { mCountdownFinished = false; }
    void OnLevelFailed() { mCountdownFinished = false; }

    bool CountdownFinished() const { return mCountdownFinished; }
    float LastFireTime() const { return mLastFireTime; }

protected:
    void UnsubscribeEvents(::GameManager& gameManager) override;

private:
    void PlayReloadAnimation();

    float mMultiplier = 0.0f;
    float mLastFireTime = 0.0f;
    bool mCountdownFinished = false;
};
