#pragma once
// Haptics through SDL: the first haptic device with rumble, else the first game controller with
// rumble. Every request is also recorded (as RecordingHaptics does); with no device that is all
// that happens. Open() logs which device it found, or that it found none.
#include <memory>

#include "platform/audio/RecordingHaptics.h"

namespace platform {

class SdlHaptics final : public RecordingHaptics {
public:
    static std::unique_ptr<SdlHaptics> Open();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void Play(HapticKind kind) override;
    std::string Name() const override;
    bool HasDevice() const { return mHaptic != nullptr || mController != nullptr; }

private:
    SdlHaptics() = default;
    void FindDevice();

    void* mHaptic = nullptr;      // SDL_Haptic*
    void* mController = nullptr;  // SDL_GameController*
    bool mSubsystemStarted = false;
};

}  // namespace platform
