#pragma once
// Shows the level number being played ("LEVEL 3") and the player's money on two labels, and
// redraws them whenever PlayerManager raises OnCoinCountChanged.
//
// Scene references: Game (the game manager), LevelLabel and MoneyLabel. It starts listening in
// Start, which comes after every Awake of the scene, so the game manager's start-up has read the
// player record by then. It stops listening when destroyed, unless the player manager went first
// (a scene being unloaded). Labels or a game manager left unset are skipped.
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/ComponentLink.h"

class GameManager;
class PlayerManager;

namespace platform {
class Text;
}

class LevelAndMoneyLabels : public platform::Component {
public:
    static constexpr const char* LEVEL_PREFIX = "LEVEL ";

    platform::ComponentLink<::GameManager> Game;
    platform::ComponentLink<platform::Text> LevelLabel;
    platform::ComponentLink<platform::Text> MoneyLabel;

    void Start() override;
    void OnDestroy() override;

    // Writes the current level number and money into the labels.
    void Redraw();

private:
    void OnCoinCountChanged(int amount);

    platform::ComponentLink<::PlayerManager> mPlayerManager;
};
