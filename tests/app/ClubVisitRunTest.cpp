// One visit of the idle club played by the program itself: level 1 is finished, the result panel's
// "No, thanks" leads into the club, the overdog walks with the joystick onto the stage unit on offer
// and buys it, drops the run's doll into it and leaves by the exit into level 2. The money and the
// records are checked in the dumps, in the store while the program is held still, and after a
// restart on the same data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AppTestSupport.h"
#include "ClubVisitSupport.h"
#include "ProgramProcess.h"
#include "club/StandInDollBridge.h"
#include "content/ClubBuilder.h"
#include "finish/NextLevelTrigger.h"
#include "platform/engine/Engine.h"

using namespace app::test_support;

namespace {

constexpr int SAVINGS = 1000;
constexpr int STAGE_PRICE = 250;

const nlohmann::json& UnitOf(const nlohmann::json& dump, const char* area, size_t index) {
    return dump.at("club").at(area).at(index);
}

// The stored club records as text, byte for byte.
std::vector<std::string> StoredRecordTexts(const std::filesystem::path& dataFolder) {
    platform::SqlitePreferenceStore store(StoreFile(dataFolder));
    std::vector<std::string> texts;
    for (const char* key : {"Dance", "Stage", "Bar", "HotTub", "OverdogData"})
        texts.push_back(key + std::string("=") + (store.HasKey(key) ? store.GetString(key) : "(none)"));
    return texts;
}

TEST(ClubVisitRunTest, ABoughtUnitWithADollAndTheCarriedDollsOutliveTheVisitAndARestart) {
    TempFolder folder;
    const auto data = folder.Path() / "data";
    // The overdog already carries a doll from an earlier visit; the run's doll joins it.
    OverdogData carried;
    carried.Dolls = {StandInDollBridge::WholeDoll()};
    carried.Dolls[0].HairColor = HairColors::Pink;  // the run's doll comes out of level 1 black-haired
    PrepareSavings(data, SAVINGS, &carried);

    const std::string script = folder.File(
        "visit.txt", LevelOneIntoTheClub() + OntoStageUnit4(3) + "dump\nwait 1\n" +
                         // off the unit and back on: the bought unit takes the doll carried last
                         Walk(0, -1, 0.4f) + Walk(0, 1, 0.4f) + "wait 0.5\ndump\n" +
                         // out through the exit; 1.1 s later the next run starts
                         Walk(-0.43f, -0.9f, 1.4f) + "wait 1.5\ndump\n");
    ProgramProcess program({"--headless", "--data-dir", data.string(), "--script", script, "--seed", "3"},
                           folder.File("visit.err"));
    ASSERT_TRUE(program.Started());
    std::vector<nlohmann::json> dumps;
    StoredClub whileBought;
    while (const auto line = program.ReadLine()) {
        dumps.push_back(nlohmann::json::parse(*line));
        if (dumps.size() == 2) {
            // Held still just after the purchase: the store has it already.
            program.Signal(SIGSTOP);
            whileBought = ReadStoredClub(data);
            program.Signal(SIGCONT);
        }
    }
    ASSERT_EQ(program.Wait(), 0) << folder.File("visit.err");
    ASSERT_EQ(dumps.size(), 4u);
    const nlohmann::json &entered = dumps[0], &bought = dumps[1], &dropped = dumps[2], &next = dumps[3];

    EXPECT_EQ(entered["mode"], "Idle");
    EXPECT_EQ(entered["character"], "Overdog");
    EXPECT_EQ(entered["overdog"]["dolls"], 2);
    EXPECT_EQ(UnitOf(entered, "Stage", 0)["state"], "Locked");
    // The level sign over the club's entrance steps aside from the idle camera's view.
    const auto& labels = entered["ui"]["labels"];
    EXPECT_EQ(std::count(labels.begin(), labels.end(), entered["finish"]["sign"]), 0) << labels;
    const int money = entered["money"].get<int>();
    ASSERT_GT(money, SAVINGS) << "level 1 pays";

    EXPECT_EQ(UnitOf(bought, "Stage", 0)["state"], "Unlocked");
    EXPECT_EQ(UnitOf(bought, "Stage", 0)["deposited"], STAGE_PRICE);
    EXPECT_EQ(bought["money"], money - STAGE_PRICE);
    ASSERT_FALSE(whileBought.problem) << *whileBought.problem;
    EXPECT_EQ(whileBought.player.CoinCount, money - STAGE_PRICE) << "the money spent is stored at once";
    ASSERT_EQ(whileBought.areas[1].Data.size(), 2u);
    EXPECT_EQ(whileBought.areas[1].Data[0].UnlockState, IdleUnitUnlockState::Unlocked);
    EXPECT_EQ(whileBought.areas[1].Data[0].DepositedPrice, STAGE_PRICE);
    EXPECT_EQ(whileBought.areas[1].Data[1].UnlockState, IdleUnitUnlockState::PlayToUnlock);

    EXPECT_EQ(UnitOf(dropped, "Stage", 0)["hasDoll"], true);
    EXPECT_EQ(UnitOf(dropped, "Stage", 0)["remainingHp"], 10) << "a whole doll";
    EXPECT_EQ(dropped["overdog"]["dolls"], 1);
    EXPECT_EQ(dropped["money"], money - STAGE_PRICE);

    EXPECT_EQ(next["mode"], "InGame");
    EXPECT_EQ(next["character"], "Player");
    EXPECT_EQ(next["level"], 2);
    EXPECT_EQ(next["club"], dropped["club"]);
    EXPECT_EQ(next["overdog"]["dolls"], 1);

    const StoredClub left = ReadStoredClub(data);
    ASSERT_FALSE(left.problem) << *left.problem;
    EXPECT_EQ(left.player.CoinCount, money - STAGE_PRICE);
    ASSERT_EQ(left.overdog.Dolls.size(), 1u);
    // The doll carried in is still on board (rebuilt as a whole doll, so its record is a full one).
    EXPECT_EQ(left.overdog.Dolls[0].HairColor, HairColors::Pink);
    EXPECT_EQ(left.overdog.Dolls[0].HairType, carried.Dolls[0].HairType);
    EXPECT_TRUE(left.areas[1].Data[0].HasDoll);
    const std::vector<std::string> recordsLeft = StoredRecordTexts(data);

    // The same data folder again: the club, the carried dolls and the money as they were left.
    const app::test_support::Run restart = RunProgram({"--headless", "--data-dir", data.string(), "--frames", "90", "--dump"});
    ASSERT_EQ(restart.status, 0) << restart.err;
    const auto restarted = DumpLines(restart.out);
    ASSERT_EQ(restarted.size(), 1u);
    EXPECT_EQ(restarted[0]["club"], next["club"]);
    EXPECT_EQ(restarted[0]["overdog"]["dolls"], 1);
    EXPECT_EQ(restarted[0]["money"], money - STAGE_PRICE);
    EXPECT_EQ(restarted[0]["level"], 2);
    EXPECT_EQ(StoredRecordTexts(data), recordsLeft) << "starting up rewrote a club record";
    EXPECT_EQ(ReadStoredClub(data).player.CoinCount, money - STAGE_PRICE);
}

// The finish platform's next-level trigger is the club's exit, and the only one: nothing else in the
// game leaves the club.
TEST(ClubVisitRunTest, TheOneWayOutOfTheClubIsTheNextLevelTriggerInItsExitArch) {
    const app::test_support::Run run = RunProgram({"--headless", "--frames", "90"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto triggers = run.app->GetEngine()->FindObjectsOfType<NextLevelTrigger>(true);
    ASSERT_EQ(triggers.size(), 1u);
    const platform::Transform* arch = triggers[0]->GetTransform().Parent();
    ASSERT_NE(arch, nullptr);
    EXPECT_EQ(arch->GetGameObject().Name(), ClubBuilder::EXIT);
}

}  // namespace
