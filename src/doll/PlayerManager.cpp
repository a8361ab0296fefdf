/*
 * Serves the player record to the rest of the game and ties this manager to the game manager's
 * events. Getters and setters alike fetch the record through Record() on each call and keep no
 * copy. Without a record, setters return before changing anything, while getters fall back on a
 * shared first-run record. Initialize makes the event subscriptions, and UnsubscribeEvents has to
 * mirror them.
 */
#include "doll/PlayerManager.h"

#include <limits>

#include "core/GameManager.h"
#include "core/JsonConverter.h"
#include "doll/Player.h"
#include "doll/PlayerSerializer.h"
#include "platform/util/DebugLog.h"

namespace {

int SaturatingAdd(int total, int amount) {
    // The sum is formed in long long, where two int values cannot overflow, and is narrowed once
    // it is known to fit. For example, 2147483640 + 10 gives 2147483650, which is above the int
    // limit and becomes 2147483647.
    long long sum = static_cast<long long>(total) + amount;
    if (sum > std::numeric_limits<int>::max() || sum < std::numeric_limits<int>::min()) {
        platform::DebugLog::Log("PlayerManager: the coin count " + std::to_string(total) + " + " +
                                std::to_string(amount) +
                                " is beyond what can be held; it stops at the limit");
        // Outside the int range the sum cannot be zero, so its sign alone tells which limit was
        // passed.
        sum = sum > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
    return static_cast<int>(sum);
}

const PlayerData& FirstRunRecord() {
    // Built on first use and kept until the program ends, so the references that the getters take
    // to it stay valid.
    static const PlayerData record = PlayerData::FirstRun();
    return record;
}

}  // namespace

void PlayerManager::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    if (Serializer) Serializer->Initialize(gameManager);
    // The game manager asks for the doll's hit points when the club opens: the current doll's.
    gameManager.SetDollHitPointsSource([this, life = Watch()] {
        // The game manager may keep this callback longer than this object lives, so the weak life
        // is tested first and CurrentPlayer is not read through a dead pointer. The doll is looked
        // up at the time of the call, so a change of level needs no new registration; with no doll
        // the answer is 0.
        return !life.expired() && CurrentPlayer ? CurrentPlayer->GetHPofDoll() : 0;
    });
    gameManager.OnStartGame.Subscribe(this, &PlayerManager::OnStartGame);
    gameManager.OnResetToMainMenu.Subscribe(this, &PlayerManager::OnResetToMainMenu);
    gameManager.OnGameFinished.Subscribe(this, &PlayerManager::OnGameFinished);
    gameManager.OnIdleExit.Subscribe(this, &PlayerManager::OnIdleExit);
}

void PlayerManager::UnsubscribeEvents(::GameManager& gameManager) {
    // An event subscribed in Initialize needs its matching line here, with the same object and
    // method.
    gameManager.OnStartGame.Unsubscribe(this, &PlayerManager::OnStartGame);
    gameManager.OnResetToMainMenu.Unsubscribe(this, &PlayerManager::OnResetToMainMenu);
    gameManager.OnGameFinished.Unsubscribe(this, &PlayerManager::OnGameFinished);
    gameManager.OnIdleExit.Unsubscribe(this, &PlayerManager::OnIdleExit);
}

void PlayerManager::OnResetToMainMenu() {
    if (::GameManager* gameManager = GetGameManager()) gameManager->CharacterChanged(CharacterTypes::Player);
}

void PlayerManager::CoinCountUpdated(int amount) {
    UpdateCoinCountData(amount);
    // Raises the amount asked for, not the change achieved. If the total is 7 below the limit and
    // 10 is added, it grows by 7 and listeners still receive 10, so a display should read the
    // total.
    OnCoinCountChanged.Raise(amount);
}

void PlayerManager::UpdateCoinCountData(int amount) {
    ::PlayerData* record = Record();
    if (!record) return;
    record->CoinCount = SaturatingAdd(record->CoinCount, amount);
    Save();
}

int PlayerManager::GetTotalCoinCount() const {
    const ::PlayerData* record = Record();
    return (record ? *record : FirstRunRecord()).CoinCount;
}

void PlayerManager::UpdateLevelData() {
    ::PlayerData* record = Record();
    if (!record) return;
    record->LevelNumber = SaturatingAdd(record->LevelNumber, 1);
    Save();
}

int PlayerManager::GetLevelNumber() const {
    const ::PlayerData* record = Record();
    return (record ? *record : FirstRunRecord()).LevelNumber;
}

int PlayerManager::GetSelectedLevelNumber() const {
    const ::PlayerData* record = Record();
    return (record ? *record : FirstRunRecord()).SelectedLevelNumber;
}

void PlayerManager::UpdateSelectedLevelNumber(int number) {
    ::PlayerData* record = Record();
    if (!record) return;
    record->SelectedLevelNumber = number;
    Save();
}

std::string PlayerManager::GetName() const {
    const ::PlayerData* record = Record();
    const std::string& name = (record ? *record : FirstRunRecord()).Name;
    // The default is substituted on reading alone; the stored name stays empty.
    return name.empty() ? DEFAULT_PLAYER_NAME : name;
}

void PlayerManager::UpdateNameData(const std::string& name) {
    ::PlayerData* record = Record();
    if (!record) return;
    record->Name = name;
    Save();
}

int PlayerManager::GetSelectedPlayerId() const {
    const ::PlayerData* record = Record();
    return (record ? *record : FirstRunRecord()).SelectedPlayerId;
}

void PlayerManager::UpdateSelectedPlayerId(int id) {
    ::PlayerData* record = Record();
    if (!record) return;
    record->SelectedPlayerId = id;
    Save();
}

::PlayerData* PlayerManager::Record() const {
    const ::GameManager* gameManager = GetGameManager();
    // The pointer leads into the converter's own record, so edits through it are what
    // SavePlayerData later writes. It is borrowed and must not outlive the converter.
    if (gameManager && gameManager->JsonConverter) return &gameManager->JsonConverter->PlayerData;
    // The flag is mutable because const getters come through here too; without it, each read would
    // log again.
    if (!mMissingConverterLogged) {
        mMissingConverterLogged = true;
        platform::DebugLog::Log("PlayerManager: no saved-data converter; the player record is not kept");
    }
    return nullptr;
}

void PlayerManager::Save() {
    if (::GameManager* gameManager = GetGameManager(); gameManager && gameManager->JsonConverter)
        gameManager->JsonConverter->SavePlayerData();
}
