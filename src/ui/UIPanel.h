#pragma once
// Base of every full-screen panel. Panels are shown and hidden through the canvas group on their own
// object, never destroyed: ShowPanel activates the object when it is not active, opens the group
// (alpha 1, blocks input, interactable) and makes the panel the manager's current one; HidePanel
// closes the group (alpha 0, input passes through) and leaves the object active.
//
// Set-up: the UIManager calls Initialize(uiManager) on every panel in the order of Panels; the panel
// takes the manager's game manager as its own. Overrides call UIPanel::Initialize first.
// OnEscapeClicked is a callback slot no panel uses. Main loop only.
#include <functional>

#include "core/CustomBehaviour.h"

class UIManager;

class UIPanel : public CustomBehaviour {
public:
    using CustomBehaviour::Initialize;

    ::UIManager* UIManager = nullptr;
    std::function<void()> OnEscapeClicked;

    virtual void Initialize(::UIManager& uiManager);
    virtual void ShowPanel();
    virtual void HidePanel();
    virtual void SetCurrentPanel();
    virtual void EscapeClicked() {}

    // The panel is on screen: its object is active and its group open.
    bool IsShown();
};
