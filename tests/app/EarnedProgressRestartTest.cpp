// What the player earned survives the game ending at the moments a player leaves it, and is never
// given twice: the program is killed (SIGKILL: no flush, no destructor) or simply closed at a named
// moment, started again on the same data folder, and the dump and the stored records after the
// restart are checked — and once more after a second restart, which must change nothing.
//
// The moments: on the result page right after the level's completion was saved; between "No,
// thanks" and the club; in the club with tip notes on the floor; in the club right after a unit's
// last money of its doll's life was picked up.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AppTestSupport.h"
#include "ClubVisitSupport.h"
#include "ProgramProcess.h"
#include "club/StandInDollBridge.h"
#include "platform/util/DebugLog.h"

using namespace app::test_support;
using nlohmann::json;

namespace {

constexpr int SAVINGS = 1000;
constexpr int LEVEL_REWARD = 50;     // "LevelEndEarnedMoney"
constexpr int TIP_PER_LEVEL = 100;   // "TipMoneyPerLevel"
constexpr int FULL_TIP_BOX = 500;    // "TipBoxMaxCapacity"
constexpr int PILE_VALUE = 10;       // "IdleCollectableMoneyValue"
constexpr int PILES_PER_UNIT = 2;

// Level 1 from the menu to its result page, as LevelOneIntoTheClub plays it, up to the moment the
// result page is up (its answer not given).
std::string LevelOneToItsResult() {
    return "wait 2\n"
           "swipe 540 900 540 1500\n"
           "wait 3.5\n"
           "drag 540 900 600 900 0.3\n"
           "wait 27\n";
}

// The first dump of a started program, read while it runs on; then the kill.
json DumpThenKill(const std::vector<std::string>& args, const std::string& errors) {
    ProgramProcess program(args, errors);
    EXPECT_TRUE(program.Started());
    const auto line = program.ReadLine();
    program.Signal(SIGKILL);
    const int ended = program.Wait();
    EXPECT_EQ(ended, -SIGKILL) << "the program was still running when it was killed";
    return line ? json::parse(*line) : json();
}

// A start that only looks: the dump of the first second, and how often the log says `logged`.
app::test_support::Run Restart(const std::filesystem::path& data, const TempFolder& folder,
                               int* logged = nullptr, const char* what = "") {
    const std::string look = folder.File("look.txt", "wait 1\ndump\n");
    platform::DebugLogCapture log;
    app::test_support::Run run = RunProgram({"--headless", "--data-dir", data.string(), "--script", look});
    if (logged) *logged = static_cast<int>(std::count_if(log.Lines().begin(), log.Lines().end(),
                                                         [what](const std::string& line) {
                                                             return line.find(what) != std::string::npos;
                                                         }));
    return run;
}

json OnlyDump(const app::test_support::Run& run) {
    const std::vector<json> dumps = DumpLines(run.out);
    EXPECT_EQ(dumps.size(), 1u) << run.err;
    return dumps.empty() ? json() : dumps.front();
}

int CountOf(const std::string& text, const std::string& what) {
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// Money paid into the club's units, as a dump shows them.
int Deposited(const json& dump) {
    int sum = 0;
    for (const auto& [area, units] : dump.at("club").items())
        for (const json& unit : units) sum += unit.at("deposited").get<int>();
    return sum;
}

// Ads that keep out of the club's way: no interstitial, a rewarded video of half a second.
std::string QuickAds(const TempFolder& folder) {
    return folder.File("ads.json", R"({"interstitial": {"available": false}, "rewarded": {"seconds": 0.5}})");
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// --- the result page ---------------------------------------------------------------------------

struct ResultMoment {
    const char* name;
    std::string answer;  // script lines from the result page up to the dump
    int rewardStillOwed;  // what the restart must still pay on top of the money dumped
};

void PrintTo(const ResultMoment& m, std::ostream* os) {
    *os << m.name;
}

class ResultPageRestartTest : public ::testing::TestWithParam<ResultMoment> {};

TEST_P(ResultPageRestartTest, TheLevelsRewardTipShareAndDollAreGivenOnceAfterAKill) {
    const ResultMoment& moment = GetParam();
    TempFolder folder;
    const auto data = folder.Path() / "data";
    const std::string script =
        folder.File("result.txt", LevelOneToItsResult() + moment.answer + "dump\nwait 600\n");
    const json before = DumpThenKill({"--headless", "--data-dir", data.string(), "--script", script, "--seed", "5"},
                                     folder.File("result.err"));
    ASSERT_EQ(before["mode"], "InGame");
    ASSERT_EQ(ReadStoredClub(data).player.LevelNumber, 2) << "the completion is saved by now";
    ASSERT_TRUE(before["result"]["shown"]);
    const int money = before["money"].get<int>();

    constexpr const char* SETTLED = "was not taken before the game ended";
    int settledFirst = 0, settledSecond = 0;
    const app::test_support::Run first = Restart(data, folder, &settledFirst, SETTLED);
    ASSERT_EQ(first.status, 0) << first.err;
    const json after = OnlyDump(first);
    EXPECT_EQ(after["level"], 2);
    EXPECT_EQ(after["money"], money + moment.rewardStillOwed);
    EXPECT_EQ(after["overdog"]["dolls"], 1) << "the finished doll is carried";
    EXPECT_EQ(after["tipBox"]["value"], TIP_PER_LEVEL);
    EXPECT_EQ(settledFirst, 1) << "one log line";
    const StoredClub stored = ReadStoredClub(data);
    ASSERT_FALSE(stored.problem) << *stored.problem;
    EXPECT_EQ(stored.player.CoinCount, money + moment.rewardStillOwed);
    EXPECT_EQ(stored.player.LevelNumber, 2);
    EXPECT_EQ(stored.overdog.Dolls.size(), 1u);
    EXPECT_EQ(stored.tipBox.CurrentTipValue, TIP_PER_LEVEL);

    const app::test_support::Run second = Restart(data, folder, &settledSecond, SETTLED);
    const json again = OnlyDump(second);
    EXPECT_EQ(again["money"], after["money"]) << "settled once";
    EXPECT_EQ(again["overdog"]["dolls"], 1);
    EXPECT_EQ(again["tipBox"]["value"], TIP_PER_LEVEL);
    EXPECT_EQ(again["level"], 2);
    EXPECT_EQ(settledSecond, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, ResultPageRestartTest,
    ::testing::Values(ResultMoment{"OnTheResultPage", "", LEVEL_REWARD},
                      ResultMoment{"AfterNoThanksBeforeTheClub", "tap 540 320\nwait 0.5\n", 0}),
    [](const ::testing::TestParamInfo<ResultMoment>& info) { return std::string(info.param.name); });

// --- the club ------------------------------------------------------------------------------------

// From the club's entrance to the tip box by the left wall (the aisle in front of the first row,
// along it, down onto the box), then CLAIM on its pop-up: a rewarded video, then the notes fly.
std::string OntoTheTipBoxAndClaim() {
    return Walk(0, 1, 1.0f / 6) + Walk(-1, 0, 7.6f / 6) + Walk(0, -1, 1.6f / 6) +
           "wait 0.5\n"
           "tap 540 1020\n"
           "wait 1.5\n";
}

TEST(ClubVisitRestartTest, TipNotesLeftOnTheFloorArePaidInOnceAtTheNextStart) {
    TempFolder folder;
    const auto data = folder.Path() / "data";
    PrepareSavings(data, SAVINGS);
    {
        platform::SqlitePreferenceStore store(StoreFile(data));
        store.SetString("TipBoxData", "{\"CurrentTipValue\":500}");
        store.Flush();
    }
    const std::string script =
        folder.File("tips.txt", LevelOneIntoTheClub() + OntoTheTipBoxAndClaim() + "dump\n");
    const app::test_support::Run visit =
        RunProgram({"--headless", "--data-dir", data.string(), "--ads", QuickAds(folder), "--script", script});
    ASSERT_EQ(visit.status, 0) << visit.err;
    const std::vector<json> dumps = DumpLines(visit.out);
    ASSERT_EQ(dumps.size(), 2u);
    const json &entered = dumps[0], &claimed = dumps[1];
    ASSERT_EQ(entered["tipBox"]["value"], FULL_TIP_BOX);
    ASSERT_EQ(claimed["tipBox"]["value"], 0) << "claimed";
    ASSERT_GT(claimed["tipBox"]["piecesOut"].get<int>(), 0) << "notes lie on the floor as the game closes";
    const int moneyInTheClub = entered["money"].get<int>();

    const app::test_support::Run first = Restart(data, folder);
    const json after = OnlyDump(first);
    EXPECT_EQ(after["money"], moneyInTheClub + FULL_TIP_BOX) << "the notes picked up and those left, once";
    EXPECT_EQ(after["tipBox"]["value"], 0);
    EXPECT_EQ(ReadStoredClub(data).player.CoinCount, moneyInTheClub + FULL_TIP_BOX);
    EXPECT_EQ(OnlyDump(Restart(data, folder))["money"], after["money"]) << "paid in once";
}

// The dance unit 1 (owned from the start, at (-6.5, 4)) holds a doll with one life left: its two
// piles lie 1.25 m to each side of it and 0.5 m in front. From the entrance: along the aisle, up
// to the right pile, left across to the other (the dance unit 2, on offer, is near the right one).
std::string OverBothPilesOfUnit1() {
    return Walk(0, 1, 1.0f / 6) + Walk(-1, 0, 5.25f / 6) + Walk(0, 1, 2.0f / 6) + Walk(-1, 0, 2.5f / 6) +
           "wait 1\n";
}

TEST(ClubVisitRestartTest, AUnitsLastPayoutAndTheLifeItCostAreKeptTogetherAcrossARestart) {
    TempFolder folder;
    const auto data = folder.Path() / "data";
    PrepareSavings(data, SAVINGS);
    UnitsData dance;
    dance.Data.resize(3);
    dance.Data[0].UnlockState = IdleUnitUnlockState::Unlocked;
    dance.Data[0].HasDoll = true;
    dance.Data[0].RemainingHp = 1;
    dance.Data[0].DollData = StandInDollBridge::WholeDoll();
    {
        platform::SqlitePreferenceStore store(StoreFile(data));
        store.SetString("Dance", platform::ToJson(dance));
        store.Flush();
    }
    const std::string script =
        folder.File("piles.txt", LevelOneIntoTheClub() + OverBothPilesOfUnit1() + "dump\n");
    const app::test_support::Run visit =
        RunProgram({"--headless", "--data-dir", data.string(), "--ads", QuickAds(folder), "--script", script});
    ASSERT_EQ(visit.status, 0) << visit.err;
    const std::vector<json> dumps = DumpLines(visit.out);
    ASSERT_EQ(dumps.size(), 2u);
    // On the way the overdog may pay into the unit on offer next to the piles: that money is in it.
    const int moneyInTheClub = dumps[0]["money"].get<int>() + Deposited(dumps[0]);
    const int earned = moneyInTheClub + PILES_PER_UNIT * PILE_VALUE;
    ASSERT_EQ(dumps[1]["money"].get<int>() + Deposited(dumps[1]), earned) << "both piles picked up";
    ASSERT_EQ(dumps[1]["club"]["Dance"][0]["remainingHp"], 0) << "the doll's last life";
    const std::string analytics = ReadAll(data / "analytics.jsonl");
    ASSERT_EQ(CountOf(analytics, "\"unit_deactivated\""), 1);

    // Closed in the club, before leaving it: started again, the life is still gone.
    const app::test_support::Run first = Restart(data, folder);
    const json after = OnlyDump(first);
    EXPECT_EQ(after["club"]["Dance"][0]["remainingHp"], 0);
    EXPECT_EQ(after["money"].get<int>() + Deposited(after), earned);
    const StoredClub stored = ReadStoredClub(data);
    ASSERT_FALSE(stored.problem) << *stored.problem;
    EXPECT_EQ(stored.player.CoinCount + stored.Deposits(), earned);
    ASSERT_FALSE(stored.areas[0].Data.empty());
    EXPECT_EQ(stored.areas[0].Data[0].RemainingHp, 0);
    EXPECT_TRUE(stored.areas[0].Data[0].IsDeath);
    EXPECT_EQ(CountOf(ReadAll(data / "analytics.jsonl"), "\"unit_deactivated\""), 1) << "reported once";
}

}  // namespace
