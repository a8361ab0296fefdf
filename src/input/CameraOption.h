#pragma once
// One camera set-up, copied by value: the camera's rotation and field of view and where it sits
// relative to what it follows. Position is carried and blended with the rest; the follow rules only
// write its x (the smoothed sideways place).
#include "platform/math/Vector3.h"

struct CameraOption {
    platform::Vector3 Position{};
    platform::Vector3 Rotation{};  // Euler angles in degrees (world)
    float Fov = 60.0f;             // vertical, degrees
    platform::Vector3 Offsets{};   // relative to the followed object (see CameraManager)

    bool operator==(const CameraOption&) const = default;
};
