// The floor pointer of the idle club, played by the program itself after level 1: it shows where
// the player has something to do (a doll to place, a unit the money pays for, else the way out)
// and moves on as each is done. Read from the dump's "clubPointer" beside the club's own state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AppTestSupport.h"
#include "ClubVisitSupport.h"
#include "ProgramProcess.h"

using namespace app::test_support;

namespace {

// From the club's entrance onto the dance unit 1 (6.5 m left and 3.5 m ahead of the start).
std::string OntoDanceUnit1() {
    return Walk(-0.88f, 0.474f, 1.23f) + "wait 0.8\n";
}

const nlohmann::json* UnitWithId(const nlohmann::json& dump, int id) {
    for (const auto& area : dump.at("club").items())
        for (const auto& unit : area.value())
            if (unit.at("id") == id) return &unit;
    return nullptr;
}

struct Expected {
    const char* aim;
    int unit;  // -1: any unit the money pays for other than `notUnit`; 0: none
    int notUnit = 0;
};

struct Case {
    const char* name;
    int savings;
    std::string moves;  // after entering the club; each "dump" is one expectation
    std::vector<Expected> expected;
};

TEST(ClubPointerRunTest, ThePointerShowsTheNextThingToDoAndMovesOnWhenItIsDone) {
    const std::vector<Case> cases = {
        {"money to spend", 1000,
         // buys the stage unit 4 standing on it; off and back on, the run's doll goes in
         OntoStageUnit4(3) + "dump\n" + Walk(0, -1, 0.4f) + Walk(0, 1, 0.4f) + "wait 0.5\ndump\n",
         {{"PlaceDoll", 1}, {"PlaceDoll", 4}, {"BuyUnit", -1, 4}}},
        {"no money", 0,
         // the level's 50 pay for no unit: once the doll is in unit 1 only the way out is left
         OntoDanceUnit1() + "dump\n",
         {{"PlaceDoll", 1}, {"Exit", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto data = folder.Path() / "data";
        PrepareSavings(data, c.savings);
        const std::string script = folder.File("visit.txt", LevelOneIntoTheClub() + c.moves);
        ProgramProcess program({"--headless", "--data-dir", data.string(), "--script", script, "--seed", "3"},
                               folder.File("visit.err"));
        ASSERT_TRUE(program.Started());
        std::vector<nlohmann::json> dumps;
        while (const auto line = program.ReadLine()) dumps.push_back(nlohmann::json::parse(*line));
        ASSERT_EQ(program.Wait(), 0) << folder.File("visit.err");
        ASSERT_EQ(dumps.size(), c.expected.size());
        for (std::size_t i = 0; i < dumps.size(); ++i) {
            SCOPED_TRACE("dump " + std::to_string(i));
            const nlohmann::json& dump = dumps[i];
            ASSERT_EQ(dump.at("mode"), "Idle");
            ASSERT_TRUE(dump.contains("clubPointer"));
            const nlohmann::json& pointer = dump["clubPointer"];
            const Expected& want = c.expected[i];
            EXPECT_EQ(pointer.at("aim"), want.aim);
            if (want.unit > 0) {
                EXPECT_EQ(pointer.at("unit"), want.unit);
            } else if (want.unit == 0) {
                EXPECT_TRUE(pointer.at("unit").is_null());
            } else {
                ASSERT_TRUE(pointer.at("unit").is_number());
                EXPECT_NE(pointer["unit"], want.notUnit);
                const nlohmann::json* unit = UnitWithId(dump, pointer["unit"].get<int>());
                ASSERT_NE(unit, nullptr);
                EXPECT_TRUE(unit->at("state") == "Locked" || unit->at("state") == "PartiallyUnlocked");
                EXPECT_LE(unit->at("price").get<int>() - unit->at("deposited").get<int>(),
                          dump.at("money").get<int>());
            }
        }
    }
}

}  // namespace
