/*
 * Plays the game from command-line arguments without a visible window and checks the JSON dumps it
 * prints. Input comes from small script files written to a temporary folder, and settings, saved
 * records and content come from files the tests put in place, so each run starts from a known
 * state. Tests that need several runs pass state between them through one data folder. One test
 * does without the command line: it starts the host on an engine of its own and feeds SDL events
 * through the window's input bridge. Most checks on the game proper come after about 1.5 s, when
 * loading is over.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AppTestSupport.h"
#include "app/DollClubHost.h"
#include "app/GlWindow.h"
#include "app/WindowInput.h"
#include "core/GameManager.h"
#include "platform/assets/ContentFolder.h"
#include "platform/engine/Engine.h"
#include "platform/util/DebugLog.h"
#include "support/FirstRunRecords.h"

using namespace app;
using app::test_support::DumpLines;
using app::test_support::RunProgram;
using app::test_support::TempFolder;

namespace {

// Keeps the order of the dump, so comparing the result also checks the order in which the scenes
// are listed. The dump must have a scenes member, because reading an absent key of a const JSON
// object is not allowed.
std::vector<std::string> SceneNames(const nlohmann::json& dump) {
    std::vector<std::string> names;
    for (const auto& scene : dump["scenes"]) names.push_back(scene["name"]);
    return names;
}

// A dump after every frame for a second and a half.
std::string DumpEveryFrame() {
    // One frame between dumps lets no state slip by unseen, not even one that lasts a single
    // frame, such as the bar at 100%.
    std::string script;
    for (int i = 0; i < 90; ++i) script += "frames 1\ndump\n";
    return script;
}

// Follows the start frame by frame: the numbers on the bar, the one frame in which both scenes are
// there, and the frame after it.
TEST(DollClubHostTest, LoadingBarCountsUpThenTheGameSceneTakesOver) {
    TempFolder folder;
    const auto run = RunProgram({"--headless", "--script", folder.File("frames.txt", DumpEveryFrame())});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto dumps = DumpLines(run.out);
    ASSERT_EQ(dumps.size(), 90u);

    // "100%" is up once the game scene is built, for the one frame the loading screen still covers it.
    std::vector<int> shown;
    // Notes a value when it differs from the last one noted, so 14, 14, 28 becomes 14, 28. Dumps
    // without a loading member are passed over first, since the bar is gone from them.
    for (const auto& dump : dumps)
        if (dump.contains("loading") && (shown.empty() || shown.back() != dump["loading"]))
            shown.push_back(dump["loading"]);
    // Seven steps of 14 reach 98, and the last step goes to 100. A value that was skipped, or one
    // that went backwards, would break the equality.
    EXPECT_EQ(shown, (std::vector<int>{14, 28, 42, 56, 70, 84, 98, 100}));
    EXPECT_EQ(dumps[0]["host"], "game") << "the game is what the program plays by default";
    EXPECT_EQ(dumps[0]["ui"]["labels"], (nlohmann::json{"DOLL CLUB", "14%"}));

    // The mode member marks the first dump in which the game is there; dumps from the loading time
    // do not have it.
    const auto firstWithGame =
        std::find_if(dumps.begin(), dumps.end(), [](const nlohmann::json& d) { return d.contains("mode"); });
    ASSERT_NE(firstWithGame, dumps.end());
    // The checks below also read the dump after this one, so it must exist too.
    ASSERT_NE(firstWithGame + 1, dumps.end());
    EXPECT_EQ(SceneNames(*firstWithGame), (std::vector<std::string>{"DontDestroyOnLoad", "scnLoading", "scnGame"}))
        << "the game scene is loaded on top of the loading scene";
    // Slot 0 is still loading in this frame and active in the next, which pins the handover to
    // exactly one frame.
    EXPECT_EQ((*firstWithGame)["levelSlots"][0], "loading");
    EXPECT_EQ((*firstWithGame)["ui"]["canvases"].back(), "LoadingCanvas")
        << "the loading screen is drawn on top";
    const nlohmann::json& labels = (*firstWithGame)["ui"]["labels"];
    EXPECT_NE(std::find(labels.begin(), labels.end(), "100%"), labels.end()) << labels.dump();
    // The first level's content finishes loading on the next frame, and the loading scene goes with it.
    EXPECT_EQ((*(firstWithGame + 1))["levelSlots"][0], "active");
    EXPECT_EQ(SceneNames(*(firstWithGame + 1)), (std::vector<std::string>{"DontDestroyOnLoad", "scnGame"}));

    EXPECT_EQ(SceneNames(dumps.back()), (std::vector<std::string>{"DontDestroyOnLoad", "scnGame"}))
        << "the loading scene is gone";
    EXPECT_FALSE(dumps.back().contains("loading"));
    // The run object keeps the engine after the program has ended, so the live scenes can be asked
    // as well as the printed text. The reference is good as long as run is.
    platform::Engine& engine = *run.app->GetEngine();
    EXPECT_NE(engine.FindObjectOfType<GameManager>(), nullptr);
    EXPECT_EQ(engine.GetScene("scnLoading"), nullptr);
}

// With no data folder and no script, the values seen are those of a first start that nobody has
// touched: the main menu is open and the run waits for a swipe.
TEST(DollClubHostTest, FirstRunDumpShowsTheDollInGameAtLevelOneWithNoMoney) {
    const auto run = RunProgram({"--headless", "--dump", "--seconds", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    // This takes a copy, so the dump outlives the list it was picked from.
    const auto dump = DumpLines(run.out).back();
    EXPECT_EQ(dump["mode"], "InGame");
    EXPECT_EQ(dump["character"], "Player");
    EXPECT_EQ(dump["level"], 1);
    EXPECT_EQ(dump["money"], 0);
    EXPECT_EQ(dump["sound"], true);
    EXPECT_EQ(dump["vibration"], true);
    EXPECT_EQ(dump["paused"], false);
    EXPECT_EQ(dump["panels"], (nlohmann::json{"MainMenu"}));
    EXPECT_EQ(dump["debugConsole"], false);
    // A headless run without a data folder saves nothing by design, and says so only in the dump.
    EXPECT_EQ(dump["storage"]["writable"], false);
    EXPECT_TRUE(dump["storage"]["problem"].is_string());
    // The list is compared whole and in order, so a new label on the start screen has to be added
    // here.
    EXPECT_EQ(dump["ui"]["labels"],
              (nlohmann::json{"LEVEL 1", "0", "DOLL CLUB", "SWIPE TO PLAY", "Player", "Test ad"}));
    EXPECT_EQ(dump["mechanic"], "Swipe");
    EXPECT_EQ(dump["interactable"], false);
    EXPECT_EQ(dump["camera"]["option"], "Starting");
    EXPECT_EQ(dump["hud"], (nlohmann::json{{"money", 0}, {"slider", 0.0}}));

    // The front end's members come first, the game's after them.
    const auto ordered = nlohmann::ordered_json::parse(run.out.substr(0, run.out.find('\n')));
    // The ordinary json type sorts its members by key, so their order can be read only from the
    // ordered parse. Just the first line of the output is parsed, up to its line break.
    std::vector<std::string> members;
    for (auto it = ordered.begin(); it != ordered.end(); ++it) members.push_back(it.key());
    const std::vector<std::string> expected{"frame",        "time",     "realTime",
                                            "timeScale",    "host",     "screen",
                                            "scenes",       "ui",       "mode",
                                            "character",    "level",    "levelIdentifier",
                                            "activeSlot",   "nextSlot", "currentLevelPassed",
                                            "levelSlots",   "money",    "sound",
                                            "vibration",    "paused",   "panels",
                                            "debugConsole", "storage",  "mechanic",
                                            "interactable", "camera",   "hud",
                                            "steering",     "ads",      "club",
                                            "overdog",      "track",    "finish",
                                            "result",       "watch",    "customers",
                                            "tipBox",       "idlePanel", "doll"};
    // The whole list must match, so a member added to the dump needs its place here. The first
    // eight, from frame to ui, are the front end's; the game's begin with mode.
    EXPECT_EQ(members, expected) << "the first level is active, so its doll is in the dump";
    EXPECT_EQ(dump["doll"]["hp"], 10);
    // Nothing swipes in this run, so the doll is still waiting after 2 s.
    EXPECT_EQ(dump["doll"]["run"], "waiting");
    // Level 1 has one hair-style row, not yet passed.
    EXPECT_EQ(dump["track"]["hairSelectorDoors"], (nlohmann::json{{"rows", 1}, {"fired", 0}}));
    // Level 1 has no such row at all, hence zero rows and not merely zero fired.
    EXPECT_EQ(dump["track"]["skillSelectors"], (nlohmann::json{{"rows", 0}, {"fired", 0}}));
}

// One folder goes through a game run, the prefs command and a second game run, so the record is
// checked both as the game writes it and as the game reads it.
TEST(DollClubHostTest, SavedGameInTheDataFolderIsStoredOnTheFirstRunAndReadBackOnTheNext) {
    TempFolder folder;
    const std::string dir = folder.Path().string();
    const auto first = RunProgram({"--headless", "--data-dir", dir, "--seconds", "1.5"});
    ASSERT_EQ(first.status, 0) << first.err;
    const auto stored = RunProgram({"prefs", "--data-dir", dir, "get", "PlayerData"});
    ASSERT_EQ(stored.status, 0) << stored.err;
    // The leading colons pick the global test_support; without them the name would be ambiguous
    // with app::test_support, which the using directive above makes visible too. The prefs command
    // ends its answer with a line break.
    EXPECT_EQ(stored.out, ::test_support::FirstRunPlayerDataText() + "\n");

    // Name, level and money all differ from a first run's, so finding Mia, LEVEL 3 and 250 on the
    // screen shows that the stored record was read.
    const std::string changed = R"({"Name":"Mia","LevelNumber":3,"CoinCount":250,"SelectedPlayerId":0})";
    ASSERT_EQ(RunProgram({"prefs", "--data-dir", dir, "set-string", "PlayerData", changed}).status, 0);
    const auto second = RunProgram({"--headless", "--data-dir", dir, "--dump", "--seconds", "1.5"});
    ASSERT_EQ(second.status, 0) << second.err;
    const auto dump = DumpLines(second.out).back();
    EXPECT_EQ(dump["level"], 3);
    EXPECT_EQ(dump["money"], 250);
    EXPECT_EQ(dump["ui"]["labels"],
              (nlohmann::json{"LEVEL 3", "250", "DOLL CLUB", "SWIPE TO PLAY", "Mia", "Test ad"}));
}

TEST(DollClubHostTest, SameScriptTwiceGivesByteIdenticalDumpsAndTouchesNoSavedGame) {
    TempFolder folder;
    // Where a saved game would go by default: a run without --data-dir must leave it alone.
    const std::filesystem::path home = folder.Path() / "xdg";
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    // The script mixes a tap, a drag and a pause with its release, so that the repeat covers input
    // and stopped time as well as plain running.
    const std::string script = folder.File("play.txt",
                                           "wait 1.3\n"
                                           "dump\n"
                                           "tap 540 960\n"
                                           "drag 200 600 900 700 0.3\n"
                                           "key B\n"
                                           "wait 0.4\n"
                                           "dump\n"
                                           "key B\n"
                                           "wait 0.6\n"
                                           "dump\n");
    // Both runs get the same seed; without a fixed one, chance could make them differ.
    const auto args = std::vector<std::string>{"--headless", "--script", script, "--seed", "11"};
    const auto first = RunProgram(args);
    const auto second = RunProgram(args);
    ::unsetenv("XDG_DATA_HOME");
    // The variable is already unset here, because a failed ASSERT leaves the test at once and
    // would otherwise pass it on to the tests that follow.
    ASSERT_EQ(first.status, 0) << first.err;
    // The raw text is compared, not parsed values, so the order of members and the way numbers are
    // printed count too.
    EXPECT_EQ(first.out, second.out);
    // Two empty outputs would also be equal; the three dumps show that the script was played to
    // its end.
    EXPECT_EQ(DumpLines(first.out).size(), 3u);
    // The test itself never makes this folder, so finding it would mean that the program had.
    EXPECT_FALSE(std::filesystem::exists(home)) << "nothing was saved";
}

// The first dump comes right after the press, the second after half a second of pause, the third
// half a second after the second press.
TEST(DollClubHostTest, KeyBPausesTheWholeGameAndASecondPressResumesIt) {
    TempFolder folder;
    const std::string script = folder.File("pause.txt",
                                           "wait 1.5\n"
                                           "key B\n"
                                           "dump\n"
                                           "wait 0.5\n"
                                           "dump\n"
                                           "key B\n"
                                           "wait 0.5\n"
                                           "dump\n");
    const auto run = RunProgram({"--headless", "--script", script});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto dumps = DumpLines(run.out);
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["paused"], true);
    EXPECT_EQ(dumps[0]["timeScale"], 0.0);
    EXPECT_EQ(dumps[1]["time"], dumps[0]["time"]) << "game time stands still while paused";
    // Script waits go on while the game is paused; if they followed game time, the wait before
    // this dump would not end.
    EXPECT_GT(dumps[1]["realTime"].get<double>(), dumps[0]["realTime"].get<double>());
    EXPECT_EQ(dumps[2]["paused"], false);
    EXPECT_EQ(dumps[2]["timeScale"], 1.0);
    // Game time stood still until the second press, so the difference is just the last wait of 0.5
    // s. The tolerance of 0.02 is a little more than one frame at 60 a second.
    EXPECT_NEAR(dumps[2]["time"].get<double>() - dumps[1]["time"].get<double>(), 0.5, 0.02);
}

// In the window the B key comes from SDL, through the window's input bridge.
TEST(DollClubHostTest, KeyBFromTheWindowPausesTheGame) {
    std::string error;
    GlWindow::Settings settings;
    settings.Visible = false;
    auto window = GlWindow::Create(settings, error);
    // Without a display there is nothing to test the bridge with, so the test is skipped and does
    // not fail.
    if (!window) GTEST_SKIP() << "no window can be made here: " << error;
    platform::DebugLog::SetEchoToStderr(false);
    platform::Engine engine;
    DollClubHost host;
    host.Start(engine, HostContext{});
    engine.AdvanceSeconds(1.5);
    // The key is of use only once loading is over and the game is there to take it, so this must
    // hold before any event is sent.
    ASSERT_NE(engine.FindObjectOfType<GameManager>(), nullptr);

    WindowInput bridge(engine, *window, nullptr);
    SDL_Event key{};
    key.key.keysym.sym = SDLK_b;
    // The first press must stop time and the second must start it again, so the expected scale
    // goes from 0 to 1.
    for (float expectedScale : {0.0f, 1.0f}) {
        key.type = SDL_KEYDOWN;
        bridge.Handle(key);
        engine.Step();
        EXPECT_EQ(engine.GetTime().TimeScale(), expectedScale);
        // The release gets a frame of its own, so the next round's key down is a new press and not
        // the same key still held.
        key.type = SDL_KEYUP;
        bridge.Handle(key);
        engine.Step();
    }
}

TEST(DollClubHostTest, RemoteSwitchIsVorpexOnTurnsTheDebugConsoleOn) {
    TempFolder folder;
    // The false case shows that the value decides, not merely the presence of a config file.
    const struct {
        const char* config;
        bool console;
    } cases[] = {{R"({"IsVorpexOn":true})", true}, {R"({"IsVorpexOn":false})", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config);
        const std::string file = folder.File(c.console ? "on.json" : "off.json", c.config);
        const auto run = RunProgram({"--headless", "--remote-config", file, "--dump", "--seconds", "1.5"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(DumpLines(run.out).back()["debugConsole"], c.console);
    }
}

}  // namespace

namespace {

// The doll's layout and the game options come from the content folder --content-dir names; a file
// there that cannot be used is named in one line and the game plays with the built-in values.
TEST(DollClubHostTest, TheDollAndTheOptionsComeFromTheContentFolderAndBadFilesKeepTheBuiltIns) {
    // The last case spoils both files: a number is no name of a mechanic, so Swipe must come from
    // the built-in value, and the line looked for is the one about the options.
    const struct {
        const char* what;
        const char* dollText;     // nullptr: the shipped file; "": removed
        const char* optionsText;  // nullptr: the shipped file; "": removed
        const char* mechanic;
        const char* logged;  // a piece of the line naming the file, or nullptr
    } cases[] = {
        {"shipped files", nullptr, nullptr, "Swipe", nullptr},
        {"options of the folder", nullptr, R"({"GameMechanic": "Tap"})", "Tap", nullptr},
        {"doll file not JSON", "not json", nullptr, "Swipe", "doll.json"},
        {"doll file missing", "", "", "Swipe", "doll.json: cannot be read"},
        {"doll member of the wrong kind", R"({"mass": "heavy"})", R"({"GameMechanic": 7})", "Swipe",
         "game-options.json: GameMechanic"},
    };
    std::string error;
    // Each case works on its own copy of this folder, so spoiling or removing a file leaves the
    // shipped content and the other cases alone.
    const auto shipped = platform::ContentFolder::Locate({}, error);
    ASSERT_TRUE(shipped) << error;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::filesystem::path content = folder.Path() / "content";
        std::filesystem::copy(*shipped, content, std::filesystem::copy_options::recursive);
        // A nullptr returns before the copy is touched, an empty text stops after the removal, and
        // other text becomes the whole new file. The stream is a temporary, so the file is closed
        // and complete before the program starts.
        auto put = [&](const char* name, const char* text) {
            if (!text) return;
            std::filesystem::remove(content / name);
            if (*text) std::ofstream(content / name) << text;
        };
        put("doll.json", c.dollText);
        put("game-options.json", c.optionsText);
        // The capture must exist before the run to hear its lines, and a new one for each case
        // keeps an earlier case's lines out of the check.
        platform::DebugLogCapture log;
        const auto run =
            RunProgram({"--headless", "--content-dir", content.string(), "--seconds", "1", "--dump"});
        ASSERT_EQ(run.status, 0) << run.err;
        const auto dump = DumpLines(run.out).back();
        EXPECT_EQ(dump["mechanic"], c.mechanic);
        ASSERT_TRUE(dump.contains("doll"));
        EXPECT_EQ(dump["doll"]["hp"], 10);
        // Ten hp and six parts are expected in every case, so the shipped doll and the built-in
        // one must agree on both.
        EXPECT_EQ(dump["doll"]["parts"].size(), 6u);
        if (c.logged)
            EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        else
            EXPECT_FALSE(log.Contains("doll.json"));
    }
}

}  // namespace
