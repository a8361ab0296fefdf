#pragma once
// The nearest collider a ray cast met.
//
// A snapshot: the collider pointer stays valid until that collider is destroyed (at the end of
// the frame in which its object or the component was destroyed), so read it in the same frame.
#include "platform/math/Vector3.h"

namespace platform {

class Collider;
class Rigidbody;
class GameObject;

struct RaycastHit {
    Vector3 Point;          // where the ray met the surface, in world space
    Vector3 Normal;         // surface normal there, facing the ray's origin
    float Distance = 0.0f;  // from the ray's origin to Point
    Collider* HitCollider = nullptr;
    Rigidbody* HitRigidbody = nullptr;  // the body the collider belongs to, if any

    GameObject& GetGameObject() const;
};

}  // namespace platform
