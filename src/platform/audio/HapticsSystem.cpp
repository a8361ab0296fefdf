/*
 * Owns the current haptics and gives the engine's real-time clock to those that record.
 */
#include "platform/audio/HapticsSystem.h"

#include "platform/audio/SdlHaptics.h"
#include "platform/engine/Engine.h"

namespace platform {

HapticsSystem::HapticsSystem(Engine& engine) : mEngine(&engine) {
    UseHaptics(nullptr);
}

HapticsSystem& HapticsSystem::Get(Engine& engine) {
    return engine.GetOrAddService<HapticsSystem>(engine);
}

void HapticsSystem::UseHaptics(std::unique_ptr<Haptics> haptics) {
    mHaptics = haptics ? std::move(haptics) : std::make_unique<RecordingHaptics>();
    // SdlHaptics derives from RecordingHaptics, so the cast in Recording() finds it too and its
    // records get real times.
    if (auto* recording = Recording())
        recording->SetClock([engine = mEngine] { return engine->GetTime().RealTime(); });
}

void HapticsSystem::UseDeviceOrRecording() {
    UseHaptics(SdlHaptics::Open());
}

}  // namespace platform
