#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <regex>
#include <sstream>

#include "AppTestSupport.h"
#include "app/FrameStats.h"

using app::test_support::RunProgram;

namespace {

TEST(FrameStatsTest, StatsOptionPrintsOneLineOfFiguresAtTheEndAndTheDumpStaysAlone) {
    const auto run = RunProgram({"--headless", "--demo", "--frames", "5", "--stats", "--dump"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The times differ from run to run, so the pattern fixes the frame count and the three
    // decimals but leaves the values open.
    const std::regex line(
        "dollclub: stats: 5 frames, first frame [0-9]+\\.[0-9]{3} s after start, mean frame "
        "[0-9]+\\.[0-9]{3} "
        "ms, processor [0-9]+\\.[0-9]{3} ms a frame\n");
    std::smatch match;
    EXPECT_TRUE(std::regex_search(run.err, match, line)) << run.err;
    EXPECT_EQ(run.out.find("stats"), std::string::npos) << "the figures stay off the dump's stream";
    EXPECT_EQ(app::test_support::DumpLines(run.out).size(), 1u);

    const auto plain = RunProgram({"--headless", "--demo", "--frames", "5"});
    EXPECT_EQ(plain.err.find("dollclub: stats:"), std::string::npos) << "only when asked for";
}

}  // namespace

namespace {

using std::chrono::milliseconds;

// The loading screen's long frames are left out of the settled figures, which count only the
// frames ending a second or more after the first.
TEST(FrameStatsTest, SettledFiguresLeaveTheStartUpFramesOut) {
    app::FrameStats stats;
    auto now = std::chrono::steady_clock::time_point{} + std::chrono::seconds(50);
    std::clock_t cpu = 0;
    stats.FrameDone(now, cpu);
    for (int i = 0; i < 4; ++i) {  // start-up: 4 frames of 200 ms, 100 ms of processor each
        now += milliseconds(200);
        cpu += CLOCKS_PER_SEC / 10;
        stats.FrameDone(now, cpu);
    }
    EXPECT_EQ(stats.SettledFrames(), 0);
    for (int i = 0; i < 110; ++i) {  // then 20 ms frames of 5 ms of processor: from the tenth on, settled
        now += milliseconds(20);
        cpu += CLOCKS_PER_SEC / 200;
        stats.FrameDone(now, cpu);
    }
    EXPECT_EQ(stats.SettledFrames(), 101);
    EXPECT_NEAR(stats.SettledMeanFrameMilliseconds(), 20.0, 1e-6);
    EXPECT_NEAR(stats.SettledCpuMillisecondsPerFrame(), 5.0, 1e-6);
    EXPECT_GT(stats.MeanFrameMilliseconds(), 26.0) << "the whole-run figure still counts the start-up";

    std::ostringstream out;
    stats.Print(out);
    EXPECT_NE(out.str().find("dollclub: stats: settled: 101 frames from 1.000 s after the first, mean frame "
                             "20.000 ms, processor 5.000 ms a frame\n"),
              std::string::npos)
        << out.str();
}

}  // namespace
