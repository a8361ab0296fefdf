// The program is killed (SIGKILL: no destructor, no flush) at seeded random moments of a club visit
// with purchases: after level 1 the overdog buys the stage unit 4 and drops the run's doll into it,
// buys the dance unit 2, pays part of
// the dance unit 3 (now on offer) and walks off it, and leaves for level 2. After each kill the store
// opens as it is, every record in it parses, and the money the player holds plus what the units hold
// is exactly what the player had on entering the club: a purchase step writes its deposit and the
// money it takes in one transaction, so not even the step in flight is made or lost. The run's doll
// is stored exactly once: on board or in the unit.
//
// Each case is one seed: a first run to the end (which must have bought what the visit buys, and
// gives how long the visit takes), then kills spread over that time.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "AppTestSupport.h"
#include "ClubVisitSupport.h"
#include "ProgramProcess.h"

using namespace app::test_support;

namespace {

// 200 kills in 20 cases of a few seconds each. The sanitizer build (DOLLCLUB_SANITIZE) runs the
// program about fifteen times slower: it gets 8, in 2 cases.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CLUB_KILL_TEST_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(CLUB_KILL_TEST_SANITIZED)
constexpr int CASES = 2;
constexpr int KILLS_PER_CASE = 4;
#else
constexpr int CASES = 20;
constexpr int KILLS_PER_CASE = 10;
#endif

constexpr int SAVINGS = 1000;
constexpr int AREA_PRICES[] = {200, 250, 700, 1300};  // Dance, Stage, Bar, HotTub
constexpr size_t CARRY_PLACES = 3;

std::string ClubVisitWithPurchases() {
    return LevelOneIntoTheClub() + OntoStageUnit4(3) +
           // off it and back on: the run's doll goes into it
           Walk(0, -1, 0.4f) + Walk(0, 1, 0.4f) + "wait 0.3\n" +
           // across to the dance unit 2, bought in full
           Walk(0, -1, 0.4f) + Walk(-1, 0, 1.12f) + Walk(0, 1, 0.4f) + "wait 2.8\n" +
           // onto the dance unit 3 for a while, and off again with part of its price paid
           Walk(0, -1, 0.4f) + Walk(1, 0, 0.42f) + Walk(0, 1, 0.4f) + "wait 1.2\n" + Walk(0, -1, 0.4f) +
           // out through the exit into level 2
           Walk(0.42f, -0.9f, 0.9f) + "wait 1.5\ndump\n";
}

// What a kill may leave: records that parse, units whose deposits fit their state, the overdog's
// dolls within its places, and money plus deposits equal to the money on entering.
void ExpectASoundClub(const StoredClub& club, int moneyOnEntering) {
    ASSERT_FALSE(club.problem) << *club.problem;
    for (const std::string& key : club.keys)
        EXPECT_EQ(key.find(".corrupt"), std::string::npos) << "a record was put aside: " << key;
    for (size_t area = 0; area < club.areas.size(); ++area)
        for (size_t i = 0; i < club.areas[area].Data.size(); ++i) {
            const UnitData& unit = club.areas[area].Data[i];
            SCOPED_TRACE(std::string(CLUB_AREA_KEYS[area]) + " unit " + std::to_string(i));
            EXPECT_GE(unit.DepositedPrice, 0);
            EXPECT_LE(unit.DepositedPrice, AREA_PRICES[area]);
            const bool initialUnit = area == 0 && i == 0;
            if (unit.UnlockState == IdleUnitUnlockState::Unlocked && !initialUnit) {
                EXPECT_EQ(unit.DepositedPrice, AREA_PRICES[area]) << "bought without being paid for";
            }
            if (unit.UnlockState == IdleUnitUnlockState::PlayToUnlock) {
                EXPECT_EQ(unit.DepositedPrice, 0);
            }
            if (unit.UnlockState == IdleUnitUnlockState::Locked) {
                EXPECT_LT(unit.DepositedPrice, AREA_PRICES[area]);
            }
        }
    EXPECT_LE(club.overdog.Dolls.size(), CARRY_PLACES);
    size_t placed = 0;
    for (const UnitsData& area : club.areas)
        for (const UnitData& unit : area.Data) placed += unit.HasDoll ? 1 : 0;
    EXPECT_EQ(club.overdog.Dolls.size() + placed, 1u) << "the run's doll, on board or in a unit";
    EXPECT_GE(club.tipBox.CurrentTipValue, 0);
    EXPECT_EQ(club.player.CoinCount + club.Deposits(), moneyOnEntering)
        << "money " << club.player.CoinCount << ", paid into units " << club.Deposits();
}

class ClubVisitKillTest : public ::testing::TestWithParam<int> {
protected:
    TempFolder folder;
    std::filesystem::path data = folder.Path() / "data";
    std::string script = folder.File("visit.txt", ClubVisitWithPurchases());
    std::string errors = folder.File("visit.err");

    ProgramProcess Start() {
        PrepareSavings(data, SAVINGS);
        return ProgramProcess({"--headless", "--data-dir", data.string(), "--script", script}, errors);
    }
};

TEST_P(ClubVisitKillTest, AKilledVisitLeavesReadableRecordsAndNoMoneyMadeOrLost) {
    using Clock = std::chrono::steady_clock;
    // The visit to its end first: what it buys, and how long it takes from the club's first dump.
    Clock::duration visit{};
    int moneyOnEntering = 0;
    {
        ProgramProcess program = Start();
        ASSERT_TRUE(program.Started());
        const auto entered = program.ReadLine();
        ASSERT_TRUE(entered) << errors;
        const Clock::time_point inClub = Clock::now();
        const nlohmann::json dump = nlohmann::json::parse(*entered);
        ASSERT_EQ(dump["mode"], "Idle");
        moneyOnEntering = dump["money"].get<int>();
        const auto left = program.ReadLine();
        ASSERT_TRUE(left);
        visit = Clock::now() - inClub;
        ASSERT_EQ(program.Wait(), 0);
        EXPECT_EQ(nlohmann::json::parse(*left)["level"], 2) << "the visit ends in the next run";
        const StoredClub club = ReadStoredClub(data);
        ExpectASoundClub(club, moneyOnEntering);
        ASSERT_EQ(club.areas[0].Data.size(), 3u);
        ASSERT_EQ(club.areas[1].Data.size(), 2u);
        EXPECT_EQ(club.areas[1].Data[0].UnlockState, IdleUnitUnlockState::Unlocked);
        EXPECT_TRUE(club.areas[1].Data[0].HasDoll);
        EXPECT_EQ(club.areas[0].Data[1].UnlockState, IdleUnitUnlockState::Unlocked);
        EXPECT_GT(club.areas[0].Data[2].DepositedPrice, 0) << "part of unit 3 paid";
        EXPECT_EQ(club.areas[0].Data[2].UnlockState, IdleUnitUnlockState::Locked);
    }

    std::mt19937 random(20270102u + static_cast<unsigned>(GetParam()));
    std::uniform_int_distribution<long long> moment(0, std::chrono::duration_cast<std::chrono::microseconds>(visit).count());
    // The moments are wall-clock times, so on a busy machine a kill may land before the first
    // purchase or after the end: more kills are made (up to three times as many) until enough land
    // after something was bought.
    const int wantedMidVisit = (KILLS_PER_CASE + 2) / 3;
    int killedMidVisit = 0;
    for (int kill = 0; kill < KILLS_PER_CASE || (killedMidVisit < wantedMidVisit && kill < 3 * KILLS_PER_CASE);
         ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        ProgramProcess program = Start();
        ASSERT_TRUE(program.Started());
        const auto entered = program.ReadLine();
        ASSERT_TRUE(entered) << errors;
        EXPECT_EQ(nlohmann::json::parse(*entered)["money"], moneyOnEntering);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        program.Signal(SIGKILL);
        const int ended = program.Wait();
        ASSERT_TRUE(ended == -SIGKILL || ended == 0) << ended;
        const StoredClub club = ReadStoredClub(data);
        ExpectASoundClub(club, moneyOnEntering);
        if (ended == -SIGKILL && club.Deposits() > 0) ++killedMidVisit;
    }
    EXPECT_GE(killedMidVisit, wantedMidVisit) << "kills land after something was bought";
}

INSTANTIATE_TEST_SUITE_P(Seeds, ClubVisitKillTest, ::testing::Range(0, CASES));

}  // namespace
