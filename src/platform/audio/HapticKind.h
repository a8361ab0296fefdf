#pragma once
// The kinds of haptic feedback a phone offers (the game uses light impact, heavy impact, warning
// and failure), plus the plain vibration.
#include <string>

namespace platform {

enum class HapticKind {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
    Vibrate,
};

std::string HapticKindName(HapticKind kind);

// How strong and how long the kind feels on a rumble motor.
struct HapticPulse {
    float Strength;  // 0..1
    int Milliseconds;
};
HapticPulse HapticPulseFor(HapticKind kind);

}  // namespace platform
