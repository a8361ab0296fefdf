/*
 * Checks how the engine turns real frame lengths into game time, fixed steps and updates. Each
 * test drives its own Engine with made-up frame lengths and reads the result from the engine's
 * Time and, where steps are counted, from a FixedCounter component. A frame's length is first cut
 * to the longest step and then multiplied by the time scale; fixed steps are drawn from the game
 * time that results, while real time stays uncut.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

using namespace platform;

namespace {

struct FixedCounter : Component {
    int fixedSteps = 0;
    int updates = 0;
    float lastFixedDelta = 0;
    void FixedUpdate() override {
        ++fixedSteps;
        // Read inside the fixed step, where DeltaTime() must give the 0.02 s step and not the
        // length of the frame around it.
        lastFixedDelta = GetEngine().GetTime().DeltaTime();
    }
    void Update() override { ++updates; }
};

TEST(FrameLoopTest, FixedStepsComeFromAnAccumulatorOfGameTime) {
    Engine engine;
    auto& c = engine.MainScene().CreateObject("c").AddComponent<FixedCounter>();
    engine.Frame(0.0);  // Start runs; no time passed yet
    engine.AdvanceSeconds(1.0);
    EXPECT_EQ(c.fixedSteps, 50);  // 1 s / 0.02 s
    EXPECT_FLOAT_EQ(c.lastFixedDelta, 0.02f);
    // The zero-length frame gives one update and the simulated second 60 more.
    EXPECT_EQ(c.updates, 61);
    EXPECT_NEAR(engine.GetTime().GameTime(), 1.0, 1e-9);
}

TEST(FrameLoopTest, TimeScaleZeroStopsGameTimeAndFixedStepsOnly) {
    Engine engine;
    auto& c = engine.MainScene().CreateObject("c").AddComponent<FixedCounter>();
    engine.GetTime().SetTimeScale(0.0f);
    engine.AdvanceSeconds(1.0);
    EXPECT_EQ(c.fixedSteps, 0);
    EXPECT_GT(c.updates, 50) << "frames still run while paused";
    EXPECT_DOUBLE_EQ(engine.GetTime().GameTime(), 0.0);
    EXPECT_NEAR(engine.GetTime().RealTime(), 1.0, 1e-9);
}

TEST(FrameLoopTest, AHitchIsClampedSoTheGameDoesNotJump) {
    Engine engine;
    auto& c = engine.MainScene().CreateObject("c").AddComponent<FixedCounter>();
    engine.Frame(5.0);
    EXPECT_NEAR(engine.GetTime().GameTime(), Time::DEFAULT_MAXIMUM_DELTA_TIME, 1e-6);
    EXPECT_EQ(c.fixedSteps, 16);  // 0.333 s of fixed steps, not 250
    EXPECT_NEAR(engine.GetTime().RealTime(), 5.0, 1e-9);
}

TEST(FrameLoopTest, AFrameIsClampedToTheLongestStepBeforeTheTimeScaleApplies) {
    constexpr double CAP = Time::DEFAULT_MAXIMUM_DELTA_TIME;
    // Scaling before the cut would fail the second case: 5 s at scale 2 would end at CAP instead
    // of twice CAP.
    const struct {
        double frame;
        float scale;
        double gameTime;
    } cases[] = {
        {5.0, 0.5f, CAP * 0.5},  // slow motion through a hitch: half the longest step
        {5.0, 2.0f, CAP * 2.0},  // fast: twice it
        {0.25, 2.0f, 0.5},       // under the cap, a scaled frame may pass it
        {0.25, 0.5f, 0.125},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frame << " s at scale " << c.scale);
        Engine engine;
        engine.GetTime().SetTimeScale(c.scale);
        engine.Frame(c.frame);
        EXPECT_NEAR(engine.GetTime().GameTime(), c.gameTime, 1e-6);
        EXPECT_NEAR(engine.GetTime().DeltaTime(), c.gameTime, 1e-6);
    }
}

TEST(FrameLoopTest, BadTimeScaleIsRefused) {
    Engine engine;
    engine.GetTime().SetTimeScale(0.5f);
    engine.GetTime().SetTimeScale(-1.0f);
    EXPECT_FLOAT_EQ(engine.GetTime().TimeScale(), 0.5f);
}

}  // namespace
