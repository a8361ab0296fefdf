/*
 * Checks how the ad network's app key is chosen from two settings files, the player's first and
 * then the game's own. Cases are written as JSON text, passed through a real temporary file so
 * that normal parsing applies, and judged by the chosen key and the number of log lines. A last
 * test reads the settings file that ships with the game.
 */
#include "services/AdsAppKey.h"

#include "platform/assets/ContentFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "core/SettingsFile.h"
#include "platform/util/DebugLog.h"

namespace {

using Brevan::Ads::AdsAppKey;

// A settings file with `text`, read as the game reads one; nullptr for none at all.
SettingsFile Settings(const char* text) {
    if (!text) return {};
    // The process id in the name keeps test processes running side by side from overwriting each
    // other's file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("dollclub_key_" + std::to_string(::getpid()) + ".json");
    // The unnamed stream is closed at the end of this statement, so the text is on disk before
    // Read opens the file.
    std::ofstream(path) << text;
    SettingsFile settings = SettingsFile::Read(path);
    std::filesystem::remove(path);
    return settings;
}

TEST(AdsAppKey, ThePlayersUsableKeyWinsOverTheGamesAndUnusableOnesAreSkippedWithALine) {
    struct Case {
        const char* What;
        const char* Player;
        const char* Content;
        const char* Key;
        // One line for each unusable key that was met, plus one if no key is left. Two bad keys
        // therefore give 2 + 1 = 3, and two files without a key give 1.
        int Lines;
    };
    const Case cases[] = {
        {"the game's key", nullptr, R"({"adAppKey":"7c2d95fa0"})", "7c2d95fa0", 0},
        {"the player's over the game's", R"({"adAppKey":"0a1b2c3d4"})", R"({"adAppKey":"7c2d95fa0"})",
         "0a1b2c3d4", 0},
        {"upper case is not a key", R"({"adAppKey":"0A1B2C3D4"})", R"({"adAppKey":"7c2d95fa0"})", "7c2d95fa0",
         1},
        {"too short", R"({"adAppKey":"0a1b"})", R"({"adAppKey":"7c2d95fa0"})", "7c2d95fa0", 1},
        {"a number", R"({"adAppKey":123456789})", R"({"adAppKey":"7c2d95fa0"})", "7c2d95fa0", 1},
        {"none usable anywhere", R"({"adAppKey":"x"})", R"({"adAppKey":"y"})", "", 3},
        {"no key at all", nullptr, "{}", "", 1},
    };
    platform::DebugLog::SetEchoToStderr(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const SettingsFile player = Settings(c.Player);
        const SettingsFile content = Settings(c.Content);
        // Opened after both files are read, so only lines from the choice itself are counted.
        platform::DebugLogCapture log;
        EXPECT_EQ(AdsAppKey::Choose(player, content), c.Key);
        EXPECT_EQ(static_cast<int>(log.Lines().size()), c.Lines);
        // The line about a rejected key must not repeat its value.
        for (const std::string& line : log.Lines())
            EXPECT_EQ(line.find("0A1B2C3D4"), std::string::npos) << line;
    }
}

TEST(AdsAppKey, TheGameShipsWithAUsableKeyInItsOwnSettingsFile) {
    platform::DebugLogCapture log;
    std::string error;
    const auto content = platform::ContentFolder::Locate({}, error);
    // Stops the test here on failure, because the next check dereferences the result.
    ASSERT_TRUE(content) << error;
    // The player's side is empty, so the key can only come from the shipped content.
    EXPECT_EQ(AdsAppKey::Read(SettingsFile{}, *content), "7c2d95fa0");
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
