/*
 * Checks how the text of a level file becomes either a LevelData or a list of problems, each with
 * the path of the member at fault and a description. Bad texts come from a table, most of them
 * built by adding one faulty member to the smallest good level. A fuller good text is then
 * compared field by field, and the files in the content folder are read slot by slot. Read works
 * on text alone, so only that last test needs files on disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "levels/JsonFieldReader.h"
#include "levels/LevelFileReader.h"
#include "levels/LevelSlots.h"
#include "platform/assets/ContentFolder.h"

namespace {

// The smallest level there is, with `extra` members added to its top object.
std::string Level(const std::string& extra = "") {
    // The text in `extra` must be bare members without outer braces. The comma is added only when
    // there is some, because JSON allows none before the closing brace.
    return R"({"ground": [{"position": [0, 0, 40], "length": 46, "width": 5}], "dollStart": {"position": [0, 0, 0]})" +
           (extra.empty() ? std::string() : ", " + extra) + "}";
}

// Paths join member names with dots and count array entries from 0, as in ground[0].length; an
// empty path stands for the top object or the text as a whole. A missing member is reported under
// its own path, but an unknown one under the object that holds it, so \"groud\" gives an empty
// path and a stray upDownTime gives obstacles[0].
TEST(LevelFileReaderTest, ABadFileNamesTheMemberPathAndWhatIsWrong) {
    const struct {
        const char* name;
        std::string text;
        const char* path;
        const char* what;
    } cases[] = {
        {"not json", "{\"ground\": [", "", "not JSON: syntax error"},
        {"not an object", "[1, 2]", "", "must be an object, not an array of 2 elements"},
        {"no ground member", R"({"dollStart": {"position": [0, 0, 0]}})", "ground", "is missing"},
        {"empty ground", R"({"ground": [], "dollStart": {"position": [0, 0, 0]}})", "ground",
         "a level needs at least one ground piece"},
        {"unknown top member", Level(R"("groud": 1)"), "", "unknown member \"groud\""},
        {"negative length",
         R"({"ground": [{"position": [0, 0, 9], "length": -4, "width": 5}], "dollStart": {"position": [0, 0, 0]}})",
         "ground[0].length", "must be above 0 (is -4)"},
        {"wrong type",
         R"({"ground": [{"position": [0, 0, 9], "length": "long", "width": 5}], "dollStart": {"position": [0, 0, 0]}})",
         "ground[0].length", "must be a number, not \"long\""},
        {"short position",
         R"({"ground": [{"position": [0, 9], "length": 4, "width": 5}], "dollStart": {"position": [0, 0, 0]}})",
         "ground[0].position", "must be an array of three numbers"},
        {"enum that does not exist", Level(R"("pipes": [{"type": "Oil", "position": [0, 3, 9]}])"),
         "pipes[0].type", "\"Oil\" is not one of PipeType (Mud, Water)"},
        {"MAX is no value", Level(R"("skinPools": [{"position": [0, 0, 9], "skinTone": "MAX"}])"),
         "skinPools[0].skinTone", "is not one of SkinTone"},
        {"negative count", Level(R"("collectibleMoneys": [{"position": [0, 0, 9], "count": -2}])"),
         "collectibleMoneys[0].count", "must be at least 1 (is -2)"},
        {"a property per door",
         Level(
             R"("hairSelectorDoors": [{"position": [0, 0, 9], "doorAnchors": [{"position": [-1, 0, 0]}, {"position": [1, 0, 0]}], "hairTypes": ["sac"]}])"),
         "hairSelectorDoors[0].hairTypes", "needs one entry per door anchor (2 door anchors, 1 entries)"},
        {"laser member on a saw",
         Level(R"("obstacles": [{"type": "Saw", "position": [0, 0, 9], "upDownTime": 1}])"), "obstacles[0]",
         "unknown member \"upDownTime\""},
        {"finish doors without skills", Level(R"("finish": {"isSkillDoorActive": true})"), "finish.skillType",
         "needs one skill per door"},
        {"rotation beyond a turn", Level(R"("stampArm": {"position": [0, 0, 2], "rotation": [0, 720, 0]})"),
         "stampArm.rotation", "within -360 and 360"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelFileReader::Result result = LevelFileReader::Read(c.text);
        EXPECT_EQ(result.Level, nullptr) << "a file with a problem gives no level";
        // Must stop the test here, since calling front() on an empty list is undefined.
        ASSERT_FALSE(result.Problems.empty());
        EXPECT_EQ(result.Problems.front().Path, c.path);
        // Only part of the description has to match, and only the first problem is looked at, so a
        // case may raise further problems without failing.
        EXPECT_NE(result.Problems.front().What.find(c.what), std::string::npos)
            << result.Problems.front().What;
    }
}

TEST(LevelFileReaderTest, EveryProblemOfAFileIsReportedAndTheSummaryIsOneLine) {
    const auto result = LevelFileReader::Read(
        R"({"ground": [{"position": [0, 0, 9], "length": 0, "width": -1}], "dollStart": {"position": [0, 0, 0]}, "x": 1})");
    // The three are the length of 0, the width of -1 and the unknown member x. Reading goes on
    // after the first, and the summary spells out that one and counts the other two.
    ASSERT_EQ(result.Problems.size(), 3u);
    EXPECT_EQ(LevelFileReader::Summary("levels/level03.json", result.Problems),
              "levels/level03.json: ground[0].length: must be above 0 (is 0) (and 2 more problems: dollclub "
              "levels check)");

    // The top object is left open so that the loop can append members; the closing brace is added
    // in the call to Read.
    std::string hopeless =
        R"({"ground": [{"position": [0, 0, 9], "length": 4, "width": 5}], "dollStart": {"position": [0, 0, 0]})";
    // Each junk member is a problem of its own, so 500 of them run into the cap and the list ends
    // at exactly MAX_PROBLEMS entries.
    for (int i = 0; i < 500; ++i) hopeless += ", \"junk" + std::to_string(i) + "\": 0";
    EXPECT_EQ(LevelFileReader::Read(hopeless + "}").Problems.size(), JsonFieldReader::MAX_PROBLEMS);
}

TEST(LevelFileReaderTest, AGoodFileGivesEveryGroupWithItsAnchorsAndParameters) {
    const auto result = LevelFileReader::Read(Level(R"(
        "name": "Test track",
        "finish": {"isSkillDoorActive": true, "skillType": ["Twerk", "YogaPike"]},
        "collectibleMoneys": [{"position": [1, 0.6, 5], "count": 4, "spacing": 2}],
        "obstacles": [{"type": "Laser", "position": [0, 0, 20], "isUpDownEnabled": true, "upDownAngle": 25, "upDownTime": 0.5},
                      {"type": "Saw", "position": [-1, 0, 25], "rotation": [0, 90, 0]}],
        "bodyResizerDoors": [{"position": [0, 0, 10], "sizableArea": "Hips", "doorAnchors": [{"position": [-1, 0, 0]}, {"position": [1, 0, 0]}],
                              "bodyPartSizes": ["Medium", "Large"]}],
        "selectionPools": [{"position": [0, 0, 30], "leftAnchor": {"position": [-2, 0, 0]}, "rightAnchor": {"position": [2, 0, 0]},
                            "leftSelectorType": "WaterPool", "rightSelectorType": "Road"}],
        "stampArm": {"position": [3, 0, 2]})"));
    ASSERT_NE(result.Level, nullptr) << LevelFileReader::Summary("test", result.Problems);
    const LevelData& level = *result.Level;
    EXPECT_EQ(level.Name, "Test track");
    // The one ground piece has z 40 and length 46. The track ends at the piece's own z, not half a
    // length further on at 63, so a ground position marks the far end of the piece.
    EXPECT_FLOAT_EQ(level.TrackEndZ(), 40);
    EXPECT_TRUE(level.Finish.IsSkillDoorActive);
    EXPECT_EQ(level.Finish.SkillType,
              (std::vector<PlayerSkills>{PlayerSkills::Twerk, PlayerSkills::YogaPike}));
    // MoneyCount adds up the pieces in the rows, not the rows: one row with count 4 gives 4.
    EXPECT_EQ(level.MoneyCount(), 4);
    // The file keeps obstacles in one array, and the reader sorts them by type into Lasers and
    // Saws, so the saw is at index 0 of its own list although it is entry 1 in the file.
    ASSERT_EQ(level.Lasers.size(), 1u);
    EXPECT_TRUE(level.Lasers[0].IsUpDownEnabled);
    // The text leaves this member out, which is no problem and reads as false.
    EXPECT_FALSE(level.Lasers[0].IsLeftRightEnabled);
    EXPECT_FLOAT_EQ(level.Lasers[0].UpDownTime, 0.5f);
    ASSERT_EQ(level.Saws.size(), 1u);
    EXPECT_FLOAT_EQ(level.Saws[0].At.Rotation.y, 90);
    ASSERT_EQ(level.BodyResizerDoors.size(), 1u);
    EXPECT_EQ(level.BodyResizerDoors[0].SizableArea, SizableArea::Hips);
    // Sizes pair with door anchors by position, so two anchors need two sizes: Medium belongs to
    // the door at x -1 and Large to the one at x 1.
    EXPECT_EQ(level.BodyResizerDoors[0].BodyPartSizes,
              (std::vector<BodyPartSize>{BodyPartSize::Medium, BodyPartSize::Large}));
    EXPECT_FLOAT_EQ(level.BodyResizerDoors[0].DoorAnchors[1].Position.x, 1);
    ASSERT_EQ(level.SelectionPools.size(), 1u);
    EXPECT_EQ(level.SelectionPools[0].LeftSelectorType, SelectorType::WaterPool);
    // The stamp arm is optional in a level, so it has to be present before the next line reaches
    // into it.
    ASSERT_TRUE(level.StampArm);
    EXPECT_FLOAT_EQ(level.StampArm->Position.x, 3);
}

TEST(LevelFileReaderTest, EveryShippedLevelFileReadsWithoutProblemsAndTheTracksDiffer) {
    std::string error;
    const auto content = platform::ContentFolder::Locate({}, error);
    ASSERT_TRUE(content) << error;
    std::vector<float> lengths;
    for (int slot = 0; slot < LevelSlots::COUNT; ++slot) {
        const std::string address = LevelSlots::Address(slot);
        SCOPED_TRACE(address);
        // A file that can't be opened leaves the text empty, which is not valid JSON, so a missing
        // level file shows up as a failure of the Level check below.
        std::ifstream in(*content / address);
        std::stringstream text;
        text << in.rdbuf();
        const auto result = LevelFileReader::Read(text.str());
        ASSERT_NE(result.Level, nullptr) << LevelFileReader::Summary(address, result.Problems);
        EXPECT_GT(result.Level->TrackLength(), 0.0f);
        // Each length is compared with those of the earlier slots, so every pair of tracks is
        // checked once. The comparison is exact, and the smallest difference is enough.
        for (float seen : lengths)
            EXPECT_NE(seen, result.Level->TrackLength()) << "every track has its own length";
        lengths.push_back(result.Level->TrackLength());
    }
}

}  // namespace
