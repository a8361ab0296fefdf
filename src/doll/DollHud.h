#pragma once
// The doll's call to the in-game HUD: the skin score slider of the interface manager's HUD panel.
// Without an interface manager or a HUD panel (a doll tested on its own) the call does nothing.
class GameManager;

class DollHud {
public:
    static void UpdateScoreSliderValue(::GameManager* gameManager, int value);
};
