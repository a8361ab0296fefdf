#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppTestSupport.h"

using app::test_support::DumpLines;
using app::test_support::RunProgram;

namespace {

// A bot run of two levels from a fresh game, on each way of starting and playing a run: it ends by
// itself at the next run's menu, having won both levels with the doll alive at each finish, and
// never with the money below zero.
TEST(AutoplayTest, TwoLevelsAreCompletedOnEachMechanic) {
    for (const std::string mechanic : {"swipe", "tap"}) {
        SCOPED_TRACE(mechanic);
        const auto run = RunProgram(
            {"--headless", "--autoplay", "--levels", "2", "--mechanic", mechanic, "--dump", "--seed", "7"});
        ASSERT_EQ(run.status, 0) << run.err;
        const auto dumps = DumpLines(run.out);
        ASSERT_EQ(dumps.size(), 1u) << run.out;
        const auto& dump = dumps.back();
        EXPECT_EQ(dump["level"], 3);
        EXPECT_GT(dump["money"].get<long long>(), 0);
        EXPECT_EQ(dump["autoplay"]["levelsCompleted"], 2);
        ASSERT_EQ(dump["autoplay"]["finishHp"].size(), 2u) << dump["autoplay"];
        EXPECT_GT(dump["autoplay"]["finishHp"].back().get<double>(), 0.0);
        ASSERT_TRUE(dump["autoplay"]["lowestMoney"].is_number());
        EXPECT_GE(dump["autoplay"]["lowestMoney"].get<long long>(), 0);
    }
}

TEST(AutoplayTest, TheSameSeedGivesTheSameRun) {
    const std::vector<std::string> args = {"--headless", "--autoplay", "--levels", "1",
                                           "--dump",     "--seed",     "42"};
    const auto first = RunProgram(args);
    const auto second = RunProgram(args);
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    ASSERT_FALSE(first.out.empty());
    EXPECT_EQ(first.out, second.out);
}

TEST(AutoplayTest, LevelsMustBeAWholeNumberInRange) {
    for (const std::string bad : {"0", "-1", "x", "10001"}) {
        SCOPED_TRACE(bad);
        const auto run = RunProgram({"--headless", "--autoplay", "--levels", bad});
        EXPECT_EQ(run.status, app::App::EXIT_USAGE);
        EXPECT_NE(run.err.find("--levels"), std::string::npos) << run.err;
    }
}

}  // namespace
