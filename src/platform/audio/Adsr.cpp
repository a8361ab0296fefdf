/*
 * Finds an envelope's level at one moment by fitting the phases into the note, picking the current
 * phase and then applying the release.
 */
#include "platform/audio/Adsr.h"

#include <algorithm>

namespace platform {

float Adsr::LevelAt(float time, float duration) const {
    if (duration <= 0.0f || time < 0.0f || time > duration) return 0.0f;
    float attack = std::max(Attack, 0.0f), decay = std::max(Decay, 0.0f), release = std::max(Release, 0.0f);
    const float phases = attack + decay + release;
    if (phases > duration && phases > 0.0f) {
        // With the default phases (0.105 s in all) and a note of 0.0525 s, fit is 0.5 and each
        // phase is halved.
        const float fit = duration / phases;
        attack *= fit;
        decay *= fit;
        release *= fit;
    }
    const float sustain = std::clamp(Sustain, 0.0f, 1.0f);
    const float releaseStart = duration - release;
    float level;
    // The strict comparisons skip an attack or decay of zero length, so neither is ever a divisor.
    if (time < attack)
        level = time / attack;
    else if (time < attack + decay)
        level = 1.0f - (1.0f - sustain) * (time - attack) / decay;
    else
        level = sustain;
    if (time > releaseStart && release > 0.0f) {
        // Release from the level reached at its start, down to 0 at the end of the note.
        const float levelAtRelease = LevelAt(releaseStart, duration);
        // A default note of 0.2 s starts its release at 0.15 s from level 0.7, so at 0.175 s the
        // level is 0.35.
        level = levelAtRelease * (duration - time) / release;
    }
    return std::clamp(level, 0.0f, 1.0f);
}

}  // namespace platform
