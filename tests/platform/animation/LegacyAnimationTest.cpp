/*
 * Checks a simple clip player on a real engine: clips are added by name with a length and a loop
 * flag, started by name, and advanced by stepping frames of 1/60 s. The fixture adds one looping
 * and one single-play clip and steps one frame before each test, so that later frame counts
 * translate directly into clip time.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/animation/LegacyAnimation.h"
#include "platform/engine/Engine.h"
#include "platform/util/DebugLog.h"

using namespace platform;

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr float TIME_TOLERANCE = 1e-3f;

class LegacyAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Added first, which makes it the clip that Play without a name starts.
        player.AddClip("Spin", 1.0f, true);
        player.AddClip("Pop", 0.5f, false);
        engine.StepFrames(1);
    }
    Engine engine;
    GameObject& prop = engine.MainScene().CreateObject("prop");
    LegacyAnimation& player = prop.AddComponent<LegacyAnimation>();
};

struct ClipCase {
    const char* clip;
    int frames;
    bool playing;
    float time;
};

class LegacyAnimationClipTest : public LegacyAnimationTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(LegacyAnimationClipTest, PlaysWrapsOrStopsAtTheEnd) {
    const ClipCase& c = GetParam();
    ASSERT_TRUE(player.Play(c.clip));
    engine.StepFrames(c.frames);
    EXPECT_EQ(player.IsPlaying(c.clip), c.playing);
    // The name stays even after a clip that does not loop has ended and IsPlaying has turned
    // false.
    EXPECT_EQ(player.CurrentClipName(), c.clip);
    EXPECT_NEAR(player.CurrentTime(), c.time, TIME_TOLERANCE);
}

// Spin wraps: 90 frames are 1.5 s, which leaves 0.5 s into the second pass. Pop stops after 0.5 s
// and holds that time, although 60 frames make a full second.
INSTANTIATE_TEST_SUITE_P(Clips, LegacyAnimationClipTest,
                         ::testing::Values(ClipCase{"Spin", 30, true, 30 * FRAME},
                                           ClipCase{"Spin", 90, true, 90 * FRAME - 1.0f},
                                           ClipCase{"Pop", 15, true, 15 * FRAME},
                                           ClipCase{"Pop", 60, false, 0.5f}));

TEST_F(LegacyAnimationTest, StopRewindsAndPlayOfAnotherClipSwitches) {
    player.Play();  // the first clip
    engine.StepFrames(10);
    EXPECT_TRUE(player.IsPlaying("Spin"));
    player.Play("Pop");
    EXPECT_FALSE(player.IsPlaying("Spin"));
    EXPECT_TRUE(player.IsPlaying("Pop"));
    EXPECT_EQ(player.CurrentTime(), 0.0f);
    player.Stop();
    engine.StepFrames(10);
    EXPECT_FALSE(player.IsPlaying());
    // Still 0 after ten more frames: Stop both rewinds and halts.
    EXPECT_EQ(player.CurrentTime(), 0.0f);
}

TEST_F(LegacyAnimationTest, TimeStopsWhilePausedOrDisabled) {
    player.Play("Spin");
    engine.StepFrames(10);
    engine.GetTime().SetTimeScale(0);
    engine.StepFrames(10);
    engine.GetTime().SetTimeScale(1);
    player.SetEnabled(false);
    engine.StepFrames(10);
    // Only the first ten of the thirty frames count; neither a stopped clock nor a disabled player
    // ends the clip.
    EXPECT_NEAR(player.CurrentTime(), 10 * FRAME, TIME_TOLERANCE);
    EXPECT_TRUE(player.IsPlaying("Spin"));
}

TEST_F(LegacyAnimationTest, UnknownClipIsLoggedAndTheCurrentOneKeepsPlaying) {
    player.Play("Spin");
    DebugLogCapture log;
    EXPECT_FALSE(player.Play("Wobble"));
    EXPECT_TRUE(log.Contains("'Wobble'"));
    EXPECT_TRUE(player.IsPlaying("Spin"));
}

}  // namespace
