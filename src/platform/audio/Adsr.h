#pragma once
// An attack / decay / sustain / release envelope for synthesized notes. Times in seconds; Sustain
// is a level 0..1. The release happens inside the note's duration, so a note of d seconds is silent
// at 0 and at d; when the note is shorter than attack + decay + release, those phases are scaled
// down together to fit.
namespace platform {

struct Adsr {
    float Attack = 0.005f;
    float Decay = 0.05f;
    float Sustain = 0.7f;
    float Release = 0.05f;

    // Level 0..1 at `time` seconds into a note of `duration` seconds.
    float LevelAt(float time, float duration) const;
};

}  // namespace platform
