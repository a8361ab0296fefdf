#pragma once
// The run's style gauge slides up off the top of the screen once she has reached the finish: the
// camera then flies close to her, and her face comes up where the gauge stands. The gauge stays
// away while the HUD is up and is back home the next time the HUD is hidden and shown again.
// It also steps away during a row's close-up (a body resizer, a skill row), whose signs the close
// camera brings up under it, and comes back when the run's camera does.
// Set-up: on the gauge's group (a rectangle holding the gauge and its label); the HUD builder sets
// Panel. The game manager is found at Start.
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

class GameManager;
class HudPanel;

class HudStyleBarTuck : public platform::Component {
public:
    static constexpr float TUCK_HEIGHT = 460.0f;  // canvas units up: the gauge and its label off the top
    static constexpr float TUCK_SECONDS = 0.3f;

    HudPanel* Panel = nullptr;

    void Start() override;
    void Update() override;
    bool Tucked() const { return mTucked; }

private:
    bool AtTheFinish() const;
    bool InACloseUp() const;
    void Place() const;

    GameManager* mGameManager = nullptr;
    platform::WeakLife mGameManagerLife;
    platform::Vector2 mHome{};
    bool mTucked = false;
    float mShare = 0.0f;  // 0 home, 1 off the top
};
