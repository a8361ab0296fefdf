#pragma once
// The finish camera's last place (on the CameraFinalPos anchor) frames a whole doll: her face in the
// top part of the screen, above the result page's title. A doll who has lost both legs stands lower
// on the lift, so the anchor comes down with her by LEGLESS_DROP and her face lands where a whole
// doll's would. The camera takes the anchor's place when it starts its flight, so following the
// current doll each frame is enough. The game manager is found at Start.
#include "platform/scene/Component.h"

class GameManager;

class FinishCameraFit : public platform::Component {
public:
    static constexpr float LEGLESS_DROP = 0.32f;  // metres her head stands lower without legs

    void Start() override;
    void Update() override;

private:
    GameManager* mGameManager = nullptr;
    platform::WeakLife mGameManagerLife;
    float mHomeY = 0.0f;
};
