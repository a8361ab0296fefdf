#pragma once
// Builds the game's interface: the "Interface" canvas with every panel in the order of Panels
// (loading, main menu, HUD, settings, message broadcast, tutorial, banner background; the level
// finished, idle and tip box reward places stay empty until those panels exist), and the UIManager
// on its own object under the game manager, holding them.
//
// The panels are built active; the UIManager's start-up initialises them, makes them inactive and
// shows the main menu.
#include "core/Enums.h"

class GameManager;
class UIManager;

namespace platform {
class Scene;
}

class InterfaceBuilder {
public:
    static constexpr const char* CANVAS = "Interface";
    static constexpr const char* UI_MANAGER = "UIManager";

    // Builds the canvas and the panels into `scene` and sets gameManager.UIManager.
    static UIManager& Build(platform::Scene& scene, GameManager& gameManager, GameMechanics mechanic);
};
