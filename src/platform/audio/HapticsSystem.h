#pragma once
// The engine's haptics: holds the Haptics the game plays through.
//
// One per engine (HapticsSystem::Get). Starts with RecordingHaptics timed by the engine's real
// time; the desktop program calls UseDeviceOrRecording() once, which switches to SdlHaptics
// (rumble when a device exists, recording in any case).
#include <memory>

#include "platform/audio/Haptics.h"
#include "platform/audio/RecordingHaptics.h"

namespace platform {

class Engine;

class HapticsSystem {
public:
    explicit HapticsSystem(Engine& engine);
    static HapticsSystem& Get(Engine& engine);

    Haptics& Device() { return *mHaptics; }
    void Play(HapticKind kind) { mHaptics->Play(kind); }
    void Vibrate() { mHaptics->Vibrate(); }

    // Null installs new RecordingHaptics. Recording haptics get the engine's clock.
    void UseHaptics(std::unique_ptr<Haptics> haptics);
    void UseDeviceOrRecording();
    // What was played, when the haptics record (both kinds do), else nullptr.
    RecordingHaptics* Recording() { return dynamic_cast<RecordingHaptics*>(mHaptics.get()); }

private:
    Engine* mEngine;
    std::unique_ptr<Haptics> mHaptics;
};

}  // namespace platform
