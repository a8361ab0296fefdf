/*
 * Checks how the player's record is changed, saved and read back through the player manager.
 * Changes go through the manager, and the result is read from the flushed data as well as from the
 * getters, so a change held only in memory fails. Coin changes also notify subscribers, and the
 * order of saving and notifying is part of what is tested. The last test leaves the converter out
 * and expects first-run values instead of a crash.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "core/GameFixture.h"
#include "core/JsonConverter.h"
#include "doll/PlayerManager.h"

namespace {

class PlayerManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The converter and the manager are both added and linked before the game starts, so they
        // are in place when start-up runs.
        game.gameManager->JsonConverter = &game.Add<JsonConverter>();
        players = &game.Add<PlayerManager>();
        game.gameManager->PlayerManager = players;
        game.Start();
    }
    GameFixture game;
    PlayerManager* players = nullptr;
};

TEST_F(PlayerManagerTest, CoinCountUpdatedSavesAtOnceAndNotifiesAfterSaving) {
    players->CoinCountUpdated(500);
    std::vector<int> savedWhenNotified;
    std::vector<int> amounts;
    // The callback reads the flushed record at the moment it is called: 500 - 200 = 300 must
    // already be saved by then, and 315 the next time. The first 500 came before the subscription,
    // so it isn't among the amounts.
    players->OnCoinCountChanged.Subscribe([&](int amount) {
        amounts.push_back(amount);
        savedWhenNotified.push_back(game.FlushedPlayerData().CoinCount);
    });

    players->CoinCountUpdated(-200);
    players->CoinCountUpdated(15);

    EXPECT_EQ(amounts, (std::vector<int>{-200, 15}));
    EXPECT_EQ(savedWhenNotified, (std::vector<int>{300, 315}));
    EXPECT_EQ(players->GetTotalCoinCount(), 315);
}

TEST_F(PlayerManagerTest, MoneyStopsAtTheLimitsInsteadOfWrappingRound) {
    // Five below the largest int, so adding 10 would go past it by 5. The count must stop at the
    // limit and leave a log line.
    game.gameManager->JsonConverter->PlayerData.CoinCount = std::numeric_limits<int>::max() - 5;
    platform::DebugLogCapture log;
    players->CoinCountUpdated(10);
    EXPECT_EQ(game.FlushedPlayerData().CoinCount, std::numeric_limits<int>::max());
    EXPECT_TRUE(log.Contains("coin count"));
    // The cut-off excess isn't remembered: taking 10 away starts from the limit itself.
    players->CoinCountUpdated(-10);
    EXPECT_EQ(players->GetTotalCoinCount(), std::numeric_limits<int>::max() - 10);
}

TEST_F(PlayerManagerTest, RecordChangesAreSavedAtOnce) {
    // A first-run record is at level 1, so two updates lead to 3.
    players->UpdateLevelData();
    players->UpdateLevelData();
    players->UpdateSelectedLevelNumber(6);
    players->UpdateSelectedPlayerId(2);
    players->UpdateNameData("Mia");

    const PlayerData saved = game.FlushedPlayerData();
    EXPECT_EQ(saved.LevelNumber, 3);
    EXPECT_EQ(saved.SelectedLevelNumber, 6);
    EXPECT_EQ(saved.SelectedPlayerId, 2);
    EXPECT_EQ(saved.Name, "Mia");
    EXPECT_EQ(players->GetLevelNumber(), 3);
    EXPECT_EQ(players->GetSelectedLevelNumber(), 6);
    EXPECT_EQ(players->GetSelectedPlayerId(), 2);
    EXPECT_EQ(players->GetName(), "Mia");
}

TEST_F(PlayerManagerTest, AnEmptyNameShowsAsPlayer) {
    EXPECT_EQ(players->GetName(), "Player");
    players->UpdateNameData("");
    EXPECT_EQ(players->GetName(), "Player");
    // "Player" is put in only on reading. The record itself keeps the empty name.
    EXPECT_EQ(game.FlushedPlayerData().Name, "");
}

TEST_F(PlayerManagerTest, BackToTheMainMenuGivesControlBackToTheDoll) {
    game.gameManager->CharacterChanged(CharacterTypes::Overdog);
    game.gameManager->ResetToMainMenu();
    EXPECT_EQ(game.gameManager->CharacterType, CharacterTypes::Player);
    EXPECT_EQ(game.gameManager->GameType, GameTypes::InGame);
}

TEST(PlayerManagerWithoutConverter, ReadsFirstRunValuesAndNeverCrashes) {
    GameFixture game;
    auto& players = game.Add<PlayerManager>();
    game.gameManager->PlayerManager = &players;
    game.Start();
    platform::DebugLogCapture log;
    int notified = 0;
    players.OnCoinCountChanged.Subscribe([&](int) { ++notified; });
    players.CoinCountUpdated(10);
    EXPECT_EQ(players.GetTotalCoinCount(), 0);
    EXPECT_EQ(players.GetLevelNumber(), 1);
    // Subscribers are still told once, although the count stays at 0 with nowhere to keep it.
    EXPECT_EQ(notified, 1);
    EXPECT_TRUE(log.Contains("no saved-data converter"));
}

}  // namespace
