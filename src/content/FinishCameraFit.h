#pragma once
// The finish camera's places frame a whole doll, feet to head and what she holds. The camera flies to
// the performance place (CameraPerformPos) when she steps on the podium: near her, so she is large
// while she performs. When the result page opens it glides to the result place (CameraFinalPos),
// farther back, where she stands in the upper part of the screen, between the money counter and the
// result page's card. A doll who has lost both legs is shorter and stands lower on the lift, so each
// place comes nearer to her by its legless shift: she stays large and in the middle of her part of
// the screen. The camera takes a place when it starts moving to it, so following the current doll
// each frame is enough. The game manager is found at Start.
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

class GameManager;

class FinishCameraFit : public platform::Component {
public:
    // Metres the result place moves (on the finish's axes) for a doll without legs.
    static constexpr platform::Vector3 LEGLESS_SHIFT{0.0f, 0.04f, 3.0f};
    // Seconds the camera takes to glide from her performance to its place for the result page.
    static constexpr float GLIDE_SECONDS = 0.5f;

    // Metres this place moves for a doll without legs.
    platform::Vector3 LeglessShift = LEGLESS_SHIFT;
    // The result place: the camera glides here when the result page opens at the finish.
    bool GlideOnResultPage = false;

    void Start() override;
    void Update() override;

private:
    void FollowDoll();
    bool ResultPageShown() const;
    void GlideCameraHere();

    GameManager* mGameManager = nullptr;
    platform::WeakLife mGameManagerLife;
    platform::Vector3 mHome;
    bool mPageWasShown = false;
};
