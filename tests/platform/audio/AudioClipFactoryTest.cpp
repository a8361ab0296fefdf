/*
 * Checks the sounds that the game builds in code, from the finished cues down to single notes,
 * envelopes and raw clips. A clip can hold a recipe instead of samples: its length is known from
 * the start, and the samples are made once, when they are first needed. The tests measure those
 * samples for loudness, pitch and silence at the ends, and check that bad input is logged and
 * replaced by something playable. Reading a clip's samples makes them, so a test about late
 * synthesis must look at the flag first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/audio/AudioClipFactory.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/util/DebugLog.h"

using namespace platform;

namespace {

// Root mean square, a measure of average loudness that a single high peak cannot satisfy. The sum
// is kept in double so that many small squares are not lost to rounding, and an empty clip gives 0
// instead of a division by zero.
float Rms(const AudioClip& clip) {
    double sum = 0.0;
    for (float s : clip.Samples()) sum += static_cast<double>(s) * s;
    return clip.SampleCount() ? static_cast<float>(std::sqrt(sum / clip.SampleCount())) : 0.0f;
}

// Counts sign changes between neighbours within from up to, but not including, to. Zero counts as
// positive, so a wave that touches zero and goes back up adds nothing, and a full cycle of a tone
// adds two.
int ZeroCrossings(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((samples[i - 1] < 0.0f) != (samples[i] < 0.0f)) ++crossings;
    return crossings;
}

// Every cue the game plays: short and quiet (under the limits, never the mix limiter's full scale),
// yet audible; each starts and ends at silence (no click at either end) and none sounds like another.
TEST(AudioClipFactoryTest, GameCuesAreShortQuietAudibleDistinctAndStartAndEndSilent) {
    struct Case {
        AudioClipPtr clip;
        const char* name;
    };
    const std::vector<Case> cases = {
        {AudioClipFactory::Click(), "Click"},          {AudioClipFactory::Purchase(), "Purchase"},
        {AudioClipFactory::Upgrade(), "Upgrade"},      {AudioClipFactory::Countdown(), "Countdown"},
        {AudioClipFactory::ReadyGo(), "ReadyGo"},      {AudioClipFactory::Success(), "Success"},
        {AudioClipFactory::LevelFinish(), "LevelFinish"}, {AudioClipFactory::Fail(), "Fail"},
        {AudioClipFactory::Fire(), "OnFire"},          {AudioClipFactory::Win(), "LevelWin"},
    };
    // Clips with identical samples collapse into one entry, so a smaller set than the list of
    // cases means two cues sound the same.
    std::set<std::vector<float>> distinct;
    for (const Case& c : cases) {
        ASSERT_TRUE(c.clip);
        EXPECT_EQ(c.clip->Name(), c.name);
        EXPECT_LE(c.clip->Length(), AudioClipFactory::LONGEST_CUE_SECONDS) << c.name;
        EXPECT_GT(c.clip->PeakAmplitude(), 0.1f) << c.name;
        EXPECT_LE(c.clip->PeakAmplitude(), AudioClipFactory::QUIET_PEAK) << c.name;
        EXPECT_GT(Rms(*c.clip), 0.02f) << c.name;
        const std::vector<float>& samples = c.clip->Samples();
        // Asserted, because front() and back() on an empty vector are undefined.
        ASSERT_GT(samples.size(), 2u) << c.name;
        EXPECT_LT(std::fabs(samples.front()), 0.01f) << c.name;
        EXPECT_LT(std::fabs(samples.back()), 0.01f) << c.name;
        distinct.insert(samples);
    }
    EXPECT_EQ(distinct.size(), cases.size());
}

// A cue is made on first use: recording its play needs only its length; the mixer makes its
// samples before the audio thread reads them, and the length does not change by it.
TEST(AudioClipFactoryTest, CuesAreSynthesizedWhenTheMixerFirstPlaysThem) {
    const std::vector<AudioClipPtr> cues = {
        AudioClipFactory::Click(),       AudioClipFactory::Purchase(), AudioClipFactory::Upgrade(),
        AudioClipFactory::Countdown(),   AudioClipFactory::ReadyGo(),  AudioClipFactory::Success(),
        AudioClipFactory::LevelFinish(), AudioClipFactory::Fail(),     AudioClipFactory::Fire(),
        AudioClipFactory::Win(),
    };
    RecordingAudioBackend recorder;
    AudioMixer mixer(48000, 2);
    for (const AudioClipPtr& clip : cues) {
        SCOPED_TRACE(clip->Name());
        // Tests share one process and the one above reads these cues' samples, so this needs the
        // factory to hand out new clips and not ones kept from earlier calls.
        EXPECT_FALSE(clip->IsSynthesized());
        const float length = clip->Length();
        const VoiceId recorded = recorder.Play({clip, 1.0f, false, "test", 0.0});
        // The play is recorded as starting at time 0, so asking 1% before and 1% after the length
        // brackets its end without depending on rounding.
        EXPECT_TRUE(recorder.IsPlaying(recorded, length * 0.99));
        EXPECT_FALSE(recorder.IsPlaying(recorded, length * 1.01)) << "recorded for exactly its length";
        EXPECT_FALSE(clip->IsSynthesized());

        EXPECT_NE(mixer.Add(clip, 1.0f, false), NO_VOICE);
        // Checked before Samples() is called below, since that call would make the samples itself
        // and hide a mixer that had not.
        EXPECT_TRUE(clip->IsSynthesized());
        EXPECT_EQ(clip->Length(), length);
        EXPECT_EQ(clip->Samples().size(), static_cast<std::size_t>(clip->SampleCount()));
    }
}

TEST(AudioClipTest, ARecipeIsFittedToTheDeclaredLengthAndRepaired) {
    struct Case {
        std::vector<float> made;
        std::vector<float> kept;
    };
    // For a declared length of 3, five samples are cut to three, one is padded with zeros, and NaN
    // or infinity becomes 0 in its place.
    const Case cases[] = {
        {{0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, {0.1f, 0.2f, 0.3f}},
        {{0.1f}, {0.1f, 0.0f, 0.0f}},
        {{NAN, 0.2f, INFINITY}, {0.0f, 0.2f, 0.0f}},
    };
    for (const Case& c : cases) {
        int runs = 0;
        const AudioClip clip("Made", 100, 3, [&] {
            ++runs;
            return c.made;
        });
        EXPECT_EQ(clip.SampleCount(), 3);
        // Asking for the sample count has not run the recipe; the first Samples() call does, and
        // the second returns the kept result.
        EXPECT_EQ(runs, 0);
        EXPECT_EQ(clip.Samples(), c.kept);
        EXPECT_EQ(clip.Samples(), c.kept);
        EXPECT_EQ(runs, 1) << "the recipe runs once";
    }
}

TEST(AudioClipFactoryTest, ToneHasItsPitchAndAChirpRises) {
    const auto tone = AudioClipFactory::Tone("A", {Waveform::Sine, 440.0f, 440.0f, 1.0f, 0.8f, {}});
    // 440 cycles in one second cross zero twice each, giving 880; the tolerance covers the two
    // ends.
    EXPECT_NEAR(ZeroCrossings(tone->Samples(), 0, tone->Samples().size()), 880, 3);

    const auto chirp = AudioClipFactory::Chirp("Up", 200.0f, 1600.0f, 0.4f);
    const std::size_t quarter = chirp->Samples().size() / 4;
    // If the pitch rises evenly from 200 to 1600 Hz, the first quarter averages 375 Hz and the
    // last 1425 Hz, a ratio of 3.8, which clears the factor of 3.
    EXPECT_GT(ZeroCrossings(chirp->Samples(), 3 * quarter, 4 * quarter),
              3 * ZeroCrossings(chirp->Samples(), 0, quarter));
}

TEST(AudioClipFactoryTest, NoiseIsTheSameOnEveryRun) {
    // Two separately made clips must match sample for sample, so the noise cannot draw on a seed
    // that changes between calls.
    EXPECT_EQ(AudioClipFactory::NoiseBurst("n", 0.2f)->Samples(),
              AudioClipFactory::NoiseBurst("n", 0.2f)->Samples());
}

TEST(AudioClipFactoryTest, BadNotesAreLoggedAndGiveAShortSilentClip) {
    DebugLogCapture capture;
    // A negative duration, a zero start pitch and a NaN end pitch. The clip still has samples, so
    // a caller can play it like any other.
    for (const ToneSpec& bad :
         {ToneSpec{Waveform::Sine, 440, 440, -1.0f, 1, {}}, ToneSpec{Waveform::Sine, 0, 440, 0.2f, 1, {}},
          ToneSpec{Waveform::Square, 440, NAN, 0.2f, 1, {}}}) {
        const auto clip = AudioClipFactory::Tone("Bad", bad);
        EXPECT_GT(clip->SampleCount(), 0);
        EXPECT_EQ(clip->PeakAmplitude(), 0.0f);
    }
    EXPECT_TRUE(capture.Contains("'Bad': a note needs a duration"));
}

TEST(AdsrTest, NoteRisesToFullHoldsTheSustainLevelAndEndsSilent) {
    // Attack 0.1 s, decay 0.1 s, sustain level 0.5, release 0.2 s. In a 1 s note the release
    // starts at 0.8 s, so 0.9 s is halfway down from 0.5, at 0.25. The phases add up to 0.4 s, so
    // a 0.2 s note halves them all.
    const Adsr env{0.1f, 0.1f, 0.5f, 0.2f};
    EXPECT_EQ(env.LevelAt(0.0f, 1.0f), 0.0f);
    EXPECT_NEAR(env.LevelAt(0.05f, 1.0f), 0.5f, 1e-4f);
    EXPECT_NEAR(env.LevelAt(0.1f, 1.0f), 1.0f, 1e-4f);
    EXPECT_NEAR(env.LevelAt(0.5f, 1.0f), 0.5f, 1e-4f);
    EXPECT_NEAR(env.LevelAt(0.9f, 1.0f), 0.25f, 1e-4f);
    EXPECT_NEAR(env.LevelAt(1.0f, 1.0f), 0.0f, 1e-4f);
    // A note shorter than the phases squeezes them: it still peaks and ends at silence.
    EXPECT_NEAR(env.LevelAt(0.05f, 0.2f), 1.0f, 1e-4f);  // attack halved to 0.05 s
    EXPECT_NEAR(env.LevelAt(0.2f, 0.2f), 0.0f, 1e-4f);
}

TEST(AudioClipTest, BadSampleRateAndSamplesAreLoggedAndRepaired) {
    DebugLogCapture capture;
    // Samples handed over directly get the same repair as those of a recipe: the bad values become
    // 0 and keep their places, so the clip's length is unchanged.
    const AudioClip clip("Odd", 0, {0.5f, NAN, INFINITY});
    EXPECT_EQ(clip.SampleRate(), AudioClip::DEFAULT_SAMPLE_RATE);
    EXPECT_EQ(clip.Samples(), (std::vector<float>{0.5f, 0.0f, 0.0f}));
    EXPECT_TRUE(capture.Contains("sample rate 0"));
    EXPECT_TRUE(capture.Contains("2 samples were not numbers"));
}

}  // namespace
