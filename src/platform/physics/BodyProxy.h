#pragma once
// What the physics world keeps for one rigid body. Internal to the physics library.
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/math/Vector3.h"

namespace platform {

class Collider;

struct BodyProxy {
    BodyProxy();

    std::unique_ptr<btCompoundShape> compound;
    // Stands in for the shape of a body without solid colliders (such a body pairs with nothing).
    btSphereShape placeholder{0.05f};
    std::unique_ptr<btRigidBody> body;
    // The centre-of-mass frame in the object's unscaled frame: body pose = object pose × principal.
    btTransform principal = btTransform::getIdentity();
    std::vector<Collider*> colliders;  // solid and trigger colliders that move with this body
    Vector3 computedInertia{1, 1, 1};
    bool inWorld = false;
    bool dirty = true;           // compound, mass or mode must be rebuilt before the next step
    unsigned seenVersion = ~0u;  // transform version after the last read or write
    std::size_t slot = 0;        // place in the world's list of bodies
};

}  // namespace platform
