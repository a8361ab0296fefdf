#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "AppTestSupport.h"
#include "app/GameHost.h"
#include "app/HostFactory.h"
#include "autoplay/BotDumpReader.h"

using app::test_support::DumpLines;
using app::test_support::RunProgram;
using app::test_support::TempFolder;

namespace {

// Under the sanitizers a level plays about forty times slower: the runs there are kept short (the
// full set runs in the normal build).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif

// A bound on any bot run below: it ends by itself long before (a level and its club visit take
// well under a minute of game time).
const std::string FRAME_LIMIT = "40000";

// The mechanic the game options give, and the other way of playing a run.
std::string DefaultMechanic() {
    const char* source = std::getenv("DOLLCLUB_SOURCE_DIR");
    if (!source) return "swipe";
    std::ifstream in(std::string(source) + "/content/game-options.json");
    const auto options = nlohmann::json::parse(in, nullptr, false);
    const bool swipe = !options.is_object() || options.value("GameMechanic", std::string("Swipe")) == "Swipe";
    return swipe ? "swipe" : "tap";
}

std::string SwappedMechanic() {
    return DefaultMechanic() == "swipe" ? "tap" : "swipe";
}

// A bot run of two levels from a fresh game, on each way of starting and playing a run: it ends by
// itself at the next run's menu, having won both levels with the doll alive at each finish, and
// never with the money below zero.
TEST(AutoplayTest, TwoLevelsAreCompletedOnEachMechanic) {
    const std::vector<std::string> mechanics =
        SANITIZED ? std::vector<std::string>{"swipe"} : std::vector<std::string>{"swipe", "tap"};
    for (const std::string& mechanic : mechanics) {
        SCOPED_TRACE(mechanic);
        const auto run = RunProgram(
            {"--headless", "--autoplay", "--levels", "2", "--mechanic", mechanic, "--dump", "--seed", "7"});
        ASSERT_EQ(run.status, 0) << run.err;
        const auto dumps = DumpLines(run.out);
        ASSERT_EQ(dumps.size(), 1u) << run.out;
        const auto& dump = dumps.back();
        EXPECT_EQ(dump["level"], 3);
        EXPECT_GT(dump["money"].get<long long>(), 0);
        EXPECT_EQ(dump["autoplay"]["levelsCompleted"], 2);
        ASSERT_EQ(dump["autoplay"]["finishHp"].size(), 2u) << dump["autoplay"];
        EXPECT_GT(dump["autoplay"]["finishHp"].back().get<double>(), 0.0);
        ASSERT_TRUE(dump["autoplay"]["lowestMoney"].is_number());
        EXPECT_GE(dump["autoplay"]["lowestMoney"].get<long long>(), 0);
    }
}

// Three levels from a fresh game: the third club visit finds 300 in the tip box and claims it. The
// same seed twice gives the same dump and the same stored records, byte for byte.
TEST(AutoplayTest, TheSameSeedGivesTheSameRunAndTheSameStoredData) {
    TempFolder first, second;
    const auto play = [](const TempFolder& folder) {
        // Three levels reach a tip box claim; one under the sanitizers.
        return RunProgram({"--headless", "--autoplay", "--levels", SANITIZED ? "1" : "3", "--dump", "--seed",
                           "42", "--data-dir", folder.Path().string()});
    };
    const auto one = play(first);
    const auto two = play(second);
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(two.status, 0) << two.err;
    ASSERT_FALSE(one.out.empty());
    EXPECT_EQ(one.out, two.out);
    EXPECT_EQ(DumpLines(one.out).back()["autoplay"]["tipBoxClaims"], SANITIZED ? 0 : 1) << one.out;

    const auto stored = [](const TempFolder& folder) {
        return RunProgram({"prefs", "--data-dir", folder.Path().string(), "list"});
    };
    const auto storedOne = stored(first);
    ASSERT_EQ(storedOne.status, 0) << storedOne.err;
    EXPECT_NE(storedOne.out.find("TipBoxData"), std::string::npos) << storedOne.out;
    EXPECT_EQ(storedOne.out, stored(second).out);
}

// The game's host, comparing before every frame the view it gives the bot with the same view read
// back from its whole dump.
class ViewCheckingHost final : public app::GameHost {
public:
    explicit ViewCheckingHost(std::unique_ptr<app::GameHost> game) : mGame(std::move(game)) {}
    std::string Name() const override { return mGame->Name(); }
    void Start(platform::Engine& engine, const app::HostContext& context) override {
        mGame->Start(engine, context);
    }
    void DumpState(platform::Engine& engine, nlohmann::ordered_json& dump) override {
        mGame->DumpState(engine, dump);
    }
    void ReadBotView(platform::Engine& engine, app::BotView& view) override {
        mGame->ReadBotView(engine, view);
        nlohmann::ordered_json dump;
        mGame->DumpState(engine, dump);
        ++Frames;
        if (view.GameUp) ++GameFrames;
        if (view.Overdog) ++ClubFrames;
        if (!(view == app::BotDumpReader::Read(dump)) && Differing.empty()) Differing = dump.dump();
    }
    bool WantsQuit() const override { return mGame->WantsQuit(); }

    int Frames = 0, GameFrames = 0, ClubFrames = 0;
    std::string Differing;  // the first dump whose view differed

private:
    std::unique_ptr<app::GameHost> mGame;
};

// Through a whole level, its result panel and its club visit the bot sees what the dump shows.
TEST(AutoplayTest, TheBotsViewShowsWhatTheDumpShowsOnEveryFrame) {
    ViewCheckingHost* host = nullptr;
    const auto run = RunProgram({"--headless", "--autoplay", "--levels", "1", "--seed", "3"},
                                [&host](const app::AppOptions& options) {
                                    auto made = std::make_unique<ViewCheckingHost>(app::CreateHost(options));
                                    host = made.get();
                                    return made;
                                });
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_NE(host, nullptr);
    EXPECT_GT(host->GameFrames, 0);
    EXPECT_GT(host->ClubFrames, 0) << "the club was visited";
    EXPECT_EQ(host->Differing, "") << "of " << host->Frames << " frames";
}

TEST(AutoplayTest, LevelsMustBeAWholeNumberInRange) {
    for (const std::string bad : {"0", "-1", "x", "10001"}) {
        SCOPED_TRACE(bad);
        const auto run = RunProgram({"--headless", "--autoplay", "--levels", bad});
        EXPECT_EQ(run.status, app::App::EXIT_USAGE);
        EXPECT_NE(run.err.find("--levels"), std::string::npos) << run.err;
    }
}

// Each of the twelve levels, on the game's own mechanic and on the other one, from a fresh game
// whose order lists name only that level: the bot wins it, and in the club that follows it drops
// the doll into the unit the game starts with, buys what the money pays for and leaves by the way
// out to the next run (the run ends once that run is set up).
class AutoplayEveryLevel : public testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(AutoplayEveryLevel, IsCompletedAndTheClubVisitedAfterIt) {
    const auto [level, swapped] = GetParam();
    TempFolder folder;
    const std::string order = std::to_string(level);
    const std::string config =
        folder.File("remote-config.json", R"({"UniqueLevelsOrderV11": ")" + order +
                                              R"(", "RecurringLevelsOrderV11": ")" + order + R"("})");
    std::vector<std::string> args = {"--headless",
                                     "--autoplay",
                                     "--levels",
                                     "1",
                                     "--dump",
                                     "--seed",
                                     "3",
                                     "--frames",
                                     FRAME_LIMIT,
                                     "--data-dir",
                                     folder.Path().string(),
                                     "--remote-config",
                                     config};
    if (swapped) args.insert(args.end(), {"--mechanic", SwappedMechanic()});
    const auto run = RunProgram(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto dumps = DumpLines(run.out);
    ASSERT_EQ(dumps.size(), 1u) << run.out;
    const auto& dump = dumps.back();
    const auto& bot = dump["autoplay"];
    EXPECT_EQ(dump["levelIdentifier"], level);
    EXPECT_EQ(bot["levelsCompleted"], 1) << "the frame limit came first: " << bot;
    EXPECT_EQ(dump["level"], 2) << "the next run is set up";
    ASSERT_EQ(bot["finishHp"].size(),
              bot["levelsCompleted"].get<std::size_t>() + bot["levelsFailed"].get<std::size_t>())
        << bot;
    EXPECT_GT(bot["finishHp"].back().get<double>(), 0.0);
    EXPECT_GE(bot["lowestMoney"].get<long long>(), 0);
    EXPECT_EQ(bot["clubVisits"], 1);
    EXPECT_EQ(bot["dollsPlaced"], 1) << "the finished doll goes into the unit owned from the start";
    EXPECT_EQ(dump["overdog"]["dolls"], 0);
    EXPECT_EQ(dump["club"]["Dance"][0]["hasDoll"], true) << dump["club"];
    // What the bot bought is what the money paid for: every unit bought holds its whole price.
    int bought = 0;
    for (const auto& area : dump["club"].items())
        for (const auto& unit : area.value())
            if (unit["state"] == "Unlocked" && unit["deposited"].get<long long>() > 0) {
                ++bought;
                EXPECT_EQ(unit["deposited"], unit["price"]) << unit;
            }
    EXPECT_EQ(bought, bot["unitsBought"].get<int>()) << dump["club"];
}

std::string LevelName(const testing::TestParamInfo<std::tuple<int, bool>>& info) {
    return "Level" + std::to_string(std::get<0>(info.param)) +
           (std::get<1>(info.param) ? "Swapped" : "Default");
}

// Under the sanitizers (a debug build some twenty times slower) four levels spread over the twelve,
// on the game's own mechanic.
#if defined(__SANITIZE_ADDRESS__)
INSTANTIATE_TEST_SUITE_P(Levels, AutoplayEveryLevel,
                         testing::Combine(testing::Values(1, 4, 8, 12), testing::Values(false)), LevelName);
#else
INSTANTIATE_TEST_SUITE_P(Levels, AutoplayEveryLevel, testing::Combine(testing::Range(1, 13), testing::Bool()),
                         LevelName);
#endif

}  // namespace
