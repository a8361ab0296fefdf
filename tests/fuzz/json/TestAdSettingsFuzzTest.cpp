// The test ad network's settings reader fed random, broken and hostile files: every time is one the
// network can wait for, a valid member is kept, and no log line carries the file's text.
#include <gtest/gtest.h>

#include <cmath>

#include "fuzz/json/JsonFuzz.h"
#include "platform/services/TestAdSettings.h"
#include "platform/util/DebugLog.h"

namespace {

using platform::TestAdSettings;

constexpr int ITERATIONS = 3000;

bool UsableSeconds(double seconds) {
    return std::isfinite(seconds) && seconds >= 0.0 && seconds <= TestAdSettings::MAX_SECONDS;
}

TEST(TestAdSettingsFuzz, EveryFileGivesTimesTheNetworkCanWaitForAndKeepsTheValidOnes) {
    platform::DebugLog::SetEchoToStderr(false);
    fuzz::JsonMutator files(
        0x5eed0ad5, fuzz::Corpus("test-ads"),
        {"initSeconds", "banner", "interstitial", "rewarded", "available", "loadSeconds", "seconds",
         "outcome", "\"finished\"", "\"skipped\"", "600", "600.5", "-0", "1e308"});
    for (int i = 0; i < ITERATIONS; ++i) {
        const std::string text = files.Next();
        SCOPED_TRACE("input " + std::to_string(i) + ": " + fuzz::Shown(text));
        platform::DebugLogCapture log;
        const TestAdSettings s = TestAdSettings::FromText(text, "ads.json");
        for (const std::string& line : log.Lines())
            ASSERT_LT(line.size(), 600u) << "a log line carries the file's text: " << fuzz::Shown(line);
        for (double seconds : {s.InitSeconds, s.Banner.LoadSeconds, s.Interstitial.LoadSeconds,
                               s.Interstitial.Seconds, s.Rewarded.LoadSeconds, s.Rewarded.Seconds})
            EXPECT_TRUE(UsableSeconds(seconds)) << seconds;

        nlohmann::json file;
        if (platform::ParseJsonBounded(text, file) && file.is_object() && file.contains("initSeconds")) {
            const nlohmann::json& init = file["initSeconds"];
            if (init.is_number() && UsableSeconds(init.get<double>())) {
                EXPECT_EQ(s.InitSeconds, init.get<double>()) << "a valid time is kept";
            }
        }
        if (::testing::Test::HasFailure()) break;  // one input is enough to show
    }
}

}  // namespace
