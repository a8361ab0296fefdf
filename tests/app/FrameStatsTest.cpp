/*
 * Runs the program headless with and without the stats option and checks where the figures go: one
 * line on the error stream, none on the dump's stream.
 */
#include <gtest/gtest.h>

#include <regex>

#include "AppTestSupport.h"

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
