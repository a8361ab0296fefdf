#pragma once
// The idle club's overlay: the level number ("LEVEL 3") and the player's money. Shown from entering
// the club to leaving it; the money label follows every change of the player's money at once.
//
// Set-up: the UIManager calls Initialize(uiManager); it subscribes to OnIdleEntered, OnIdleExit and
// the player manager's OnCoinCountChanged (all removed when destroyed). Labels set by the interface
// builder. Main loop only.
#include "ui/UIPanel.h"

namespace platform {
class Text;
}

class PlayerManager;

class IdlePanel : public UIPanel {
public:
    platform::Text* TotalCoinText = nullptr;
    platform::Text* LevelNumberText = nullptr;

    // Also unsubscribes when destroyed without having woken up (a panel never shown).
    ~IdlePanel() override;
    using UIPanel::Initialize;
    void Initialize(::UIManager& uiManager) override;
    void ShowPanel() override;
    void UpdateLabels();
    // The tip box has its own pop-up: nothing to do here.
    void ShowTipBoxRewardPopup() {}

protected:
    void UnsubscribeEvents(::GameManager& gameManager) override;

private:
    void OnCoinCountChanged(int /*amount*/) { UpdateLabels(); }
    void OnIdleEntered() { ShowPanel(); }
    void OnIdleExit() { HidePanel(); }

    ::PlayerManager* mPlayers = nullptr;
    platform::WeakLife mPlayersLife;
};
