/*
 * Checks that reading a club layout from JSON gives a usable club even when the text is faulty.
 * The game's own file must read without a log line; then a table of texts goes through Parse, and
 * each faulty one must give a single log line and a repaired layout. Repair has two levels: a text
 * that is no JSON object, like a file that is not there, gives the built-in club, while a bad
 * member is dropped, cut or replaced and the rest is kept.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "content/ClubLayoutReader.h"
#include "platform/util/DebugLog.h"

namespace {

TEST(ClubLayoutReaderTest, TheGamesClubFileReadsWithoutAProblem) {
    ASSERT_NE(std::getenv("DOLLCLUB_SOURCE_DIR"), nullptr) << "ctest sets it";
    // Has to exist before Read runs, or lines logged while reading would be missed.
    platform::DebugLogCapture log;
    const ClubLayout layout = ClubLayoutReader::Read(ClubLayoutReader::ClubLayoutFile());
    // The message is evaluated only when the check fails, and then the log has a first line, so
    // front() is not called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    ASSERT_EQ(layout.Areas.size(), 4u);
    const AreaTypes order[] = {AreaTypes::Dance, AreaTypes::Stage, AreaTypes::Bar, AreaTypes::HotTub};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(layout.Areas[i].Type, order[i]);
        EXPECT_FALSE(layout.Areas[i].Units.empty());
        for (const ClubUnitLayout& unit : layout.Areas[i].Units) EXPECT_FALSE(unit.Seats.empty()) << unit.Id;
    }
    EXPECT_EQ(layout.InitialUnits, (std::vector<int>{1}));
    ASSERT_FALSE(layout.Tiers.empty());
    // Every unit is owned from the start or in exactly one tier.
    int listed = static_cast<int>(layout.InitialUnits.size());
    for (const auto& tier : layout.Tiers) listed += static_cast<int>(tier.size());
    EXPECT_EQ(listed, layout.UnitCount());
    EXPECT_EQ(layout.CarryPlaces.size(), 3u);
}

// Holds one text with at most one problem in it, because the test expects exactly one log line for
// a faulty case.
struct BadLayoutCase {
    const char* name;
    std::string text;
    const char* logged;  // a piece of the log line, empty when nothing is logged
    std::function<bool(const ClubLayout&)> holds;
};

// Must stand before AREA_DANCE, which copies it during static initialization, in the order of
// definition.
const std::string UNIT_1 = R"({"id":1,"position":[0,0,4],"seats":[[1,0,0]]})";
const std::string AREA_DANCE = R"({"type":"Dance","center":[0,0,4],"size":[6,6],"units":[)" + UNIT_1 + "]}";
// Starts with the comma that follows the areas and closes the outer object. Its tier names unit 1,
// so the areas put before it must contain that unit; otherwise the tier would be logged as a
// second problem.
const std::string REST = R"(,"tiers":[[1]],"overdog":{"start":[0,0,0],"carryPlaces":[[0,2,0]]}})";

std::string WithAreas(const std::string& areas) {
    return R"({"areas":[)" + areas + "]" + REST;
}

// GoogleTest finds this function by its name and prints a parameter with it, so a failing case
// shows its short name.
void PrintTo(const BadLayoutCase& c, std::ostream* out) {
    *out << c.name;
}

class ClubLayoutProblemTest : public ::testing::TestWithParam<BadLayoutCase> {};

TEST_P(ClubLayoutProblemTest, IsLoggedOnceWithTheMemberAndGetsASafeDefault) {
    platform::DebugLogCapture log;
    // The name given here has to come back at the start of the log line, which is checked below.
    const ClubLayout layout = ClubLayoutReader::Parse(GetParam().text, "club.json");
    if (*GetParam().logged) {
        // The message is built only on failure. The size is then 0 or at least 2, so Lines()[1]
        // exists whenever the log is not empty.
        ASSERT_EQ(log.Lines().size(), 1u) << (log.Lines().empty() ? "" : log.Lines()[1]);
        // Paths in the messages count from 0: the bad seat "x" is the second in its list and is
        // reported as seats[1].
        EXPECT_NE(log.Lines()[0].find(GetParam().logged), std::string::npos) << log.Lines()[0];
        // A search with rfind from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(log.Lines()[0].rfind("club.json: ", 0), 0u) << log.Lines()[0];
    } else {
        EXPECT_TRUE(log.Lines().empty());
    }
    EXPECT_TRUE(GetParam().holds(layout));
}

// The well-formed text has no initialUnits and logs nothing, so that member may be absent.
// IdNotAWholeNumber needs empty tiers, since its only unit is dropped and a tier naming it would
// be a second problem. NoTiersOffersEveryUnitNotOwned gives an empty initialUnits, so unit 1 is
// not owned and the tier filled in is [1]. Of the tier [1,7] only 1 stays, the second of two units
// with the same id is dropped, nine carry places are cut to 8, and carry places given as text are
// replaced by three.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClubLayoutProblemTest,
    ::testing::Values(
        BadLayoutCase{"AWellFormedClub", WithAreas(AREA_DANCE), "",
                      [](const ClubLayout& l) { return l.UnitCount() == 1 && l.Tiers.size() == 1; }},
        BadLayoutCase{"NotJson", "{\"areas\":[", "syntax error",
                      [](const ClubLayout& l) { return l.Areas.size() == 4 && !l.Tiers.empty(); }},
        BadLayoutCase{"NotAnObject", "[1,2]", "not a JSON object",
                      [](const ClubLayout& l) { return l.UnitCount() == 4; }},
        BadLayoutCase{"UnknownAreaType", WithAreas(AREA_DANCE + R"(,{"type":"Pool","units":[]})"),
                      "\"areas[1].type\"", [](const ClubLayout& l) { return l.Areas.size() == 1; }},
        BadLayoutCase{"AreaListedTwice", WithAreas(AREA_DANCE + R"(,{"type":"Dance","units":[]})"),
                      "listed twice", [](const ClubLayout& l) { return l.Areas.size() == 1; }},
        BadLayoutCase{"PositionOfTwoNumbers",
                      WithAreas(R"({"type":"Dance","units":[)" + UNIT_1 + R"(,{"id":2,"position":[1,2]}]})"),
                      "\"areas[0].units[1].position\"",
                      [](const ClubLayout& l) { return l.UnitCount() == 1; }},
        BadLayoutCase{
            "PositionFarAway",
            WithAreas(R"({"type":"Dance","units":[)" + UNIT_1 + R"(,{"id":2,"position":[1,0,1e9]}]})"),
            "beyond 100 m", [](const ClubLayout& l) { return l.UnitCount() == 1; }},
        BadLayoutCase{"IdUsedTwice", WithAreas(R"({"type":"Dance","units":[)" + UNIT_1 + "," + UNIT_1 + "]}"),
                      "used twice", [](const ClubLayout& l) { return l.UnitCount() == 1; }},
        BadLayoutCase{"IdNotAWholeNumber",
                      R"({"areas":[{"type":"Dance","units":[{"id":"one","position":[0,0,0]}]}],"tiers":[],)"
                      R"("overdog":{"start":[0,0,0],"carryPlaces":[[0,2,0]]}})",
                      "\"areas[0].units[0].id\"", [](const ClubLayout& l) { return l.UnitCount() == 0; }},
        BadLayoutCase{
            "UnknownPerformance",
            WithAreas(R"({"type":"Dance","units":[{"id":1,"position":[0,0,0],"dollAnim":"Moonwalk"}]})"),
            "using BellyDance",
            [](const ClubLayout& l) { return l.FindUnit(1) && l.FindUnit(1)->Anim == DollAnim::BellyDance; }},
        BadLayoutCase{
            "BadSeat",
            WithAreas(R"({"type":"Dance","units":[{"id":1,"position":[0,0,0],"seats":[[0,0,1],"x"]}]})"),
            "\"areas[0].units[0].seats[1]\"",
            [](const ClubLayout& l) { return l.FindUnit(1) && l.FindUnit(1)->Seats.size() == 1; }},
        BadLayoutCase{"TierNamesAMissingUnit",
                      R"({"areas":[)" + AREA_DANCE +
                          R"(],"tiers":[[1,7]],"overdog":{"start":[0,0,0],"carryPlaces":[[0,2,0]]}})",
                      "\"tiers[0][1]\"",
                      [](const ClubLayout& l) { return l.Tiers == std::vector<std::vector<int>>{{1}}; }},
        BadLayoutCase{"NoTiersOffersEveryUnitNotOwned",
                      R"({"areas":[)" + AREA_DANCE +
                          R"(],"initialUnits":[],"overdog":{"start":[0,0,0],"carryPlaces":[[0,2,0]]}})",
                      "\"tiers\"",
                      [](const ClubLayout& l) { return l.Tiers == std::vector<std::vector<int>>{{1}}; }},
        BadLayoutCase{"NoCarryPlace",
                      R"({"areas":[)" + AREA_DANCE +
                          R"(],"tiers":[[1]],"overdog":{"start":[0,0,0],"carryPlaces":"three"}})",
                      "\"overdog.carryPlaces\"",
                      [](const ClubLayout& l) { return l.CarryPlaces.size() == 3; }},
        BadLayoutCase{"TooManyCarryPlaces",
                      R"({"areas":[)" + AREA_DANCE +
                          R"(],"tiers":[[1]],"overdog":{"start":[0,0,0],"carryPlaces":[)" +
                          "[0,1,0],[0,1,0],[0,1,0],[0,1,0],[0,1,0],[0,1,0],[0,1,0],[0,1,0],[0,1,0]]}}",
                      "more than 8", [](const ClubLayout& l) { return l.CarryPlaces.size() == 8; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClubLayoutReaderTest, AFileThatIsNotThereGivesTheBuiltInClub) {
    platform::DebugLogCapture log;
    const ClubLayout layout = ClubLayoutReader::Read("/nonexistent/club.json");
    EXPECT_TRUE(log.Contains("/nonexistent/club.json"));
    EXPECT_EQ(layout.Areas.size(), 4u);
    // The built-in club has its four units in a single tier, so none of them waits for another to
    // be bought.
    EXPECT_EQ(layout.Tiers, (std::vector<std::vector<int>>{{1, 2, 3, 4}}));
}

}  // namespace
