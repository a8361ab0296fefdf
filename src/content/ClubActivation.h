#pragma once
// Shows the club only while it is played: hidden once the game has started up, shown when the idle
// club is entered, hidden again when the game goes back to a run (ResetToMainMenu). The club's
// managers are initialised while it is still shown, so they find everything in it.
//
// It also initialises the club's exit trigger and tip box with the game manager. Lives on an object outside
// the club (it must keep running while the club is hidden).
#include <vector>

#include "platform/scene/Component.h"

namespace platform {
class GameObject;
}

class ClubExitTrigger;
class GameManager;
class TipBox;

class ClubActivation : public platform::Component {
public:
    // Switched on and off together (the club root and its overlay).
    std::vector<platform::GameObject*> Shown;
    ClubExitTrigger* Exit = nullptr;
    ::TipBox* TipBox = nullptr;

    void Start() override;
    void OnDestroy() override;
    void Show(bool shown);

private:
    void OnIdleEntered() { Show(true); }
    void OnResetToMainMenu() { Show(false); }

    GameManager* mGameManager = nullptr;
    platform::WeakLife mGameManagerLife;
};
