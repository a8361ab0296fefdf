/*
 * Runs the whole program headless, or its prefs and levels commands, and judges it by exit status,
 * output text and JSON dumps. The play tests first save a player record or write a finger script
 * in a temporary folder, then run the program on that folder and read the state it dumps. The
 * levels tests work on a copy of the shipped content, so they can spoil files and check how the
 * check, list and render commands report them. Exit status 0 stands for success, 1 for a failure
 * with the content and 2 for wrong usage.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "platform/assets/ContentFolder.h"
#include "support/FirstRunRecords.h"

using app::test_support::DumpLines;
using app::test_support::RunProgram;
using app::test_support::TempFolder;

namespace {

// Saved level numbers go on past the 12 level files: number 13 plays identifier 8 and number 20
// plays identifier 12, while the label still shows the saved number. Identifiers count from 1 and
// slots from 0, so identifier 8 sits in slot 7.
TEST(LevelRunTest, AHeadlessRunPlaysTheLevelNumberSavedWithThePrefsTool) {
    const struct {
        int levelNumber;
        int identifier;
        int nextSlot;
    } cases[] = {{1, 1, 1}, {13, 8, 4}, {20, 12, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levelNumber);
        TempFolder folder;
        const std::string dir = folder.Path().string();
        std::string record = test_support::FirstRunPlayerDataText();
        const std::string firstLevel = "\"LevelNumber\":1";
        // The record must hold this text: if find does not meet it, replace gets npos and throws
        // std::out_of_range.
        record.replace(record.find(firstLevel), firstLevel.size(),
                       "\"LevelNumber\":" + std::to_string(c.levelNumber));
        // Saved by a separate run of the program, so the level number reaches the game through the
        // data folder alone.
        const auto set = RunProgram({"prefs", "--data-dir", dir, "set-string", "PlayerData", record});
        ASSERT_EQ(set.status, 0) << set.err;

        const auto run = RunProgram({"--headless", "--data-dir", dir, "--dump", "--seconds", "2"});
        ASSERT_EQ(run.status, 0) << run.err;
        const auto dump = DumpLines(run.out).back();
        EXPECT_EQ(dump["level"], c.levelNumber);
        EXPECT_EQ(dump["levelIdentifier"], c.identifier);
        EXPECT_EQ(dump["activeSlot"], c.identifier - 1);
        EXPECT_EQ(dump["nextSlot"], c.nextSlot);
        EXPECT_EQ(dump["currentLevelPassed"], false);
        EXPECT_EQ(dump["levelSlots"][c.identifier - 1], "active");
        // The next level is expected to be loaded ahead while the current one plays. Were both the
        // same slot, it would show as active instead.
        EXPECT_EQ(dump["levelSlots"][c.nextSlot], c.nextSlot == c.identifier - 1 ? "active" : "loaded");
        EXPECT_EQ(dump["ui"]["labels"][0], "LEVEL " + std::to_string(c.levelNumber));
    }
}

// A run of each shipped level with end-of-level skill doors shows one door per skill its file lists.
TEST(LevelRunTest, TheFinishBuildsADoorForEverySkillTheLevelFileLists) {
    std::string error;
    const auto content = platform::ContentFolder::Locate({}, error);
    ASSERT_TRUE(content) << error;
    for (int levelNumber : {8, 10, 12}) {
        SCOPED_TRACE(levelNumber);
        char name[32];
        std::snprintf(name, sizeof name, "level%02d.json", levelNumber);
        const auto file = nlohmann::json::parse(std::ifstream(*content / "levels" / name));
        // Makes sure the file still asks for skill doors; without them the comparison below would
        // test nothing.
        ASSERT_TRUE(file["finish"]["isSkillDoorActive"].get<bool>());
        TempFolder folder;
        const std::string dir = folder.Path().string();
        std::string record = test_support::FirstRunPlayerDataText();
        const std::string firstLevel = "\"LevelNumber\":1";
        record.replace(record.find(firstLevel), firstLevel.size(),
                       "\"LevelNumber\":" + std::to_string(levelNumber));
        ASSERT_EQ(RunProgram({"prefs", "--data-dir", dir, "set-string", "PlayerData", record}).status, 0);
        const std::string script = folder.File("start.txt");
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the program reads it.
        std::ofstream(script) << "wait 2\nswipe 540 900 540 1500\nwait 0.5\n";
        const auto run = RunProgram({"--headless", "--data-dir", dir, "--script", script, "--dump"});
        ASSERT_EQ(run.status, 0) << run.err;
        // JSON arrays compare element by element, so the doors must match the file's skills in
        // order as well as in number.
        EXPECT_EQ(DumpLines(run.out).back()["finish"]["doors"], file["finish"]["skillType"]);
    }
}

// The far end of the first level's track: its ground pieces' largest z.
double FirstLevelTrackEnd() {
    std::string error;
    const auto content = platform::ContentFolder::Locate({}, error);
    if (!content) {
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // and the caller goes on with 0.
        ADD_FAILURE() << error;
        return 0;
    }
    std::ifstream file(*content / "levels" / "level01.json");
    const auto level = nlohmann::json::parse(file);
    double end = 0;
    for (const auto& piece : level["ground"]) end = std::max(end, piece["position"][2].get<double>());
    return end;
}

// How far from the middle the doors of the first level's first hair row stand.
double FirstLevelDoorX() {
    std::string error;
    const auto content = platform::ContentFolder::Locate({}, error);
    // Silent, since the test that uses this calls FirstLevelTrackEnd first, and that one reports a
    // content folder that is not found.
    if (!content) return 0;
    std::ifstream file(*content / "levels" / "level01.json");
    const auto level = nlohmann::json::parse(file);
    // The sign is dropped because the doll may take either door; the test compares distances from
    // the middle.
    return std::fabs(level["hairSelectorDoors"][0]["doorAnchors"][0]["position"][0].get<double>());
}

TEST(LevelRunTest, NothingSteeringTheDollRunsToTheTrackEndUprightWithEveryPart) {
    TempFolder folder;
    const double trackEnd = FirstLevelTrackEnd();
    // She waits a second after the start, then runs at 4 m/s: the dump comes just before the end.
    const double seconds = 1.0 + (trackEnd - 1.0) / 4.0;
    // The first dump comes before the swipe that starts the run and records her standing height;
    // the second catches her near the end.
    const std::string script = folder.File(
        "run.txt", "wait 1\ndump\nswipe 540 900 540 1500\nwait " + std::to_string(seconds) + "\ndump\n");
    const auto run = RunProgram({"--headless", "--data-dir", folder.Path().string(), "--script", script});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto dumps = DumpLines(run.out);
    ASSERT_EQ(dumps.size(), 2u);
    ASSERT_TRUE(dumps[0].contains("doll"));
    ASSERT_TRUE(dumps[1].contains("doll"));
    const auto& standing = dumps[0]["doll"];
    const auto& doll = dumps[1]["doll"];
    EXPECT_EQ(doll["run"], "running");
    EXPECT_EQ(doll["hp"], 10);
    EXPECT_EQ(doll["parts"],
              (nlohmann::json{"Head", "Pelvis", "LeftArm", "RightArm", "LeftLeg", "RightLeg"}));
    // She should be about one metre short of the end, so these two bounds leave a metre either way
    // for the timing.
    EXPECT_GT(doll["position"][2].get<double>(), trackEnd - 2.0);
    EXPECT_LE(doll["position"][2].get<double>(), trackEnd);
    // Upright on the track: her hips at the height they stood at in the menu. Running down the
    // middle she goes through one of the hair row's two doors (they meet there) and runs on under it.
    EXPECT_NEAR(doll["pelvis"][1].get<double>(), standing["pelvis"][1].get<double>(), 0.1);
    EXPECT_NEAR(doll["pelvis"][2].get<double>(), doll["position"][2].get<double>(), 0.5);
    EXPECT_NE(doll["hair"], "Default") << "a doll running straight cannot pass between the doors";
    EXPECT_NEAR(std::fabs(doll["pelvis"][0].get<double>()), FirstLevelDoorX(), 0.3);
    // The swipe that starts the run must not count as steering.
    EXPECT_EQ(dumps[1]["steering"]["count"], 0);
}

TEST(LevelRunTest, AMissingContentFolderEndsTheRunAtOnceWithAClearLine) {
    TempFolder folder;
    const auto run = RunProgram({"--headless", "--content-dir", (folder.Path() / "nowhere").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("the content folder " + (folder.Path() / "nowhere").string() + " does not exist"),
              std::string::npos)
        << run.err;
    // The app object can still be asked after the run; having no engine shows that it stopped
    // before the game was built.
    EXPECT_EQ(run.app->GetEngine(), nullptr) << "nothing ran";
}

// A copy of the shipped levels in which a test can spoil files.
class LevelsCommandTest : public ::testing::Test {
protected:
    // Each test gets its own fixture and so a fresh copy; what one test spoils never reaches
    // another or the shipped files. ADD_FAILURE stands in for ASSERT, which cannot be used in a
    // constructor.
    LevelsCommandTest() {
        std::string error;
        const auto shipped = platform::ContentFolder::Locate({}, error);
        if (!shipped)
            ADD_FAILURE() << error;
        else
            std::filesystem::copy(*shipped, folder.Path() / "content",
                                  std::filesystem::copy_options::recursive);
    }
    std::string Content() const { return (folder.Path() / "content").string(); }
    // Replaces the file if it exists and creates it otherwise. The stream closes with the
    // statement, so a program run started next sees the whole text.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(folder.Path() / "content" / "levels" / name) << text;
    }
    TempFolder folder;
};

TEST_F(LevelsCommandTest, CheckPrintsOneLinePerProblemAndFailsOnlyThen) {
    // Has to run before anything is spoiled: it shows that the problems found below come from this
    // test's own changes.
    const auto clean = RunProgram({"levels", "check", "--content-dir", Content()});
    EXPECT_EQ(clean.status, 0) << clean.out;
    EXPECT_EQ(clean.out, "levels: 12 files checked, no problems\n");

    // Two problems in one file, a negative length and an unknown member, to show that checking
    // goes on after the first.
    Write(
        "level04.json",
        R"({"ground": [{"position": [0, 0, 9], "length": -1, "width": 5}], "dollStart": {"position": [0, 0, 0]}, "laser": []})");
    std::filesystem::remove(folder.Path() / "content" / "levels" / "level09.json");
    // The shipped level 10 with a fourth finish skill.
    const std::filesystem::path level10 = folder.Path() / "content" / "levels" / "level10.json";
    std::string text = (std::ostringstream() << std::ifstream(level10).rdbuf()).str();
    const std::string skills = R"("Guitar", "Saxophone")";
    // The search text must match the shipped file to the letter, spacing included. If that file
    // changes, the test stops here and not in replace.
    ASSERT_NE(text.find(skills), std::string::npos);
    Write("level10.json", text.replace(text.find(skills), skills.size(), R"("Guitar", "Saxophone", "Twerk")"));
    Write("extra.json", "{}");
    // The option stands before the word check here and after it above; both orders must work.
    const auto bad = RunProgram({"levels", "--content-dir", Content(), "check"});
    EXPECT_EQ(bad.status, 1);
    // The level slots come first in order, then files that belong to no slot. The count of 13 is
    // the 12 slots, with the removed level09.json among them, plus extra.json. The 6 problems are
    // 2 in level 4, 1 each in levels 9 and 10, and 2 in extra.json.
    EXPECT_EQ(
        bad.out,
        "levels/level04.json: ground[0].length: must be above 0 (is -1)\n"
        "levels/level04.json: unknown member \"laser\" (known: name, ground, dollStart, finish, "
        "collectibleBags, collectibleMoneys, obstacles, pipes, sparePartDoors, skillSelectors, "
        "bodyResizerDoors, hairSelectorDoors, skinToneSelectors, hairColorSelectorDoors, selectionPools, "
        "skinPools, waterFullPools, stampArm, clothesChangerDoors, scientists, chairs, boxes, billboards)\n"
        "levels/level09.json: missing\n"
        "levels/level10.json: finish.skillType: lists 4 finish skills; the finish platform has 3 doors, so "
        "the skills after the first 3 never appear\n"
        "levels/extra.json: ground: is missing\n"
        "levels/extra.json: dollStart: is missing\n"
        "levels: 13 files checked, 6 problems\n");
}

TEST_F(LevelsCommandTest, ListGivesEverySlotItsFileAndSummary) {
    Write("level02.json", "not json");
    const auto run = RunProgram({"levels", "list", "--content-dir", Content()});
    // Listing succeeds even with a broken file among the levels; that file's line gives its number
    // of problems in place of a summary.
    EXPECT_EQ(run.status, 0);
    std::istringstream lines(run.out);
    std::vector<std::string> listed;
    for (std::string line; std::getline(lines, line);) listed.push_back(line);
    ASSERT_EQ(listed.size(), 12u);
    EXPECT_EQ(
        listed[0],
        "slot  1  levels/level01.json  \"First steps\": length 85.0 m, ground 3, gate rows 1, obstacles 5, "
        "pipes 0, pools 0, money 28, bags 0, finish doors none");
    EXPECT_EQ(listed[1], "slot  2  levels/level02.json  1 problem (dollclub levels check)");
    // rfind with position 0 can match at the very start alone, which makes this a test for a
    // prefix; the rest of the line is left open.
    EXPECT_EQ(listed[11].rfind("slot 12  levels/level12.json  \"Grand tour\": length 215.0 m", 0), 0u)
        << listed[11];
}

TEST_F(LevelsCommandTest, BadWordsAreAUsageError) {
    // In order: no subcommand, an unknown one, an unknown option, render without its output
    // folder, and a word too many for check and for render.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"levels"},
             {"levels", "fix"},
             {"levels", "check", "--fast"},
             {"levels", "render"},
             {"levels", "check", "extra"},
             {"levels", "render", "a", "b"}}) {
        const auto run = RunProgram(args);
        EXPECT_EQ(run.status, 2) << args.back();
        EXPECT_NE(run.err.find("Usage: dollclub levels"), std::string::npos);
    }
}

// What stands where a level file should be is named for what it is, and never waited on.
TEST_F(LevelsCommandTest, CheckNamesWhatStandsInPlaceOfAFile) {
    const auto levels = folder.Path() / "content" / "levels";
    // Each file is removed before something else takes its name, since mkfifo and create_symlink
    // fail on a name that exists.
    std::filesystem::remove(levels / "level03.json");
    // Opening a FIFO for reading normally blocks until a writer comes, so a check that simply
    // opened it would hang here.
    ASSERT_EQ(::mkfifo((levels / "level03.json").c_str(), 0600), 0);
    std::filesystem::remove(levels / "level05.json");
    // Reading /dev/zero never reaches an end. The expected line names the device behind the link,
    // so the link has to be followed to find the type.
    std::filesystem::create_symlink("/dev/zero", levels / "level05.json");
    std::filesystem::remove(levels / "level07.json");
    std::filesystem::create_directory(levels / "level07.json");
    const auto run = RunProgram({"levels", "check", "--content-dir", Content()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "levels/level03.json: is not a regular file (a FIFO)\n"
              "levels/level05.json: is not a regular file (a link to a character device)\n"
              "levels/level07.json: is not a regular file (a folder)\n"
              "levels: 12 files checked, 3 problems\n");
}

// A file that cannot be read has no map; one that reads but cannot be played is drawn, since the
// map is where a designer sees why; both are named on the error stream and fail the command.
TEST_F(LevelsCommandTest, RenderSkipsAnUnreadableFileAndDrawsAnUnplayableOneNamingBoth) {
    Write("level02.json", R"({"ground": 5})");
    // Well-formed, but the two pieces of ground are 20 long and stand 30 apart, which leaves a gap
    // of 10 m in the track.
    Write("level06.json",
          R"({"ground": [{"position": [0, 0, 10], "length": 20, "width": 5}, {"position": [0, 0, 40], "length": 20, "width": 5}], "dollStart": {"position": [0, 0, 1]}})");
    // Not created here: the command has to make the output folder itself.
    const auto maps = folder.Path() / "maps";
    const auto run = RunProgram({"levels", "render", maps.string(), "--content-dir", Content()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("levels/level02.json: ground: must be an array"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("levels/level06.json: "), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(maps / "level02.png"));
    // Level 6 comes after the unreadable level 2, so its picture also shows that one bad file does
    // not stop the rest.
    EXPECT_TRUE(std::filesystem::exists(maps / "level06.png"));
    EXPECT_TRUE(std::filesystem::exists(maps / "level01.png"));
}

}  // namespace
