/*
 * Keeps two labels in step with the game by listening to events: entering the idle mode fills and
 * shows them, a coin change refills them, leaving hides them. Initialize subscribes and
 * UnsubscribeEvents undoes it, sharing the remembered player manager and its life token.
 */
#include "panels/IdlePanel.h"

#include <string>

#include "core/GameManager.h"
#include "doll/PlayerManager.h"
#include "platform/ui/Text.h"
#include "ui/UIManager.h"

void IdlePanel::Initialize(::UIManager& uiManager) {
    UIPanel::Initialize(uiManager);
    ::GameManager* gameManager = GetGameManager();
    if (!gameManager) return;
    gameManager->OnIdleEntered.Subscribe(this, &IdlePanel::OnIdleEntered);
    gameManager->OnIdleExit.Subscribe(this, &IdlePanel::OnIdleExit);
    if ((mPlayers = gameManager->PlayerManager)) {
        // The player manager may be destroyed before this panel; the token lets UnsubscribeEvents
        // find that out without touching the pointer.
        mPlayersLife = mPlayers->Watch();
        mPlayers->OnCoinCountChanged.Subscribe(this, &IdlePanel::OnCoinCountChanged);
    }
}

IdlePanel::~IdlePanel() {
    if (::GameManager* gameManager = GetGameManager()) IdlePanel::UnsubscribeEvents(*gameManager);
}

void IdlePanel::UnsubscribeEvents(::GameManager& gameManager) {
    gameManager.OnIdleEntered.Unsubscribe(this, &IdlePanel::OnIdleEntered);
    gameManager.OnIdleExit.Unsubscribe(this, &IdlePanel::OnIdleExit);
    if (mPlayers && !mPlayersLife.expired())
        mPlayers->OnCoinCountChanged.Unsubscribe(this, &IdlePanel::OnCoinCountChanged);
    // Cleared so that a second call, such as the destructor's, skips the coin event.
    mPlayers = nullptr;
}

void IdlePanel::ShowPanel() {
    UpdateLabels();
    UIPanel::ShowPanel();
}

void IdlePanel::UpdateLabels() {
    ::GameManager* gameManager = GetGameManager();
    if (!gameManager) return;
    if (LevelNumberText)
        LevelNumberText->SetText("LEVEL " + std::to_string(gameManager->CurrentLevelNumber()));
    if (TotalCoinText && gameManager->PlayerManager)
        TotalCoinText->SetText(std::to_string(gameManager->PlayerManager->GetTotalCoinCount()));
}
