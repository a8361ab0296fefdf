/*
 * Runs the real program on a data folder whose settings file is good, broken, missing or not a
 * regular file, then looks at the tokens left in AttributionEventTokens and at the log. That table
 * outlives a run, which is why the tests can read it after RunProgram returns and why the first
 * one resets it at the end. A file that cannot be used must still give exit status 0, the built-in
 * tokens and one log line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <sys/stat.h>

#include "AppTestSupport.h"
#include "core/AttributionEventTokens.h"
#include "core/SettingsFile.h"
#include "platform/util/DebugLog.h"

using app::test_support::RunProgram;
using app::test_support::TempFolder;

namespace {

using Tokens = std::vector<AttributionEventTokens::Entry>;

const Tokens BUILT_IN = {{10, "tq8mxe"}, {20, "h2kw7n"}, {30, "pz5ry1"}, {40, "ue6dqc"}, {50, "m4tg9x"}};

std::vector<std::string> SettingsLines(const platform::DebugLogCapture& capture) {
    std::vector<std::string> lines;
    std::copy_if(capture.Lines().begin(), capture.Lines().end(), std::back_inserter(lines),
                 [](const std::string& line) { return line.find("settings.json") != std::string::npos; });
    return lines;
}

// The settings file in the data folder, as the player leaves it there, read by the real program.
TEST(SettingsFileTest, AttributionTokensComeFromTheSettingsFileOverTheBuiltInOnes) {
    enum class Make { Nothing, Text, Folder, Fifo };
    struct Case {
        const char* what;
        Make make;
        std::string text;
        Tokens tokens;
        const char* says;  // the one line logged, or nullptr for none
    };
    Tokens replaced = BUILT_IN;
    replaced[0].second = "abc123";
    // Entries are compared in order, so the added 60 has to stand after the built-in 50.
    replaced.emplace_back(60, "zz99yy");
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    // The too big text is {} followed by MAX_BYTES spaces: valid JSON, two bytes over MAX_BYTES,
    // so only its size can have it refused. The deep value closes all of its 100 brackets, so it
    // is refused for its depth alone.
    const Case cases[] = {
        {"no file", Make::Nothing, "", BUILT_IN, nullptr},
        {"tokens replaced and added, other members left alone", Make::Text,
         R"({"adApplicationKey":"key-1","attributionTokens":{"10":"abc123","60":"zz99yy"}})", replaced,
         nullptr},
        {"an empty object", Make::Text, "{}", BUILT_IN, nullptr},
        {"a folder", Make::Folder, "", BUILT_IN, "it is a folder"},
        {"a pipe, never opened", Make::Fifo, "", BUILT_IN, "it is not a regular file"},
        {"not JSON", Make::Text, "{\"attributionTokens\": {", BUILT_IN, "syntax error"},
        {"not an object", Make::Text, "[1, 2]", BUILT_IN, "an array of 2 elements, not an object"},
        {"nested too deep", Make::Text, "{\"attributionTokens\": " + deep + "}", BUILT_IN, "nested deeper"},
        {"too big", Make::Text, "{}" + std::string(SettingsFile::MAX_BYTES, ' '), BUILT_IN,
         "more than a settings file holds"},
        {"tokens not an object", Make::Text, R"({"attributionTokens":["abc123"]})", BUILT_IN,
         "\"attributionTokens\" is an array of 1 element, not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const auto path = folder.Path() / SettingsFile::FILE_NAME;
        if (c.make == Make::Text) folder.File(SettingsFile::FILE_NAME, c.text);
        if (c.make == Make::Folder) std::filesystem::create_directory(path);
        if (c.make == Make::Fifo) {
            // An ordinary open of a FIFO for reading blocks until a writer comes, and none does
            // here; a program that tried it would hang the test.
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        }

        platform::DebugLogCapture capture;
        const auto run = RunProgram({"--headless", "--frames", "1", "--data-dir", folder.Path().string()});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(AttributionEventTokens::Entries(), c.tokens);
        const auto lines = SettingsLines(capture);
        if (!c.says) {
            // front() is evaluated only when the check fails, and then the list has a line to
            // show.
            EXPECT_TRUE(lines.empty()) << lines.front();
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << "one clear line";
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
    }
    AttributionEventTokens::ResetToDefaults();
}

TEST(SettingsFileTest, ARunWithoutADataFolderKeepsTheBuiltInTokens) {
    TempFolder folder;
    folder.File(SettingsFile::FILE_NAME, R"({"attributionTokens":{"10":"abc123"}})");
    ASSERT_EQ(RunProgram({"--headless", "--frames", "1", "--data-dir", folder.Path().string()}).status, 0);
    // Shows that the file was taken in; without this the last check would pass even if no run ever
    // changed the tokens.
    ASSERT_EQ(AttributionEventTokens::Find(10), "abc123");
    ASSERT_EQ(RunProgram({"--headless", "--frames", "1"}).status, 0);
    EXPECT_EQ(AttributionEventTokens::Entries(), BUILT_IN) << "the next run starts from the built-in tokens";
}

}  // namespace
