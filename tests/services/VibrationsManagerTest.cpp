/*
 * Runs the vibrations manager inside a simulated game and compares the haptics recorded by the
 * platform layer with what each scenario should produce. A test chooses the stored on/off value,
 * starts the game, calls the manager, advances the engine and then reads back the recorded kinds
 * or times. Patterns made of several pulses need that advancing, because their later pulses only
 * come as the clock moves. The analytics and preference checks read the same fixture, so a toggle
 * can be followed from the call to what was reported and saved.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/GameFixture.h"
#include "platform/audio/HapticsSystem.h"
#include "services/CustomEventManager.h"
#include "services/VibrationsManager.h"

namespace {

using platform::HapticKind;

class VibrationsManagerTest : public ::testing::Test {
protected:
    // The value must be in the store before Start, and nullopt leaves the key absent, which is a
    // different case from a stored 0. The level source returns 4, which is where the 5 in the
    // analytics test comes from.
    VibrationsManager& StartWithStoredState(std::optional<int> stored) {
        if (stored) game.store->SetInt("VibrationState", *stored);
        game.gameManager->CustomEventManager = &game.Add<Brevan::Events::CustomEventManager>();
        game.gameManager->SetCurrentLevelNumberSource([] { return 4; });
        vibrations = &game.Add<VibrationsManager>();
        game.gameManager->VibrationsManager = vibrations;
        game.Start();
        return *vibrations;
    }
    std::vector<HapticKind> Played() {
        std::vector<HapticKind> kinds;
        for (const auto& record : platform::HapticsSystem::Get(game.engine).Recording()->Played())
            kinds.push_back(record.Kind);
        return kinds;
    }
    std::vector<double> PlayTimes() {
        std::vector<double> times;
        for (const auto& record : platform::HapticsSystem::Get(game.engine).Recording()->Played())
            times.push_back(record.Time);
        return times;
    }
    GameFixture game;
    VibrationsManager* vibrations = nullptr;
};

TEST_F(VibrationsManagerTest, AbsentStateMeansOnAndAStoredZeroMeansOff) {
    EXPECT_TRUE(StartWithStoredState(std::nullopt).IsVibrationOn());
    // The member fixture has already started with no stored value, so the zero case needs a second
    // game whose store is filled before its own start.
    GameFixture second;
    second.store->SetInt("VibrationState", 0);
    VibrationsManager& off = second.Add<VibrationsManager>();
    second.gameManager->VibrationsManager = &off;
    second.Start();
    EXPECT_FALSE(off.IsVibrationOn());
}

TEST_F(VibrationsManagerTest, ToggleReportsBeforeTheSwitchChangesAndSavesIt) {
    VibrationsManager& manager = StartWithStoredState(std::nullopt);
    manager.ToggleVibration();
    manager.ToggleVibration();
    const auto& sent = game.analytics->Events();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Name, "haptick_disabled");
    EXPECT_EQ(sent[1].Name, "haptick_enabled");
    EXPECT_EQ(sent[0].LevelNumber, 5) << "the current level number plus one";
    EXPECT_TRUE(sent[0].Params.empty());
    // Two toggles go on, off, on, so the value that reached storage is 1 again.
    EXPECT_EQ(game.store->FlushedValue("VibrationState"), platform::PreferenceValue(1));
}

TEST_F(VibrationsManagerTest, HapticsPlayOnlyWhileVibrationIsOn) {
    VibrationsManager& manager = StartWithStoredState(std::nullopt);
    manager.PlayVibration(HapticKind::LightImpact);
    manager.PlayVibration(HapticKind::HeavyImpact);
    manager.Vibrate();
    manager.ToggleVibration();
    manager.PlayVibration(HapticKind::LightImpact);
    manager.Vibrate();
    manager.LongVibrate();
    manager.PlayPowerOff();
    game.engine.AdvanceSeconds(2.0);
    // Three calls come before the toggle and four after it. The two seconds give any delayed pulse
    // of the later calls time to show up.
    EXPECT_EQ(Played(), (std::vector<HapticKind>{HapticKind::LightImpact, HapticKind::HeavyImpact,
                                                 HapticKind::Vibrate}));
}

TEST_F(VibrationsManagerTest, LongVibrationRestartsAndGivesItsThreePulsesOnGameTime) {
    VibrationsManager& manager = StartWithStoredState(std::nullopt);
    manager.LongVibrate();
    game.engine.AdvanceSeconds(0.5);  // two pulses so far
    manager.LongVibrate();            // stops that pattern; three new pulses follow
    game.engine.AdvanceSeconds(3.0);
    // Two pulses of the stopped pattern plus three of the new one make five; had the first pattern
    // run on, its third pulse would make six.
    EXPECT_EQ(Played(), std::vector<HapticKind>(5, HapticKind::Vibrate));

    // Paused, the pattern waits: its pauses are game time.
    platform::HapticsSystem::Get(game.engine).Recording()->Clear();
    manager.LongVibrate();
    game.gameManager->PauseGame();
    game.engine.AdvanceSeconds(3.0);
    // The first pulse comes at once, before the pause, so one entry remains.
    EXPECT_EQ(Played().size(), 1u);
}

TEST_F(VibrationsManagerTest, PowerOffWaitsInRealTimeEvenWhilePaused) {
    VibrationsManager& manager = StartWithStoredState(std::nullopt);
    game.gameManager->PauseGame();
    // Measured in real time because game time stands still during the pause.
    const double start = game.engine.GetTime().RealTime();
    manager.PlayPowerOff();
    game.engine.AdvanceSeconds(1.0);
    EXPECT_EQ(Played(), (std::vector<HapticKind>{HapticKind::Failure, HapticKind::Warning}));
    // A wait ends on the first frame past its time, so the second haptic may be up to one sixtieth
    // of a second late.
    EXPECT_NEAR(PlayTimes()[1] - start, 0.45, 1.0 / 60.0 + 1e-9);
}

TEST_F(VibrationsManagerTest, SwitchingOffStopsARunningPattern) {
    VibrationsManager& manager = StartWithStoredState(std::nullopt);
    manager.LongVibrate();
    manager.ToggleVibration();
    game.engine.AdvanceSeconds(2.0);
    // The single entry is the pulse given before the switch; two seconds would have been enough
    // for the other two.
    EXPECT_EQ(Played().size(), 1u);
}

}  // namespace
