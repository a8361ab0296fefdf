#pragma once
// A half-line in world space: an origin and a unit direction.
//
// The main camera builds one through a screen point (ScreenPointToRay); PhysicsWorld::Raycast
// takes it. Header-only, so any layer can produce rays without linking the physics library.
#include "platform/math/Vector3.h"

namespace platform {

struct Ray {
    Vector3 Origin;
    Vector3 Direction{0, 0, 1};

    Ray() = default;
    // The direction is normalised; a zero direction stays zero (ray casts refuse it).
    Ray(const Vector3& origin, const Vector3& direction)
        : Origin(origin), Direction(direction.Normalized()) {}

    Vector3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

}  // namespace platform
