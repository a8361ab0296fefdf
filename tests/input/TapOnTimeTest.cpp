/*
 * Exercises the tap-on-time scale, where a pointer swings across a bar and a tap reports a
 * multiplier by its distance from the middle, and the separate tap target, which reports one fixed
 * multiplier. ScaleRig wires a controller by hand to the fixture's game manager and collects what
 * OnTargetPressed sends. Tests move engine time with AdvanceSeconds and check position, direction
 * and reports at chosen moments. Taps count only between CountdownFinished and a level end, so the
 * order of those calls decides each outcome. The last test presses the screen of the built game
 * instead of calling Clicked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/GameFixture.h"
#include "finish/TapOnTimeController.h"
#include "finish/Target.h"
#include "levels/LevelManager.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"

namespace {

constexpr float WIDTH = 900.0f;
// The pointer is anchored at the bar's centre, so its x runs from -450 to 450 and HALF is where it
// turns.
constexpr float HALF = WIDTH / 2;

// A scale of WIDTH on the fixture's game manager with a level manager of `levels` entries.
struct ScaleRig {
    explicit ScaleRig(int levelCount = 10, int currentLevel = 1, float fireInterval = 1.0f) {
        levels = &game.Add<LevelManager>();
        game.gameManager->LevelManager = levels;
        game.Start();
        // Only the number of entries counts for the pointer's speed.
        levels->Levels.assign(static_cast<std::size_t>(levelCount), nullptr);
        // Set after Start, because start-up can write this field from the saved record, and before
        // Initialize, because the speed depends on it.
        levels->CurrentLevelNumber = currentLevel;
        platform::GameObject& root = game.engine.MainScene().CreateObject("Scale");
        root.AddComponent<platform::RectTransform>();
        scale = &root.AddComponent<TapOnTimeController>();
        scale->FireInterval = fireInterval;
        scale->ScalaBackgroundImage = &platform::UiBuilder::CreateImage(
            root.GetTransform(), "Scala", platform::RectPlacement::At({0.5f, 0.5f}, {}, {WIDTH, 50}),
            platform::Color::White());
        scale->Pointer = &platform::UiBuilder::CreateElement(
            root.GetTransform(), "Pointer", platform::RectPlacement::At({0.5f, 0.5f}, {}, {20, 80}));
        scale->Initialize(*game.gameManager);
        // The subscription holds this rig's address, so a rig must stay where it was built and not
        // be copied or moved.
        game.gameManager->OnTargetPressed.Subscribe([this](float m) { reported.push_back(m); });
    }
    void PutPointer(float x) { scale->Pointer->SetAnchoredPosition({x, 0}); }

    // The fixture holds the engine in which the level manager and scale live, so the two plain
    // pointers below are good only as long as the rig is.
    GameFixture game;
    LevelManager* levels = nullptr;
    TapOnTimeController* scale = nullptr;
    std::vector<float> reported;
};

// Zones are ninths of the half width, with the outer edge belonging to the higher value: up to 1
// gives 4, up to 3 gives 3, up to 5 gives 2, up to 7 gives 1, and beyond that 0. With HALF at 450
// a ninth is 50 units, so x = 50 still gives 4 and x = 50.01 gives 3. The sign of x makes no
// difference.
TEST(TapOnTimeController, TheMultiplierFallsByZoneFromTheMiddleOutwards) {
    // x = HALF × ninths / 9 + offset, worked out as the scale does, so boundaries fall exactly on them.
    const struct {
        float ninths, offset, multiplier;
    } cases[] = {
        {0, 0, 4}, {1, 0, 4},     {1, 0.01f, 3}, {3, 0, 3},     {4, 0, 2},  {5, 0, 2},       {6, 0, 1},
        {7, 0, 1}, {7, 0.01f, 0}, {9, 0, 0},     {-0.5f, 0, 4}, {-2, 0, 3}, {-7, -0.01f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ninths);
        const float x = HALF * c.ninths / 9.0f + c.offset;
        EXPECT_EQ(TapOnTimeController::MultiplierAt(x, HALF), c.multiplier);
    }
}

TEST(TapOnTimeController, TapsCountOnlyAfterTheCountdownAndOncePerFireInterval) {
    ScaleRig rig;
    // This refused tap must not start the fire interval either. No time passes before the tap
    // below, which would then be turned down.
    rig.scale->Clicked();
    EXPECT_TRUE(rig.reported.empty()) << "before the countdown ends";

    rig.game.gameManager->CountdownFinished();
    rig.PutPointer(0);
    rig.scale->Clicked();
    ASSERT_EQ(rig.reported.size(), 1u) << "the first tap is accepted at once";
    EXPECT_EQ(rig.reported[0], 4);

    // Two timers run from the accepted tap: a freeze of 0.5 s for the pointer and the rig's fire
    // interval of 1 s for taps. At 0.3 s both still hold.
    rig.game.engine.AdvanceSeconds(0.3);
    EXPECT_FLOAT_EQ(rig.scale->PointerX(), 0) << "frozen for half a second after a tap";
    rig.scale->Clicked();
    EXPECT_EQ(rig.reported.size(), 1u) << "0.3 s later, inside the fire interval";

    rig.game.engine.AdvanceSeconds(0.3);
    EXPECT_GT(rig.scale->PointerX(), 0) << "moving again after 0.5 s";
    // Adds up to 0.3 + 0.3 + 0.45 = 1.05 s since the accepted tap, just past the interval of 1 s.
    rig.game.engine.AdvanceSeconds(0.45);
    rig.scale->Clicked();
    EXPECT_EQ(rig.reported.size(), 2u) << "past the fire interval";
}

// The speed is 0.5 + 0.5 × current / levels, in bar widths per second: level 3 of 12 gives 0.5 +
// 0.125 = 0.625. Level 20 of 10 gives 1.5, which shows that a number past the level count is not
// clamped.
TEST(TapOnTimeController, PointerSpeedGrowsWithTheLevelWithoutBound) {
    const struct {
        int levels, current;
        float speed;
    } cases[] = {{10, 0, 0.5f}, {10, 5, 0.75f}, {10, 10, 1.0f}, {10, 20, 1.5f}, {12, 3, 0.625f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        ScaleRig rig(c.levels, c.current);
        EXPECT_FLOAT_EQ(rig.scale->PointerSpeed, c.speed);
    }
}

// At 0.5 × 900 = 450 units a second the pointer leaves the middle to the right, is at 225 after
// 0.5 s, at the right end after 1 s, back at the middle after 2 s and at the left end after 3 s.
// The margin of 8 units is about 0.018 s of travel, room for the turn falling between frames.
TEST(TapOnTimeController, PointerSweepsAcrossInOneOverSpeedSecondsAndTurnsAtTheEnds) {
    ScaleRig rig(10, 0);  // speed 0.5: a full sweep takes 2 s
    rig.game.gameManager->CountdownFinished();
    rig.game.engine.AdvanceSeconds(0.5);
    EXPECT_NEAR(rig.scale->PointerX(), 0.25f * WIDTH, 8.0f);
    rig.game.engine.AdvanceSeconds(0.5);
    EXPECT_NEAR(rig.scale->PointerX(), HALF, 8.0f);
    rig.game.engine.AdvanceSeconds(1.0);
    EXPECT_NEAR(rig.scale->PointerX(), 0, 8.0f) << "on its way back";
    EXPECT_LT(rig.scale->Direction().x, 0);
    rig.game.engine.AdvanceSeconds(1.0);
    EXPECT_NEAR(rig.scale->PointerX(), -HALF, 8.0f);
    // The direction is checked half a second after the left end, since at 3 s the pointer may be
    // just short of its turn.
    rig.game.engine.AdvanceSeconds(0.5);
    EXPECT_GT(rig.scale->Direction().x, 0) << "turned at the left end";
}

TEST(TapOnTimeController, TheLevelsEndPutsThePointerAtRestUntilTheNextCountdown) {
    using Raise = void (GameManager::*)();
    for (Raise end : {&GameManager::LevelCompleted, &GameManager::LevelFailed, &GameManager::GameFinished}) {
        ScaleRig rig;
        rig.game.gameManager->CountdownFinished();
        rig.game.engine.AdvanceSeconds(0.4);
        ASSERT_GT(rig.scale->PointerX(), 0);
        (rig.game.gameManager->*end)();
        EXPECT_FLOAT_EQ(rig.scale->PointerX(), 0);
        EXPECT_TRUE(rig.scale->PassedMid());
        // Two seconds is longer than the fire interval, so the tap that follows can be refused
        // only because the level is over.
        rig.game.engine.AdvanceSeconds(2.0);
        rig.scale->Clicked();
        EXPECT_FLOAT_EQ(rig.scale->PointerX(), 0);
        EXPECT_TRUE(rig.reported.empty());
        rig.game.gameManager->CountdownFinished();
        rig.scale->Clicked();
        EXPECT_EQ(rig.reported.size(), 1u);
    }
}

// The two seconds run first from the countdown's end and then from the last accepted tap: taps at
// 0 s and 3.05 s are refused, the one at 2.05 s counts. By 4.15 s the wait is over again, so the
// last refusal comes from LevelCompleted alone.
TEST(TapOnTimeTarget, ReportsItsMultiplierOnceEveryTwoSecondsOfGameTimeAndPausesItsAnimation) {
    GameFixture game;
    game.Start();
    platform::GameObject& object = game.engine.MainScene().CreateObject("Target");
    platform::Animator& animator = object.AddComponent<platform::Animator>();
    animator.SetFloat(Target::SPEED, 1);
    Target& target = object.AddComponent<Target>();
    target.SetMultiplier(3);
    target.Initialize(*game.gameManager);
    std::vector<float> reported;
    game.gameManager->OnTargetPressed.Subscribe([&](float m) { reported.push_back(m); });

    game.gameManager->CountdownFinished();
    target.Clicked();
    EXPECT_TRUE(reported.empty()) << "less than 2 s since the game started";
    game.engine.AdvanceSeconds(2.05);
    target.Clicked();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], 3);
    EXPECT_FLOAT_EQ(animator.GetFloat(Target::SPEED), 0);
    game.engine.AdvanceSeconds(1.0);
    target.Clicked();
    EXPECT_EQ(reported.size(), 1u);
    game.engine.AdvanceSeconds(1.1);
    EXPECT_FLOAT_EQ(animator.GetFloat(Target::SPEED), 1) << "resumed 2 s after the tap";
    game.gameManager->LevelCompleted();
    target.Clicked();
    EXPECT_EQ(reported.size(), 1u) << "the level is over";
}

}  // namespace

#include "input/TapOnTime.h"
#include "ui/InterfaceFixture.h"

namespace {

// The game as built, under the tap-on-time mechanic: a press on the run's screen is a tap on the scale.
TEST(TapOnTimeInTheGame, APressDuringTheRunReportsTheScalesMultiplierAndTheLevelsEndRestsIt) {
    GameOptionsContent options;
    options.GameMechanic = GameMechanics::TapOnTime;
    // The built-in countdown is off, so the test raises CountdownFinished itself and knows when
    // the pointer starts.
    options.UseCountdown = false;
    InterfaceFixture f(options);
    auto* mechanic = f.scene->FindObjectOfType<TapOnTime>();
    ASSERT_NE(mechanic, nullptr);
    TapOnTimeController* scale = mechanic->CurrentController();
    ASSERT_NE(scale, nullptr) << "the scale is built under the HUD";
    std::vector<float> reported;
    f.game->OnTargetPressed.Subscribe([&](float m) { reported.push_back(m); });
    f.game->StartGame();
    f.game->CountdownFinished();
    f.Tap(540, 1200);
    ASSERT_EQ(reported.size(), 1u);
    // A value of 3 or more means the pointer was within three ninths, a third, of the half width.
    EXPECT_GE(reported[0], 3.0f) << "the pointer was still near the middle";
    f.engine.AdvanceSeconds(0.2);
    f.Tap(540, 1200);
    EXPECT_EQ(reported.size(), 1u) << "within the fire interval";
    f.game->LevelCompleted();
    f.engine.AdvanceSeconds(0.5);  // before the result panel covers the screen
    f.Tap(540, 1200);
    EXPECT_EQ(reported.size(), 1u) << "the run is over";
    EXPECT_FALSE(scale->CountdownFinished());
}

}  // namespace
