/*
 * Checks how settings for the ad network are read from JSON, either from a file or from text with
 * a name used in messages. Reading returns a settings object in each tested case: a member that
 * can't be used keeps its default, and so does the whole object if the file can't be read. Such a
 * problem writes one log line that names the source. The expected defaults come from a
 * default-built object, so changing a default does not require changing these tests.
 */
#include "platform/services/TestAdSettings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/storage/StorageTestSupport.h"
#include "platform/util/DebugLog.h"

namespace {

using platform::RewardedEnd;
using platform::TestAdSettings;

TEST(TestAdSettings, EveryMemberIsReadFromTheFile) {
    platform::testing::TempFolder folder;
    // The outcome is written inside "rewarded" but ends up in RewardedOutcome, beside the ad
    // sections and not within Rewarded. Zero is accepted as a time and must not be taken for a
    // missing value.
    platform::testing::WriteFile(folder / "ads.json", R"({
      "initSeconds": 0,
      "banner": {"available": false, "loadSeconds": 2.5},
      "interstitial": {"available": false, "loadSeconds": 0, "seconds": 4},
      "rewarded": {"available": false, "loadSeconds": 3, "seconds": 10, "outcome": "skipped"},
      "comment": "members the network does not know are left alone"
    })");
    const TestAdSettings s = TestAdSettings::Read(folder / "ads.json");
    EXPECT_EQ(s.InitSeconds, 0.0);
    EXPECT_FALSE(s.Banner.Available);
    EXPECT_EQ(s.Banner.LoadSeconds, 2.5);
    EXPECT_FALSE(s.Interstitial.Available);
    EXPECT_EQ(s.Interstitial.LoadSeconds, 0.0);
    EXPECT_EQ(s.Interstitial.Seconds, 4.0);
    EXPECT_FALSE(s.Rewarded.Available);
    EXPECT_EQ(s.Rewarded.LoadSeconds, 3.0);
    EXPECT_EQ(s.Rewarded.Seconds, 10.0);
    EXPECT_EQ(s.RewardedOutcome, RewardedEnd::Skipped);
}

// A text with a single fault and the part of the message that must point to it.
struct BadCase {
    const char* Text;
    const char* LogPart;  // what the one log line must name
};

class TestAdSettingsBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(TestAdSettingsBad, AMemberThatCannotBeUsedKeepsItsDefaultWithOneLine) {
    platform::DebugLog::SetEchoToStderr(false);
    // Starts before the text is parsed, as the message is written during that call.
    platform::DebugLogCapture log;
    const TestAdSettings s = TestAdSettings::FromText(GetParam().Text, "ads.json");
    const TestAdSettings defaults;
    EXPECT_EQ(s.InitSeconds, defaults.InitSeconds);
    EXPECT_EQ(s.Rewarded.Seconds, defaults.Rewarded.Seconds);
    EXPECT_EQ(s.Rewarded.Available, defaults.Rewarded.Available);
    EXPECT_EQ(s.Banner.LoadSeconds, defaults.Banner.LoadSeconds);
    EXPECT_EQ(s.RewardedOutcome, defaults.RewardedOutcome);
    // Exactly one line: a reader that reported the bad member and then the section around it would
    // fail here.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find(GetParam().LogPart), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("ads.json"), std::string::npos) << log.Lines()[0];
}

// Times have limits on both sides, so -1 and 601 are refused and not clamped. Types are strict:
// "5" is no number and 1 is no flag. Nested members are named by their path, such as
// "rewarded.seconds". The last cases spoil the document as a whole: a wrong top-level type, a text
// that breaks off and brackets nested too deep.
INSTANTIATE_TEST_SUITE_P(
    Files, TestAdSettingsBad,
    ::testing::Values(BadCase{R"({"initSeconds": -1})", "\"initSeconds\" is out of range"},
                      BadCase{R"({"initSeconds": 601})", "\"initSeconds\" is out of range"},
                      BadCase{R"({"rewarded": {"seconds": "5"}})", "\"rewarded.seconds\" is a string"},
                      BadCase{R"({"rewarded": {"available": 1}})", "\"rewarded.available\" is the number 1"},
                      BadCase{R"({"rewarded": {"outcome": "watched"}})", "\"rewarded.outcome\""},
                      BadCase{R"({"banner": [1, 2]})", "\"banner\" is an array"},
                      BadCase{R"([1, 2, 3])", "not an object"}, BadCase{"{\"banner\": ", "not JSON"},
                      BadCase{"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]"
                              "]]]]]]]]]]]]]]]]]]]]]]]]]]"
                              "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
                              "nested deeper"}));

TEST(TestAdSettings, AFileThatCannotBeReadGivesEveryDefaultWithOneLine) {
    platform::DebugLog::SetEchoToStderr(false);
    platform::testing::TempFolder folder;
    // A folder under the file's name exists but can't be read as a file, which is a different
    // failure from a missing path.
    std::filesystem::create_directory(folder / "folder.json");
    for (const char* name : {"missing.json", "folder.json"}) {
        // Created anew on each pass, so the line count covers one file.
        platform::DebugLogCapture log;
        const TestAdSettings s = TestAdSettings::Read(folder / name);
        EXPECT_EQ(s.Rewarded.Seconds, TestAdSettings{}.Rewarded.Seconds);
        ASSERT_EQ(log.Lines().size(), 1u) << name;
        EXPECT_NE(log.Lines()[0].find(name), std::string::npos) << log.Lines()[0];
    }
}

}  // namespace
