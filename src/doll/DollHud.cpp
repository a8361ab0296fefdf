/*
 * Looks the panel up on each call, so no HUD pointer is held that could go stale.
 */
#include "doll/DollHud.h"

#include "core/GameManager.h"
#include "input/HudPanel.h"
#include "ui/UIManager.h"

void DollHud::UpdateScoreSliderValue(::GameManager* gameManager, int value) {
    if (!gameManager || !gameManager->UIManager) return;
    if (HudPanel* hud = gameManager->UIManager->GetPanelAs<HudPanel>(Panels::Hud))
        hud->UpdateScoreSliderValue(value);
}
