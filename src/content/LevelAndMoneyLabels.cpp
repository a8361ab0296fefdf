/*
 * Keeps two labels in step with the game: Start subscribes to the player manager's coin event and
 * draws once, and each event then redraws both labels from the managers' current values.
 */
#include "content/LevelAndMoneyLabels.h"

#include "core/GameManager.h"
#include "doll/PlayerManager.h"
#include "platform/ui/Text.h"

void LevelAndMoneyLabels::Start() {
    ::GameManager* gameManager = Game.Get();
    if (gameManager && gameManager->PlayerManager) {
        mPlayerManager = gameManager->PlayerManager;
        mPlayerManager->OnCoinCountChanged.Subscribe(this, &LevelAndMoneyLabels::OnCoinCountChanged);
    }
    // Drawn even without a player manager, so the level number shows anyway.
    Redraw();
}

void LevelAndMoneyLabels::OnDestroy() {
    if (::PlayerManager* playerManager = mPlayerManager.Get())
        playerManager->OnCoinCountChanged.Unsubscribe(this, &LevelAndMoneyLabels::OnCoinCountChanged);
}

// The amount is ignored because Redraw reads the total afresh.
void LevelAndMoneyLabels::OnCoinCountChanged(int /*amount*/) {
    Redraw();
}

void LevelAndMoneyLabels::Redraw() {
    const ::GameManager* gameManager = Game.Get();
    if (!gameManager) return;
    if (platform::Text* level = LevelLabel.Get())
        level->SetText(LEVEL_PREFIX + std::to_string(gameManager->CurrentLevelNumber()));
    if (platform::Text* money = MoneyLabel.Get()) {
        // Without a player manager the label shows 0.
        const int total = gameManager->PlayerManager ? gameManager->PlayerManager->GetTotalCoinCount() : 0;
        money->SetText(std::to_string(total));
    }
}
