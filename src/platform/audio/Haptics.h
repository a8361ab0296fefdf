#pragma once
// Haptic feedback of the device: one haptic of a kind, or a plain vibration.
// Implementations: RecordingHaptics (remembers only) and SdlHaptics (rumble where a device has
// it, and remembers too). Main thread only.
#include <string>

#include "platform/audio/HapticKind.h"

namespace platform {

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Play(HapticKind kind) = 0;
    void Vibrate() { Play(HapticKind::Vibrate); }
    virtual std::string Name() const = 0;
};

}  // namespace platform
