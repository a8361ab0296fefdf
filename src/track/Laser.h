#pragma once
// A laser gate: a glowing beam between two posts that can sweep sideways (about the sweeping
// part's local z) and tilt up and down (about the tilting part's local x), each back and forth
// forever at an even pace. The beam cuts the first body part that touches it.
//
// Scene references (LaserBeam, the two moving parts) are set by the builder and live as long as
// the laser. Initialised by Obstacles; the motions start in Initialize, from the parts' angles at
// that moment, and run for as long as the laser exists.
#include "platform/tween/TweenHandle.h"
#include "track/Obstacle.h"

class LaserBeam;

class Laser : public Obstacle {
public:
    ::LaserBeam* LaserBeam = nullptr;
    platform::Transform* LeftRightPart = nullptr;
    float LeftRightAngle = 0.0f;
    float LeftRightTime = 1.0f;
    bool isLeftRightEnabled = false;
    platform::Transform* UpDownPart = nullptr;
    float UpDownAngle = 0.0f;
    float UpDownTime = 1.0f;
    bool isUpDownEnabled = false;

    Laser() { ObstacleType = ::ObstacleType::Laser; }
    void Initialize(::GameManager& gameManager) override;
    bool Fired() const override;

private:
    platform::TweenHandle mLeftRight;
    platform::TweenHandle mUpDown;
};
