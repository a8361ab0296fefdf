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

// --- the game's cues: short, soft and distinct from one another. Each is built from a few
// timbres: a pluck (a note that only decays), a bell (a sine with two quieter inharmonic partials
// that die away first, as a struck bar's do) and a puff of noise for the attack of a tap. Every cue
// stays under QUIET_PEAK: they sit under the music a player may have on, never over it.

namespace {

// Percussive: full at once, then only decay.
Adsr Pluck(float decay) { return {0.002f, decay, 0.0f, 0.01f}; }

// A struck bar at `hz`: the fundamental rings for `seconds`, the partials for a fraction of it.
void Bell(std::vector<TimedTone>& tones, float at, float hz, float seconds, float volume) {
    tones.push_back({at, Note(Waveform::Sine, hz, seconds, volume, Pluck(seconds * 0.9f))});
    tones.push_back({at, Note(Waveform::Sine, hz * 2.76f, seconds * 0.45f, volume * 0.35f, Pluck(seconds * 0.4f))});
    tones.push_back({at, Note(Waveform::Sine, hz * 5.40f, seconds * 0.2f, volume * 0.15f, Pluck(seconds * 0.18f))});
}

// A soft mallet on wood: a short sine with a touch of its octave and a quick pitch drop.
void Mallet(std::vector<TimedTone>& tones, float at, float hz, float seconds, float volume) {
    tones.push_back({at, {Waveform::Sine, hz * 1.04f, hz, seconds, volume, Pluck(seconds * 0.9f)}});
    tones.push_back({at, Note(Waveform::Triangle, hz * 2.0f, seconds * 0.4f, volume * 0.25f, Pluck(seconds * 0.35f))});
}

// The breath of a tap: a few milliseconds of noise.
void Tick(std::vector<TimedTone>& tones, float at, float volume) {
    tones.push_back({at, {Waveform::Noise, 1.0f, 1.0f, 0.012f, volume, {0.001f, 0.008f, 0.0f, 0.002f}}});
}

}  // namespace

AudioClipPtr AudioClipFactory::Click() {
    // A rounded pop: a quick downward blip over a breath of noise.
    std::vector<TimedTone> tones;
    tones.push_back({0.0f, {Waveform::Sine, 1500.0f, 700.0f, 0.045f, 0.32f, Pluck(0.04f)}});
    Tick(tones, 0.0f, 0.08f);
    return Mix("Click", tones);
}

AudioClipPtr AudioClipFactory::Purchase() {
    // Coins: two bright bells a fourth apart, the second left to ring.
    std::vector<TimedTone> tones;
    Bell(tones, 0.0f, 1568.0f, 0.12f, 0.22f);
    Bell(tones, 0.07f, 2093.0f, 0.18f, 0.24f);
    Tick(tones, 0.0f, 0.06f);
    return Mix("Purchase", tones);
}

AudioClipPtr AudioClipFactory::Upgrade() {
    // A rising arpeggio of mallet notes ending on a bell.
    std::vector<TimedTone> tones;
    const float notes[] = {523.0f, 659.0f, 784.0f};
    for (int i = 0; i < 3; ++i) Mallet(tones, 0.07f * static_cast<float>(i), notes[i], 0.12f, 0.24f);
    Bell(tones, 0.21f, 1047.0f, 0.26f, 0.24f);
    return Mix("Upgrade", tones);
}

AudioClipPtr AudioClipFactory::Countdown() {
    // One soft wooden tock per number.
    std::vector<TimedTone> tones;
    Mallet(tones, 0.0f, 660.0f, 0.15f, 0.34f);
    Tick(tones, 0.0f, 0.05f);
    return Mix("Countdown", tones);
}

AudioClipPtr AudioClipFactory::ReadyGo() {
    // A quick rise into an open major chord of bells: off she goes.
    std::vector<TimedTone> tones;
    tones.push_back({0.0f, {Waveform::Triangle, 440.0f, 1320.0f, 0.12f, 0.12f, {0.04f, 0.05f, 0.5f, 0.03f}}});
    Bell(tones, 0.1f, 880.0f, 0.35f, 0.16f);
    Bell(tones, 0.1f, 1109.0f, 0.32f, 0.11f);
    Bell(tones, 0.1f, 1319.0f, 0.3f, 0.11f);
    return Mix("ReadyGo", tones);
}

AudioClipPtr AudioClipFactory::Success() {
    // Three bells climbing, the last held.
    std::vector<TimedTone> tones;
    Bell(tones, 0.0f, 784.0f, 0.3f, 0.2f);
    Bell(tones, 0.1f, 1047.0f, 0.3f, 0.2f);
    Bell(tones, 0.2f, 1319.0f, 0.5f, 0.22f);
    return Mix("Success", tones);
}

AudioClipPtr AudioClipFactory::LevelFinish() {
    // A warm chord of soft mallets with a bell on top, fading together.
    std::vector<TimedTone> tones;
    for (float hz : {392.0f, 494.0f, 587.0f}) Mallet(tones, 0.0f, hz, 0.6f, 0.14f);
    Bell(tones, 0.04f, 1175.0f, 0.56f, 0.12f);
    return Mix("LevelFinish", tones);
}

AudioClipPtr AudioClipFactory::Fail() {
    // Two soft notes sliding down: a sigh, not a buzzer.
    const Adsr sigh{0.02f, 0.12f, 0.5f, 0.12f};
    return Mix("Fail", {{0.0f, {Waveform::Triangle, 440.0f, 392.0f, 0.25f, 0.3f, sigh}},
                        {0.0f, {Waveform::Sine, 880.0f, 784.0f, 0.2f, 0.06f, sigh}},
                        {0.22f, {Waveform::Triangle, 370.0f, 277.0f, 0.42f, 0.3f, sigh}},
                        {0.22f, {Waveform::Sine, 740.0f, 554.0f, 0.35f, 0.06f, sigh}}});
}

AudioClipPtr AudioClipFactory::Fire() {
    // A whoosh of flame over a low thump.
    return Mix("OnFire", {{0.0f, {Waveform::Noise, 1.0f, 1.0f, 0.4f, 0.22f, {0.06f, 0.12f, 0.35f, 0.2f}}},
                          {0.0f, {Waveform::Sine, 160.0f, 70.0f, 0.25f, 0.32f, Pluck(0.22f)}}});
}

AudioClipPtr AudioClipFactory::Win() {
    // A short fanfare of bells and mallets, ending on a ringing chord.
    std::vector<TimedTone> tones;
    const float notes[] = {523.0f, 659.0f, 784.0f};
    for (int i = 0; i < 3; ++i) {
        Mallet(tones, 0.13f * static_cast<float>(i), notes[i], 0.16f, 0.2f);
        Bell(tones, 0.13f * static_cast<float>(i), notes[i] * 2.0f, 0.14f, 0.08f);
    }
    Bell(tones, 0.39f, 1047.0f, 0.56f, 0.2f);
    Mallet(tones, 0.39f, 523.0f, 0.5f, 0.14f);
    Mallet(tones, 0.39f, 659.0f, 0.5f, 0.12f);
    return Mix("LevelWin", tones);
}

}  // namespace platform
