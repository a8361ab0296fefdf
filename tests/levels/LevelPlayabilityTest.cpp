/*
 * Checks LevelPlayability with small levels written as JSON text, then with the levels the game
 * ships. Each text goes through LevelFileReader::Read, and the level it gives goes to
 * LevelPlayability::Check. The problems found are joined into lines, so an empty string stands for
 * a playable level and a failed comparison prints what was found. The broken levels, except for
 * one, vary a single playable slalom. The shipped levels must also cover the element kinds between
 * them and differ in layout.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "doll/SteeringFigures.h"
#include "levels/LevelElements.h"
#include "levels/LevelFileReader.h"
#include "levels/LevelPlayability.h"
#include "levels/LevelSlots.h"
#include "platform/assets/ContentFolder.h"
#include "services/DefaultConfigValues.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

// A straight 60 m track with five saws in a slalom: a good line passes them all, a careless one
// meets all five. `ground` and `extra` replace the track and add members.
std::string Level(const std::string& extra = "",
                  const std::string& ground = R"([{"position": [0, 0, 55], "length": 60, "width": 5}])",
                  const std::string& start = "[0, 0, 0]") {
    // A ground piece is placed by its far end: z 55 with length 60 runs from z -5 to z 55, so the
    // start at z 0 stands 5 m in. The obstacle array is left open here.
    std::string text = R"({"ground": )" + ground + R"(, "dollStart": {"position": )" + start +
                       R"(}, "obstacles": [{"type": "Saw", "position": [-1.2, 0, 10]},
        {"type": "Saw", "position": [1.2, 0, 18]}, {"type": "Saw", "position": [-1.2, 0, 26]},
        {"type": "Saw", "position": [1.2, 0, 34]}, {"type": "Saw", "position": [0, 0, 42]})";
    // An extra obstacle follows the five saws and so gets index 5, the "obstacles[5]" that the
    // cases below look for.
    return text + (extra.empty() ? "]" : ", " + extra + "]") + "}";
}

// Adds top-level members by cutting off the closing brace and writing it again after them. This
// relies on the brace being the very last character Level() returns.
std::string WithMembers(const std::string& members) {
    std::string text = Level();
    return text.substr(0, text.size() - 1) + ", " + members + "}";
}

std::vector<LevelProblem> Problems(const std::string& text) {
    const LevelFileReader::Result read = LevelFileReader::Read(text);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. An unreadable text therefore gives an empty list, but the test
    // has already been marked as failed.
    EXPECT_TRUE(read.Level) << (read.Problems.empty() ? "" : read.Problems.front().Line("fixture"));
    return read.Level ? LevelPlayability::Check(*read.Level) : std::vector<LevelProblem>{};
}

std::string Lines(const std::vector<LevelProblem>& problems) {
    std::string out;
    for (const LevelProblem& p : problems) out += p.Line("fixture") + "\n";
    return out;
}

TEST(LevelPlayabilityTest, TheSlalomFixtureIsPlayable) {
    EXPECT_EQ(Lines(Problems(Level())), "");
}

TEST(LevelPlayabilityTest, EachBadLayoutNamesTheElementAndWhatIsWrong) {
    // The expected figures follow from the layouts. A piece ending at z 60 with length 33 starts
    // at z 27, 2 m past the first one's end at z 25. A piece 5 wide at x 4.5 covers x 2 to 7 and
    // shares 0.5 m with one covering -2.5 to 2.5. A door anchor is relative to its door: x 0 + 2
    // and z 1 + 0 give x 2, z 1.
    const struct {
        const char* name;
        std::string text;
        const char* path;
        const char* what;
    } cases[] = {
        {"a gap in the ground", Level("", R"([{"position": [0, 0, 25], "length": 30, "width": 5},
                       {"position": [0, 0, 60], "length": 33, "width": 5}])"),
         "ground[1]",
         "starts at z 27.0, 2.0 m after the ground before it ends (z 25.0): the track has a gap"},
        {"a piece beside the track", Level("", R"([{"position": [0, 0, 25], "length": 30, "width": 5},
                       {"position": [4.5, 0, 60], "length": 35, "width": 5}])"),
         "ground[1]", "meets the ground before it only 0.5 m wide sideways"},
        {"a start in the air",
         Level("", R"([{"position": [0, 0, 55], "length": 60, "width": 5}])", "[0, 0, -9]"), "dollStart",
         "is not on the ground (z -9.0)"},
        {"a saw beside the rail", Level(R"({"type": "Saw", "position": [2.6, 0, 30]})"), "obstacles[5]",
         "the saw at x 2.6, z 30.0 stands off the side of the track (its ground reaches x -2.5 to 2.5)"},
        {"money past the end",
         WithMembers(R"("collectibleMoneys": [{"position": [0, 0.6, 54], "count": 3}])"),
         "collectibleMoneys[0]", "has no ground under it"},
        {"a press on the finish line", WithMembers(R"("sparePartDoors": [{"position": [1.6, 0, 54.5]}])"),
         "sparePartDoors[0]", "is not before the finish: the track ends at z 55.0"},
        {"a door too far aside too soon",
         WithMembers(
             R"("hairSelectorDoors": [{"position": [0, 0, 1], "doorAnchors": [{"position": [2, 0, 0]}],
                         "hairTypes": ["sac"]}])"),
         "hairSelectorDoors[0].doorAnchors[0]", "the hair door at x 2.0, z 1.0 cannot be reached"},
        {"a laser across the whole track", Level(R"({"type": "Laser", "position": [0, 0, 48]})"),
         "obstacles[5]",
         "the laser at x 0.0, z 48.0 cannot be passed: it covers every place she can be there"},
        {"the good line still loses a part", Level(R"({"type": "Laser", "position": [0, 0, 48]})"), "",
         "no line keeps every body part: the best one still loses 1"},
        {"too few hazards to fail",
         R"({"ground": [{"position": [0, 0, 55], "length": 60, "width": 5}], "dollStart": {"position": [0, 0, 0]},
             "obstacles": [{"type": "Saw", "position": [-1.2, 0, 10]}, {"type": "Saw", "position": [1.2, 0, 18]}]})",
         "",
         "cannot be failed: the most careless line meets 2 hazards (of 2); losing 5 body parts ends a run"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<LevelProblem> problems = Problems(c.text);
        // One match is enough, as a single change can cause several problems: the laser at z 48 is
        // reported under its own path and also, with an empty path, against the level as a whole.
        // The path must match exactly, the text only in part.
        bool found = false;
        for (const LevelProblem& p : problems)
            if (p.Path == c.path && p.What.find(c.what) != std::string::npos) found = true;
        EXPECT_TRUE(found) << "wanted " << c.path << ": " << c.what << "\ngot:\n" << Lines(problems);
    }
}

// The built-in remote defaults are the speeds the steering figures were worked out for.
TEST(LevelPlayabilityTest, TheSteeringFiguresAreTheRemoteDefaults) {
    EXPECT_EQ(SteeringFigures::RUN_SPEED, Brevan::RemoteConfig::DefaultConfigValues::MOVING_SPEED);
    EXPECT_EQ(SteeringFigures::DEFAULT_SWIPE_SPEED, Brevan::RemoteConfig::DefaultConfigValues::SWIPE_SPEED);
}

// Every shipped level reads and is playable; together they use every kind of element (and the
// finish's skill doors) in at least two levels, and no two share a layout.
TEST(LevelPlayabilityTest, TheShippedLevelsArePlayableUseEveryKindTwiceAndDifferFromEachOther) {
    std::string error;
    const auto content = platform::ContentFolder::Locate({}, error);
    ASSERT_TRUE(content) << error;
    std::map<std::string, std::set<int>> levelsWith;
    std::set<std::vector<std::tuple<int, float, float>>> layouts;
    for (int slot = 0; slot < LevelSlots::COUNT; ++slot) {
        const std::string address = LevelSlots::Address(slot);
        SCOPED_TRACE(address);
        std::ifstream in(*content / address);
        std::ostringstream text;
        text << in.rdbuf();
        // Problems() reads the text for the check alone, so the level is read a second time below
        // to list its elements.
        EXPECT_EQ(Lines(Problems(text.str())), "");
        const LevelDataPtr level = LevelFileReader::Read(text.str()).Level;
        ASSERT_TRUE(level);
        std::vector<std::tuple<int, float, float>> layout;
        // Sets of slots count a kind once per level, however often the level uses it. Layouts
        // compare kind, x and z exactly and in list order.
        for (const PlacedElement& e : LevelElements::List(*level)) {
            levelsWith[LevelElements::Name(e.Kind)].insert(slot);
            layout.emplace_back(static_cast<int>(e.Kind), e.X, e.Z);
        }
        if (level->Finish.IsSkillDoorActive) levelsWith["finish skill doors"].insert(slot);
        for (const auto& pool : level->SelectionPools) {
            (void)pool;
            levelsWith["lane fork"].insert(slot);
        }
        EXPECT_TRUE(layouts.insert(layout).second) << "the same layout as an earlier level";
    }
    // Looking up a kind that no level uses creates an empty set, so it fails with a count of 0.
    // The loop needs the ElementKind values to run without gaps from 0 up to COUNT.
    for (int kind = 0; kind < static_cast<int>(ElementKind::COUNT); ++kind)
        EXPECT_GE(levelsWith[LevelElements::Name(static_cast<ElementKind>(kind))].size(), 2u)
            << LevelElements::Name(static_cast<ElementKind>(kind));
    EXPECT_GE(levelsWith["finish skill doors"].size(), 2u);
    EXPECT_GE(levelsWith["lane fork"].size(), 2u);
}

}  // namespace
