/*
 * Checks how the data folder is chosen from an override and two environment values, and how it is
 * then made on disk. Resolve is tested as a pure choice of path, with the environment passed in,
 * so its table needs no real folders. Prepare is tested in temporary folders, where it returns the
 * folder or nothing plus a log line. The last test alone changes the real process environment.
 */
#include "platform/storage/DataFolder.h"

#include <gtest/gtest.h>

#include "StorageTestSupport.h"
#include "platform/util/DebugLog.h"

namespace {

using platform::DataFolder;
using Env = platform::DataFolder::Environment;

// An empty Override means none was given, and an empty Expected means no folder could be
// determined.
struct ResolveCase {
    const char* Name;
    std::string Override;
    Env Environment;
    std::string Expected;
};

TEST(DataFolder, ResolvesByOverrideThenXdgThenHome) {
    const std::string cwd = std::filesystem::current_path().string();
    const ResolveCase cases[] = {
        {"XDG_DATA_HOME wins over HOME", "", {"/xdg", "/home/ann"}, "/xdg/dollclub"},
        {"HOME when XDG_DATA_HOME is unset",
         "",
         {std::nullopt, "/home/ann"},
         "/home/ann/.local/share/dollclub"},
        {"HOME when XDG_DATA_HOME is relative",
         "",
         {"relative/data", "/home/ann"},
         "/home/ann/.local/share/dollclub"},
        {"trailing slashes are harmless", "", {"/xdg/", "/home/ann"}, "/xdg/dollclub"},
        {"the override wins over both", "/tmp/mine", {"/xdg", "/home/ann"}, "/tmp/mine"},
        {"a relative override is taken from the working folder",
         "saves/a",
         {"/xdg", "/home/ann"},
         cwd + "/saves/a"},
        {"dot segments are removed", "/tmp/x/../y/./z", {}, "/tmp/y/z"},
        {"nothing known gives nothing", "", {std::nullopt, std::nullopt}, ""},
        {"a name with spaces and quotes is just a name", "/tmp/a b/'c\";$(rm)", {}, "/tmp/a b/'c\";$(rm)"},
    };
    for (const ResolveCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The comparison is on strings because path equality ignores repeated separators:
        // "/xdg//dollclub" would pass as a path.
        EXPECT_EQ(DataFolder::Resolve(c.Override, c.Environment).string(), c.Expected);
    }
}

TEST(DataFolder, PrepareCreatesTheFolderAndItsParents) {
    platform::testing::TempFolder temp;
    // HOME names a folder that does not exist, so success shows that the XDG value was used.
    const Env env{(temp.Path() / "deep" / "xdg").string(), "/nonexistent"};
    const auto folder = DataFolder::Prepare("", env);
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(*folder, temp.Path() / "deep" / "xdg" / "dollclub");
    EXPECT_TRUE(std::filesystem::is_directory(*folder));
    EXPECT_EQ(DataFolder::Prepare("", env), folder);  // again: already there is fine
}

TEST(DataFolder, PrepareWithOddCharactersCreatesExactlyThatFolder) {
    platform::testing::TempFolder temp;
    // Quotes, a semicolon and $() would be split or run if the name ever went through a shell;
    // here they must stay part of one folder name.
    const std::string odd = (temp.Path() / "a b" / "'c\";$(touch x)").string();
    const auto folder = DataFolder::Prepare(odd, Env{});
    ASSERT_TRUE(folder.has_value());
    EXPECT_TRUE(std::filesystem::is_directory(odd));
    EXPECT_EQ(temp.Entries(), std::vector<std::string>{"a b"});
}

TEST(DataFolder, PrepareFailsWithALogLineWhenAFileIsInTheWay) {
    platform::testing::TempFolder temp;
    platform::testing::WriteFile(temp / "taken", "a file");
    platform::DebugLogCapture log;
    // Two different obstacles: first the file is the wanted folder itself, then it is a parent of
    // it, and each has its own message.
    EXPECT_EQ(DataFolder::Prepare((temp / "taken").string(), Env{}), std::nullopt);
    EXPECT_TRUE(log.Contains("exists but is not a folder")) << (log.Lines().empty() ? "" : log.Lines()[0]);
    EXPECT_EQ(DataFolder::Prepare((temp / "taken" / "below").string(), Env{}), std::nullopt);
    EXPECT_TRUE(log.Contains("cannot create"));
}

TEST(DataFolder, PrepareFailsWithALogLineWhenNoFolderIsKnown) {
    platform::DebugLogCapture log;
    EXPECT_EQ(DataFolder::Prepare("", Env{}), std::nullopt);
    EXPECT_TRUE(log.Contains("--data-dir"));
}

TEST(DataFolder, ProcessEnvironmentIsRead) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // The value is copied because the pointer from getenv may no longer be valid after setenv.
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    setenv("XDG_DATA_HOME", "/from/env", 1);
    EXPECT_EQ(DataFolder::Resolve().string(), "/from/env/dollclub");
    // A variable that is set but empty counts as unset.
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(Env::FromProcess().XdgDataHome, std::nullopt);
    // Later tests in this process share the environment, so it is put back. The checks above are
    // EXPECT, not ASSERT, so a failed one still reaches this point.
    if (previous)
        setenv("XDG_DATA_HOME", previous->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace
