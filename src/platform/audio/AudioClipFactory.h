#pragma once
// Sounds made in code, so the game needs no audio files: tones, pitch sweeps, noise bursts and
// chords with envelopes, mixed into clips, and the set of short cues the game plays.
//
// Everything is deterministic (noise comes from a fixed-seed generator), so two runs make the
// same samples. Bad parameters (a non-positive duration or frequency) are logged when the clip is
// made and the result is a short silent clip rather than nothing.
//
// A clip is synthesized on first use, not here (see AudioClip): making the game's cues at start-up
// costs only their lengths, and a run that only records sound never synthesizes them. The first
// play of a cue on the device pays for its samples once (about a millisecond a cue).
#include <string>
#include <vector>

#include "platform/audio/Adsr.h"
#include "platform/audio/AudioClip.h"

namespace platform {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// One note: a waveform sweeping from StartHz to EndHz over Duration seconds, shaped by Envelope.
struct ToneSpec {
    Waveform Wave = Waveform::Sine;
    float StartHz = 440.0f;
    float EndHz = 440.0f;
    float Duration = 0.1f;
    float Volume = 0.8f;
    Adsr Envelope;
};

// A note placed at a time inside a clip.
struct TimedTone {
    float StartTime = 0.0f;
    ToneSpec Tone;
};

class AudioClipFactory {
public:
    static constexpr int SAMPLE_RATE = AudioClip::DEFAULT_SAMPLE_RATE;
    static constexpr float PEAK_LIMIT = 0.9f;  // mixes are scaled down to this peak
    // The game's cues stay this quiet and this short.
    static constexpr float QUIET_PEAK = 0.5f;
    static constexpr float LONGEST_CUE_SECONDS = 1.0f;

    static AudioClipPtr Tone(const std::string& name, const ToneSpec& tone);
    static AudioClipPtr Chirp(const std::string& name, float startHz, float endHz, float duration,
                              Waveform wave = Waveform::Sine);
    static AudioClipPtr NoiseBurst(const std::string& name, float duration, const Adsr& envelope = {});
    // Several notes sounding together.
    static AudioClipPtr Chord(const std::string& name, const std::vector<float>& frequencies, float duration,
                              Waveform wave = Waveform::Triangle, const Adsr& envelope = {});
    // Notes at their start times, mixed; the clip lasts until the last note ends.
    static AudioClipPtr Mix(const std::string& name, const std::vector<TimedTone>& tones);

    // The game's cues.
    static AudioClipPtr Click();
    static AudioClipPtr Purchase();
    static AudioClipPtr Upgrade();
    static AudioClipPtr Countdown();
    static AudioClipPtr ReadyGo();
    static AudioClipPtr Success();
    static AudioClipPtr LevelFinish();
    static AudioClipPtr Fail();
    static AudioClipPtr Fire();
    static AudioClipPtr Win();

private:
    struct Span {
        std::size_t first;  // the note's first sample in the clip
        std::size_t count;  // its samples
    };
    static Span SpanOf(float startTime, const ToneSpec& tone);
    static void AddTone(std::vector<float>& samples, float startTime, const ToneSpec& tone,
                        unsigned& noiseState);
    static bool CheckTone(const std::string& name, const ToneSpec& tone);
};

}  // namespace platform
