/*
 * Completes and then fails a level, checking that only the failure notifies coin listeners and
 * saves, and that neither changes the balance.
 */
#include <gtest/gtest.h>

#include "core/GameFixture.h"
#include "core/JsonConverter.h"
#include "doll/PlayerManager.h"
#include "services/RewardManager.h"

namespace {

TEST(RewardManager, AFailedLevelPaysNothingButSavesAndRefreshesTheMoneyDisplays) {
    GameFixture game;
    GameManager& gm = *game.gameManager;
    gm.JsonConverter = &game.Add<JsonConverter>();
    gm.PlayerManager = &game.Add<PlayerManager>();
    gm.RewardManager = &game.Add<RewardManager>();
    game.Start();
    gm.PlayerManager->CoinCountUpdated(30);
    // Subscribing after the 30 coins were credited keeps that change out of the list.
    std::vector<int> notified;
    gm.PlayerManager->OnCoinCountChanged.Subscribe([&](int amount) { notified.push_back(amount); });
    // Pending and unrelated: only a flush of the store (the record's save) writes it.
    game.store->SetString("Unrelated", "x");

    gm.LevelCompleted();
    EXPECT_TRUE(notified.empty()) << "a completed level is paid by the result panel";
    gm.LevelFailed();

    // Listeners receive the amount of the change, 0, not the balance of 30, and exactly once.
    EXPECT_EQ(notified, (std::vector<int>{0}));
    EXPECT_FALSE(game.store->HasUnflushedChanges());
    EXPECT_EQ(gm.PlayerManager->GetTotalCoinCount(), 30);
}

}  // namespace
