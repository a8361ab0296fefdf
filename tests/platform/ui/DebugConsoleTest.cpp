/*
 * Feeds command strings to a debug console on a real engine and checks the replies, the engine's
 * time scale and the console's lines. Executed commands, prefixed with "> ", and messages from
 * DebugLog end up in the same list.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/DebugConsole.h"
#include "platform/util/DebugLog.h"

using namespace platform;

namespace {

class DebugConsoleTest : public ::testing::Test {
protected:
    Engine engine;
    DebugConsole console{engine};
};

TEST_F(DebugConsoleTest, PauseStopsGameTimeAndResumeRestoresTheEarlierScale) {
    // A scale other than the default 1 is needed here: a resume that simply set 1 would otherwise
    // pass. The upper-case command shows that case is ignored.
    console.Execute("timescale 2");
    console.Execute("pause");
    const double pausedAt = engine.GetTime().GameTime();
    engine.StepFrames(30);
    EXPECT_EQ(engine.GetTime().GameTime(), pausedAt);
    console.Execute("RESUME");
    EXPECT_EQ(engine.GetTime().TimeScale(), 2.0f);
}

TEST_F(DebugConsoleTest, BadArgumentsAndUnknownCommandsChangeNothingAndSaySo) {
    // The argument is in turn missing, negative, not a number and one too many; each must leave
    // the scale at 1.
    for (const char* line : {"timescale", "timescale -1", "timescale fast", "timescale 1 2"}) {
        const std::string reply = console.Execute(line);
        EXPECT_NE(reply.find("needs one number"), std::string::npos) << line;
        EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f) << line;
    }
    EXPECT_NE(console.Execute("teleport").find("Unknown command 'teleport'"), std::string::npos);
}

TEST_F(DebugConsoleTest, ShowsLogLinesAndTheGamesOwnCommands) {
    // The handler gets only the words after the command name, so "money 50" passes one argument,
    // "50".
    console.AddCommand("money", "money N: adds money", [](const std::vector<std::string>& args) {
        return "added " + (args.empty() ? std::string("0") : args[0]);
    });
    DebugLog::Log("Loaded : scnGame");
    EXPECT_EQ(console.Execute("money 50"), "added 50");
    const auto lines = console.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Loaded : scnGame"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "> money 50"), lines.end());
    EXPECT_NE(console.Execute("help").find("money - money N: adds money"), std::string::npos);
}

TEST_F(DebugConsoleTest, KeepsOnlyTheLatestLines) {
    DebugLog::SetEchoToStderr(false);
    for (std::size_t i = 0; i < DebugConsole::MAX_LINES + 10; ++i) DebugLog::Log("line " + std::to_string(i));
    // The echo setting is static, so it is restored before the ASSERT, which could leave the test
    // early.
    DebugLog::SetEchoToStderr(true);
    const auto lines = console.Lines();
    ASSERT_EQ(lines.size(), DebugConsole::MAX_LINES);
    EXPECT_EQ(lines.back(), "line " + std::to_string(DebugConsole::MAX_LINES + 9));
    EXPECT_EQ(lines.front(), "line 10");
}

}  // namespace
