/*
 * Two switches map a haptic kind to its name and to the strength and duration of its rumble.
 * Neither has a default label, so a compiler that warns about unhandled enumerators can point at a
 * kind added to the enum but not here.
 */
#include "platform/audio/HapticKind.h"

namespace platform {

std::string HapticKindName(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return "Selection";
        case HapticKind::Success:
            return "Success";
        case HapticKind::Warning:
            return "Warning";
        case HapticKind::Failure:
            return "Failure";
        case HapticKind::LightImpact:
            return "LightImpact";
        case HapticKind::MediumImpact:
            return "MediumImpact";
        case HapticKind::HeavyImpact:
            return "HeavyImpact";
        case HapticKind::RigidImpact:
            return "RigidImpact";
        case HapticKind::SoftImpact:
            return "SoftImpact";
        case HapticKind::Vibrate:
            return "Vibrate";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Unknown";
}

// Strength and length are set independently: HeavyImpact and Vibrate both use full strength but
// last 50 and 400 ms, while RigidImpact is stronger than SoftImpact yet shorter.
HapticPulse HapticPulseFor(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return {0.2f, 10};
        case HapticKind::Success:
            return {0.6f, 60};
        case HapticKind::Warning:
            return {0.7f, 90};
        case HapticKind::Failure:
            return {1.0f, 140};
        case HapticKind::LightImpact:
            return {0.3f, 20};
        case HapticKind::MediumImpact:
            return {0.55f, 35};
        case HapticKind::HeavyImpact:
            return {1.0f, 50};
        case HapticKind::RigidImpact:
            return {0.8f, 15};
        case HapticKind::SoftImpact:
            return {0.4f, 40};
        case HapticKind::Vibrate:
            return {1.0f, 400};
    }
    return {0.0f, 0};
}

}  // namespace platform
