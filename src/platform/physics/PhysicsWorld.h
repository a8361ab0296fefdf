#pragma once
// The physics of one scene: a Bullet world stepped at the engine's fixed step, the trigger
// events, ray casts and the queries character controllers use.
//
// Getting one: PhysicsWorld::For(scene) returns the scene's world, creating it on first use on
// a root object named "PhysicsWorld" and registering it with the engine. Colliders, bodies and
// joints call it themselves when enabled, so game code only calls For to cast rays or to read
// Gravity. The world lives as long as that object (the scene owns it): do not destroy or switch
// off that object. Prefer making the world while setting up a scene (the first collider does
// it), not from inside a loop over the scene's root objects: it adds a root object.
//
// Each fixed step (after components' FixedUpdate and fixed-step tweens), in this order:
//   1. read the scene: colliders and kinematic bodies moved by code or tweens, dynamic bodies
//      whose objects were moved by code (placed there, velocity kept), changed shapes, bodies
//      and joints switched on or off
//   2. simulate 0.02 s with gravity
//   3. write the poses of dynamic bodies to their objects (parents before children)
//   4. trigger events (below)
// Queries (Raycast, character moves) first do step 1, so they see the scene as it is now.
//
// Trigger events. A pair of colliders overlaps when at least one is a trigger, at least one
// moves with a Rigidbody (dynamic or kinematic) or a CharacterController, and they do not move
// with the same one. When a pair starts overlapping, both sides get OnTriggerEnter(other); when
// it stops, OnTriggerExit(other). "Both sides" means every enabled component on the collider's
// object and, when the collider belongs to a body on another object, on the body's object too.
// Fast movers do not tunnel: each collider is swept from its pose at the last step to its pose
// now, and a pair that touched only in between gets Enter then Exit in the same step. A jump of
// more than MAX_SWEEP_DISTANCE in one step counts as a teleport and is not swept.
// Order within a step: first every Exit, then every Enter, each in order of the pair's collider
// ids (creation order), so two colliders of one body entering one trigger give two enters in a
// stable order. A collider that is disabled, switched off or destroyed ends its overlaps
// silently: no Exit is sent, and events already due for it this step are dropped. (A Rigidbody
// switched off alone leaves its colliders enabled but static: their overlaps with static
// triggers no longer count and end with an Exit.) Handlers may move, disable, create or destroy
// anything. A collider whose trigger events are switched off (Collider::SetTriggerEvents) forms no
// pair at all: it still blocks and is still hit by rays, but costs the trigger step nothing.
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"
#include "platform/engine/EngineSystem.h"

class btDiscreteDynamicsWorld;
class btCollisionWorld;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btConstraintSolver;

namespace platform {

class Scene;
class Collider;
class Rigidbody;
class Joint;
class Transform;
class TriggerTracker;

class PhysicsWorld : public Component, public EngineSystem {
public:
    static constexpr const char* HOST_OBJECT_NAME = "PhysicsWorld";
    // Longer moves in one step are teleports: not swept for triggers (12 units/s moves 0.24).
    static constexpr float MAX_SWEEP_DISTANCE = 2.0f;
    static constexpr Vector3 DEFAULT_GRAVITY{0.0f, -9.81f, 0.0f};

    static PhysicsWorld& For(Scene& scene);

    PhysicsWorld();
    ~PhysicsWorld() override;

    Vector3 Gravity() const { return mGravity; }
    void SetGravity(const Vector3& gravity);

    // Nearest collider along the ray within maxDistance (no limit by default). Triggers are hit
    // too unless hitTriggers is false. A zero or non-finite direction is logged and hits nothing.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = INFINITY, bool hitTriggers = true);
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                      float maxDistance = INFINITY, bool hitTriggers = true);

    // Brings the simulation up to date with the scene (step 1 above).
    void SyncTransforms();

    void Awake() override;
    void OnFixedStep(Engine& engine, float fixedDeltaTime) override;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;
    friend class CharacterController;

    void RegisterWithEngine();

    // --- registration (called by the components)
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void MarkColliderShapeDirty(Collider& collider);
    void ChangeTriggerEvents(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void MarkBodyDirty(Rigidbody& body);
    void ApplyBodyMode(Rigidbody& body);
    void RebuildBodyNow(Rigidbody& body);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    void MarkJointDirty(Joint& joint);
    void ApplyJointActivity(Joint& joint);
    btCollisionWorld& Queries() { return *mQueries; }

    // --- step 1
    void RefreshCollider(Collider& collider);
    void RefreshAttachment(Collider& collider);
    void RebuildShape(Collider& collider);
    void PlaceInBroadphase(Collider& collider, int group);
    void TakeOutOfBroadphase(Collider& collider);
    void RebuildBody(Rigidbody& body);
    void FollowTransform(Rigidbody& body);
    void UpdateCollidersOfMovedBodies();
    void UpdateColliderPoses(const std::vector<Collider*>& colliders);
    // Takes the scene's moved watched transforms and, when `keep`, finds their colliders and bodies.
    void CollectMoved(bool keep);
    void CollectReshapedBodies();
    void WakeBodiesNear(Collider& collider);
    void DetachJointsOf(const Rigidbody& body);
    void BuildJoints();
    void BuildJoint(Joint& joint);
    void TearDownJoint(Joint& joint);
    // --- step 3
    void WriteBackBodies();

    Vector3 mGravity = DEFAULT_GRAVITY;
    std::unique_ptr<btCollisionConfiguration> mConfiguration;
    std::unique_ptr<btCollisionDispatcher> mDispatcher;
    std::unique_ptr<btBroadphaseInterface> mBroadphase;
    std::unique_ptr<btConstraintSolver> mSolver;
    std::unique_ptr<btDiscreteDynamicsWorld> mDynamics;
    std::unique_ptr<btCollisionDispatcher> mQueryDispatcher;
    std::unique_ptr<btBroadphaseInterface> mQueryBroadphase;
    std::unique_ptr<btCollisionWorld> mQueries;
    std::unique_ptr<TriggerTracker> mTriggers;

    std::vector<Collider*> mColliders;
    std::vector<Rigidbody*> mBodies;
    std::vector<Joint*> mJoints;
    std::vector<Rigidbody*> mWriteOrder;
    // What moved since the last read of the scene (CollectMoved), in list order.
    std::vector<Transform*> mMovedTransforms;
    std::vector<Collider*> mMovedColliders;
    std::vector<Rigidbody*> mMovedBodies;
    bool mTopologyDirty = true;
    std::uint64_t mSeenParentChanges = 0;  // the scene's ParentChanges when attachments were found
    // The scene's WatchedPlacementChanges when the simulation last read the scene; NOT_SYNCED after any
    // change that is not a placement (a collider or body coming, going or changed).
    static constexpr std::uint64_t NOT_SYNCED = ~std::uint64_t{0};
    std::uint64_t mSyncedChanges = NOT_SYNCED;
    bool mJointsDirty = false;
    Engine* mEngine = nullptr;  // set while registered as a system
};

}  // namespace platform
