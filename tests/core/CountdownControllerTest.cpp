/*
 * Runs the countdown through the game manager: StartGame starts it, the label shows each step
 * while shrinking, and OnCountdownFinished is raised after three seconds of game time. The fixture
 * wires label, options and sound before the start-up, then counts the finish events and notes when
 * the last one came. Tests step frames up to a chosen game time and look at the label, the count
 * and the recorded sounds. The last test builds its own game, with the countdown option off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CountdownController.h"
#include "core/GameFixture.h"
#include "core/GameOptions.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/SoundManager.h"

namespace {

class CountdownControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::GameObject& labelObject = game.engine.MainScene().CreateObject("Countdown");
        label = &labelObject.AddComponent<platform::Text>();
        // Starts hidden, so the first test can tell that StartGame is what shows the label.
        labelObject.SetActive(false);
        countdown = &game.Add<CountdownController>();
        countdown->CountdownText = label;
        GameOptions& options = game.Add<GameOptions>();
        options.UseCountdown = true;
        options.CountdownController = countdown;
        // The references must be in place before Start, which runs the start-up with whatever is
        // set by then.
        game.gameManager->GameOptions = &options;
        game.gameManager->SoundManager = &game.Add<SoundManager>();
        game.Start();
        game.gameManager->OnCountdownFinished.Subscribe([this] {
            ++finished;
            finishedAt = game.engine.GetTime().GameTime();
        });
    }
    // Runs frames until the game time reaches `seconds` (or a little past it).
    void RunUntilGameTime(double seconds) {
        while (game.engine.GetTime().GameTime() < seconds - 1e-9) game.engine.Step();
    }
    double Now() const { return game.engine.GetTime().GameTime(); }
    float LabelScale() const { return label->GetRectTransform().GetTransform().LocalScale().x; }

    GameFixture game;
    platform::Text* label = nullptr;
    CountdownController* countdown = nullptr;
    int finished = 0;
    // Below zero until the countdown has finished, a value the game clock does not reach.
    double finishedAt = -1;
};

// One frame at 60 per second, used as slack: 3 * FRAME is 0.05 s.
constexpr double FRAME = 1.0 / 60.0;

// Four steps of 0.75 s, for 3, 2, 1 and the finish text, make up the 3.0 s.
TEST_F(CountdownControllerTest, CountsThreeTwoOneAndTheFinishTextOverThreeSeconds) {
    countdown->FinishText = "GO!";
    game.gameManager->StartGame();
    EXPECT_TRUE(label->GetGameObject().ActiveSelf());
    EXPECT_EQ(label->GetText(), "3");
    // Halfway through the first step, so the scale has gone from 1 to about 0.5. One frame changes
    // it by about 0.022 (1/60 divided by 0.75), which the tolerance of 0.03 covers.
    RunUntilGameTime(0.375);
    EXPECT_NEAR(LabelScale(), 0.5f, 0.03f) << "each step shrinks to nothing in 0.75 s";
    // Two frames past the boundary, because the change of step may land slightly after 0.75 s.
    RunUntilGameTime(0.75 + 2 * FRAME);
    EXPECT_EQ(label->GetText(), "2");
    RunUntilGameTime(1.5 + 2 * FRAME);
    EXPECT_EQ(label->GetText(), "1");
    RunUntilGameTime(2.25 + 2 * FRAME);
    EXPECT_EQ(label->GetText(), "GO!");
    // The finish text has a step of its own, so showing it does not yet finish the countdown.
    EXPECT_EQ(finished, 0);
    RunUntilGameTime(3.0 + 3 * FRAME);
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(finishedAt, 3.0, 3 * FRAME);
    EXPECT_FALSE(label->Enabled());
    std::vector<std::string> sounds;
    for (const auto& record : platform::AudioSystem::Get(game.engine).Recording()->Played())
        sounds.push_back(record.ClipName);
    // One sound for each step, with a different clip for the finish text.
    EXPECT_EQ(sounds, (std::vector<std::string>{"Countdown", "Countdown", "Countdown", "ReadyGo"}));
}

TEST_F(CountdownControllerTest, ASecondStartReplacesTheRunningCountdown) {
    game.gameManager->StartGame();
    RunUntilGameTime(1.5);
    game.gameManager->StartGame();
    EXPECT_EQ(label->GetText(), "3");
    // Long enough for both countdowns to end. The first would have finished at 3.0 and made the
    // count 2; the second, started at 1.5, finishes at 4.5.
    RunUntilGameTime(8.0);
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(finishedAt, 4.5, 3 * FRAME);
}

TEST_F(CountdownControllerTest, StopsWhileTheGameIsPaused) {
    game.gameManager->StartGame();
    // In the middle of the second step (0.75 to 1.5), where the scale is about 0.67, so that
    // movement during the pause would show.
    RunUntilGameTime(1.0);
    const std::string shown = label->GetText();
    const float scale = LabelScale();
    game.gameManager->PauseGame();
    // Advances by seconds and not with RunUntilGameTime, which would loop forever here because
    // game time stands still during a pause.
    game.engine.AdvanceSeconds(10.0);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(label->GetText(), shown);
    EXPECT_FLOAT_EQ(LabelScale(), scale);
    game.gameManager->UnpauseGame();
    RunUntilGameTime(3.0 + 3 * FRAME);
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(finishedAt, 3.0, 3 * FRAME) << "only game time counts";
}

TEST_F(CountdownControllerTest, WithoutALabelTheRunStillStartsOnTime) {
    // Cleared after the start-up and before StartGame: the finish must not depend on having a
    // label to animate.
    countdown->CountdownText = nullptr;
    game.gameManager->StartGame();
    RunUntilGameTime(3.0 + 3 * FRAME);
    EXPECT_EQ(finished, 1);
}

TEST(CountdownControllerOption, WithoutTheCountdownOptionNothingCountsDown) {
    GameFixture game;
    CountdownController& countdown = game.Add<CountdownController>();
    GameOptions& options = game.Add<GameOptions>();
    options.UseCountdown = false;
    options.CountdownController = &countdown;
    game.gameManager->GameOptions = &options;
    game.Start();
    int finished = 0;
    game.gameManager->OnCountdownFinished.Subscribe([&] { ++finished; });
    game.gameManager->StartGame();
    EXPECT_FALSE(countdown.IsCountingDown());
    // Longer than a full countdown of 3 s, so one that had started unnoticed would have finished
    // by now.
    game.engine.AdvanceSeconds(4.0);
    EXPECT_EQ(finished, 0);
}

}  // namespace
