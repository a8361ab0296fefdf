/*
 * Tests sound and haptics with SDL's dummy driver, with a driver name that cannot be opened, and
 * with recording in place of a device. SDL picks its driver from an environment variable, so a
 * scope object sets it before a back end is opened. That variable belongs to the whole process, so
 * tests that set it must not run at the same time in one process.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioClipFactory.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HapticsSystem.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/audio/SdlHaptics.h"
#include "platform/engine/Engine.h"
#include "platform/util/DebugLog.h"

using namespace platform;

namespace {

// Chooses SDL's audio driver for one test and puts the environment back afterwards.
class AudioDriverScope {
public:
    explicit AudioDriverScope(const char* driver) {
        // The old value is copied before setenv runs, since that call may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) mOld = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverScope() {
        if (mOld.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", mOld.c_str(), 1);
    }

private:
    std::string mOld;
};

TEST(AudioDeviceTest, WithoutAnyDeviceTheSystemSaysSoAndKeepsRecording) {
    // Declared before the engine and so destroyed after it: the driver choice holds for the
    // engine's whole life.
    AudioDriverScope noDevice("no-such-driver");
    DebugLogCapture capture;
    Engine engine;
    AudioSystem& audio = AudioSystem::Get(engine);
    // False means no device was opened; the system is still usable, with a recording back end in
    // place.
    EXPECT_FALSE(audio.UseDeviceOrRecording());
    ASSERT_NE(audio.Recording(), nullptr);
    EXPECT_TRUE(capture.Contains("sounds are recorded instead of played"));
}

TEST(AudioDeviceTest, SdlDeviceMixesVoicesUntilTheyAreStopped) {
    AudioDriverScope dummy("dummy");  // SDL's silent driver: a real device and audio thread, no sound card
    auto device = SdlAudioBackend::Open();
    if (!device) GTEST_SKIP() << "this SDL build has no dummy audio driver";
    // Looped, because Click lasts only 0.05 s and could end on the audio thread before the next
    // check.
    const VoiceId voice = device->Play({AudioClipFactory::Click(), 1.0f, true, "test", 0.0});
    EXPECT_TRUE(device->IsPlaying(voice, 0.0));
    device->Stop(voice, 0.0);
    EXPECT_FALSE(device->IsPlaying(voice, 0.0));
    EXPECT_GT(device->OutputRate(), 0);
}

TEST(HapticsTest, EngineHapticsRecordEachKindWithTheRealTime) {
    Engine engine;
    HapticsSystem& haptics = HapticsSystem::Get(engine);
    haptics.Play(HapticKind::LightImpact);
    engine.StepFrames(30);
    haptics.Play(HapticKind::HeavyImpact);
    haptics.Vibrate();
    const auto& played = haptics.Recording()->Played();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].Kind, HapticKind::LightImpact);
    EXPECT_EQ(played[1].Kind, HapticKind::HeavyImpact);
    EXPECT_EQ(played[2].Kind, HapticKind::Vibrate);
    // 30 frames at 60 per second put the second record at 0.5 s.
    EXPECT_NEAR(played[1].Time, 0.5, 1e-9);
}

TEST(HapticsTest, SdlHapticsRecordWhetherOrNotADeviceRumbles) {
    Engine engine;
    HapticsSystem& haptics = HapticsSystem::Get(engine);
    // Whether a device is found depends on the machine, so the result is not checked; the record
    // must exist either way.
    haptics.UseDeviceOrRecording();
    haptics.Play(HapticKind::Failure);
    haptics.Play(HapticKind::Warning);
    ASSERT_NE(haptics.Recording(), nullptr);
    ASSERT_EQ(haptics.Recording()->Played().size(), 2u);
    EXPECT_EQ(haptics.Recording()->Played()[1].Kind, HapticKind::Warning);
}

}  // namespace
