// The scene's physics world.
//
// Sections:
//   1. host and lifetime      For, construction, engine registration, teardown
//   2. registration           colliders, bodies and joints coming and going
//   3. reading the scene      attachments, shapes, body rebuilds, poses (SyncTransforms)
//   4. joints                 building and tearing down constraints
//   5. the step               simulation, write-back, triggers
//   6. ray casts
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/BodyProxy.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderProxy.h"
#include "platform/physics/CollisionGroups.h"
#include "platform/physics/Joint.h"
#include "platform/physics/JointProxy.h"
#include "platform/physics/PhysicsLookupKinds.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeSizes.h"
#include "platform/physics/TriggerTracker.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/util/DebugLog.h"

namespace platform {

using BulletConvert::FromBt;
using BulletConvert::Pose;
using BulletConvert::ToBt;

namespace {

// Colliders on a body's child objects may drift this far from their place in the compound
// before the compound is rebuilt.
constexpr float CHILD_DRIFT = 1e-4f;

// The pose leaves scale out, since a Bullet transform holds rotation and position here; scale goes
// into the shapes through CreateShape instead.
btTransform ObjectPose(const Transform& t) {
    return Pose(t.Position(), t.Rotation());
}

// Counts the ancestors: 0 for a root, 2 for a grandchild. WriteBackBodies sorts by it so that
// parents are written before their children.
int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent()) ++depth;
    return depth;
}

// Bullet damps by a fraction per second; the game's drag slows by 1 / (1 + drag × dt) per step.
float DampingFor(float drag) {
    // Solves (1 - damping)^step = 1 / (1 + drag × step) for the damping. With a step of 0.02 and a
    // drag of 1, one step keeps 0.9804 of the speed; raised to the power 50 that is about 0.37 per
    // second, so the damping is about 0.63. A drag of 0 gives 0.
    const float step = Time::DEFAULT_FIXED_DELTA_TIME;
    const float perStep = 1.0f / (1.0f + drag * step);
    return std::clamp(1.0f - std::pow(perStep, 1.0f / step), 0.0f, 1.0f);
}

// Bullet multiplies the motion on each axis by its factor, so 0 holds a frozen axis still and 1
// leaves it free.
btVector3 FreezeFactors(unsigned flags, unsigned xFlag, unsigned yFlag, unsigned zFlag) {
    return {flags & xFlag ? 0.0f : 1.0f, flags & yFlag ? 0.0f : 1.0f, flags & zFlag ? 0.0f : 1.0f};
}

bool Differs(const btTransform& a, const btTransform& b) {
    return a.getOrigin().distance2(b.getOrigin()) > CHILD_DRIFT * CHILD_DRIFT ||
           std::abs(a.getRotation().dot(b.getRotation())) < 1.0f - 1e-6f;
}

// Goes through the virtual ShapePose, so a collider that overrides its pose, such as an upright
// character capsule, is placed by its own rule and not by the object's rotation.
btTransform CurrentShapePose(const Collider& c) {
    Vector3 position;
    Quaternion rotation;
    c.ShapePose(position, rotation);
    return Pose(position, rotation);
}

}  // namespace

// ---------------------------------------------------------------- 1. host and lifetime

PhysicsWorld& PhysicsWorld::For(Scene& scene) {
    // A root that has the host's name but no PhysicsWorld component is passed over, and the search
    // goes on.
    for (GameObject* root : scene.Roots())
        if (root->Name() == HOST_OBJECT_NAME)
            if (auto* world = root->GetComponent<PhysicsWorld>()) return *world;
    GameObject& host = scene.CreateObject(HOST_OBJECT_NAME);
    PhysicsWorld& world = host.AddComponent<PhysicsWorld>();
    // Awake registers as well. Whichever call comes first does the work and the other returns at
    // once, because mEngine is set by then.
    world.RegisterWithEngine();
    return world;
}

namespace {

// Pairs in the simulation only where one side is a dynamic body: static solids, character capsules
// and kinematic bodies push nothing on each other, yet each such pair would cost a contact test at
// every step (a full club is dozens of posed kinematic dolls). A body changing mode leaves the
// simulation and joins it again, so its pairs are filtered afresh.
struct OnlyPairsThatPush final : btOverlapFilterCallback {
    // A filter callback replaces Bullet's own group and mask test, so that test has to be repeated
    // here first. Two solids fail it already: group SOLID (1) against mask BODY (2) gives 0. A
    // kinematic body and a solid pass it and are turned away by the last line.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        const auto* first = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* second = static_cast<const btCollisionObject*>(b->m_clientObject);
        return !first->isStaticOrKinematicObject() || !second->isStaticOrKinematicObject();
    }
};
// Holds no state, so all worlds can share it. The pair cache keeps a plain pointer to it, which is
// why it lives at namespace scope.
OnlyPairsThatPush gOnlyPairsThatPush;

}  // namespace

// Builds two Bullet worlds on one collision configuration: mDynamics is stepped, mQueries serves
// ray casts and the trigger tracker. Bullet keeps plain pointers to the dispatchers, broadphases
// and solver, so these must outlive the worlds that use them.
PhysicsWorld::PhysicsWorld()
    : mConfiguration(std::make_unique<btDefaultCollisionConfiguration>()),
      mDispatcher(std::make_unique<btCollisionDispatcher>(mConfiguration.get())),
      mBroadphase(std::make_unique<btDbvtBroadphase>()),
      mSolver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      mDynamics(std::make_unique<btDiscreteDynamicsWorld>(mDispatcher.get(), mBroadphase.get(), mSolver.get(),
                                                          mConfiguration.get())) {
    mDynamics->setGravity(ToBt(mGravity));
    mBroadphase->getOverlappingPairCache()->setOverlapFilterCallback(&gOnlyPairsThatPush);
    // Statics do not move on their own: their bounds are updated when they are moved.
    mDynamics->setForceUpdateAllAabbs(false);
    mQueryDispatcher = std::make_unique<btCollisionDispatcher>(mConfiguration.get());
    // Held by its concrete type until the flag is set, because m_deferedcollide belongs to
    // btDbvtBroadphase and not to the general broadphase interface.
    auto queryBroadphase = std::make_unique<btDbvtBroadphase>();
    // The query world is never stepped, so nothing reads its pair cache: moving an object there
    // must not look for the pairs it forms (the trigger tracker keeps pairs of its own).
    queryBroadphase->m_deferedcollide = true;
    mQueryBroadphase = std::move(queryBroadphase);
    mQueries = std::make_unique<btCollisionWorld>(mQueryDispatcher.get(), mQueryBroadphase.get(),
                                                  mConfiguration.get());
    mTriggers = std::make_unique<TriggerTracker>(*mQueries);
}

// Components can outlive the world, so each is left with a null world pointer and will not call
// back into it. Joints go first because their constraints refer to the rigid bodies, and those
// must still be there when the constraints are removed.
PhysicsWorld::~PhysicsWorld() {
    if (mEngine) mEngine->RemoveSystem(*this);
    // Leave every component without a world, taking its Bullet objects out first.
    for (Joint* j : mJoints) {
        TearDownJoint(*j);
        j->mWorld = nullptr;
    }
    for (Rigidbody* b : mBodies) {
        if (b->mProxy->inWorld) mDynamics->removeRigidBody(b->mProxy->body.get());
        b->mProxy->inWorld = false;
        // The list is emptied without touching the colliders' own body pointers; the loop over the
        // colliders below clears those.
        b->mProxy->colliders.clear();
        b->mWorld = nullptr;
    }
    for (Collider* c : mColliders) {
        ColliderProxy& p = *c->mProxy;
        mTriggers->Forget(*c);
        TakeOutOfBroadphase(*c);
        p.body = nullptr;
        p.mover = nullptr;
        c->mWorld = nullptr;
    }
}

void PhysicsWorld::Awake() {
    RegisterWithEngine();
}

void PhysicsWorld::RegisterWithEngine() {
    if (mEngine) return;
    mEngine = &GetEngine();
    mEngine->AddSystem(*this);
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
        DebugLog::Log("PhysicsWorld: gravity must be finite; kept the old gravity");
        return;
    }
    mGravity = gravity;
    mDynamics->setGravity(ToBt(gravity));
    // Bodies that have gravity switched off must stay at zero whatever the world's value is.
    for (Rigidbody* b : mBodies)
        if (!b->mUseGravity) b->mProxy->body->setGravity(btVector3(0, 0, 0));
}

// ---------------------------------------------------------------- 2. registration

void PhysicsWorld::AddCollider(Collider& collider) {
    // Clearing the mark makes the next SyncTransforms walk all colliders and bodies and not just
    // the moved ones. The other registration and marking methods do the same.
    mSyncedChanges = NOT_SYNCED;
    if (std::find(mColliders.begin(), mColliders.end(), &collider) != mColliders.end()) return;
    // The slot equals the index in mColliders. CollectMoved sorts by it to visit moved colliders
    // in list order, so RemoveCollider has to keep the slots free of gaps.
    collider.mProxy->slot = mColliders.size();
    mColliders.push_back(&collider);
    collider.GetTransform().WatchPlacement();
    ColliderProxy& p = *collider.mProxy;
    // Resets what a former registration may have left behind: the attachment is looked up afresh,
    // the pose is read again, and the next trigger step has no earlier pose to compare with.
    p.attachmentKnown = false;
    p.seenVersion = ~0u;
    p.hasLastStepPose = false;
    collider.mWorld = this;
    // The life token lets the collider find out that this world is gone before it uses its
    // pointer.
    collider.mWorldLife = Watch();
    // A character controller carries the colliders below it: they must look again.
    if (dynamic_cast<CharacterController*>(&collider)) mTopologyDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    mSyncedChanges = NOT_SYNCED;
    auto it = std::find(mColliders.begin(), mColliders.end(), &collider);
    if (it == mColliders.end()) return;
    // Drops the collider's overlaps without sending an exit, while its proxy and its object in the
    // query world are still in place.
    mTriggers->Forget(collider);
    ColliderProxy& p = *collider.mProxy;
    // The compound refers to the collider's shape without owning it, so the child must leave
    // before the shape can be destroyed. Marking the body dirty has its mass centre and inertia
    // computed again from the remaining colliders.
    if (p.body) {
        BodyProxy& body = *p.body->mProxy;
        std::erase(body.colliders, &collider);
        if (p.shape) body.compound->removeChildShape(p.shape.get());
        body.dirty = true;
    }
    TakeOutOfBroadphase(collider);
    p.body = nullptr;
    p.mover = nullptr;
    p.attachmentKnown = false;
    p.hasLastStepPose = false;
    // Closes the gap in the slots: removing slot 1 of four turns slots 2 and 3 into 1 and 2.
    for (auto later = mColliders.erase(it); later != mColliders.end(); ++later) --(*later)->mProxy->slot;
    collider.mWorld = nullptr;
    if (dynamic_cast<CharacterController*>(&collider)) mTopologyDirty = true;
}

void PhysicsWorld::MarkColliderShapeDirty(Collider& collider) {
    mSyncedChanges = NOT_SYNCED;
    ColliderProxy& p = *collider.mProxy;
    p.shapeDirty = true;
    // A change of the trigger flag arrives here too, and RefreshAttachment is where the broadphase
    // group is chosen, so the attachment has to be looked up again even if the body stays the
    // same.
    p.attachmentKnown = false;
    if (p.body) p.body->mProxy->dirty = true;
}

void PhysicsWorld::ChangeTriggerEvents(Collider& collider) {
    // Switched off, its overlaps end silently, as when disabled; switched on, it is tested afresh
    // at the next step (an enter where it already overlaps), as when enabled.
    if (!collider.TriggerEvents()) mTriggers->Forget(collider);
    collider.mProxy->hasLastStepPose = false;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    mSyncedChanges = NOT_SYNCED;
    if (std::find(mBodies.begin(), mBodies.end(), &body) != mBodies.end()) return;
    body.mProxy->slot = mBodies.size();
    mBodies.push_back(&body);
    body.GetTransform().WatchPlacement();
    body.mWorld = this;
    body.mWorldLife = Watch();
    body.mProxy->dirty = true;
    // Colliders on this object or below it may now belong to this body, so attachments are looked
    // up again.
    mTopologyDirty = true;
    // Joints that were waiting for this body get another try at the next BuildJoints.
    mJointsDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    mSyncedChanges = NOT_SYNCED;
    auto it = std::find(mBodies.begin(), mBodies.end(), &body);
    if (it == mBodies.end()) return;
    // The constraints hold references to the Bullet body, so they come down before it leaves the
    // simulation. The joints stay registered and dirty, ready to be built again when the body
    // returns.
    DetachJointsOf(body);
    BodyProxy& p = *body.mProxy;
    if (p.inWorld) mDynamics->removeRigidBody(p.body.get());
    p.inWorld = false;
    // The colliders are released, not removed. With the topology marked dirty below, the next sync
    // finds each one the nearest body further up, or makes it static.
    for (Collider* c : p.colliders) {
        c->mProxy->body = nullptr;
        c->mProxy->mover = nullptr;
        c->mProxy->attachmentKnown = false;
    }
    p.colliders.clear();
    // The Bullet body must point at another shape before the old compound is replaced, or it would
    // be left with a pointer to a destroyed one.
    p.body->setCollisionShape(&p.placeholder);
    p.compound = std::make_unique<btCompoundShape>(false);
    p.dirty = true;
    for (auto later = mBodies.erase(it); later != mBodies.end(); ++later) --(*later)->mProxy->slot;
    body.mWorld = nullptr;
    mTopologyDirty = true;
}

void PhysicsWorld::MarkBodyDirty(Rigidbody& body) {
    mSyncedChanges = NOT_SYNCED;
    body.mProxy->dirty = true;
}

// The sync comes first so that the rebuild reads current shapes, attachments and poses. The body
// is then rebuilt even if it was not dirty. That tears down its joints, so they are built again
// before returning.
void PhysicsWorld::RebuildBodyNow(Rigidbody& body) {
    SyncTransforms();
    RebuildBody(body);
    BuildJoints();
}

void PhysicsWorld::AddJoint(Joint& joint) {
    mSyncedChanges = NOT_SYNCED;
    if (std::find(mJoints.begin(), mJoints.end(), &joint) != mJoints.end()) return;
    mJoints.push_back(&joint);
    joint.mWorld = this;
    joint.mWorldLife = Watch();
    // The joint is built by a later BuildJoints, not here, because its bodies may not be in the
    // simulation yet.
    joint.mProxy->dirty = true;
    mJointsDirty = true;
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    mSyncedChanges = NOT_SYNCED;
    auto it = std::find(mJoints.begin(), mJoints.end(), &joint);
    if (it == mJoints.end()) return;
    TearDownJoint(joint);
    mJoints.erase(it);
    joint.mWorld = nullptr;
}

void PhysicsWorld::MarkJointDirty(Joint& joint) {
    mSyncedChanges = NOT_SYNCED;
    // Tearing down also sets the joint's dirty flag but keeps its stored connected frame, so the
    // changed joint keeps its rest pose.
    TearDownJoint(joint);
    mJointsDirty = true;
}

// ---------------------------------------------------------------- 3. reading the scene

void PhysicsWorld::SyncTransforms() {
    // No collider or body placed anew and nothing registered or marked since the last time: the
    // simulation already holds the scene as it is (queries often come several to a step, with
    // bones and the interface moving in between).
    const std::uint64_t changes = GetScene().WatchedPlacementChanges();
    if (changes == mSyncedChanges) return;
    // What a collider moves with changes only with the bodies and controllers there are and with
    // who is below whom: looked for again then, not whenever a collider moves.
    const std::uint64_t parentChanges = GetScene().ParentChanges();
    // Must be worked out before the block below clears mTopologyDirty. A first sync, any
    // registration or mark, a change of topology or a new parent somewhere in the scene each force
    // the full walk.
    const bool onlyMoves = mSyncedChanges != NOT_SYNCED && !mTopologyDirty && parentChanges == mSeenParentChanges;
    if (mTopologyDirty || parentChanges != mSeenParentChanges) {
        for (Collider* c : mColliders) c->mProxy->attachmentKnown = false;
        mTopologyDirty = false;
        mSeenParentChanges = parentChanges;
    }
    // Only placements changed: the colliders and bodies on the moved objects are all there is to
    // read, in the order of the lists, as a walk over everything would read them.
    CollectMoved(onlyMoves);
    const std::vector<Collider*>& colliders = onlyMoves ? mMovedColliders : mColliders;
    // The order of the passes matters. Refreshing colliders can mark bodies dirty, so bodies
    // follow. Joints need both bodies clean and in the simulation, so they come after that.
    // Collider poses go last, because RefreshCollider detects movement through the seenVersion
    // that UpdateColliderPoses overwrites.
    for (Collider* c : colliders) RefreshCollider(*c);
    // The full walk visits all bodies anyway; the short one must add bodies that stood still while
    // a child collider changed.
    if (onlyMoves) CollectReshapedBodies();
    for (Rigidbody* b : onlyMoves ? mMovedBodies : mBodies) {
        // A rebuild places the body as well, so a dirty body needs no separate follow. A version
        // that differs means the transform was moved by something other than the write-back, which
        // records the version it produced.
        if (b->mProxy->dirty)
            RebuildBody(*b);
        else if (b->GetTransform().Version() != b->mProxy->seenVersion)
            FollowTransform(*b);
    }
    BuildJoints();
    UpdateColliderPoses(colliders);
    // Stored at the very end, because a rebuild above goes through ApplyBodyMode, which clears the
    // mark.
    mSyncedChanges = GetScene().WatchedPlacementChanges();
}

void PhysicsWorld::CollectMoved(bool keep) {
    // The moved list is taken even when the caller will walk everything, so that moves the full
    // walk covers are not handed out again next time.
    GetScene().TakeMovedWatched(mMovedTransforms);
    mMovedColliders.clear();
    mMovedBodies.clear();
    if (!keep) return;
    for (const Transform* moved : mMovedTransforms) {
        for (const auto& component : moved->GetGameObject().Components()) {
            // The kind bits tell which static_cast is valid, so no dynamic_cast is needed for the
            // components of a moved object.
            const unsigned kinds = component->LookupKinds();
            if (kinds & PhysicsLookupKinds::COLLIDER) {
                auto* collider = static_cast<Collider*>(component.get());
                // A disabled component has no world and is skipped here, although its object is
                // still watched.
                if (collider->mWorld == this) mMovedColliders.push_back(collider);
            } else if (kinds & PhysicsLookupKinds::RIGIDBODY) {
                auto* body = static_cast<Rigidbody*>(component.get());
                if (body->mWorld == this) mMovedBodies.push_back(body);
            }
        }
    }
    // Slots are unique within a list, so this sort gives exactly the order in which a full walk
    // would meet the same colliders.
    std::sort(mMovedColliders.begin(), mMovedColliders.end(),
              [](const Collider* l, const Collider* r) { return l->mProxy->slot < r->mProxy->slot; });
    std::sort(mMovedBodies.begin(), mMovedBodies.end(),
              [](const Rigidbody* l, const Rigidbody* r) { return l->mProxy->slot < r->mProxy->slot; });
}

// Bodies a moved collider of theirs reshaped join the moved ones (each once, in list order).
void PhysicsWorld::CollectReshapedBodies() {
    // If nothing is appended after this count, the list is still sorted and free of duplicates,
    // and the rest can be skipped.
    const std::size_t moved = mMovedBodies.size();
    for (const Collider* c : mMovedColliders)
        if (Rigidbody* body = c->mProxy->body; body && body->mProxy->dirty) mMovedBodies.push_back(body);
    if (mMovedBodies.size() == moved) return;
    auto bySlot = [](const Rigidbody* l, const Rigidbody* r) { return l->mProxy->slot < r->mProxy->slot; };
    std::sort(mMovedBodies.begin(), mMovedBodies.end(), bySlot);
    // A body with three changed colliders was appended three times, and may also be present
    // through its own move. After the sort its entries stand side by side, so unique leaves one.
    mMovedBodies.erase(std::unique(mMovedBodies.begin(), mMovedBodies.end()), mMovedBodies.end());
}

// Brings one collider up to date in a fixed order: shape, attachment, then its place within the
// body. The shape must exist first because RefreshAttachment puts it into the Bullet worlds.
void PhysicsWorld::RefreshCollider(Collider& collider) {
    ColliderProxy& p = *collider.mProxy;
    const Transform& t = collider.GetTransform();
    const bool moved = t.Version() != p.seenVersion;
    if (!p.shape || p.shapeDirty)
        RebuildShape(collider);
    else if (moved) {
        // A move or turn leaves the shape as it is; a new world scale needs a new one. The limit
        // is on the squared difference, so scale changes up to a length of 1e-5 are ignored.
        const Vector3 scale = t.LossyScale();
        if ((scale - p.builtScale).SqrMagnitude() > 1e-10f) RebuildShape(collider);
    }
    if (!p.attachmentKnown) RefreshAttachment(collider);
    // A collider on a child object of its body that moved relative to the body reshapes it.
    if (moved && p.body && &p.body->GetGameObject() != &collider.GetGameObject() && !p.body->mProxy->dirty) {
        const btTransform inBody = ObjectPose(p.body->GetTransform()).inverse() * CurrentShapePose(collider);
        const btTransform& principal = p.body->mProxy->principal;
        const btCompoundShape& compound = *p.body->mProxy->compound;
        // The compound stores children relative to the centre of mass, so principal is multiplied
        // back in before comparing. Triggers are not in the compound, match no child and cause no
        // rebuild.
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            if (compound.getChildShape(i) == p.shape.get() &&
                Differs(principal * compound.getChildTransform(i), inBody))
                p.body->mProxy->dirty = true;
    }
}

// Finds what the collider moves with by climbing from its own object. The nearest object with a
// registered body or controller wins, and on one object the first such component does. A
// controller stops the search without giving a body, so colliders below it have a mover but stay
// out of any compound.
void PhysicsWorld::RefreshAttachment(Collider& collider) {
    ColliderProxy& p = *collider.mProxy;
    Rigidbody* body = nullptr;
    const void* mover = nullptr;
    for (const Transform* t = &collider.GetTransform(); t && !mover; t = t->Parent()) {
        for (const auto& component : t->GetGameObject().Components()) {
            // Comparing the world leaves out disabled bodies, so the search passes them and goes
            // on to a higher one.
            if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->mWorld == this) {
                body = rb;
                mover = rb;
                break;
            }
            if (auto* cc = dynamic_cast<CharacterController*>(component.get()); cc && cc->mWorld == this) {
                mover = cc;
                break;
            }
        }
    }
    if (p.body != body) {
        // The shape must leave the old compound at once, since that compound may outlive it.
        // Joining the new body needs no more than the list and the dirty flag, because RebuildBody
        // creates the compound from that list.
        if (p.body) {
            BodyProxy& old = *p.body->mProxy;
            std::erase(old.colliders, &collider);
            old.compound->removeChildShape(p.shape.get());
            old.dirty = true;
        }
        if (body) {
            body->mProxy->colliders.push_back(&collider);
            body->mProxy->dirty = true;
        }
        p.body = body;
    }
    p.mover = mover;
    // Parts of a body collide through its compound, and triggers block nothing, so both get an
    // object in the query world alone. The rest, such as a wall or a character capsule, also get a
    // solid in the simulation.
    const int group = collider.IsTrigger() || body ? CollisionGroups::QUERY : CollisionGroups::SOLID;
    if (!p.inWorld || p.group != group) PlaceInBroadphase(collider, group);
    p.attachmentKnown = true;
}

void PhysicsWorld::PlaceInBroadphase(Collider& collider, int group) {
    ColliderProxy& p = *collider.mProxy;
    // Taking it out first lets this method serve for a change of group as well as for a first
    // placement.
    TakeOutOfBroadphase(collider);
    const btTransform pose = CurrentShapePose(collider);
    p.object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
    p.object.setCollisionShape(p.shape.get());
    p.object.setUserIndex(CollisionGroups::KIND_COLLIDER);
    p.object.setUserPointer(&collider);
    p.object.setWorldTransform(pose);
    // The query object is added for solid and trigger colliders alike; the solid object below is a
    // second, separate one.
    mQueries->addCollisionObject(&p.object, CollisionGroups::QUERY, CollisionGroups::QUERY);
    p.inWorld = true;
    if (group == CollisionGroups::SOLID) {
        p.solid.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        p.solid.setCollisionShape(p.shape.get());
        p.solid.setUserIndex(CollisionGroups::KIND_COLLIDER);
        p.solid.setUserPointer(&collider);
        // Statics only need to be awake while touched; bodies wake them.
        p.solid.forceActivationState(ISLAND_SLEEPING);
        p.solid.setWorldTransform(pose);
        // The mask names BODY alone, so solids form no pairs with one another.
        mDynamics->addCollisionObject(&p.solid, CollisionGroups::SOLID, CollisionGroups::BODY);
        p.solidInWorld = true;
    }
    p.group = group;
    // Makes UpdateColliderPoses treat the collider as moved. For a static solid that pass also
    // wakes sleeping bodies nearby, so they react to a wall that has just appeared.
    p.seenVersion = ~0u;
}

void PhysicsWorld::TakeOutOfBroadphase(Collider& collider) {
    // The two flags make a repeated call harmless, which PlaceInBroadphase and RebuildShape rely
    // on.
    ColliderProxy& p = *collider.mProxy;
    if (p.inWorld) mQueries->removeCollisionObject(&p.object);
    if (p.solidInWorld) mDynamics->removeCollisionObject(&p.solid);
    p.inWorld = false;
    p.solidInWorld = false;
}

void PhysicsWorld::RebuildShape(Collider& collider) {
    ColliderProxy& p = *collider.mProxy;
    const bool wasInWorld = p.inWorld;
    // Both worlds hold pointers to the old shape and bounds computed from it, so the objects leave
    // before the shape is replaced.
    TakeOutOfBroadphase(collider);
    // The old shape is about to be destroyed, so the compound must let go of it now; the dirty
    // flag brings the new one in at the next rebuild.
    if (p.body && p.shape) {
        p.body->mProxy->compound->removeChildShape(p.shape.get());
        p.body->mProxy->dirty = true;
    }
    const Vector3 scale = collider.GetTransform().LossyScale();
    std::unique_ptr<btCollisionShape> shape = collider.CreateShape(scale);
    // The new shape is set before the assignment below destroys the old one.
    p.object.setCollisionShape(shape.get());
    p.shape = std::move(shape);
    ++p.shapeVersion;
    p.builtScale = scale;
    p.shapeDirty = false;
    // Goes back with its previous group. On the first build it was not in the world, and
    // RefreshAttachment places it.
    if (wasInWorld) PlaceInBroadphase(collider, p.group);
}

// Builds the compound, mass centre and inertia again from the attached solid colliders, then puts
// the body back in the simulation through ApplyBodyMode. Its joints are torn down first because
// their frames depend on the centre of mass, which may move here.
void PhysicsWorld::RebuildBody(Rigidbody& body) {
    BodyProxy& p = *body.mProxy;
    DetachJointsOf(body);
    if (p.inWorld) mDynamics->removeRigidBody(p.body.get());
    p.inWorld = false;

    const Transform& t = body.GetTransform();
    const btTransform objectPose = ObjectPose(t);
    const btTransform toObject = objectPose.inverse();
    auto compound = std::make_unique<btCompoundShape>(false);
    std::vector<float> volumes;
    float totalVolume = 0.0f;
    for (Collider* c : p.colliders) {
        // Triggers count for neither shape nor mass. The volume is pushed together with the child,
        // so volumes[i] belongs to child i in the loops below.
        if (c->IsTrigger() || !c->mProxy->shape) continue;
        compound->addChildShape(toObject * CurrentShapePose(*c), c->mProxy->shape.get());
        volumes.push_back(ShapeSizes::Volume(*c->mProxy->shape));
        totalVolume += volumes.back();
    }
    const int count = compound->getNumChildShapes();
    const bool solid = count > 0;

    // Centre of mass: children weighted by volume. Inertia: each child's own tensor plus the
    // parallel-axis term, taken about the object's axes (children turned against the object
    // count with the diagonal of their turned tensor).
    btVector3 centre(0, 0, 0);
    // Volumes of 3 and 1 at x = 0 and x = 4 put the centre at x = 1. Without children the loop
    // does not run, so there is no division by a zero total.
    for (int i = 0; i < count; ++i)
        centre += compound->getChildTransform(i).getOrigin() * (volumes[i] / totalVolume);
    btVector3 inertia(0, 0, 0);
    for (int i = 0; i < count; ++i) {
        const float mass = body.mMass * volumes[i] / totalVolume;
        btVector3 own;
        compound->getChildShape(i)->calculateLocalInertia(mass, own);
        const btMatrix3x3 r = compound->getChildTransform(i).getBasis();
        // Turns the child's diagonal tensor into the object's axes as R × diag(own) × R
        // transposed; scaled() multiplies the columns of R.
        const btMatrix3x3 turned = r.scaled(own) * r.transpose();
        const btVector3 d = compound->getChildTransform(i).getOrigin() - centre;
        // The second term adds mass times squared distance from each axis through the centre. With
        // masses of 3 and 1 at x = -1 and x = 3 from it, y and z each gain 3 × 1 + 1 × 9 = 12, and
        // x gains nothing.
        inertia += btVector3(turned[0][0], turned[1][1], turned[2][2]) +
                   mass * btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                                    d.x() * d.x() + d.y() * d.y());
    }
    // With no solid collider the body gets the inertia of a solid cube of side 1, mass / 6 about
    // each axis, so that it can still turn.
    if (!solid) inertia = btVector3(1, 1, 1) * (body.mMass / 6.0f);
    p.principal = btTransform(btQuaternion::getIdentity(), centre);
    // Bullet takes a body's origin as its centre of mass, so the children are shifted to put the
    // centre there. Passing false skips the bounds for each child; they are computed once after
    // the loop.
    const btTransform shift = p.principal.inverse();
    for (int i = 0; i < count; ++i)
        compound->updateChildTransform(i, shift * compound->getChildTransform(i), false);
    compound->recalculateLocalAabb();
    p.computedInertia = FromBt(inertia);

    btRigidBody& rb = *p.body;
    // The Bullet body gets the new shape before the next line destroys the old compound.
    rb.setCollisionShape(solid ? static_cast<btCollisionShape*>(compound.get()) : &p.placeholder);
    p.compound = std::move(compound);
    rb.setWorldTransform(objectPose * p.principal);
    // Setting the interpolation pose as well places the body without Bullet reading the change as
    // motion.
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    // Must be cleared before ApplyBodyMode, which returns early for a dirty body and would leave
    // this one out of the simulation.
    p.dirty = false;
    ApplyBodyMode(body);
    p.seenVersion = t.Version();
    mJointsDirty = true;
}

void PhysicsWorld::ApplyBodyMode(Rigidbody& body) {
    mSyncedChanges = NOT_SYNCED;
    BodyProxy& p = *body.mProxy;
    if (p.dirty) return;  // the rebuild before the next step applies the mode
    btRigidBody& rb = *p.body;
    const bool wasKinematic = rb.isKinematicObject();
    // The body is taken out and added again at the end, so that Bullet filters its pairs and files
    // it as dynamic or kinematic by its new state.
    if (p.inWorld) mDynamics->removeRigidBody(&rb);
    int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (body.mIsKinematic) {
        rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet treats zero mass as immovable: contacts and forces do not push the body, and its
        // pose comes from the transform.
        rb.setMassProps(0.0f, btVector3(0, 0, 0));
        // A sleeping kinematic body would be passed over when Bullet works out velocities from its
        // moves, so it is kept from sleeping.
        rb.forceActivationState(DISABLE_DEACTIVATION);
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
    } else {
        rb.setCollisionFlags(flags);
        rb.setMassProps(body.mMass, ToBt(body.CurrentInertia()));
        rb.forceActivationState(ACTIVE_TAG);
        rb.setDeactivationTime(0.0f);
    }
    // A change of mode drops the old velocities, and joints that are built may now have something
    // to hold, or nothing. During a rebuild the joints are already torn down, so the loop finds
    // none.
    if (wasKinematic != body.mIsKinematic) {
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        for (Joint* j : mJoints)
            if (j->mProxy->builtA == &body || j->mProxy->builtB == &body) ApplyJointActivity(*j);
    }
    // The inertia in world axes depends on the mass properties and the rotation, so it is worked
    // out again after either changes.
    rb.updateInertiaTensor();
    rb.setDamping(DampingFor(body.mDrag), DampingFor(body.mAngularDrag));
    const unsigned freeze = body.mConstraints;
    rb.setLinearFactor(FreezeFactors(freeze, Rigidbody::FREEZE_POSITION_X, Rigidbody::FREEZE_POSITION_Y,
                                     Rigidbody::FREEZE_POSITION_Z));
    rb.setAngularFactor(FreezeFactors(freeze, Rigidbody::FREEZE_ROTATION_X, Rigidbody::FREEZE_ROTATION_Y,
                                      Rigidbody::FREEZE_ROTATION_Z));
    // The flag stops Bullet from handing the world's gravity to a body that opted out.
    rb.setFlags(body.mUseGravity ? rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                 : rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    const bool solid = rb.getCollisionShape() != &p.placeholder;
    if (solid) {
        // Continuous collision against solids for bodies moving more than half their size per step.
        btVector3 lo, hi;
        rb.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        // The half extent on the thinnest axis. Bounds of 2 × 1 × 4 give 0.5, hence a motion
        // threshold of 0.25 per step and a swept sphere of radius 0.2.
        const float smallest = ((hi - lo) * 0.5f)[((hi - lo)).minAxis()];
        rb.setCcdMotionThreshold(smallest * 0.5f);
        rb.setCcdSweptSphereRadius(smallest * 0.4f);
    }
    // Without solid colliders the mask is 0, so the placeholder sphere passes the pair filter with
    // nothing.
    mDynamics->addRigidBody(&rb, CollisionGroups::BODY,
                            solid ? CollisionGroups::SOLID | CollisionGroups::BODY : 0);
    // Set after adding, because addRigidBody may assign gravity itself; this line has the last
    // word.
    rb.setGravity(body.mUseGravity ? ToBt(mGravity) : btVector3(0, 0, 0));
    p.inWorld = true;
}

// Carries a transform changed by code into the simulation. The write-back stores the version it
// produced, so its own moves do not lead here.
void PhysicsWorld::FollowTransform(Rigidbody& body) {
    BodyProxy& p = *body.mProxy;
    btRigidBody& rb = *p.body;
    const btTransform target = ObjectPose(body.GetTransform()) * p.principal;
    const float jump = target.getOrigin().distance(rb.getWorldTransform().getOrigin());
    rb.setWorldTransform(target);
    // A kinematic body moved a little is swept by Bullet (it gets the velocity of the move);
    // dynamic bodies and long jumps are placed.
    if (!body.mIsKinematic || jump > MAX_SWEEP_DISTANCE) rb.setInterpolationWorldTransform(target);
    // A sleeping body would otherwise stay frozen where code put it, even in mid-air.
    if (!body.mIsKinematic) rb.activate(true);
    rb.updateInertiaTensor();
    // The bounds are refreshed at once so that the broadphase finds the body at its new place.
    mDynamics->updateSingleAabb(&rb);
    p.seenVersion = body.GetTransform().Version();
}

void PhysicsWorld::UpdateColliderPoses(const std::vector<Collider*>& colliders) {
    for (Collider* c : colliders) {
        ColliderProxy& p = *c->mProxy;
        if (!p.inWorld) continue;
        const unsigned version = c->GetTransform().Version();
        // The version stored at the last read tells whether the transform changed, so colliders
        // that stood still cost one comparison.
        if (version == p.seenVersion) continue;
        const btTransform pose = CurrentShapePose(*c);
        p.object.setWorldTransform(pose);
        mQueries->updateSingleAabb(&p.object);
        if (p.solidInWorld) {
            p.solid.setWorldTransform(pose);
            mDynamics->updateSingleAabb(&p.solid);
            // Colliders carried by a character controller are solids too, but they have a mover
            // and wake nobody; this is for scenery that code moves or that was just placed.
            if (!p.mover) WakeBodiesNear(*c);
        }
        p.seenVersion = version;
    }
}

void PhysicsWorld::WakeBodiesNear(Collider& collider) {
    btVector3 lo, hi;
    // The bounds are taken at the new pose, which the caller has already written to the object.
    collider.mProxy->object.getCollisionShape()->getAabb(collider.mProxy->object.getWorldTransform(), lo, hi);
    for (Rigidbody* b : mBodies) {
        btRigidBody& rb = *b->mProxy->body;
        // Kinematic bodies are kept from sleeping, so they count as active and are skipped here.
        if (rb.isActive() || !b->mProxy->inWorld) continue;
        btVector3 blo, bhi;
        rb.getAabb(blo, bhi);
        if (TestAabbAgainstAabb2(lo, hi, blo, bhi)) rb.activate(true);
    }
}

// ---------------------------------------------------------------- 4. joints

void PhysicsWorld::DetachJointsOf(const Rigidbody& body) {
    // builtA and builtB name the bodies a constraint was made for, which may differ from the
    // joint's present settings, so they decide which joints are affected.
    for (Joint* j : mJoints)
        if (j->mProxy->builtA == &body || j->mProxy->builtB == &body) TearDownJoint(*j);
    mJointsDirty = true;
}

// Brings the joint back to its unbuilt state. The connected frame is left alone on purpose: it
// holds the rest pose that a later build must reuse.
void PhysicsWorld::TearDownJoint(Joint& joint) {
    JointProxy& p = *joint.mProxy;
    // The world holds a plain pointer, so the constraint leaves it before being destroyed.
    if (p.constraint) mDynamics->removeConstraint(p.constraint.get());
    p.constraint.reset();
    p.builtA = nullptr;
    p.builtB = nullptr;
    p.dirty = true;
}

void PhysicsWorld::BuildJoints() {
    if (!mJointsDirty) return;
    // Joints that cannot be built yet stay dirty themselves. They are tried again when adding or
    // rebuilding a body, or changing a joint, raises this flag.
    mJointsDirty = false;
    for (Joint* j : mJoints)
        if (j->mProxy->dirty) BuildJoint(*j);
}

void PhysicsWorld::BuildJoint(Joint& joint) {
    JointProxy& p = *joint.mProxy;
    auto simulated = [this](const Rigidbody* b) {
        return b && b->mWorld == this && b->mProxy->inWorld && !b->mProxy->dirty;
    };
    Rigidbody* a = joint.GetGameObject().GetComponent<Rigidbody>();
    if (!a) {
        DebugLog::Log("Joint on '" + joint.GetGameObject().Name() +
                      "' needs a Rigidbody on its object; it holds nothing");
        return;
    }
    Rigidbody* b = joint.ConnectedBody();
    if (b == a) {
        DebugLog::Log("Joint on '" + joint.GetGameObject().Name() +
                      "' is connected to its own body; it holds nothing");
        return;
    }
    // Returning here leaves the joint dirty, so the body that is still missing can bring it back
    // by being added.
    if (!simulated(a) || (b && !simulated(b))) return;  // built once both bodies are in the simulation

    // The joint frame: x along Axis, y along SecondaryAxis squared up to it, z completing them.
    const Transform& ta = a->GetTransform();
    btVector3 x = ToBt(joint.Axis()).normalized();
    btVector3 y = ToBt(joint.SecondaryAxis());
    // Removes the part of the secondary axis that lies along x. With x = (1, 0, 0), a secondary
    // axis of (1, 1, 0) becomes (0, 1, 0).
    y = (y - x * x.dot(y));
    // The two axes were parallel and nothing was left, so a helper axis well away from x gives a
    // perpendicular one. For x = (1, 0, 0) the helper is (0, 1, 0), and the two cross products
    // return (0, 1, 0).
    if (y.length2() < 1e-8f)
        y = x.cross(std::abs(x.x()) < 0.9f ? btVector3(1, 0, 0) : btVector3(0, 1, 0)).cross(x);
    y.normalize();
    const btVector3 z = x.cross(y);
    // The constructor reads row by row, so x, y and z end up as the columns of the matrix.
    const btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    const Vector3 anchorWorld = ta.TransformPoint(joint.Anchor());
    // Expressed in the object's unscaled frame: scale is already in the anchor's offset. On an
    // unturned object scaled by 2, a local anchor of (0, 1, 0) becomes (0, 2, 0).
    const btTransform frameInA(basis, ToBt(ta.Rotation().Inverse() * (anchorWorld - ta.Position())));
    // Worked out at the first build and again when the connected body is a different one. In other
    // rebuilds the stored frame is reused, so limits keep counting from the original rest pose
    // even if the bodies have moved since.
    if (!p.connectedFrameKnown || p.connectedFrameOwner != b) {
        const btTransform frameWorld = ObjectPose(ta) * frameInA;
        p.connectedFrame = b ? ObjectPose(b->GetTransform()).inverse() * frameWorld : frameWorld;
        p.connectedFrameKnown = true;
        p.connectedFrameOwner = b;
    }
    // Constraints work in centre-of-mass space, so each body's principal is taken off. Bullet's
    // fixed body stands for the world and needs no such shift.
    const btTransform frameA = a->mProxy->principal.inverse() * frameInA;
    const btTransform frameB = b ? b->mProxy->principal.inverse() * p.connectedFrame : p.connectedFrame;
    btRigidBody& rbB = b ? *b->mProxy->body : btTypedConstraint::getFixedBody();
    p.constraint = joint.CreateConstraint(*a->mProxy->body, rbB, frameA, frameB);
    // The second argument switches collision between the joined bodies off, hence the negation.
    mDynamics->addConstraint(p.constraint.get(), !joint.EnableCollision());
    p.builtA = a;
    p.builtB = b;
    p.dirty = false;
    ApplyJointActivity(joint);
}

// A joint between two bodies that nothing pushes (kinematic, or kinematic and the world) holds
// nothing: it sits out of the solver until one of them turns dynamic.
void PhysicsWorld::ApplyJointActivity(Joint& joint) {
    JointProxy& p = *joint.mProxy;
    if (!p.constraint) return;
    // A null body stands for the world, which nothing pushes. A dynamic body tied to the world is
    // enabled; a kinematic one is not.
    auto pushed = [](const Rigidbody* body) { return body && !body->mIsKinematic; };
    p.constraint->setEnabled(pushed(p.builtA) || pushed(p.builtB));
}

// ---------------------------------------------------------------- 5. the step

void PhysicsWorld::OnFixedStep(Engine&, float fixedDeltaTime) {
    // Runs one step in order: take over scene changes, simulate, write the results back, refresh
    // collider poses, then test triggers. The triggers therefore see the poses after the step.
    SyncTransforms();
    // The frame time equals the sub-step, with at most one sub-step allowed, so Bullet advances
    // once by exactly this time and does not split or interpolate it.
    mDynamics->stepSimulation(fixedDeltaTime, 1, fixedDeltaTime);
    WriteBackBodies();
    // The write-back moved only dynamic bodies and what hangs below them.
    CollectMoved(true);
    UpdateColliderPoses(mMovedColliders);
    mTriggers->Step(mColliders);
}

void PhysicsWorld::WriteBackBodies() {
    mWriteOrder.clear();
    // Kinematic bodies take their pose from the scene, and sleeping ones have not moved, so
    // neither is written.
    for (Rigidbody* b : mBodies)
        if (b->mProxy->inWorld && !b->mIsKinematic && b->mProxy->body->isActive()) mWriteOrder.push_back(b);
    // Parents first: writing a parent moves its children, which are then written themselves.
    std::stable_sort(mWriteOrder.begin(), mWriteOrder.end(), [](const Rigidbody* l, const Rigidbody* r) {
        return Depth(l->GetTransform()) < Depth(r->GetTransform());
    });
    for (Rigidbody* b : mWriteOrder) {
        // Bullet's pose is that of the centre of mass; multiplying by the inverse of principal
        // gives the object's own pose, undoing what RebuildBody and FollowTransform applied.
        const btTransform pose = b->mProxy->body->getWorldTransform() * b->mProxy->principal.inverse();
        Transform& t = b->GetTransform();
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        // Without this the next sync would take the write-back for a move by code, and
        // FollowTransform would wake the body each time, so it could not fall asleep.
        b->mProxy->seenVersion = t.Version();
    }
}

// ---------------------------------------------------------------- 6. ray casts

namespace {

struct NearestColliderOnRay : btCollisionWorld::ClosestRayResultCallback {
    NearestColliderOnRay(const btVector3& from, const btVector3& to, bool triggers)
        : ClosestRayResultCallback(from, to), hitTriggers(triggers) {}
    // Replaces Bullet's group and mask test, under which the ray's default group 1 would miss all
    // collider objects, whose mask is QUERY (4). Triggers are filtered here, so a skipped trigger
    // does not hide a solid behind it.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() != CollisionGroups::KIND_COLLIDER) return false;
        return hitTriggers || !static_cast<const Collider*>(object->getUserPointer())->IsTrigger();
    }
    bool hitTriggers;
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, bool hitTriggers) {
    return Raycast(Ray(origin, direction), maxDistance, hitTriggers);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, bool hitTriggers) {
    const Vector3& o = ray.Origin;
    const Vector3 d = ray.Direction.Normalized();
    // A normalised direction has a squared length near 1, so 0.5 separates it clearly from a zero
    // one.
    if (!std::isfinite(o.x) || !std::isfinite(o.y) || !std::isfinite(o.z) || d.SqrMagnitude() < 0.5f ||
        std::isnan(maxDistance)) {
        DebugLog::Log(
            "Raycast: the ray needs a finite origin, a non-zero direction and a distance; nothing hit");
        return std::nullopt;
    }
    if (maxDistance <= 0.0f) return std::nullopt;
    // Colliders moved or changed since the last step are brought up to date first, so the ray
    // meets the scene as it is now.
    SyncTransforms();
    float length = maxDistance;
    if (!std::isfinite(length)) {
        // No limit: long enough to leave everything there is.
        btVector3 lo, hi;
        // Bullet needs a finite end point, so the ray is made longer than the distance to the
        // farthest corner of the world's bounds. If that corner is 5 away, the length becomes 6.
        mQueryBroadphase->getBroadphaseAabb(lo, hi);
        if (lo.x() > hi.x()) return std::nullopt;  // the world is empty
        const btVector3 from = ToBt(o);
        float farthest = 0.0f;
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of the counter pick low or high on each axis: corner 5, binary 101,
            // takes high x, low y and high z.
            const btVector3 c(corner & 1 ? hi.x() : lo.x(), corner & 2 ? hi.y() : lo.y(),
                              corner & 4 ? hi.z() : lo.z());
            farthest = std::max(farthest, from.distance(c));
        }
        length = farthest + 1.0f;
    }
    const btVector3 from = ToBt(o);
    const btVector3 to = ToBt(o + d * length);
    NearestColliderOnRay callback(from, to, hitTriggers);
    mQueries->rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    RaycastHit hit;
    hit.Point = FromBt(callback.m_hitPointWorld);
    hit.Normal = FromBt(callback.m_hitNormalWorld.normalized());
    // The fraction runs from 0 to 1 along the ray, and d has unit length, so a hit at 0.25 of a
    // length of 20 is 5 away.
    hit.Distance = callback.m_closestHitFraction * length;
    // The cast is valid because needsCollision lets through objects of the collider kind alone,
    // and PlaceInBroadphase stored the Collider in their user pointer.
    hit.HitCollider = static_cast<Collider*>(callback.m_collisionObject->getUserPointer());
    // Null for a collider without a body; the sync above has just brought the attachment up to
    // date.
    hit.HitRigidbody = hit.HitCollider->mProxy->body;
    return hit;
}

}  // namespace platform
