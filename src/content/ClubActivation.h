#pragma once
// Shows the club only while it is played: hidden once the game has started up, shown when the idle
// club is entered, hidden again when the game goes back to a run (ResetToMainMenu). The club's
// managers are initialised while it is still shown, so they find everything in it.
//
// It also initialises the club's own exit (when the level finish platform has not taken it over) and
// tip box with the game manager. Without a camera manager (a club on its own) it also does the
// camera's part of leaving: 1.1 s after the idle exit, back to the menu and straight into the next
// run. Lives on an object outside the club (it must keep running while the club is hidden).
#include <utility>
#include <vector>

#include "platform/scene/Component.h"

namespace platform {
class GameObject;
}

class NextLevelTrigger;
class GameManager;
class TipBox;

class ClubActivation : public platform::Component {
public:
    // Switched on and off together (the club root and its overlay).
    std::vector<platform::GameObject*> Shown;
    // Switched off while the club is shown: what stands between the idle camera and the club, and
    // the level's finish in front of it. Only what was on is switched back on when the club goes.
    std::vector<platform::GameObject*> HiddenWhileShown;
    NextLevelTrigger* Exit = nullptr;
    ::TipBox* TipBox = nullptr;

    void Start() override;
    void OnDestroy() override;
    void Show(bool shown);

private:
    void OnIdleEntered() { Show(true); }
    void OnResetToMainMenu() { Show(false); }
    void OnIdleExit();

    std::vector<std::pair<platform::GameObject*, platform::WeakLife>> mHidden;
    GameManager* mGameManager = nullptr;
    platform::WeakLife mGameManagerLife;
};
