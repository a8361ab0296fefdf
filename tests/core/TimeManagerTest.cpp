/*
 * Checks that the B key switches the game's time scale between 1 and 0, together with the
 * manager's flag and its log message. Key down and key up are each followed by an engine step, so
 * that two calls of the helper count as two separate presses.
 */
#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "platform/input/Input.h"
#include "platform/engine/Engine.h"
#include "platform/util/DebugLog.h"

namespace {

TEST(TimeManager, TheBKeyPausesAndResumesTheGame) {
    platform::DebugLog::SetEchoToStderr(false);
    platform::Engine engine;
    TimeManager& time = engine.MainScene().CreateObject("Time").AddComponent<TimeManager>();
    platform::Input& input = platform::Input::Get(engine);
    auto pressB = [&] {
        input.PushKeyDown(platform::Key::B);
        engine.Step();
        input.PushKeyUp(platform::Key::B);
        engine.Step();
    };
    platform::DebugLogCapture log;

    input.PushKeyDown(platform::Key::A);  // other keys do nothing
    engine.StepFrames(2);
    EXPECT_FLOAT_EQ(engine.GetTime().TimeScale(), 1.0f);

    pressB();
    EXPECT_FLOAT_EQ(engine.GetTime().TimeScale(), 0.0f);
    EXPECT_TRUE(time.flag);
    EXPECT_TRUE(log.Contains("hey"));

    log.Clear();
    // Input must still be handled while the time scale is 0, or the game could never be resumed.
    pressB();
    EXPECT_FLOAT_EQ(engine.GetTime().TimeScale(), 1.0f);
    EXPECT_FALSE(time.flag);
    EXPECT_FALSE(log.Contains("hey"));
}

}  // namespace
