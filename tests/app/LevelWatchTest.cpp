// --watch: a level file rewritten under a running headless game is checked and, when good, the
// level is rebuilt in place and the run starts again; a bad one keeps the old level and is shown.
// The file is rewritten between two frames by a host wrapped around the game's own.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "AppTestSupport.h"
#include "app/DollClubHost.h"
#include "platform/assets/ContentFolder.h"
#include "platform/util/DebugLog.h"

using app::test_support::DumpLines;
using app::test_support::RunProgram;
using app::test_support::TempFolder;

namespace {

// The game, with files rewritten before the frames named (counted from 1).
class RewritingHost final : public app::GameHost {
public:
    // The keys are frame numbers and the values the actions to run before those frames; frames
    // without an entry pass straight through to the game.
    explicit RewritingHost(std::map<int, std::function<void()>> rewrites) : mRewrites(std::move(rewrites)) {}
    std::string Name() const override { return mGame.Name(); }
    void Start(platform::Engine& engine, const app::HostContext& context) override {
        mGame.Start(engine, context);
    }
    void DumpState(platform::Engine& engine, nlohmann::ordered_json& dump) override {
        mGame.DumpState(engine, dump);
    }
    // The counter is raised before the lookup, so the first call is frame 1. The rewrite comes
    // before the game's own turn, so the new file is already on disk when the wrapped game gets
    // this same call.
    void BetweenFrames() override {
        if (auto rewrite = mRewrites.find(++mFrame); rewrite != mRewrites.end()) rewrite->second();
        mGame.BetweenFrames();
    }

private:
    app::DollClubHost mGame;
    std::map<int, std::function<void()>> mRewrites;
    int mFrame = 0;
};

// Gives -1 when the dump has no scene of that name, a value no real count can have.
int SceneObjects(const nlohmann::json& dump, const std::string& scene) {
    for (const auto& s : dump["scenes"])
        if (s["name"] == scene) return s["objects"].get<int>();
    return -1;
}

// A part of the label's text is enough, so the notice may have other words around the message.
bool ShowsLabel(const nlohmann::json& dump, const std::string& part) {
    for (const auto& label : dump["ui"]["labels"])
        if (label.get<std::string>().find(part) != std::string::npos) return true;
    return false;
}

// Gives each test its own copy of the content, and the rewrites that change it while the game
// runs. Play puts the pieces together: it writes the script, switches the watch on and wraps the
// game in a RewritingHost.
class LevelWatchTest : public ::testing::Test {
protected:
    LevelWatchTest() {
        std::string error;
        const auto shipped = platform::ContentFolder::Locate({}, error);
        if (!shipped) {
            ADD_FAILURE() << error;
            return;
        }
        std::filesystem::copy(*shipped, Content(), std::filesystem::copy_options::recursive);
        // The first level is parsed once from the fresh copy and kept, so rewrites build on the
        // shipped level whatever the file holds by then.
        std::ifstream in(LevelFile());
        mLevel = nlohmann::json::parse(in);
    }
    std::filesystem::path Content() const { return folder.Path() / "content"; }
    std::filesystem::path LevelFile() const { return Content() / "levels" / "level01.json"; }
    // The first level with one more line of money on the track.
    std::function<void()> MoreMoney() const {
        // Starts from the kept level and not from the file, so it also repairs a file that Broken
        // has spoiled. The action refers to the fixture, which outlives the run because Play
        // returns after the program has ended.
        return [this] {
            nlohmann::json level = mLevel;
            level["collectibleMoneys"].push_back({{"position", {0, 0.6, 12}}, {"count", 7}});
            std::ofstream(LevelFile()) << level.dump(2);
        };
    }
    std::function<void()> Broken() const {
        // This is valid JSON with a ground of the wrong type, so it gets past the parser and has
        // to be caught by the level check.
        return [this] {
            std::ofstream(LevelFile()) << R"({"ground": "flat", "dollStart": {"position": [0, 0, 0]}})";
        };
    }
    // The program calls the given function to make its host; the rewrites are copied into it, so
    // they stay valid however late that happens.
    app::test_support::Run Play(const std::string& script, std::map<int, std::function<void()>> rewrites) {
        return RunProgram(
            {"--headless", "--watch", "--content-dir", Content().string(), "--script",
             folder.File("play.txt", script)},
            [rewrites](const app::AppOptions&) { return std::make_unique<RewritingHost>(rewrites); });
    }

    TempFolder folder;
    nlohmann::json mLevel;
};

// The money pieces the active level holds, as the dump counts them.
int MoneyPieces(const nlohmann::json& dump) {
    return dump["track"]["collectibleMoneys"]["count"].get<int>();
}

// Frames: 72 to the menu, 12 for the swipe, 120 running, then the dumps.
const char* const RUN_AND_DUMP_TWICE = "wait 1.2\nswipe 540 900 540 1500\nwait 2\ndump\nwait 1\ndump\n";

// The first dump comes after 72 + 12 + 120 = 204 frames and the second about 60 frames later. The
// rewrite before frame 206 therefore falls between them, and the dumps show the game before and
// after the reload.
TEST_F(LevelWatchTest, AGoodRewriteRebuildsTheLevelAndRestartsTheRunWithinASecond) {
    platform::DebugLogCapture log;
    const auto run = Play(RUN_AND_DUMP_TWICE, {{206, MoreMoney()}});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto dumps = DumpLines(run.out);
    ASSERT_EQ(dumps.size(), 2u);
    const auto& before = dumps[0];
    const auto& after = dumps[1];
    EXPECT_EQ(before["watch"], (nlohmann::json{{"enabled", true}, {"reloads", 0}, {"lastProblem", nullptr}}));
    EXPECT_EQ(after["watch"], (nlohmann::json{{"enabled", true}, {"reloads", 1}, {"lastProblem", nullptr}}));
    // The rewrite adds one entry with a count of 7, and the dump counts pieces and not entries.
    EXPECT_EQ(MoneyPieces(after), MoneyPieces(before) + 7) << "the new line of money and its seven pieces";
    EXPECT_EQ(before["panels"], (nlohmann::json{"Hud"})) << "the run was on";
    EXPECT_EQ(after["panels"], (nlohmann::json{"MainMenu"})) << "the run starts again from the menu";
    // Restarting the run must not change the player's money.
    EXPECT_EQ(after["money"], before["money"]);
    EXPECT_EQ(after["levelIdentifier"], 1);
    EXPECT_TRUE(log.Contains("Level watch: levels/level01.json changed; the run restarts with it"));
}

// The dumps fall near frames 90, 150 and 210, and the rewrites before frames 95 and 155. Each dump
// thus shows one state: the shipped level, the broken file, the repaired file.
TEST_F(LevelWatchTest, ABadRewriteKeepsTheOldLevelAndShowsTheCheckersMessageUntilItIsFixed) {
    platform::DebugLogCapture log;
    const auto run =
        Play("wait 1.5\ndump\nwait 1\ndump\nwait 1\ndump\n", {{95, Broken()}, {155, MoreMoney()}});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto dumps = DumpLines(run.out);
    ASSERT_EQ(dumps.size(), 3u);
    const auto& broken = dumps[1];
    ASSERT_TRUE(broken["watch"]["lastProblem"].is_string()) << broken["watch"];
    // The checker's text is taken from the dump and then looked for in the labels and the log, so
    // all three must carry the same message. Just its beginning is fixed here.
    const std::string message = broken["watch"]["lastProblem"];
    EXPECT_EQ(message.rfind("levels/level01.json: ground", 0), 0u) << message;
    EXPECT_EQ(broken["watch"]["reloads"], 0);
    // A refused file must leave the scene as it was; a level half torn down would change the
    // number of objects.
    EXPECT_EQ(SceneObjects(broken, "scnGame"), SceneObjects(dumps[0], "scnGame")) << "the old level stays";
    EXPECT_TRUE(ShowsLabel(broken, message)) << broken["ui"];
    EXPECT_FALSE(ShowsLabel(dumps[0], "level01.json"));
    EXPECT_TRUE(log.Contains("Level watch: " + message + "; the level keeps what it had"));

    // One good rewrite clears the problem and counts as the first reload, since the refused one
    // was not counted.
    const auto& fixed = dumps[2];
    EXPECT_EQ(fixed["watch"]["lastProblem"], nullptr);
    EXPECT_EQ(fixed["watch"]["reloads"], 1);
    EXPECT_FALSE(ShowsLabel(fixed, "level01.json")) << "the notice goes with the problem";
    EXPECT_EQ(MoneyPieces(fixed), MoneyPieces(dumps[0]) + 7);
}

// While level 1 is played, slot 1 holds level02.json as the next level. A change to it counts as a
// reload, but the panels stay as they were because the level in play is not touched.
TEST_F(LevelWatchTest, ARewriteOfThePreloadedLevelIsTakenWithoutStoppingTheRun) {
    platform::DebugLogCapture log;
    const auto next = Content() / "levels" / "level02.json";
    const std::function<void()> rewrite = [next] {
        std::ifstream in(next);
        nlohmann::json level = nlohmann::json::parse(in);
        level["name"] = "Second steps, edited";
        // The file is closed before it is opened again for writing, as the same path is read and
        // then replaced.
        in.close();
        std::ofstream(next) << level.dump(2);
    };
    const auto run = Play(RUN_AND_DUMP_TWICE, {{206, rewrite}});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto dumps = DumpLines(run.out);
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[1]["watch"]["reloads"], 1);
    EXPECT_EQ(dumps[1]["panels"], dumps[0]["panels"]) << "the run goes on";
    EXPECT_EQ(dumps[1]["nextSlot"], 1);
    EXPECT_TRUE(log.Contains("Level watch: levels/level02.json changed; it is used from the next set-up"));
}

// Play passes --watch, so this test builds its own command line without it. The rewrite before
// frame 95 still happens between the two dumps, so an unchanged scene shows that the file was left
// unread.
TEST_F(LevelWatchTest, WithoutTheOptionARewriteChangesNothing) {
    const auto run = RunProgram(
        {"--headless", "--content-dir", Content().string(), "--script",
         folder.File("play.txt", "wait 1.5\ndump\nwait 1\ndump\n")},
        [this](const app::AppOptions&) {
            return std::make_unique<RewritingHost>(std::map<int, std::function<void()>>{{95, MoreMoney()}});
        });
    ASSERT_EQ(run.status, 0) << run.err;
    const auto dumps = DumpLines(run.out);
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[1]["watch"],
              (nlohmann::json{{"enabled", false}, {"reloads", 0}, {"lastProblem", nullptr}}));
    EXPECT_EQ(SceneObjects(dumps[1], "scnGame"), SceneObjects(dumps[0], "scnGame"));
}

}  // namespace
