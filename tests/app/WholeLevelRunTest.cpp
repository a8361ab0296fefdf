// Whole levels in the real program, from the main menu to the result panel and what it pays: a claim
// with a rewarded ad watched to the end, a claim whose ad is skipped followed by the plain reward, and
// a failed run that replays the same level. The stored player record must hold the money shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppTestSupport.h"

using app::test_support::DumpLines;
using app::test_support::RunProgram;
using app::test_support::TempFolder;

namespace {

// Reference-screen points of the result panel's buttons and the run's opening moves on level 1: a
// swipe starts the run, one small drag to the right lines her up with money.
constexpr const char* START_AND_RUN = "wait 2\nswipe 540 900 540 1500\nwait 3.5\ndrag 540 900 600 900 0.3\n";
// From that drag to the result panel of level 1 (85 m of track, then the finish).
constexpr const char* RUN_TO_RESULT = "29";
constexpr const char* CLAIM = "tap 540 540\n";
constexpr const char* NO_THANKS = "tap 540 320\n";
constexpr const char* TRY_AGAIN = "tap 540 620\n";

nlohmann::json StoredPlayer(const std::string& dataDir) {
    const auto run = RunProgram({"prefs", "--data-dir", dataDir, "get", "PlayerData"});
    EXPECT_EQ(run.status, 0) << run.err;
    return nlohmann::json::parse(run.out);
}

int StoredCoins(const std::string& dataDir) { return StoredPlayer(dataDir).at("CoinCount").get<int>(); }

std::vector<nlohmann::json> Play(const TempFolder& folder, const std::string& script,
                                 std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--headless", "--data-dir", folder.Path().string(), "--script",
                                  folder.File("run.txt", script)};
    args.insert(args.end(), extra.begin(), extra.end());
    const auto run = RunProgram(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return DumpLines(run.out);
}

TEST(WholeLevelRun, AClaimWithAWatchedAdPaysTheRewardTimesTheMultiplier) {
    TempFolder folder;
    const auto dumps = Play(folder, std::string(START_AND_RUN) + "wait " + RUN_TO_RESULT + "\ndump\n" + CLAIM +
                                        "wait 0.1\ndump\nwait 8\ndump\n");
    ASSERT_EQ(dumps.size(), 3u);
    const auto& result = dumps[0];
    ASSERT_EQ(result["result"]["shown"], true) << result.dump();
    EXPECT_EQ(result["result"]["page"], "success");
    EXPECT_EQ(result["doll"]["hp"], 10);
    const int before = result["money"].get<int>();
    EXPECT_GT(before, 0) << "the drag took money on the way";

    const auto& claimed = dumps[1];
    const int claim = claimed["result"]["claim"].get<int>();
    EXPECT_EQ(claim % claimed["result"]["reward"].get<int>(), 0) << "the reward times a whole multiplier";
    EXPECT_GE(claim, 2 * claimed["result"]["reward"].get<int>());

    const auto& after = dumps[2];
    EXPECT_EQ(after["ads"]["rewardedOutcome"], "finished");
    EXPECT_EQ(after["money"], before + claim);
    EXPECT_EQ(after["level"], 1) << "the completed level's number until the next level is set up";
    const nlohmann::json stored = StoredPlayer(folder.Path().string());
    EXPECT_EQ(stored["CoinCount"], before + claim);
    EXPECT_EQ(stored["LevelNumber"], 2) << "completing level 1 advances the record to level 2";
}

TEST(WholeLevelRun, ASkippedAdPaysNothingAndNoThanksThenPaysThePlainReward) {
    TempFolder folder;
    const std::string ads = folder.File("ads.json", R"({"rewarded": {"seconds": 2, "outcome": "skipped"}})");
    const auto dumps = Play(folder,
                            std::string(START_AND_RUN) + "wait " + RUN_TO_RESULT + "\ndump\n" + CLAIM + "wait 3\ndump\n" +
                                NO_THANKS + "wait 3\ndump\n",
                            {"--ads", ads});
    ASSERT_EQ(dumps.size(), 3u);
    const int before = dumps[0]["money"].get<int>();
    const int reward = dumps[0]["result"]["reward"].get<int>();
    ASSERT_EQ(dumps[0]["result"]["shown"], true);

    const auto& skipped = dumps[1];
    EXPECT_EQ(skipped["ads"]["rewardedOutcome"], "skipped");
    EXPECT_EQ(skipped["money"], before) << "a skipped ad pays nothing";
    EXPECT_EQ(skipped["result"]["buttons"]["claim"], true) << "both buttons work again";
    EXPECT_EQ(skipped["result"]["buttons"]["continue"], true);

    EXPECT_EQ(dumps[2]["money"], before + reward);
    EXPECT_EQ(StoredCoins(folder.Path().string()), before + reward);
}

TEST(WholeLevelRun, AFailedRunOffersTryAgainAndPlaysTheSameLevelAgain) {
    TempFolder folder;
    // Level 1 with a gauntlet of lasers: she reaches the finish with only her pelvis.
    const auto content = folder.Path() / "content";
    const char* source = std::getenv("DOLLCLUB_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "ctest sets DOLLCLUB_SOURCE_DIR";
    std::filesystem::copy(std::filesystem::path(source) / "content", content,
                          std::filesystem::copy_options::recursive);
    auto level = nlohmann::json::parse(std::ifstream(content / "levels" / "level01.json"));
    level.erase("collectibleMoneys");
    level.erase("hairSelectorDoors");
    level["obstacles"] = nlohmann::json::array();
    for (int z = 8; z <= 36; z += 4) level["obstacles"].push_back({{"type", "Laser"}, {"position", {0, 0, z}}});
    std::ofstream(content / "levels" / "level01.json") << level.dump();

    const auto dumps = Play(folder, "wait 2\nswipe 540 900 540 1500\nwait 27\ndump\n" + std::string(TRY_AGAIN) +
                                        "wait 1\ndump\n",
                            {"--content-dir", content.string()});
    ASSERT_EQ(dumps.size(), 2u);
    const auto& failed = dumps[0];
    EXPECT_EQ(failed["doll"]["run"], "failed");
    EXPECT_EQ(failed["doll"]["parts"], (nlohmann::json{"Pelvis"}));
    EXPECT_EQ(failed["result"]["page"], "failure");
    EXPECT_EQ(failed["result"]["buttons"]["replay"], true);
    EXPECT_EQ(failed["currentLevelPassed"], false);

    const auto& again = dumps[1];
    EXPECT_EQ(again["result"]["shown"], false);
    EXPECT_EQ(again["panels"], (nlohmann::json{"MainMenu"}));
    EXPECT_EQ(again["level"], 1);
    EXPECT_EQ(again["levelIdentifier"], 1) << "the same level is set up again";
    EXPECT_EQ(again["doll"]["hp"], 10) << "with a whole new doll";
    EXPECT_EQ(again["money"], 0);
    EXPECT_EQ(StoredCoins(folder.Path().string()), 0);
}

}  // namespace

namespace {

// Level 12 holds every kind of track element. One line down it, with one small drag at the start and
// the doors taking her where they stand, meets a row of every gate family, a hazard, a pipe, a skin
// pool and the stamp arm.
TEST(WholeLevelRun, TheLevelWithEveryElementKindShowsWhatFiredInTheDump) {
    TempFolder folder;
    const auto seeded = RunProgram({"prefs", "--data-dir", folder.Path().string(), "set-string", "PlayerData",
                                    R"({"Name":"","LevelNumber":12,"CoinCount":0,"SelectedPlayerId":0})"});
    ASSERT_EQ(seeded.status, 0) << seeded.err;
    const auto dumps = Play(folder, std::string("wait 2\nswipe 540 900 540 1500\nwait 3.5\n") +
                                        "drag 540 900 560 900 0.3\nwait 32\ndump\n");
    ASSERT_EQ(dumps.size(), 1u);
    const auto& dump = dumps[0];
    ASSERT_EQ(dump["levelIdentifier"], 12);
    const auto& track = dump["track"];
    for (const char* gates : {"hairSelectorDoors", "hairColorSelectorDoors", "skinToneSelectors",
                              "clothesChangerDoors", "sparePartDoors", "skillSelectors", "bodyResizerDoors"})
        EXPECT_GE(track[gates]["rows"].get<int>(), 1) << gates;
    for (const char* group : {"obstacles", "pipes", "selectionPools", "skinPools", "collectibleMoneys",
                              "collectibleBags", "stampArm", "boxes"})
        EXPECT_GE(track[group]["count"].get<int>(), 1) << group;
    for (const char* fired : {"hairSelectorDoors", "clothesChangerDoors", "bodyResizerDoors", "obstacles", "pipes",
                              "skinPools", "stampArm"})
        EXPECT_GE(track[fired]["fired"].get<int>(), 1) << fired << " on her line";

    // What fired shows on the doll: each cut takes a whole part (2 hit points), a resizer row sized
    // her hips or breasts, and a hair-style row changed her hair.
    EXPECT_EQ(dump["doll"]["hp"], 10 - 2 * track["obstacles"]["fired"].get<int>());
    const auto& sizes = dump["doll"]["sizes"];
    EXPECT_GT(sizes["hips"].get<double>() + sizes["breasts"].get<double>(), 0.0);
    EXPECT_NE(dump["doll"]["hair"], "Default");
}

}  // namespace
