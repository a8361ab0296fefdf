/*
 * Looks for one rumble device at Open and keeps its handle until destruction. FindDevice sets at
 * most one of the two handles, and Name and Play choose their SDL calls by which one is set. With
 * neither set, the object still works as a recorder.
 */
#include "platform/audio/SdlHaptics.h"

#include <SDL.h>

#include "platform/util/DebugLog.h"

namespace platform {

std::unique_ptr<SdlHaptics> SdlHaptics::Open() {
    std::unique_ptr<SdlHaptics> haptics(new SdlHaptics());
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) {
        DebugLog::Log(std::string("Haptics: SDL haptics could not start (") + SDL_GetError() +
                      "); haptics are recorded only");
        return haptics;
    }
    // Stays false when the start failed, so the destructor does not quit subsystems this object
    // never started.
    haptics->mSubsystemStarted = true;
    haptics->FindDevice();
    DebugLog::Log(haptics->HasDevice() ? "Haptics: using " + haptics->Name()
                                       : std::string("Haptics: no rumble device; haptics are recorded only"));
    return haptics;
}

void SdlHaptics::FindDevice() {
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        // SDL needs the rumble effect initialised before SDL_HapticRumblePlay, so a device that
        // fails this step is closed and the search goes on.
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            mHaptic = haptic;
            return;
        }
        SDL_HapticClose(haptic);
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        // The index runs over all joysticks; those SDL has no controller mapping for are skipped.
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (!controller) continue;
        if (SDL_GameControllerHasRumble(controller) == SDL_TRUE) {
            mController = controller;
            return;
        }
        SDL_GameControllerClose(controller);
    }
}

// Handles are closed before the subsystems they belong to are shut down.
SdlHaptics::~SdlHaptics() {
    if (mHaptic) SDL_HapticClose(static_cast<SDL_Haptic*>(mHaptic));
    if (mController) SDL_GameControllerClose(static_cast<SDL_GameController*>(mController));
    if (mSubsystemStarted) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
}

std::string SdlHaptics::Name() const {
    if (mHaptic) {
        const char* name = SDL_HapticName(SDL_HapticIndex(static_cast<SDL_Haptic*>(mHaptic)));
        return std::string("haptic device '") + (name ? name : "?") + "'";
    }
    if (mController) {
        const char* name = SDL_GameControllerName(static_cast<SDL_GameController*>(mController));
        return std::string("controller '") + (name ? name : "?") + "'";
    }
    return "recording";
}

void SdlHaptics::Play(HapticKind kind) {
    // The qualified call records through the base class first, whether or not a device is present.
    RecordingHaptics::Play(kind);
    const HapticPulse pulse = HapticPulseFor(kind);
    if (mHaptic) {
        SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(mHaptic), pulse.Strength,
                             static_cast<Uint32>(pulse.Milliseconds));
    } else if (mController) {
        // Scales 0..1 to SDL's 16-bit range: 0.3 becomes 19660 and 1.0 becomes 65535. Both motors
        // get the same value.
        const auto strength = static_cast<Uint16>(pulse.Strength * 0xFFFF);
        SDL_GameControllerRumble(static_cast<SDL_GameController*>(mController), strength, strength,
                                 static_cast<Uint32>(pulse.Milliseconds));
    }
}

}  // namespace platform
