/*
 * Checks how the game options get from text into the running game: Parse reads JSON,
 * ParseMechanicOption and MechanicOptionWord translate command-line words, and ApplyTo writes the
 * result into the GameOptions component. A default-constructed GameOptionsContent is the reference
 * for fallback values, so the expected defaults are not repeated here as literals. Log output is
 * collected by Logged, which has to exist before the Parse call it watches.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/GameOptionsContent.h"
#include "core/GameFixture.h"
#include "core/GameOptions.h"
#include "platform/util/DebugLog.h"

namespace {

// Collects log lines for as long as it lives. The sink captures this, so an object must stay where
// it was built and must not be copied. The destructor body detaches the sink before the members
// are destroyed, so no line can arrive in a dead vector. The echo to stderr is switched off and
// not switched back on.
struct Logged {
    Logged() {
        platform::DebugLog::SetEchoToStderr(false);
        id = platform::DebugLog::AttachSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~Logged() { platform::DebugLog::DetachSink(id); }
    std::vector<std::string> lines;
    int id = 0;
};

TEST(GameOptionsContent, ReadsTheOptionsAndKeepsTheDefaultForAnythingWrongWithOneLogLine) {
    const GameOptionsContent defaults;
    // Members are judged one by one: with mechanic 7 and UseCountdown false, the mechanic falls
    // back to its default but false is still taken. Names are case-sensitive, so "tap" is refused
    // where "Tap" is read, and the number 2 gives TapOnTime.
    const struct {
        const char* text;
        GameMechanics mechanic;
        bool countdown, name;
        const char* logged;  // part of the log line, or nullptr for none
    } cases[] = {
        {R"({"GameMechanic":"Tap","UseCountdown":false,"UsePlayerName":false})", GameMechanics::Tap, false,
         false, nullptr},
        {R"({"GameMechanic":2})", GameMechanics::TapOnTime, defaults.UseCountdown, defaults.UsePlayerName,
         nullptr},
        {R"({})", defaults.GameMechanic, defaults.UseCountdown, defaults.UsePlayerName, nullptr},
        {R"({"GameMechanic":"tap"})", defaults.GameMechanic, defaults.UseCountdown, defaults.UsePlayerName,
         "GameMechanic is a string"},
        {R"({"GameMechanic":7,"UseCountdown":false})", defaults.GameMechanic, false, defaults.UsePlayerName,
         "GameMechanic is the number 7"},
        {R"({"UseCountdown":"yes"})", defaults.GameMechanic, defaults.UseCountdown, defaults.UsePlayerName,
         "UseCountdown is a string"},
        {R"([1,2])", defaults.GameMechanic, defaults.UseCountdown, defaults.UsePlayerName, "not an object"},
        {R"({"GameMechanic":)", defaults.GameMechanic, defaults.UseCountdown, defaults.UsePlayerName,
         "not readable JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Logged log;
        const GameOptionsContent read = GameOptionsContent::Parse(c.text, "game-options.json");
        EXPECT_EQ(read.GameMechanic, c.mechanic);
        EXPECT_EQ(read.UseCountdown, c.countdown);
        EXPECT_EQ(read.UsePlayerName, c.name);
        // A null entry means the text is acceptable, so silence is required; the checks after this
        // need exactly one line to index.
        if (!c.logged) {
            EXPECT_TRUE(log.lines.empty());
            continue;
        }
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("game-options.json"), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.logged), std::string::npos) << log.lines[0];
    }
}

TEST(GameOptionsContent, TheContentFileHoldsTheGameDefaults) {
    const char* source = std::getenv("DOLLCLUB_SOURCE_DIR");
    // Without the variable there is no path to build, so the test is skipped instead of failing.
    if (!source) GTEST_SKIP() << "DOLLCLUB_SOURCE_DIR is not set (run through ctest)";
    std::ifstream file(std::string(source) + "/content/" + GameOptionsContent::FILE_NAME);
    ASSERT_TRUE(file) << "the content file is in the source tree";
    std::ostringstream text;
    text << file.rdbuf();
    Logged log;
    const GameOptionsContent read = GameOptionsContent::Parse(text.str(), "content file");
    const GameOptionsContent defaults;
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(read.GameMechanic, defaults.GameMechanic);
    EXPECT_EQ(read.UseCountdown, defaults.UseCountdown);
    EXPECT_EQ(read.UsePlayerName, defaults.UsePlayerName);
}

TEST(GameOptionsContent, TheCommandLineWordsNameEachMechanic) {
    const struct {
        const char* word;
        GameMechanics mechanic;
    } cases[] = {{"swipe", GameMechanics::Swipe},
                 {"tap", GameMechanics::Tap},
                 {"tap-on-time", GameMechanics::TapOnTime},
                 {"other", GameMechanics::Other}};
    for (const auto& c : cases) {
        EXPECT_EQ(GameOptionsContent::ParseMechanicOption(c.word), c.mechanic);
        EXPECT_STREQ(GameOptionsContent::MechanicOptionWord(c.mechanic), c.word);
    }
    // The JSON spelling is not a command-line word, and neither is empty text; both give a result
    // that tests false.
    EXPECT_FALSE(GameOptionsContent::ParseMechanicOption("Swipe"));
    EXPECT_FALSE(GameOptionsContent::ParseMechanicOption(""));

    GameFixture game;
    GameOptions& options = game.Add<GameOptions>();
    GameOptionsContent content;
    content.GameMechanic = GameMechanics::Other;
    content.UseCountdown = false;
    content.UsePlayerName = false;
    content.ApplyTo(options);
    EXPECT_EQ(options.GameMechanic, GameMechanics::Other);
    EXPECT_FALSE(options.UseCountdown);
    EXPECT_FALSE(options.UsePlayerName);
}

}  // namespace
