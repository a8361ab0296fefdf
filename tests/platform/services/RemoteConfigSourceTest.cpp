/*
 * Checks a source of typed settings read from a JSON object, given as text or as a file path. A
 * typed getter returns an optional: the value when the key holds the right type, otherwise
 * nothing, so that the caller can use its own default. An absent key is silent, while a value of
 * the wrong type or an unusable file writes one log line. The tests capture the log before they
 * build or query a source and check both the result and the log. Large or deeply nested input must
 * neither break loading nor reach the log.
 */
#include "platform/services/RemoteConfigSource.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>

#include "platform/storage/StorageTestSupport.h"
#include "platform/util/DebugLog.h"

namespace {

using platform::RemoteConfigSource;

// One document for the fixture tests, mixing usable values with ones that fit a getter badly:
// digits in a string, a fraction, a number where a flag is expected, a null and an integer beyond
// 32 bits.
constexpr const char* SAMPLE = R"({
  "MovingSpeed": 4.5,
  "NoThanksTimer": 3,
  "InGameCameraOption": 2.0,
  "IsBannerOn": false,
  "UniqueLevelsOrderV11": "1,2,3,4",
  "ClaimMultiplierValues": "7",
  "TipBoxMaxCapacity": "500",
  "TipMoneyPerLevel": 2.5,
  "IsVorpexOn": 1,
  "RotSpeed": "fast",
  "IdleUnitPricesByType": [200, 250, 700, 1300],
  "Nothing": null,
  "Huge": 3000000000
})";

class RemoteConfigSourceTest : public ::testing::Test {
protected:
    // Declared before the source so that the capture is already running when the sample is parsed;
    // the tests that expect an empty log therefore cover loading too.
    platform::DebugLogCapture mLog;
    RemoteConfigSource mSource = RemoteConfigSource::FromText(SAMPLE, "sample");
};

TEST_F(RemoteConfigSourceTest, ValuesOfTheRightTypeAreReturned) {
    // Counts the keys of the top-level object, including the one whose value is null.
    EXPECT_EQ(mSource.Count(), 13u);
    EXPECT_EQ(mSource.GetFloat("MovingSpeed"), 4.5f);
    EXPECT_EQ(mSource.GetInt("NoThanksTimer"), 3);
    EXPECT_EQ(mSource.GetFloat("NoThanksTimer"), 3.0f);  // an integer is a number too
    EXPECT_EQ(mSource.GetInt("InGameCameraOption"), 2);  // 2.0 is an integer
    // Compares with an optional that holds false, which differs from an empty one: a stored false
    // must not look like a missing key.
    EXPECT_EQ(mSource.GetBool("IsBannerOn"), false);
    EXPECT_EQ(mSource.GetString("UniqueLevelsOrderV11"), "1,2,3,4");
    EXPECT_EQ(mSource.GetString("ClaimMultiplierValues"), "7");
    EXPECT_TRUE(mLog.Lines().empty());
}

// A missing key is a normal case, in which the caller's default applies, so unlike a wrong type it
// leaves no log line.
TEST_F(RemoteConfigSourceTest, AbsentKeysGiveNothingQuietly) {
    EXPECT_EQ(mSource.GetFloat("SwipeSpeed"), std::nullopt);
    EXPECT_EQ(mSource.GetInt("SwipeSpeed"), std::nullopt);
    EXPECT_EQ(mSource.GetBool("SwipeSpeed"), std::nullopt);
    EXPECT_EQ(mSource.GetString("SwipeSpeed"), std::nullopt);
    EXPECT_FALSE(mSource.HasKey("SwipeSpeed"));
    EXPECT_TRUE(mLog.Lines().empty());
}

struct WrongType {
    const char* Key;
    // Wraps the getter call, as the getters return different types. The ! tests whether the
    // optional is empty and not the value in it, so a stored false or 0 would not pass as nothing.
    std::function<bool(const RemoteConfigSource&)> LookUpGivesNothing;
    const char* Expected;
};

TEST_F(RemoteConfigSourceTest, WrongTypesGiveNothingWithALogLine) {
    // Values are not converted between types: "500" is not read as an integer nor 1 as true, and
    // 2.5 is not cut to 2. Huge is 3000000000, above the 32-bit maximum of 2147483647, and must be
    // refused instead of wrapping.
    const WrongType cases[] = {
        {"TipBoxMaxCapacity", [](const auto& s) { return !s.GetInt("TipBoxMaxCapacity"); },
         "not a 32-bit integer"},
        {"TipMoneyPerLevel", [](const auto& s) { return !s.GetInt("TipMoneyPerLevel"); },
         "not a 32-bit integer"},
        {"Huge", [](const auto& s) { return !s.GetInt("Huge"); }, "not a 32-bit integer"},
        {"IsVorpexOn", [](const auto& s) { return !s.GetBool("IsVorpexOn"); }, "not true or false"},
        {"RotSpeed", [](const auto& s) { return !s.GetFloat("RotSpeed"); }, "not a number"},
        {"IdleUnitPricesByType", [](const auto& s) { return !s.GetString("IdleUnitPricesByType"); },
         "not a string"},
        {"Nothing", [](const auto& s) { return !s.GetBool("Nothing"); }, "not true or false"},
        {"MovingSpeed", [](const auto& s) { return !s.GetString("MovingSpeed"); }, "not a string"},
        {"IsBannerOn", [](const auto& s) { return !s.GetInt("IsBannerOn"); }, "not a 32-bit integer"},
    };
    for (const WrongType& c : cases) {
        SCOPED_TRACE(c.Key);
        // Drops the line of the previous case, so that the count of one below belongs to this
        // lookup.
        mLog.Clear();
        EXPECT_TRUE(c.LookUpGivesNothing(mSource));
        ASSERT_EQ(mLog.Lines().size(), 1u);
        EXPECT_TRUE(mLog.Contains(std::string("\"") + c.Key + "\" in sample is ")) << mLog.Lines()[0];
        EXPECT_TRUE(mLog.Contains(c.Expected)) << mLog.Lines()[0];
        EXPECT_TRUE(mLog.Contains("the built-in default applies")) << mLog.Lines()[0];
    }
}

TEST_F(RemoteConfigSourceTest, LogLineNamesTheValueByTypeAndSize) {
    // The result is ignored because the call is made for its log line. "fast" has four characters,
    // hence the 4 bytes.
    mSource.GetFloat("RotSpeed");
    EXPECT_EQ(mLog.Lines().at(0),
              "Remote config: \"RotSpeed\" in sample is a string of 4 bytes, not a number; ignored it, the "
              "built-in default applies");
}

// A value the file may hold but the log must never print: deep (printing it recursed once per level)
// or large.
TEST(RemoteConfigSource, HostileValuesAreNamedNotPrinted) {
    // Sixty levels plus the enclosing object stay within the limit of 64, so the text loads and
    // the value reaches the getter. The outermost array holds one element, the next array, which
    // gives the count in the message.
    const std::string deep = std::string(60, '[') + std::string(60, ']');
    // Joins the pieces into one object with three members. Wide has two members of its own, a and
    // b; the elements of the array in b are not counted.
    const std::string text = R"({"Deep":)" + deep + R"(,"Long":")" + std::string(100000, 'x') + R"(",)" +
                             R"("Wide":{)" + std::string(R"("a":1,)") + R"("b":[1,2]}})";
    const RemoteConfigSource source = RemoteConfigSource::FromText(text, "hostile");
    const struct {
        const char* Key;
        const char* Named;
    } cases[] = {{"Deep", "is an array of 1 element, not a number"},
                 {"Long", "is a string of 100000 bytes, not a number"},
                 {"Wide", "is an object of 2 members, not a number"}};
    for (const auto& c : cases) {
        platform::DebugLogCapture log;
        EXPECT_EQ(source.GetFloat(c.Key), std::nullopt);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(c.Named)) << log.Lines()[0].substr(0, 200);
        // The bound is far below the 100000 characters of Long, so a message that included the
        // value would fail here.
        EXPECT_LT(log.Lines()[0].size(), 200u);
    }
}

TEST(RemoteConfigSource, MissingFileGivesNoValuesAndOneLogLine) {
    platform::testing::TempFolder folder;
    platform::DebugLogCapture log;
    RemoteConfigSource source(folder / "remote-config.json");
    EXPECT_EQ(source.Count(), 0u);
    EXPECT_EQ(source.GetFloat("MovingSpeed"), std::nullopt);
    EXPECT_EQ(source.GetString("UniqueLevelsOrderV11"), std::nullopt);
    // The line comes from loading. The two lookups after it add none, because to an empty source
    // their keys are simply absent.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("no file")) << log.Lines()[0];
}

TEST(RemoteConfigSource, FileValuesAreRead) {
    platform::testing::TempFolder folder;
    platform::testing::WriteFile(folder / "rc.json", R"({"TipMoneyPerLevel":100,"IsInterstitialOn":true})");
    RemoteConfigSource source(folder / "rc.json");
    EXPECT_EQ(source.GetInt("TipMoneyPerLevel"), 100);
    EXPECT_EQ(source.GetBool("IsInterstitialOn"), true);
}

TEST(RemoteConfigSource, MalformedFileGivesNoValuesAndALogLine) {
    struct Case {
        std::string Text;
        const char* Logged;
    };
    // Strict JSON is required: a trailing comma, text after the object, or bytes that are not
    // UTF-8 reject the whole file, with no values kept from the part that parsed. Valid JSON must
    // also have an object at the top, so an array or a bare number is refused by its type. The
    // 70000 brackets must end in the depth message and not use up the stack.
    const Case cases[] = {
        {"", "is not valid JSON"},
        {R"({"MovingSpeed": 4.5,})", "is not valid JSON"},
        {R"({"MovingSpeed": 4.5} extra)", "is not valid JSON"},
        {"\xff\xfe{}", "is not valid JSON"},
        {R"([{"MovingSpeed": 4.5}])", "holds an array of 1 element, not an object"},
        {"4.5", "holds the number 4.5, not an object"},
        {std::string(R"({"MovingSpeed":)") + std::string(70000, '[') + std::string(70000, ']') + "}",
         "nested deeper than 64 levels"},
        {R"({"MovingSpeed": ")" + std::string(100000, 'x'), "syntax error"},
    };
    for (const Case& c : cases) {
        // Cuts the text to 40 characters, since some cases run to over 100000.
        SCOPED_TRACE(c.Text.substr(0, 40));
        platform::testing::TempFolder folder;
        platform::testing::WriteFile(folder / "rc.json", c.Text);
        platform::DebugLogCapture log;
        RemoteConfigSource source(folder / "rc.json");
        EXPECT_EQ(source.Count(), 0u);
        // For the array case this also shows that the key is not picked out of the object nested
        // inside.
        EXPECT_EQ(source.GetFloat("MovingSpeed"), std::nullopt);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(c.Logged)) << log.Lines()[0].substr(0, 300);
        EXPECT_TRUE(log.Contains("rc.json")) << log.Lines()[0].substr(0, 300);
        EXPECT_LT(log.Lines()[0].size(), 400u) << "the text itself stays out of the log";
    }
}

// Neither is ever opened in a way that waits: a FIFO would hold the start-up until someone writes to it.
TEST(RemoteConfigSource, AFolderOrFifoInPlaceOfTheFileIsUnreadable) {
    const struct {
        const char* Name;
        std::function<bool(const std::filesystem::path&)> Make;
    } cases[] = {
        {"folder", [](const std::filesystem::path& p) { return std::filesystem::create_directory(p); }},
        {"FIFO", [](const std::filesystem::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        platform::testing::TempFolder folder;
        ASSERT_TRUE(c.Make(folder / "rc.json"));
        platform::DebugLogCapture log;
        // A source that opened the FIFO for an ordinary blocking read would hang on this line, so
        // the kind of file has to be found out before reading.
        RemoteConfigSource source(folder / "rc.json");
        EXPECT_EQ(source.Count(), 0u);
        EXPECT_TRUE(log.Contains("cannot read")) << log.Lines().at(0);
        EXPECT_TRUE(log.Contains("is not a regular file")) << log.Lines().at(0);
    }
}

TEST(RemoteConfigSource, EmptySourceHasNothing) {
    // A source built without text or path is usable: lookups give nothing, the same as for an
    // absent key.
    RemoteConfigSource source;
    EXPECT_EQ(source.Count(), 0u);
    EXPECT_EQ(source.GetBool("IsBannerOn"), std::nullopt);
}

}  // namespace
