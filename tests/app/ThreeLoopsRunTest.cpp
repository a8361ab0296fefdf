// Three whole loops of the game, played headless by a script as a player would: the menu's swipe,
// a run steered to its result, the result answered (a plain reward, then a claim through a rewarded
// video, then a plain one again), the club (the carried doll placed in a unit, a unit bought, the tip
// box claimed through a rewarded video) and the way out, which starts the next run without the menu.
// The analytics log must tell that story in order with the level numbers of the loops, and what the
// game stored must be what the last dump shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "core/Enums.h"
#include "platform/util/EnumTraits.h"

using app::test_support::DumpLines;
using app::test_support::RunProgram;
using app::test_support::TempFolder;
using nlohmann::json;

namespace {

constexpr float OVERDOG_SPEED = 6.0f;  // metres a second, the tuning's default

// Club places (metres from the club's origin, x and z) the walks aim for.
constexpr float AISLE_Z = 1.5f;         // the way in front of the first row of units
constexpr float TIP_BOX_X = -7.6f;
constexpr float OFF_THE_BOX_X = 7.6f;   // back to the middle, then down to the way out

struct Unit {
    int id;
    int areaType;  // AreaTypes
    float x, z;
};
constexpr Unit UNIT_1{1, 0, -6.5f, 4.0f}, UNIT_2{2, 0, -4.0f, 4.0f}, UNIT_3{3, 0, -1.5f, 4.0f},
    UNIT_4{4, 1, 2.8f, 4.2f};

// One loop: how the result is answered, the unit the carried doll goes into, the unit bought.
struct Loop {
    bool claimReward;
    Unit drop;
    Unit buy;
};
const Loop LOOPS[] = {{false, UNIT_1, UNIT_2}, {true, UNIT_2, UNIT_4}, {false, UNIT_4, UNIT_3}};

// Writes the script: points of the 1080 x 1920 reference screen, walks as joystick pushes along x,
// then z, at the overdog's speed.
class LoopScript {
public:
    void Wait(double seconds) { Line("wait " + Number(seconds)); }
    void Line(const std::string& line) { mText << line << '\n'; }
    void Walk(float dx, float dz) {
        if (dx != 0) Push(dx > 0 ? "1 0" : "-1 0", std::fabs(dx));
        if (dz != 0) Push(dz > 0 ? "0 1" : "0 -1", std::fabs(dz));
        Line("joystick release");
        Wait(0.3);
    }
    void Run(bool fromMenu) {
        if (fromMenu) {
            Wait(2);
            Line("swipe 540 900 540 1500");
        } else {
            Wait(1.1);  // the way out starts the next run a moment later
        }
        Wait(3.5);
        Line("drag 540 900 600 900 0.3");
        // Long enough for the longest of the three levels (100 m); the result page waits for
        // its answer.
        Wait(32);
        Line("dump");  // the result panel
    }
    void AnswerResult(bool claim) {
        if (claim) {
            Line("tap 540 540");
            Wait(1.5);
            Line("tap 990 1830");  // the video is over by now: nothing left to close
            Wait(4);
        } else {
            Line("tap 540 320");
            Wait(3);
        }
    }
    void VisitClub(const Loop& loop) {
        // From the overdog's start (0, 0.5): up to the aisle, along it, up into the unit.
        Walk(0, AISLE_Z - 0.5f);
        Walk(loop.drop.x, 0);
        Walk(0, loop.drop.z - AISLE_Z);
        Wait(0.5);
        if (loop.buy.z == loop.drop.z) {
            Walk(loop.buy.x - loop.drop.x, 0);  // the next unit of the row
        } else {
            Walk(0, AISLE_Z - loop.drop.z);
            Walk(loop.buy.x - loop.drop.x, 0);
            Walk(0, loop.buy.z - AISLE_Z);
        }
        Wait(3);  // the price is paid in steps
        Walk(0, AISLE_Z - loop.buy.z);
        Walk(TIP_BOX_X - loop.buy.x, 0);
        Walk(0, -1.6f);  // onto the tip box: its pop-up slides in
        Wait(0.5);
        Line("tap 540 1020");  // CLAIM on the pop-up: a rewarded video
        Wait(1.5);
        Line("dump");
        Walk(OFF_THE_BOX_X, 0);
        Walk(0, -1.6f);  // into the way out
    }
    std::string Text() const { return mText.str(); }

private:
    static std::string Number(double v) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.3f", v);
        return buffer;
    }
    void Push(const char* axes, float metres) {
        Line(std::string("joystick ") + axes);
        Wait(metres / OVERDOG_SPEED);
    }
    std::ostringstream mText;
};

struct Event {
    std::string name;  // the kind, or the custom event's name
    int level;
    bool operator==(const Event&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const Event& e) {
        return os << e.name << '@' << e.level;
    }
};

std::vector<Event> ExpectedEvents() {
    std::vector<Event> events;
    int level = 1;
    for (const Loop& loop : LOOPS) {
        auto add = [&](const char* name) { events.push_back({name, level}); };
        add("level_start");
        add("level_complete");
        if (loop.claimReward) {
            add("claim_multiplier_rwd_button_tapped");
            add("claim_multiplier_rwd_watched");
        } else {
            add("claim_multiplier_no_thanks_button_tapped");
        }
        for (const char* name : {"idle_entered", "unit_activated", "unit_opened", "tipbox_popup_opened",
                                 "tipbox_claim_rwd_button_tapped", "tipbox_claim_rwd_watched",
                                 "tipbox_popup_closed", "idle_exited"})
            add(name);
        ++level;
    }
    events.push_back({"level_start", level});
    return events;
}

std::vector<json> ReadLines(const std::filesystem::path& file) {
    std::vector<json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

class ThreeLoopsRunTest : public ::testing::Test {
protected:
    std::string Stored(const std::string& key) {
        const auto run = RunProgram({"prefs", "--data-dir", folder.Path().string(), "get", key});
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    }
    TempFolder folder;
};

TEST_F(ThreeLoopsRunTest, MenuRunResultClubAndOnThreeTimesWithTheLogAndTheSavedGameInStep) {
    // Enough money for a unit each visit, and videos short enough to wait for.
    ASSERT_EQ(RunProgram({"prefs", "--data-dir", folder.Path().string(), "set-string", "PlayerData",
                          R"({"Name":"","LevelNumber":1,"CoinCount":2000,"SelectedPlayerId":0})"})
                  .status,
              0);
    const std::string ads =
        folder.File("ads.json", R"({"interstitial": {"available": false}, "rewarded": {"seconds": 0.5}})");
    LoopScript script;
    bool first = true;
    for (const Loop& loop : LOOPS) {
        script.Run(first);
        first = false;
        script.AnswerResult(loop.claimReward);
        script.VisitClub(loop);
    }
    script.Wait(1.5);  // the fourth run has begun
    script.Line("dump");
    const auto run = RunProgram({"--headless", "--data-dir", folder.Path().string(), "--ads", ads, "--script",
                                 folder.File("loops.txt", script.Text())});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto dumps = DumpLines(run.out);
    ASSERT_EQ(dumps.size(), 2 * std::size(LOOPS) + 1) << run.out;

    // Each loop: its result won and shown, the tip box emptied onto the floor by the claim.
    for (std::size_t i = 0; i < std::size(LOOPS); ++i) {
        SCOPED_TRACE("loop " + std::to_string(i + 1));
        const json& result = dumps[2 * i];
        EXPECT_EQ(result["level"], i + 1);
        EXPECT_EQ(result["result"]["page"], "success") << result["result"];
        const json& club = dumps[2 * i + 1];
        EXPECT_EQ(club["mode"], "Idle");
        EXPECT_EQ(club["tipBox"]["value"], 0);
        EXPECT_EQ(club["tipBox"]["label"], "$0");
        EXPECT_GT(club["tipBox"]["piecesOut"].get<int>(), 0) << "the tips lie on the floor";
        EXPECT_EQ(club["idlePanel"]["shown"], true);
        EXPECT_EQ(club["idlePanel"]["level"], "LEVEL " + std::to_string(i + 1));
        EXPECT_EQ(club["idlePanel"]["money"], std::to_string(club["money"].get<long long>()));
        EXPECT_EQ(club["ads"]["rewardedOutcome"], "finished");
    }
    const json& last = dumps.back();
    EXPECT_EQ(last["mode"], "InGame");
    EXPECT_EQ(last["level"], 4);

    // The log: every report in order, with the loop's level (the club's still the level just won).
    const std::vector<json> log = ReadLines(folder.Path() / "analytics.jsonl");
    std::vector<Event> events;
    for (const json& line : log) events.push_back({line.value("name", line["kind"].get<std::string>()), line["level"]});
    EXPECT_EQ(events, ExpectedEvents());
    for (std::size_t i = 1; i < log.size(); ++i)
        EXPECT_LE(log[i - 1]["time"].get<double>(), log[i]["time"].get<double>()) << "line " << i + 1;

    // What the reports carry: the answered reward, the units of each visit, the tip box's 100.
    std::size_t loop = 0;
    for (const json& line : log) {
        const std::string name = line.value("name", "");
        const json& params = line.contains("params") ? line["params"] : json::object();
        const json& result = dumps[2 * std::min(loop, std::size(LOOPS) - 1)]["result"];
        if (name == "claim_multiplier_no_thanks_button_tapped") {
            EXPECT_EQ(params["earned_value"], result["reward"]);
        } else if (name == "claim_multiplier_rwd_watched") {
            EXPECT_EQ(params["base_earned_value"], result["reward"]);
            EXPECT_EQ(params["multiplier_value"].get<int>() * params["base_earned_value"].get<int>(),
                      result["claim"].get<int>());
        } else if (name == "unit_activated") {
            EXPECT_EQ(params["unit_sorting_id"], LOOPS[loop].drop.id);
            EXPECT_EQ(params["unit_type"], LOOPS[loop].drop.areaType);
        } else if (name == "unit_opened") {
            EXPECT_EQ(params["unit_sorting_id"], LOOPS[loop].buy.id);
            EXPECT_EQ(params["unit_type"], LOOPS[loop].buy.areaType);
        } else if (name.starts_with("tipbox_")) {
            EXPECT_EQ(params["money_to_collect"], name == "tipbox_popup_closed" ? 0 : 100) << name;
        } else if (name == "idle_exited") {
            ++loop;
        }
    }

    // The saved game is what the last dump shows.
    const json player = json::parse(Stored("PlayerData"));
    EXPECT_EQ(player["CoinCount"], last["money"]);
    EXPECT_EQ(player["LevelNumber"], last["level"]);
    EXPECT_EQ(json::parse(Stored("TipBoxData"))["CurrentTipValue"], last["tipBox"]["value"]);
    for (const char* area : {"Dance", "Stage", "Bar", "HotTub"}) {
        SCOPED_TRACE(area);
        const json stored = json::parse(Stored(area))["Data"];
        const json& shown = last["club"][area];
        ASSERT_EQ(stored.size(), shown.size());
        for (std::size_t i = 0; i < stored.size(); ++i) {
            const auto state = static_cast<IdleUnitUnlockState>(stored[i]["UnlockState"].get<int>());
            EXPECT_EQ(std::string(platform::EnumName(state)), shown[i]["state"]) << shown[i];
            EXPECT_EQ(stored[i]["DepositedPrice"], shown[i]["deposited"]) << shown[i];
            EXPECT_EQ(stored[i]["HasDoll"], shown[i]["hasDoll"]) << shown[i];
            EXPECT_EQ(stored[i]["RemainingHp"], shown[i]["remainingHp"]) << shown[i];
        }
    }
    // Bought over the visits: 2, 4 and 3 besides the first unit; the three dolls in 1, 2 and 4.
    struct Owned {
        const char* area;
        int index;
        bool hasDoll;
    };
    for (const Owned& owned : {Owned{"Dance", 0, true}, Owned{"Dance", 1, true}, Owned{"Dance", 2, false},
                               Owned{"Stage", 0, true}}) {
        const json& unit = last["club"][owned.area][owned.index];
        EXPECT_EQ(unit["state"], "Unlocked") << owned.area << owned.index;
        EXPECT_EQ(unit["hasDoll"], owned.hasDoll) << owned.area << owned.index;
    }
}

}  // namespace
