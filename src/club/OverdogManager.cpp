/*
 * Links the overdog to the store and to the game's events. At start-up the saved record is read
 * into the overdog, which then builds its dolls from it; later the overdog calls back here to
 * write each change. Entering the idle club makes the overdog the current character and puts the
 * last run's doll on board. Handlers check for a missing overdog, so a scene without one does
 * nothing here.
 */
#include "club/OverdogManager.h"

#include "club/Overdog.h"
#include "club/StandInDollBridge.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/JsonConverter.h"
#include "platform/storage/JsonRecord.h"
#include "platform/util/DebugLog.h"

void OverdogManager::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    // Must run before the overdog's own Initialize, which builds the carried dolls from the record
    // loaded here.
    Load();
    if (Overdog) Overdog->Initialize(gameManager);
    for (CustomBehaviour* target : IndicatorTargets)
        if (target) target->Initialize(gameManager);
    gameManager.OnIdleEntered.Subscribe(this, &OverdogManager::OnIdleStarted);
    gameManager.OnIdleExit.Subscribe(this, &OverdogManager::OnIdleExit);
    gameManager.OnCharacterChanged.Subscribe(this, &OverdogManager::OnCharacterChanged);
    gameManager.OnStartGame.Subscribe(this, &OverdogManager::OnStartGame);
}

// Mirrors the four subscriptions in Initialize; an event added there needs its counterpart here.
void OverdogManager::UnsubscribeEvents(::GameManager& gameManager) {
    gameManager.OnIdleEntered.Unsubscribe(this, &OverdogManager::OnIdleStarted);
    gameManager.OnIdleExit.Unsubscribe(this, &OverdogManager::OnIdleExit);
    gameManager.OnCharacterChanged.Unsubscribe(this, &OverdogManager::OnCharacterChanged);
    gameManager.OnStartGame.Unsubscribe(this, &OverdogManager::OnStartGame);
}

DollBridge& OverdogManager::Dolls() {
    // The fallback is made on first use, and loading saved dolls already counts as use. A bridge
    // meant to build those dolls has to be set before Initialize.
    if (!mDolls) mDolls = std::make_shared<StandInDollBridge>();
    return *mDolls;
}

platform::GameObject* OverdogManager::LastRunDoll() {
    return Dolls().LastRunDoll(GetScene());
}

void OverdogManager::Save() {
    if (!Overdog) return;
    WriteRecord();
    GameServices::Of(GetEngine()).Preferences().Flush();
}

void OverdogManager::WriteRecord() {
    if (!Overdog) return;
    platform::WriteJson(Overdog->OverdogData, mSaveText);
    GameServices::Of(GetEngine()).Preferences().SetString(SAVE_KEY, mSaveText);
}

void OverdogManager::Load() {
    platform::PreferenceStore& store = GameServices::Of(GetEngine()).Preferences();
    if (!Overdog || !store.HasKey(SAVE_KEY)) return;
    ::OverdogData saved;
    platform::JsonReadReport report;
    // Parsed into a local record, so a failed read leaves the overdog's own list as it was.
    if (!platform::FromJson(store.GetString(SAVE_KEY), saved, &report)) {
        store.KeepAside(SAVE_KEY, report.Refused);
        platform::DebugLog::Log(
            "OverdogManager: the carried dolls cannot be read; the overdog starts without them");
        return;
    }
    Overdog->OverdogData.Dolls = std::move(saved.Dolls);
}

void OverdogManager::OnIdleStarted() {
    ::GameManager* gameManager = GetGameManager();
    if (!gameManager) return;
    gameManager->CharacterChanged(CharacterTypes::Overdog);
    platform::GameObject* doll = LastRunDoll();
    // Entering the idle club without a doll from a run is normal: the character has changed by
    // then, and only the boarding is skipped.
    if (!doll || !Overdog) return;
    // The finished doll was owed from the level's completion on; boarding her takes it, in the
    // same save.
    if (JsonConverter* converter = gameManager->JsonConverter) {
        converter->PendingResult.HasDoll = false;
        converter->PendingResult.DollData = {};
        converter->WritePendingResult();
    }
    Overdog->AddDoll(*doll);
}

void OverdogManager::OnIdleExit() {
    if (Overdog) Overdog->StopMovement();
}

void OverdogManager::OnCharacterChanged(CharacterTypes character) {
    // A change to another character does not stop the overdog; leaving the idle club does.
    if (character == CharacterTypes::Overdog && Overdog) Overdog->StartMovement();
}

void OverdogManager::OnStartGame() {
    // Only position and rotation go back to the start; the carried dolls stay on board.
    if (Overdog) Overdog->ResetProperties();
}
