// Reading the attribution token configuration: text and files that must leave the built-in tokens in
// place, and log lines that never carry the text itself.
#include "core/AttributionEventTokens.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include "platform/util/DebugLog.h"

namespace {

class AttributionEventTokensReading : public ::testing::Test {
protected:
    // The tokens are static and outlive a test, so they are reset on both sides: before, against
    // what ran earlier, and after, so that tests elsewhere in the process see the built-in ones.
    void SetUp() override { AttributionEventTokens::ResetToDefaults(); }
    void TearDown() override { AttributionEventTokens::ResetToDefaults(); }
    // Looks at the count as well as one value: an added entry changes the 5, and a replaced entry
    // 20 changes its token.
    static bool TokensAreTheBuiltInOnes() {
        return AttributionEventTokens::Entries().size() == 5 && AttributionEventTokens::Find(20) == "h2kw7n";
    }
};

TEST_F(AttributionEventTokensReading, TextThatIsNotAnObjectKeepsTheBuiltInTokens) {
    // Three ways to fail as a whole: nesting far beyond the limit of 64, a string that is never
    // closed, and valid JSON whose top level is an array.
    const struct {
        std::string Text;
        const char* Logged;
    } cases[] = {
        {"{\"20\":" + std::string(70000, '[') + std::string(70000, ']') + "}",
         "nested deeper than 64 levels"},
        {"{\"20\":\"" + std::string(100000, 'x'), "syntax error at byte"},
        {"[\"abc123\"]", "holds an array of 1 element, not a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Logged);
        platform::DebugLogCapture log;
        EXPECT_FALSE(AttributionEventTokens::Configure(c.Text));
        EXPECT_TRUE(TokensAreTheBuiltInOnes());
        // An assertion that ends the test, because the lines below read the first log line.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(c.Logged)) << log.Lines()[0].substr(0, 300);
        // The inputs of the first two cases are over 100000 bytes long, so a line that quoted them
        // could not stay under 300.
        EXPECT_LT(log.Lines()[0].size(), 300u);
    }
}

TEST_F(AttributionEventTokensReading, ASkippedEntryIsNamedWithoutItsText) {
    const std::string longKey(5000, '7');
    platform::DebugLogCapture log;
    // Configure returns true although it skips all three entries: the text is a readable object,
    // and a bad entry costs just itself. The second entry has an acceptable-looking value of 6
    // bytes but a key of 5000 digits, so the log gives the key's length in place of the key.
    EXPECT_TRUE(AttributionEventTokens::Configure("{\"20\":\"" + std::string(100000, 'x') + "\",\"" +
                                                  longKey + "\":\"abc123\",\"30\":[[1],[2]]}"));
    EXPECT_TRUE(TokensAreTheBuiltInOnes());
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_TRUE(log.Contains("skipped entry '20' (a string of 100000 bytes;"));
    EXPECT_TRUE(log.Contains("skipped entry with a key of 5000 bytes (a string of 6 bytes;"));
    EXPECT_TRUE(log.Contains("skipped entry '30' (an array of 2 elements;"));
    for (const std::string& line : log.Lines()) EXPECT_LT(line.size(), 200u) << line.substr(0, 200);
}

TEST_F(AttributionEventTokensReading, OnlyARegularFileIsRead) {
    const struct {
        const char* Name;
        // Puts the thing under test at the path. The FIFO matters because opening one for reading
        // blocks until a writer appears, so the kind of file has to be checked before it is
        // opened.
        std::function<void(const std::filesystem::path&)> Make;
        bool Applied;
        const char* Logged;  // empty: no log line
    } cases[] = {
        {"a file", [](const auto& p) { std::ofstream(p) << R"({"20":"abc123"})"; }, true, ""},
        {"no file", [](const auto&) {}, false, ""},
        {"a folder", [](const auto& p) { std::filesystem::create_directory(p); }, false,
         "is not a regular file"},
        {"a FIFO", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false,
         "is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // SetUp runs once for the whole loop, and the first case replaces token 20; without this
        // reset the later cases would find abc123.
        AttributionEventTokens::ResetToDefaults();
        // The process id keeps test processes running side by side out of each other's folder; the
        // removal below clears what an earlier run with the same id may have left.
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("dollclub_tokens_test_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const std::filesystem::path path = folder / "tokens.json";
        c.Make(path);
        platform::DebugLogCapture log;
        EXPECT_EQ(AttributionEventTokens::ConfigureFromFile(path.string()), c.Applied);
        EXPECT_EQ(AttributionEventTokens::Find(20), c.Applied ? "abc123" : "h2kw7n");
        // A missing file is refused without a log line, while something of the wrong kind at the
        // path is refused with one.
        if (*c.Logged == '\0') {
            EXPECT_TRUE(log.Lines().empty());
        } else {
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_TRUE(log.Contains(c.Logged)) << log.Lines()[0];
        }
        std::filesystem::remove_all(folder);
    }
}

}  // namespace
