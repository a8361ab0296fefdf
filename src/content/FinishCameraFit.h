#pragma once
// The finish camera's last place (on the CameraFinalPos anchor) frames a whole doll, feet to head and
// what she holds, in the upper part of the screen, between the money counter and the result page's
// title. A doll who has lost both legs is shorter and stands lower on the lift, so the anchor comes
// nearer to her by LEGLESS_SHIFT: she stays large and in the middle of that part. The camera takes the
// anchor's place when it starts its flight, so following the current doll each frame is enough. The
// game manager is found at Start.
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

class GameManager;

class FinishCameraFit : public platform::Component {
public:
    // Metres the anchor moves (on the finish's axes) for a doll without legs.
    static constexpr platform::Vector3 LEGLESS_SHIFT{0.0f, 0.04f, 3.0f};

    void Start() override;
    void Update() override;

private:
    GameManager* mGameManager = nullptr;
    platform::WeakLife mGameManagerLife;
    platform::Vector3 mHome;
};
