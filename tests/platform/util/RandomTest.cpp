/*
 * Checks the number ranges of Random, that equal seeds repeat the same sequence, and that a
 * DebugLogCapture sees just the lines logged during its lifetime. Fixed seeds make every run
 * identical.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/util/DebugLog.h"
#include "platform/util/Random.h"

using platform::Random;

namespace {

TEST(RandomTest, IntegerRangeIsHalfOpenAndCoversEveryValue) {
    Random rng(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = rng.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // The range from -2 up to but not including 3 holds five values. With 2000 draws a missing one
    // points to the range and not to bad luck.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(rng.Range(4, 4), 4) << "an empty range gives its lower bound";
}

TEST(RandomTest, FloatRangeIsClosed) {
    Random rng(2);
    for (int i = 0; i < 2000; ++i) {
        const float v = rng.Range(1.5f, 2.5f);
        ASSERT_GE(v, 1.5f);
        ASSERT_LE(v, 2.5f);
    }
    EXPECT_EQ(rng.Range(3.0f, 3.0f), 3.0f);
}

TEST(RandomTest, SameSeedSameSequence) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(DebugLogTest, CaptureSeesLinesWhileItLives) {
    platform::DebugLog::Log("before");
    std::vector<std::string> lines;
    {
        platform::DebugLogCapture capture;
        platform::DebugLog::Log("Loaded : level 3");
        // The lines are copied out because the capture ends with this block, before "after" is
        // logged.
        lines = capture.Lines();
    }
    platform::DebugLog::Log("after");
    EXPECT_EQ(lines, (std::vector<std::string>{"Loaded : level 3"}));
}

}  // namespace
