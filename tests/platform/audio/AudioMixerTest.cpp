/*
 * Checks the mixer's arithmetic by adding tiny clips and comparing the frames it writes. Rates of
 * 100 and 200 and clips of a few samples keep each expected value easy to work out by hand. A
 * voice stays active until its clip has been mixed to the end or it is removed.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"

using namespace platform;

namespace {

AudioClipPtr Constant(float value, int samples, int rate = 100) {
    return std::make_shared<const AudioClip>("c", rate,
                                             std::vector<float>(static_cast<std::size_t>(samples), value));
}

// The buffer is filled with -9, which no clipped mix can produce, so a sample Mix fails to write
// shows up. Silence must therefore be written too.
std::vector<float> MixFrames(AudioMixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames * mixer.Channels()), -9.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(AudioMixerTest, VoiceIsScaledByItsVolumeOnEveryChannelAndEndsWithItsClip) {
    AudioMixer mixer(100, 2);
    const VoiceId voice = mixer.Add(Constant(0.5f, 4), 0.5f, false);
    const auto out = MixFrames(mixer, 6);
    // 0.5 × 0.5 = 0.25 for 4 frames of 2 channels, 8 values, then 2 frames of silence.
    EXPECT_EQ(out, (std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0, 0, 0, 0}));
    EXPECT_FALSE(mixer.IsActive(voice));
}

TEST(AudioMixerTest, LoopingVoiceStartsOverAndKeepsPlaying) {
    AudioMixer mixer(100, 1);
    const VoiceId voice =
        mixer.Add(std::make_shared<const AudioClip>("ramp", 100, std::vector<float>{0.1f, 0.2f}), 1.0f, true);
    const auto out = MixFrames(mixer, 5);
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], i % 2 ? 0.2f : 0.1f) << i;
    EXPECT_TRUE(mixer.IsActive(voice));
    mixer.Remove(voice);
    EXPECT_EQ(MixFrames(mixer, 2), (std::vector<float>{0, 0}));
}

TEST(AudioMixerTest, VoicesAddUpAndTheSumIsClipped) {
    AudioMixer mixer(100, 1);
    mixer.Add(Constant(0.7f, 10), 1.0f, false);
    mixer.Add(Constant(0.6f, 10), 1.0f, false);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 1.0f);
    // The sum 1.3 is scaled to 0.65 before clipping; clipping first would give 0.5.
    mixer.SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.65f);
}

TEST(AudioMixerTest, ClipAtHalfTheOutputRateLastsTwiceAsManyFrames) {
    AudioMixer mixer(200, 1);
    const VoiceId voice = mixer.Add(Constant(0.5f, 10, 100), 1.0f, false);
    // 10 samples at rate 100 last 0.1 s, or 20 frames at rate 200, so one frame remains after 19.
    MixFrames(mixer, 19);
    EXPECT_TRUE(mixer.IsActive(voice));
    MixFrames(mixer, 1);
    EXPECT_FALSE(mixer.IsActive(voice));
}

}  // namespace
