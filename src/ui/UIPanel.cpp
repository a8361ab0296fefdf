/*
 * Shows and hides a panel through its object and its canvas group, and reports it to the
 * UIManager.
 */
#include "ui/UIPanel.h"

#include "core/Utilities.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/UIManager.h"

void UIPanel::Initialize(::UIManager& uiManager) {
    UIManager = &uiManager;
    if (::GameManager* gameManager = uiManager.GetGameManager()) CustomBehaviour::Initialize(*gameManager);
}

void UIPanel::ShowPanel() {
    if (!GetGameObject().ActiveInHierarchy()) GetGameObject().SetActive(true);
    Utilities::Open(GetCanvasGroup());
    SetCurrentPanel();
}

// The manager's current panel is not changed, so it may name a hidden one.
void UIPanel::HidePanel() {
    Utilities::Close(GetCanvasGroup());
}

void UIPanel::SetCurrentPanel() {
    if (UIManager) UIManager->SetCurrentUIPanel(this);
}

bool UIPanel::IsShown() {
    const platform::CanvasGroup* group = GetCanvasGroup();
    // A panel without a canvas group counts as shown while its object is active.
    return GetGameObject().ActiveInHierarchy() && (!group || group->Alpha > 0.0f);
}
