#pragma once
// The doll's call to the in-game HUD: the skin score slider. The HUD panel arrives separately; until
// it is wired in here the call does nothing.
class GameManager;

class DollHud {
public:
    static void UpdateScoreSliderValue(::GameManager* gameManager, int value);
};
