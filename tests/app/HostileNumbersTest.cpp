// Numbers the game reads from its saved records and its tuning file are held to what the game can
// use where they come in (one log line, a sound value), and the money sums and products that follow
// stop at the integer limit instead of wrapping round. Each case plays the real program on a data
// folder holding the number at its limit; under the sanitizers an overflow on the way ends the run.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "AppTestSupport.h"
#include "ClubVisitSupport.h"
#include "club/StandInDollBridge.h"
#include "platform/util/DebugLog.h"

using namespace app::test_support;
using nlohmann::json;

namespace {

// The largest 32-bit int. The lowest is written -INT_LIMIT - 1 below, because 2147483648 does not
// fit in an int to be negated.
constexpr int INT_LIMIT = 2147483647;

// A file that cannot be opened gives an empty string, so a search for text in it fails the check
// instead of stopping the test.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A dance area whose first `withDolls` units are bought and hold a living doll; the rest on offer
// with `deposit` paid in.
std::string DanceArea(int withDolls, int deposit) {
    // DanceArea(1, -150) gives unit 0 a doll and puts -150 into units 1 and 2, which is why the
    // deposit cases look at indexes 1 and 2. With three dolls the deposit is not used at all.
    UnitsData dance;
    dance.Data.resize(3);
    for (int i = 0; i < 3; ++i) {
        UnitData& unit = dance.Data[static_cast<size_t>(i)];
        if (i < withDolls) {
            unit.UnlockState = IdleUnitUnlockState::Unlocked;
            unit.HasDoll = true;
            unit.RemainingHp = 8;
            unit.DollData = StandInDollBridge::WholeDoll();
        } else {
            unit.UnlockState = IdleUnitUnlockState::Locked;
            unit.DepositedPrice = deposit;
        }
    }
    return platform::ToJson(dance);
}

// Changes only the level and the coins of a first-run record, so the level is the one number out
// of the ordinary.
std::string PlayerAtLevel(int level) {
    PlayerData player = PlayerData::FirstRun();
    player.LevelNumber = level;
    player.CoinCount = 1000;
    return platform::ToJson(player);
}

std::string ManyCarriedDolls(int count) {
    OverdogData overdog;
    overdog.Dolls.assign(static_cast<size_t>(count), StandInDollBridge::WholeDoll());
    return platform::ToJson(overdog);
}

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value. On
// a parse failure the test is marked failed, and the caller still gets a record to go on with.
template <typename Record>
Record Parsed(const std::string& text) {
    Record record;
    EXPECT_TRUE(platform::FromJson(text, record)) << text.substr(0, 200);
    return record;
}

// What a case's check receives: the finished run, its dumps in the order printed, and the data
// folder, which still exists while the check runs.
struct Played {
    app::test_support::Run run;
    std::vector<json> dumps;
    std::filesystem::path data;
};

// An empty `remote` or `script` leaves that option off the command line. An empty `logLine` means
// no line is looked for; it must not be null, since the test reads its first character.
struct NumberCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> stored;  // key, record text
    std::string remote;                                       // the tuning file, or none
    std::vector<std::string> args;                            // how the program is played
    std::string script;                                       // for a scripted run
    const char* logLine;                                      // a line that must be in the log
    std::function<void(const Played&)> check;
};

// The single dump at the end has to fall while the result page is up, because the cases read its
// `result` entry.
const std::string RESULT_PAGE = "wait 2\nswipe 540 900 540 1500\nwait 3.5\ndrag 540 900 600 900 0.3\nwait 27\ndump\n";

std::vector<NumberCase> Cases() {
    return {
        {"StoredLevelAtTheLimit", {{"PlayerData", PlayerAtLevel(INT_LIMIT)}}, "",
         {"--autoplay", "--levels", "1", "--dump", "--seconds", "600"}, "",
         "had level number 2147483647; using 1000000000",
         [](const Played& p) {
             ASSERT_FALSE(p.dumps.empty());
             EXPECT_EQ(p.dumps.back()["level"], 1000000001) << "one level completed and on to the next";
             // The dump shows the level in the running game; this reads the saved record, which
             // the next start would load.
             EXPECT_EQ(ReadStoredClub(p.data).player.LevelNumber, 1000000001);
         }},
        {"StoredDepositAtTheLowestInt", {{"Dance", DanceArea(1, -INT_LIMIT - 1)}}, "", {}, "wait 1\ndump\n",
         "had -2147483648 paid in for a price of 200; using 0",
         [](const Played& p) {
             ASSERT_EQ(p.dumps.size(), 1u);
             EXPECT_EQ(p.dumps[0]["club"]["Dance"][1]["deposited"], 0);
             EXPECT_EQ(p.dumps[0]["club"]["Dance"][1]["price"], 200);
         }},
        {"StoredNegativeDeposit", {{"Dance", DanceArea(1, -150)}}, "", {}, "wait 1\ndump\n",
         "had -150 paid in for a price of 200; using 0",
         [](const Played& p) {
             // Were -150 taken as paid, 200 less -150 would leave 350 to pay.
             ASSERT_EQ(p.dumps.size(), 1u);
             EXPECT_EQ(p.dumps[0]["club"]["Dance"][2]["deposited"], 0) << "the price is not raised";
         }},
        {"StoredDollLifeAtTheLimit", {{"Dance", [] {
                                           // Takes a sound dance area, parses it back and alters
                                           // one field, so nothing but the doll's life can be
                                           // refused.
                                           UnitsData dance = Parsed<UnitsData>(DanceArea(1, 0));
                                           dance.Data[0].RemainingHp = INT_LIMIT;
                                           return platform::ToJson(dance);
                                       }()}},
         "", {}, "wait 1\ndump\n", "had a doll life of 2147483647; using 10",
         [](const Played& p) {
             ASSERT_EQ(p.dumps.size(), 1u);
             EXPECT_EQ(p.dumps[0]["club"]["Dance"][0]["remainingHp"], 10);
         }},
        {"RemoteRewardAtTheLimit", {}, R"({"LevelEndEarnedMoney": 2147483647})", {}, RESULT_PAGE,
         "\"LevelEndEarnedMoney\" = 2147483647 cannot be used",
         [](const Played& p) {
             ASSERT_EQ(p.dumps.size(), 1u);
             EXPECT_EQ(p.dumps[0]["result"]["reward"], 50);
         }},
        {"ClaimOfTheHighestRewardAndMultipliers", {},
         R"({"LevelEndEarnedMoney": 1000000000, "ClaimMultiplierValues": "1000,1000,1000,1000,1000"})", {},
         RESULT_PAGE, "",
         [](const Played& p) {
             // Both numbers are the highest accepted, so no log line is expected; their product,
             // 1000000000 times 1000, is far over the int limit.
             ASSERT_EQ(p.dumps.size(), 1u);
             EXPECT_EQ(p.dumps[0]["result"]["reward"], 1000000000);
             EXPECT_EQ(p.dumps[0]["result"]["claim"], INT_LIMIT) << "the product stops at the limit";
         }},
        {"RemoteMultipliersAtTheLimit", {}, R"({"ClaimMultiplierValues": "2147483647,3,5,3,2"})", {}, RESULT_PAGE,
         "every entry must be at most 1000",
         [](const Played& p) {
             // With a reward of 50, a claim of 250 allows a multiplier of 5 at most; the refused
             // 2147483647 would go far beyond it.
             ASSERT_EQ(p.dumps.size(), 1u);
             EXPECT_LE(p.dumps[0]["result"]["claim"].get<int>(), 250);
         }},
        {"RemotePileValueAtTheLimit", {{"Dance", DanceArea(1, 0)}}, R"({"IdleCollectableMoneyValue": 2147483647})",
         {}, LevelOneIntoTheClub(), "\"IdleCollectableMoneyValue\" = 2147483647 cannot be used",
         [](const Played& p) {
             ASSERT_EQ(p.dumps.size(), 1u);
             EXPECT_EQ(p.dumps[0]["mode"], "Idle");
         }},
        {"ClubMoneyOfTheHighestPiles", {{"Dance", DanceArea(3, 0)}}, R"({"IdleCollectableMoneyValue": 1000000000})",
         {}, LevelOneIntoTheClub(), "",
         [](const Played& p) {
             ASSERT_EQ(p.dumps.size(), 1u);
             const std::string analytics = ReadAll(p.data / "analytics.jsonl");
             EXPECT_NE(analytics.find("\"money_to_collect\":2147483647"), std::string::npos)
                 << "six piles of a billion stop at the limit: " << analytics;
         }},
        {"OverdogRecordOf1001Dolls", {{"OverdogData", ManyCarriedDolls(1001)}}, "", {}, "wait 1\ndump\n",
         "the saved record lists 1001 dolls; the first 3 are carried",
         [](const Played& p) {
             ASSERT_EQ(p.dumps.size(), 1u);
             EXPECT_EQ(p.dumps[0]["overdog"]["dolls"], 3);
             // Opened after the run has ended, to see what it left: the shortened record under its
             // own key and the full one under the ".corrupt" key.
             platform::SqlitePreferenceStore store(StoreFile(p.data));
             EXPECT_EQ(Parsed<OverdogData>(store.GetString("OverdogData")).Dolls.size(), 3u);
             EXPECT_EQ(Parsed<OverdogData>(store.GetString("OverdogData.corrupt")).Dolls.size(), 1001u)
                 << "every doll of the record is kept";
         }},
    };
}

// gtest finds this by argument-dependent lookup and prints the case's name in its messages, where
// it would otherwise print the struct's raw bytes.
void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << c.name;
}

class HostileNumbersTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(HostileNumbersTest, IsHeldToAUsableValueWithALogLine) {
    const NumberCase& c = GetParam();
    TempFolder folder;
    Played played;
    played.data = folder.Path() / "data";
    PrepareSavings(played.data, 1000);
    {
        // The inner block closes the store before the program opens the same file. The case's
        // records go in after PrepareSavings, so they replace any it wrote under the same keys.
        platform::SqlitePreferenceStore store(StoreFile(played.data));
        for (const auto& [key, text] : c.stored) store.SetString(key, text);
        store.Flush();
    }
    std::vector<std::string> args = {"--headless", "--data-dir", played.data.string()};
    if (!c.remote.empty()) {
        args.push_back("--remote-config");
        args.push_back(folder.File("remote.json", c.remote));
    }
    if (!c.script.empty()) {
        args.push_back("--script");
        args.push_back(folder.File("play.txt", c.script));
    }
    args.insert(args.end(), c.args.begin(), c.args.end());
    // The capture has to exist before the run starts, or lines logged while the records and the
    // tuning file are read would be missed.
    platform::DebugLogCapture log;
    played.run = RunProgram(args);
    ASSERT_EQ(played.run.status, 0) << played.run.err;
    played.dumps = DumpLines(played.run.out);
    if (*c.logLine) {
        EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
    }
    c.check(played);
}

// The case name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Limits, HostileNumbersTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

}  // namespace
