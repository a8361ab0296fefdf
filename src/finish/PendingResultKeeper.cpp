/*
 * Saves what a completed level owes as one PendingResult on the JsonConverter, and later pays out
 * whatever is left of it. Record fills the result from the remote values and the current doll, and
 * Settle runs three helpers over it: doll, tip share, then reward. The helpers work on the
 * converter's live record rather than on a copy, and each clears and writes its own part before
 * handing it out, so a repeated Settle finds that part gone.
 */
#include "finish/PendingResultKeeper.h"

#include <algorithm>
#include <string>

#include "club/DollBridge.h"
#include "club/Overdog.h"
#include "club/OverdogManager.h"
#include "core/Constants.h"
#include "core/GameManager.h"
#include "core/JsonConverter.h"
#include "core/MoneyMath.h"
#include "doll/Player.h"
#include "doll/PlayerManager.h"
#include "platform/util/DebugLog.h"
#include "services/RemoteConfigManager.h"

namespace {

// These fallbacks apply only while there is no RemoteConfigManager.
constexpr int DEFAULT_REWARD = 50;
constexpr int DEFAULT_TIP_SHARE = 100;
constexpr int DEFAULT_TIP_CAPACITY = 500;

}  // namespace

void PendingResultKeeper::Record(GameManager& gameManager) {
    JsonConverter* converter = gameManager.JsonConverter;
    if (!converter) return;
    if (!converter->PendingResult.IsSettled()) {
        platform::DebugLog::Log("PendingResultKeeper: the result of level " +
                                std::to_string(converter->PendingResult.LevelNumber) +
                                " was still owed at the next completion; it is settled first");
        // The assignment below replaces the whole record, so an earlier debt has to be paid out
        // before it.
        Settle(gameManager);
    }
    const auto* remote = gameManager.RemoteConfigManager;
    PendingResult owed;
    owed.LevelNumber = std::clamp(gameManager.CurrentLevelNumber(), 1, Constants::MAX_LEVEL_NUMBER);
    // The amounts are fixed at completion, so a remote value that changes before settling does not
    // alter what is owed.
    owed.Reward = remote ? remote->GetLevelEndEarnedMoney() : DEFAULT_REWARD;
    owed.TipShare = remote ? remote->GetTipMoneyPerLevel() : DEFAULT_TIP_SHARE;
    // The run's doll as the overdog will take her on entering the club (asked of the player manager:
    // the hand-over itself happens then).
    Player* doll = gameManager.PlayerManager ? gameManager.PlayerManager->CurrentPlayer : nullptr;
    if (OverdogManager* overdogs = gameManager.OverdogManager; overdogs && doll) {
        owed.HasDoll = true;
        owed.DollData = overdogs->Dolls().SerializePlayer(doll->GetGameObject());
    }
    converter->PendingResult = owed;
    converter->WritePendingResult();
}

void PendingResultKeeper::Settle(GameManager& gameManager) {
    JsonConverter* converter = gameManager.JsonConverter;
    if (!converter || converter->PendingResult.IsSettled()) return;
    // This copy serves the log line only; the helpers below read and change the converter's
    // record.
    const PendingResult owed = converter->PendingResult;
    platform::DebugLog::Log("PendingResultKeeper: the result of level " + std::to_string(owed.LevelNumber) +
                            " was not taken before the game ended; settled now: reward " +
                            std::to_string(owed.Reward) + ", tip share " + std::to_string(owed.TipShare) +
                            (owed.HasDoll ? ", the finished doll boards the overdog" : ", no doll"));
    BoardTheDoll(gameManager);
    AddTheTipShare(gameManager);
    PayTheReward(gameManager);
}

void PendingResultKeeper::BoardTheDoll(GameManager& gameManager) {
    JsonConverter& converter = *gameManager.JsonConverter;
    OverdogManager* overdogs = gameManager.OverdogManager;
    // Without an overdog the doll stays owed, while the tip share and the reward are still
    // settled.
    if (!converter.PendingResult.HasDoll || !overdogs || !overdogs->Overdog) return;
    platform::GameObject* doll =
        overdogs->Dolls().Deserialize(converter.PendingResult.DollData, gameManager.GetScene());
    if (!doll) return;  // kept owed: a later start may build it
    converter.PendingResult.HasDoll = false;
    converter.PendingResult.DollData = {};
    converter.WritePendingResult();
    overdogs->Overdog->AddDoll(*doll);  // saves the carried dolls: the boarding and the cleared part
}

void PendingResultKeeper::AddTheTipShare(GameManager& gameManager) {
    JsonConverter& converter = *gameManager.JsonConverter;
    const int share = converter.PendingResult.TipShare;
    if (share <= 0) return;
    const auto* remote = gameManager.RemoteConfigManager;
    const int capacity = remote ? remote->GetTipBoxMaxCapacity() : DEFAULT_TIP_CAPACITY;
    // The box never goes above its capacity: with 480 in it, a share of 100 and a capacity of 500,
    // the sum of 580 becomes 500 and the other 80 is dropped.
    const int value = std::clamp(MoneyMath::Add(converter.TipBoxData.CurrentTipValue, share), 0, capacity);
    converter.PendingResult.TipShare = 0;
    converter.WritePendingResult();
    converter.UpdateTipBoxData(value);
}

// The level advance is made here only when the store never got it: the record still names the
// completed level.
void PendingResultKeeper::PayTheReward(GameManager& gameManager) {
    JsonConverter& converter = *gameManager.JsonConverter;
    const int reward = converter.PendingResult.Reward;
    PlayerData& record = converter.PlayerData;
    // If level 7 is owed and the record still says 7, it moves to 8; if it already says 8, the
    // numbers differ and no level is skipped. The last level never advances.
    const bool advance = record.LevelNumber == converter.PendingResult.LevelNumber &&
                         record.LevelNumber < Constants::MAX_LEVEL_NUMBER;
    // A zero reward must not stop here while the level advance is still missing.
    if (reward <= 0 && !advance) return;
    converter.PendingResult.Reward = 0;
    converter.WritePendingResult();
    // Raised before the payment splits into two paths, so the record holds the new level on both.
    if (advance) record.LevelNumber += 1;
    if (reward > 0 && gameManager.PlayerManager) {
        gameManager.PlayerManager->CoinCountUpdated(reward);
        return;
    }
    // Reached without a player manager, or when only the level advance is due; the coins then go
    // straight into the record, which is saved here.
    record.CoinCount = MoneyMath::Add(record.CoinCount, reward);
    converter.SavePlayerData();
}
