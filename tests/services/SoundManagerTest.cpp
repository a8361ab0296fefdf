/*
 * Checks the sound switch and the three playback channels of a SoundManager against a recording
 * audio backend. The stored switch state is written before the game starts, then sounds are
 * requested and the backend's records are compared as "source:clip" pairs. Toggling is checked
 * against the flushed store value, so the switch has to be saved at once.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/GameFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "services/SoundManager.h"

namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    SoundManager& StartWithStoredState(std::optional<int> stored) {
        // With no value given the key stays absent, which imitates a first launch.
        if (stored) game.store->SetInt("SoundState", *stored);
        sound = &game.Add<SoundManager>();
        game.gameManager->SoundManager = sound;
        game.Start();
        return *sound;
    }
    platform::RecordingAudioBackend& Recorder() {
        return *platform::AudioSystem::Get(game.engine).Recording();
    }
    // Lists only playbacks, in order; a test that needs the stops too reads Records() instead.
    std::vector<std::string> Played() {
        std::vector<std::string> played;
        for (const auto& record : Recorder().Played())
            played.push_back(record.SourceName + ":" + record.ClipName);
        return played;
    }
    GameFixture game;
    SoundManager* sound = nullptr;
};

struct StateCase {
    std::optional<int> Stored;
    bool On;
};

class SoundManagerState : public SoundManagerTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(SoundManagerState, SoundIsOnExactlyWhenTheStoredStateIsOne) {
    EXPECT_EQ(StartWithStoredState(GetParam().Stored).IsSoundOn(), GetParam().On);
}

// An absent state counts as on, but a stored 2 counts as off: the rule is equality with 1, not any
// non-zero value.
INSTANTIATE_TEST_SUITE_P(States, SoundManagerState,
                         ::testing::Values(StateCase{std::nullopt, true}, StateCase{1, true},
                                           StateCase{0, false}, StateCase{2, false}));

TEST_F(SoundManagerTest, ToggleSavesTheSwitchAtOnce) {
    SoundManager& manager = StartWithStoredState(std::nullopt);
    manager.ToggleSound();
    EXPECT_FALSE(manager.IsSoundOn());
    // Reads the flushed value, so a change that is merely pending in the store would not pass.
    EXPECT_EQ(game.store->FlushedValue("SoundState"), platform::PreferenceValue(0));
    manager.ToggleSound();
    EXPECT_EQ(game.store->FlushedValue("SoundState"), platform::PreferenceValue(1));
}

TEST_F(SoundManagerTest, EachChannelPlaysItsOwnClips) {
    SoundManager& manager = StartWithStoredState(std::nullopt);
    manager.PlayClickSound(ClickSounds::Purchase);
    manager.PlayGameStateSound(GameStateSounds::ReadyGo);
    manager.PlayPlayerInteractionSound(PlayerInteractionSounds::Fail);
    EXPECT_EQ(Played(), (std::vector<std::string>{"ClickAudioSource:Purchase", "GameStateAudioSource:ReadyGo",
                                                  "PlayerInteractionAudioSource:Fail"}));
    EXPECT_TRUE(manager.ClickAudioSource->IsPlaying());
    EXPECT_TRUE(manager.GameStateAudioSource->IsPlaying()) << "channels do not cut each other";
}

TEST_F(SoundManagerTest, ASoundOnAChannelCutsTheOneStillPlayingThere) {
    SoundManager& manager = StartWithStoredState(std::nullopt);
    manager.PlayGameStateSound(GameStateSounds::Countdown);
    manager.PlayGameStateSound(GameStateSounds::ReadyGo);
    const auto& records = Recorder().Records();
    // The records are Countdown played, Countdown stopped, ReadyGo played: the old clip is stopped
    // before the new one starts.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].Kind, platform::AudioRecordKind::Stopped);
    EXPECT_EQ(records[1].ClipName, "Countdown");
    EXPECT_EQ(records[2].ClipName, "ReadyGo");
}

TEST_F(SoundManagerTest, WithSoundOffNothingPlaysAndNothingIsReplayedLater) {
    SoundManager& manager = StartWithStoredState(0);
    manager.PlayClickSound(ClickSounds::Click);
    manager.PlayGameStateSound(GameStateSounds::Countdown);
    manager.PlayPlayerInteractionSound(PlayerInteractionSounds::LevelWin);
    // Switching sound on and running five frames gives any queued request a chance to play, so the
    // empty list proves the three were dropped.
    manager.ToggleSound();
    game.engine.StepFrames(5);
    EXPECT_TRUE(Played().empty());
    // A fresh request now plays, which shows that the silence before came from the switch and not
    // from a dead channel.
    manager.PlayClickSound(ClickSounds::Click);
    EXPECT_EQ(Played(), (std::vector<std::string>{"ClickAudioSource:Click"}));
}

}  // namespace
