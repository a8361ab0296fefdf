#pragma once
// What the physics world keeps for one collider. Internal to the physics library.
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <cstddef>
#include <memory>

#include "platform/math/Vector3.h"

namespace platform {

class Rigidbody;

struct ColliderProxy {
    std::unique_ptr<btCollisionShape> shape;
    // Stands for the collider in the query world (ray casts, sweeps, trigger tests). Its world
    // transform is the shape's pose.
    btCollisionObject object;
    // What bodies bounce off in the simulation, for static solid colliders and character capsules.
    btCollisionObject solid;
    bool inWorld = false;       // object is in the query world
    bool solidInWorld = false;  // solid is in the simulation
    int group = 0;
    bool shapeDirty = true;
    Vector3 builtScale{1, 1, 1};
    unsigned seenVersion = ~0u;  // transform version when the pose was last read
    std::size_t slot = 0;        // place in the world's list of colliders
    bool attachmentKnown = false;

    Rigidbody* body = nullptr;    // the simulated body this collider is part of
    const void* mover = nullptr;  // the body or character controller it moves with; nullptr = static

    // Its place among the trigger tracker's candidates (TriggerTracker::Role), or none.
    btBroadphaseProxy* pairProxy = nullptr;
    int pairRole = 0;

    unsigned shapeVersion = 0;  // counts the shapes built

    // What the last step's trigger tests saw: the pose, and what else their verdict rests on.
    btTransform lastStepPose = btTransform::getIdentity();
    bool hasLastStepPose = false;
    unsigned lastStepShape = 0;
    const void* lastStepMover = nullptr;
    bool lastStepTrigger = false;
};

}  // namespace platform
