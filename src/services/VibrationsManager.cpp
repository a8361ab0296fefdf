/*
 * Gates haptic requests on one saved switch. Single effects go straight to the haptics system,
 * while the two timed patterns run as routines whose handles are kept so they can be stopped. The
 * switch is checked when a pattern starts and not between its pulses, so ToggleVibration has to
 * stop running patterns itself.
 */
#include "services/VibrationsManager.h"

#include "core/Constants.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/PreferenceFlags.h"
#include "platform/audio/HapticsSystem.h"
#include "services/CustomEventKeys.h"
#include "services/CustomEventManager.h"

void VibrationsManager::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    InitializeVibrationState();
}

void VibrationsManager::InitializeVibrationState() {
    mIsVibrationOn =
        PreferenceFlags::Read(GameServices::Of(GetEngine()).Preferences(), Constants::VIBRATION_STATE, true);
}

void VibrationsManager::SaveVibrationsChangeState() {
    PreferenceFlags::Write(GameServices::Of(GetEngine()).Preferences(), Constants::VIBRATION_STATE,
                           mIsVibrationOn);
}

void VibrationsManager::ToggleVibration() {
    ::GameManager* gameManager = GetGameManager();
    // Sent before the flip, so the event is chosen from the old state: with vibration on,
    // HAPTIC_DISABLED goes out, then the member becomes false, the patterns stop and 0 is stored.
    // Without an event manager the switch still changes and is saved.
    if (gameManager && gameManager->CustomEventManager) {
        using Keys = Brevan::Events::CustomEventKeys;
        // The settings events are counted against the next level, as the analytics account expects.
        gameManager->CustomEventManager->SendCustomEvent(
            mIsVibrationOn ? Keys::HAPTIC_DISABLED : Keys::HAPTIC_ENABLED,
            gameManager->CurrentLevelNumber() + 1);
    }
    mIsVibrationOn = !mIsVibrationOn;
    // A pattern that is still running would otherwise keep buzzing after the player switched it off.
    if (!mIsVibrationOn) StopPatterns();
    SaveVibrationsChangeState();
}

void VibrationsManager::PlayVibration(platform::HapticKind hapticType) {
    if (mIsVibrationOn) platform::HapticsSystem::Get(GetEngine()).Play(hapticType);
}

void VibrationsManager::Vibrate() {
    if (mIsVibrationOn) platform::HapticsSystem::Get(GetEngine()).Vibrate();
}

void VibrationsManager::LongVibrate() {
    if (!mIsVibrationOn) return;
    // Stopping the previous run first keeps two copies from interleaving their pulses and losing
    // the older handle. The power-off pattern has its own handle and is not affected.
    StopRoutine(mLongVibration);
    mLongVibration = StartRoutine(LongVibration());
}

void VibrationsManager::PlayPowerOff() {
    if (!mIsVibrationOn) return;
    StopRoutine(mPowerOff);
    mPowerOff = StartRoutine(PowerOff());
}

platform::Routine VibrationsManager::LongVibration() {
    // With 3 repeats and a 0.45 s delay the pulses come at about 0, 0.45 and 0.9 s. The wait also
    // follows the last pulse, so the routine ends at about 1.35 s.
    for (int pulse = 0; pulse < mVibrationRepeatRate; ++pulse) {
        platform::HapticsSystem::Get(GetEngine()).Vibrate();
        co_await platform::WaitForSeconds(mVibrationDelay);
    }
}

platform::Routine VibrationsManager::PowerOff() {
    platform::HapticsSystem::Get(GetEngine()).Play(platform::HapticKind::Failure);
    // Real time keeps the second effect coming even when game time is slowed or paused.
    co_await platform::WaitForSecondsRealtime(mVibrationDelay);
    platform::HapticsSystem::Get(GetEngine()).Play(platform::HapticKind::Warning);
}

void VibrationsManager::StopPatterns() {
    StopRoutine(mLongVibration);
    StopRoutine(mPowerOff);
}
