#pragma once
// The tap-on-time scale on the HUD: a pointer sweeps from side to side across a horizontal scale and a
// tap reports a multiplier by how close to the middle the pointer stands (4, 3, 2, 1, 0).
//
// Built by TapOnTime as a copy of a scale template under the HUD panel, then Initialize(gameManager).
// Taps are accepted after the countdown and at most once per FireInterval; the pointer stands still for
// FREEZE_TIME_ON_CLICK after each accepted tap and the scale greys out until it lights up again half a
// second before the next tap is allowed. The level's end puts the pointer back at rest and stops it until
// the next countdown ends. Times are game time. The scene references (Pointer ... TextMaxMultiplier) are
// set by the template before Initialize; any may be missing (its look is skipped). Main loop only.
#include "core/CustomBehaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace platform {
class Graphic;
}

class TapOnTimeController : public CustomBehaviour {
public:
    static constexpr float DEFAULT_POINTER_SPEED = 0.5f;
    static constexpr float MAX_POINTER_SPEED_INCREASE = 0.5f;
    static constexpr float FREEZE_TIME_ON_CLICK = 0.5f;

    float FarRigth = 0.0f;
    float FarLeft = 0.0f;
    // Minimum game time between accepted taps (scene value).
    float FireInterval = 1.0f;
    // Scale widths per second.
    float PointerSpeed = DEFAULT_POINTER_SPEED;
    platform::RectTransform* Pointer = nullptr;
    platform::Image* PointerImage = nullptr;
    platform::Image* ScalaBackgroundImage = nullptr;
    platform::Text* TextZeroL = nullptr;
    platform::Text* TextZeroR = nullptr;
    platform::Text* TextMaxMultiplier = nullptr;

    void Initialize(::GameManager& gameManager) override;
    void Update() override;

    // A tap: reports GetValue() to the game manager when allowed.
    void Clicked();
    // The multiplier under the pointer now.
    float GetValue() const;
    void UpdatePointerSpeed();
    void ChangeDirection();

    void OnCountdownFinished();
    void OnGameFinished() { StopAndRest(); }
    void OnLevelCompleted() { StopAndRest(); }
    void OnLevelFailed() { StopAndRest(); }

    // --- state, for checks and the dump
    bool CountdownFinished() const { return mCountdownFinished; }
    bool PassedMid() const { return mPassedMid; }
    platform::Vector2 Direction() const { return mDirectionVector; }
    float LastFireTime() const { return mLastFireTime; }
    float PointerX() const;

    // The multiplier for a pointer at `x` on a scale of half-width `halfWidth` (a value on a zone's
    // edge gets the higher multiplier).
    static float MultiplierAt(float x, float halfWidth);

protected:
    void UnsubscribeEvents(::GameManager& gameManager) override;

private:
    void UpdatePointer();
    void StopAndRest();
    float ScaleWidth() const;
    float Now() const;
    void TintAll(const platform::Color& color);

    bool mCountdownFinished = false;
    bool mPassedMid = true;
    platform::Vector2 mDirectionVector{1, 0};
    platform::Vector2 mDefaultAnchoredPosition{};
    float mLastFireTime = 0.0f;
};
