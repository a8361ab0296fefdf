/*
 * Follows an audio source's calls down to the recording back end, whose play and stop records most
 * checks read. Time moves only when a test steps the engine, 1/60 s a frame, so the end of a clip
 * can be placed between two frames. Play cuts what the source's channel was playing, while
 * one-shots sound beside it, and switching the object off stops them all. Pausing belongs to the
 * audio system instead of the source, so it carries over to a new back end.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClipFactory.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/util/DebugLog.h"

using namespace platform;

namespace {

// Turns records into lines such as "play Click on ClickAudioSource", so one vector comparison
// checks kind, clip, source and order together.
std::vector<std::string> Describe(const std::vector<AudioRecord>& records) {
    std::vector<std::string> out;
    for (const AudioRecord& r : records)
        out.push_back(std::string(r.Kind == AudioRecordKind::Played ? "play " : "stop ") + r.ClipName +
                      " on " + r.SourceName);
    return out;
}

class AudioSourceTest : public ::testing::Test {
protected:
    // Members are built in the order declared, so the engine must come first: channel and
    // recording refer to things it holds. recording is the back end in place at the start; after
    // UseBackend a test has to ask the system again.
    Engine engine;
    AudioSource& channel = engine.MainScene().CreateObject("ClickAudioSource").AddComponent<AudioSource>();
    RecordingAudioBackend& recording = *AudioSystem::Get(engine).Recording();
    AudioClipPtr click = AudioClipFactory::Click();        // 0.05 s
    AudioClipPtr purchase = AudioClipFactory::Purchase();  // 0.25 s
};

TEST_F(AudioSourceTest, AClipPlayedOnASourceCutsTheOnePlayingOnIt) {
    channel.Clip = purchase;
    channel.Play();
    engine.StepFrames(3);
    channel.Clip = click;
    channel.Play();
    // The stop of the old clip is recorded before the new play.
    EXPECT_EQ(Describe(recording.Records()), (std::vector<std::string>{"play Purchase on ClickAudioSource",
                                                                       "stop Purchase on ClickAudioSource",
                                                                       "play Click on ClickAudioSource"}));
    EXPECT_NEAR(recording.Records()[1].Time, 3.0 / 60.0, 1e-9);
    EXPECT_TRUE(channel.IsPlaying());
}

TEST_F(AudioSourceTest, PlaysUntilTheClipEndsOrForEverWhenLooping) {
    channel.Clip = purchase;
    channel.Play();
    engine.StepFrames(14);  // 0.233 s
    EXPECT_TRUE(channel.IsPlaying());
    engine.StepFrames(2);  // 0.267 s
    EXPECT_FALSE(channel.IsPlaying());

    channel.Loop = true;
    channel.Play();
    // 600 frames are 10 s, forty times the clip's 0.25 s.
    engine.StepFrames(600);
    EXPECT_TRUE(channel.IsPlaying());
    channel.Stop();
    EXPECT_FALSE(channel.IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOverEachOtherAndSwitchingOffStopsEverything) {
    channel.Clip = purchase;
    channel.Play();
    channel.PlayOneShot(click);
    channel.PlayOneShot(click, 0.5f);
    EXPECT_EQ(recording.Played().size(), 3u);
    EXPECT_FLOAT_EQ(recording.Played()[2].Volume, 0.5f);
    EXPECT_TRUE(channel.IsPlaying());  // a one-shot does not cut the channel

    channel.GetGameObject().SetActive(false);
    EXPECT_FALSE(channel.IsPlaying());
    // No frame has run, so none of the three voices had ended by itself: the channel and both
    // one-shots each get a stop record.
    EXPECT_EQ(std::count_if(recording.Records().begin(), recording.Records().end(),
                            [](const AudioRecord& r) { return r.Kind == AudioRecordKind::Stopped; }),
              3);
}

TEST_F(AudioSourceTest, PlayWithoutAClipOrWhileOffIsLoggedAndPlaysNothing) {
    DebugLogCapture capture;
    channel.Play();
    EXPECT_TRUE(capture.Contains("'ClickAudioSource': Play without a clip"));
    channel.Clip = click;
    channel.SetEnabled(false);
    channel.Play();
    EXPECT_TRUE(capture.Contains("while switched off"));
    // Neither refused Play may leave a record, not even one at zero volume.
    EXPECT_TRUE(recording.Records().empty());
}

TEST_F(AudioSourceTest, MutedSourcePlaysAtZeroVolumeAndVolumeIsClamped) {
    channel.Clip = click;
    channel.Volume = 3.0f;
    channel.Play();
    // Volume is still 3 here, so the second play shows that mute overrides it; the first shows 3
    // clamped to 1.
    channel.Mute = true;
    channel.Play();
    ASSERT_EQ(recording.Played().size(), 2u);
    EXPECT_FLOAT_EQ(recording.Played()[0].Volume, 1.0f);
    EXPECT_FLOAT_EQ(recording.Played()[1].Volume, 0.0f);
}

}  // namespace

// Pausing silences the back end without cutting its voices; a back end put in while paused starts
// silent, and resuming reaches whichever back end is in place.
TEST_F(AudioSourceTest, PauseSilencesTheBackEndAndKeepsItsVoices) {
    AudioSystem& audio = AudioSystem::Get(engine);
    channel.Clip = purchase;
    channel.Loop = true;
    channel.Play();
    audio.Pause();
    // Pauses are not counted: after two of them, the single Resume below is enough.
    audio.Pause();
    EXPECT_TRUE(audio.IsPaused());
    EXPECT_TRUE(recording.Paused());
    EXPECT_TRUE(channel.IsPlaying()) << "a pause is no stop";
    EXPECT_EQ(Describe(recording.Records()), (std::vector<std::string>{"play Purchase on ClickAudioSource"}));

    // Passing null puts in a new recording back end, as the next check shows.
    audio.UseBackend(nullptr);
    ASSERT_NE(audio.Recording(), nullptr);
    EXPECT_TRUE(audio.Recording()->Paused()) << "the new back end starts paused";
    audio.Resume();
    EXPECT_FALSE(audio.IsPaused());
    EXPECT_FALSE(audio.Recording()->Paused());
    // A back end put in after the resume must start unpaused: it takes the system's present state,
    // not an earlier one.
    audio.UseBackend(nullptr);
    EXPECT_FALSE(audio.Recording()->Paused());
}
