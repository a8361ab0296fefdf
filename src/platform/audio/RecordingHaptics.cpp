/*
 * Stores requests in order, reading the clock as each one arrives.
 */
#include "platform/audio/RecordingHaptics.h"

namespace platform {

void RecordingHaptics::Play(HapticKind kind) {
    // Calling an empty std::function would throw.
    mPlayed.push_back({kind, mClock ? mClock() : 0.0});
}

}  // namespace platform
