/*
 * Chooses between two pairs of reason and hint by whether the doll fell off the track, and writes
 * the labels on start, on enable and at each failure once subscribed.
 */
#include "panels/FailReasonCard.h"

#include "core/GameManager.h"
#include "doll/Player.h"
#include "doll/PlayerManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"

void FailReasonCard::Start() {
    if (!GetGameManager())
        if (auto* gameManager = GetEngine().FindObjectOfType<::GameManager>(true)) Initialize(*gameManager);
    ShowWhy();
}

void FailReasonCard::OnEnable() {
    if (GetGameManager()) ShowWhy();
}

void FailReasonCard::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    // Start and outside callers may both get here; the flag keeps the handler from being added
    // twice.
    if (mSubscribed) return;
    gameManager.OnLevelFailed.Subscribe(this, &FailReasonCard::OnLevelFailed);
    mSubscribed = true;
}

void FailReasonCard::UnsubscribeEvents(::GameManager& gameManager) {
    if (!mSubscribed) return;
    gameManager.OnLevelFailed.Unsubscribe(this, &FailReasonCard::OnLevelFailed);
    mSubscribed = false;
}

void FailReasonCard::ShowWhy() {
    const ::GameManager* gameManager = GetGameManager();
    const Player* doll =
        gameManager && gameManager->PlayerManager ? gameManager->PlayerManager->CurrentPlayer : nullptr;
    // Without a manager or a doll the pieces text stands in until a later call.
    const bool offTrack = doll && doll->FellOffTrack();
    if (Reason) Reason->SetText(offTrack ? OFF_TRACK_REASON : PIECES_REASON);
    if (Hint) Hint->SetText(offTrack ? OFF_TRACK_HINT : PIECES_HINT);
}
