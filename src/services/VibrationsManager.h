#pragma once
// Haptic feedback through the engine's haptics, and the vibration switch, saved under "VibrationState"
// (1 on, 0 off; absent means on). Switching it is reported to analytics ("haptick_enabled" /
// "haptick_disabled", with the current level number plus one) before the switch changes.
//
// With vibration off nothing plays. The long vibration (three pulses 0.45 s of game time apart) and
// the power-off pattern (failure, 0.45 s of real time, warning) run as routines on this object;
// starting one while it runs restarts it, and switching vibration off stops both.
// Initialised by the game manager after the area manager.
#include "core/CustomBehaviour.h"
#include "platform/audio/HapticKind.h"
#include "platform/routine/Routine.h"

class VibrationsManager : public CustomBehaviour {
public:
    void Initialize(::GameManager& gameManager) override;

    bool IsVibrationOn() const { return mIsVibrationOn; }

    // Vibration is on exactly when the stored "VibrationState" is 1; an absent key counts as 1.
    void InitializeVibrationState();
    // Stores 1 or 0 under "VibrationState" and flushes.
    void SaveVibrationsChangeState();
    void ToggleVibration();

    void PlayVibration(platform::HapticKind hapticType);
    void Vibrate();
    void LongVibrate();
    void PlayPowerOff();

private:
    platform::Routine LongVibration();
    platform::Routine PowerOff();
    void StopPatterns();

    bool mIsVibrationOn = true;
    float mVibrationDelay = 0.45f;
    int mVibrationRepeatRate = 3;
    platform::RoutineHandle mLongVibration;
    platform::RoutineHandle mPowerOff;
};
