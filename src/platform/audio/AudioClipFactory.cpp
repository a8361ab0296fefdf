/*
 * Turns note descriptions into clips, with every public maker ending up in Mix. Mix drops notes
 * that fail the check and works out the clip's length at once, then leaves a recipe that renders
 * the notes when the samples are first wanted. The recipe adds the notes into one buffer and
 * lowers the whole only if its peak is too high. SpanOf serves both stages, so the length
 * announced up front matches what is rendered.
 */
#include "platform/audio/AudioClipFactory.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/util/DebugLog.h"

namespace platform {
namespace {

constexpr float SILENT_CLIP_SECONDS = 0.01f;
// Must not be zero: the shifts and xors in NextNoise would keep a zero state at zero, and the
// noise would be a constant −1.
constexpr unsigned NOISE_SEED = 0x2545F491u;
// The longest note CheckTone accepts, inclusive. Its log text spells out 30, so the two have to
// change together.
constexpr float MAX_DURATION_SECONDS = 30.0f;

float NextNoise(unsigned& state) {
    // xorshift: cheap, deterministic white noise in −1..1.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

// Phase is counted in cycles, not radians, and only its fraction matters: 2.25 and 0.25 give the
// same value. Noise ignores the phase and advances noiseState instead.
float WaveAt(Waveform wave, float phase, unsigned& noiseState) {
    const float cycle = phase - std::floor(phase);
    switch (wave) {
        case Waveform::Sine:
            return std::sin(2.0f * Mathf::PI * cycle);
        case Waveform::Square:
            return cycle < 0.5f ? 1.0f : -1.0f;
        case Waveform::Triangle:
            // Runs from −1 at cycle 0 through 0 at 0.25 to 1 at 0.5, then back down.
            return 1.0f - 4.0f * std::fabs(cycle - 0.5f);
        case Waveform::Saw:
            return 2.0f * cycle - 1.0f;
        case Waveform::Noise:
            return NextNoise(noiseState);
    }
    return 0.0f;
}

// Mixes are scaled down to the peak limit when they go over it.
void LimitPeak(std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    if (peak > AudioClipFactory::PEAK_LIMIT) {
        // One gain for the whole clip keeps the balance between notes: a peak of 1.8 gives 0.5.
        // Quieter mixes are never raised.
        const float gain = AudioClipFactory::PEAK_LIMIT / peak;
        for (float& s : samples) s *= gain;
    }
}

AudioClipPtr SilentClip(const std::string& name) {
    return std::make_shared<const AudioClip>(
        name, AudioClipFactory::SAMPLE_RATE,
        std::vector<float>(static_cast<std::size_t>(SILENT_CLIP_SECONDS * AudioClipFactory::SAMPLE_RATE)));
}

// Equal start and end frequencies make the sweep ratio in AddTone 1, so the pitch holds still.
ToneSpec Note(Waveform wave, float hz, float duration, float volume, Adsr envelope = {}) {
    return {wave, hz, hz, duration, volume, envelope};
}

}  // namespace

bool AudioClipFactory::CheckTone(const std::string& name, const ToneSpec& tone) {
    const bool durationOk =
        std::isfinite(tone.Duration) && tone.Duration > 0.0f && tone.Duration <= MAX_DURATION_SECONDS;
    // Noise is exempt because its samples do not depend on frequency; the other waves need both
    // ends above zero for the sweep's ratio and power.
    const bool pitchOk =
        tone.Wave == Waveform::Noise || (std::isfinite(tone.StartHz) && std::isfinite(tone.EndHz) &&
                                         tone.StartHz > 0.0f && tone.EndHz > 0.0f);
    if (durationOk && pitchOk) return true;
    DebugLog::Log("AudioClipFactory '" + name +
                  "': a note needs a duration in (0, 30] s and positive frequencies (got " +
                  std::to_string(tone.Duration) + " s, " + std::to_string(tone.StartHz) + " to " +
                  std::to_string(tone.EndHz) + " Hz); the note is left out");
    return false;
}

// A negative start is moved to 0, and fractions of a sample are cut off. A start of 0.07 s is
// sample 3087, and 0.18 s lasts 7938 samples.
AudioClipFactory::Span AudioClipFactory::SpanOf(float startTime, const ToneSpec& tone) {
    return {static_cast<std::size_t>(std::max(0.0f, startTime) * SAMPLE_RATE),
            static_cast<std::size_t>(tone.Duration * SAMPLE_RATE)};
}

void AudioClipFactory::AddTone(std::vector<float>& samples, float startTime, const ToneSpec& tone,
                               unsigned& noiseState) {
    const auto [first, count] = SpanOf(startTime, tone);
    // Grows the buffer only when this note ends later than those before it, so notes may come in
    // any order and overlap.
    if (samples.size() < first + count) samples.resize(first + count, 0.0f);
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        // Exponential sweep: equal musical steps per unit of time.
        const float hz = tone.StartHz * std::pow(tone.EndHz / tone.StartHz, t / tone.Duration);
        const float level = tone.Envelope.LevelAt(t, tone.Duration) * tone.Volume;
        samples[first + i] += WaveAt(tone.Wave, static_cast<float>(phase), noiseState) * level;
        // Summing the phase step by step keeps the wave continuous while hz changes; multiplying
        // the current hz by t would give the wrong pitch during a sweep.
        phase += static_cast<double>(hz) / SAMPLE_RATE;
    }
}

AudioClipPtr AudioClipFactory::Mix(const std::string& name, const std::vector<TimedTone>& tones) {
    // Checked now, so a bad note is logged where the clip is made; only its length is worked out
    // here, the samples are made when first needed.
    std::vector<TimedTone> good;
    std::size_t length = 0;
    for (const TimedTone& timed : tones) {
        if (!CheckTone(name, timed.Tone)) continue;
        good.push_back(timed);
        const Span span = SpanOf(timed.StartTime, timed.Tone);
        length = std::max(length, span.first + span.count);
    }
    // Reached when no note passed the check, or when those that did start at 0 and are shorter
    // than one sample.
    if (length == 0) return SilentClip(name);
    // The notes are captured by copy because the recipe may run long after this call has returned.
    return std::make_shared<const AudioClip>(name, SAMPLE_RATE, static_cast<int>(length), [good] {
        std::vector<float> samples;
        // Each clip starts from the same seed, so its noise does not depend on which clips were
        // made before it. Noise notes within a clip continue one sequence.
        unsigned noiseState = NOISE_SEED;
        for (const TimedTone& timed : good) AddTone(samples, timed.StartTime, timed.Tone, noiseState);
        LimitPeak(samples);
        return samples;
    });
}

AudioClipPtr AudioClipFactory::Tone(const std::string& name, const ToneSpec& tone) {
    return Mix(name, {{0.0f, tone}});
}

AudioClipPtr AudioClipFactory::Chirp(const std::string& name, float startHz, float endHz, float duration,
                                     Waveform wave) {
    return Tone(name, {wave, startHz, endHz, duration, 0.8f, {}});
}

AudioClipPtr AudioClipFactory::NoiseBurst(const std::string& name, float duration, const Adsr& envelope) {
    // The two frequencies have no effect on noise.
    return Tone(name, {Waveform::Noise, 1.0f, 1.0f, duration, 0.6f, envelope});
}

AudioClipPtr AudioClipFactory::Chord(const std::string& name, const std::vector<float>& frequencies,
                                     float duration, Waveform wave, const Adsr& envelope) {
    std::vector<TimedTone> tones;
    // Three notes at 0.5 could add up to 1.5; LimitPeak brings such a sum back to the limit. An
    // empty frequency list ends as the silent clip.
    for (float hz : frequencies) tones.push_back({0.0f, Note(wave, hz, duration, 0.5f, envelope)});
    return Mix(name, tones);
}

// --- the game's cues: short, bright, and distinct from one another.

AudioClipPtr AudioClipFactory::Click() {
    // The envelope's phases take 0.041 s of the 0.05 s, so they run unscaled.
    return Tone("Click", {Waveform::Sine, 1400.0f, 900.0f, 0.05f, 0.7f, {0.001f, 0.02f, 0.3f, 0.02f}});
}

AudioClipPtr AudioClipFactory::Purchase() {
    const Adsr pluck{0.002f, 0.05f, 0.4f, 0.06f};
    // The second note enters 0.01 s before the first ends, which hides the gap between them. The
    // clip is 3087 + 7938 = 11025 samples, or 0.25 s.
    return Mix("Purchase", {{0.0f, Note(Waveform::Square, 988.0f, 0.08f, 0.4f, pluck)},
                            {0.07f, Note(Waveform::Square, 1319.0f, 0.18f, 0.4f, pluck)}});
}

AudioClipPtr AudioClipFactory::Upgrade() {
    const Adsr pluck{0.002f, 0.04f, 0.5f, 0.05f};
    // A rising major arpeggio; each note starts 0.09 s after the last and lasts at least 0.1 s, so
    // neighbours overlap slightly.
    return Mix("Upgrade", {{0.0f, Note(Waveform::Triangle, 523.0f, 0.1f, 0.6f, pluck)},
                           {0.09f, Note(Waveform::Triangle, 659.0f, 0.1f, 0.6f, pluck)},
                           {0.18f, Note(Waveform::Triangle, 784.0f, 0.1f, 0.6f, pluck)},
                           {0.27f, Note(Waveform::Triangle, 1047.0f, 0.2f, 0.6f, pluck)}});
}

AudioClipPtr AudioClipFactory::Countdown() {
    return Tone("Countdown", Note(Waveform::Square, 660.0f, 0.15f, 0.35f, {0.002f, 0.03f, 0.6f, 0.05f}));
}

AudioClipPtr AudioClipFactory::ReadyGo() {
    const Adsr bright{0.005f, 0.05f, 0.7f, 0.1f};
    // Both notes start together, a fifth apart (880 to 1320). Their volumes add up to 0.7 at most,
    // below the peak limit.
    return Mix("ReadyGo", {{0.0f, Note(Waveform::Square, 880.0f, 0.35f, 0.3f, bright)},
                           {0.0f, Note(Waveform::Triangle, 1320.0f, 0.35f, 0.4f, bright)}});
}

AudioClipPtr AudioClipFactory::Success() {
    const Adsr bell{0.005f, 0.15f, 0.4f, 0.25f};
    // The notes enter one by one but ring on together; the last ends at 0.7 s and sets the clip's
    // length.
    return Mix("Success", {{0.0f, Note(Waveform::Triangle, 523.0f, 0.5f, 0.5f, bell)},
                           {0.1f, Note(Waveform::Triangle, 659.0f, 0.45f, 0.5f, bell)},
                           {0.2f, Note(Waveform::Triangle, 784.0f, 0.5f, 0.5f, bell)}});
}

AudioClipPtr AudioClipFactory::LevelFinish() {
    return Chord("LevelFinish", {392.0f, 494.0f, 587.0f}, 0.6f, Waveform::Triangle,
                 {0.01f, 0.2f, 0.5f, 0.3f});
}

AudioClipPtr AudioClipFactory::Fail() {
    const Adsr sad{0.01f, 0.1f, 0.6f, 0.15f};
    // Written as full specs because Note cannot sweep: both notes slide downward, the second
    // starting just before the first ends.
    return Mix("Fail", {{0.0f, {Waveform::Saw, 440.0f, 392.0f, 0.25f, 0.4f, sad}},
                        {0.22f, {Waveform::Saw, 370.0f, 262.0f, 0.45f, 0.4f, sad}}});
}

AudioClipPtr AudioClipFactory::Fire() {
    // A noise layer over a sine that drops an octave in 0.3 s. Logs and recordings show this clip
    // as OnFire, not by the method's name.
    return Mix("OnFire", {{0.0f, {Waveform::Noise, 1.0f, 1.0f, 0.4f, 0.5f, {0.01f, 0.1f, 0.5f, 0.2f}}},
                          {0.0f, {Waveform::Sine, 180.0f, 90.0f, 0.3f, 0.5f, {0.005f, 0.1f, 0.4f, 0.1f}}}});
}

AudioClipPtr AudioClipFactory::Win() {
    const Adsr fanfare{0.005f, 0.08f, 0.7f, 0.15f};
    // The first three notes follow end to end, their phases squeezed from 0.235 s into 0.15 s. The
    // closing pair starts at 0.45 s and holds until 0.95 s.
    return Mix("LevelWin", {{0.0f, Note(Waveform::Square, 523.0f, 0.15f, 0.3f, fanfare)},
                            {0.15f, Note(Waveform::Square, 659.0f, 0.15f, 0.3f, fanfare)},
                            {0.3f, Note(Waveform::Square, 784.0f, 0.15f, 0.3f, fanfare)},
                            {0.45f, Note(Waveform::Triangle, 1047.0f, 0.5f, 0.5f, fanfare)},
                            {0.45f, Note(Waveform::Triangle, 784.0f, 0.5f, 0.4f, fanfare)}});
}

}  // namespace platform
