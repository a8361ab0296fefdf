/*
 * Moves an upright capsule through the physics world by sweeping it, without simulating it as a
 * body. A move first pushes the capsule out of overlaps, then sweeps the walk and any fall
 * separately, sliding along what it hits, and finally writes the result to the transform and the
 * collision object. Each move starts with cleared contact flags and collects new ones during its
 * sweeps. The simple variant adds gravity by carrying a vertical speed from call to call and hands
 * the combined displacement to the same move.
 */
#include "platform/physics/CharacterController.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/ColliderProxy.h"
#include "platform/physics/CollisionGroups.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeSizes.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/util/DebugLog.h"

namespace platform {

using BulletConvert::FromBt;
using BulletConvert::Pose;
using BulletConvert::ToBt;

namespace {

constexpr int MAX_DEPENETRATION_STEPS = 4;
constexpr float CEILING_COS = 0.5f;  // normals pointing at least 60 degrees downwards are ceilings

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void CharacterController::SetHeight(float height) {
    mHeight = ShapeSizes::Positive(height, ShapeSizes::MIN_EXTENT, "CharacterController height");
    MarkShapeDirty();
}

void CharacterController::SetRadius(float radius) {
    mRadius = ShapeSizes::Positive(radius, ShapeSizes::MIN_EXTENT, "CharacterController radius");
    MarkShapeDirty();
}

// An invalid limit leaves the old one in force, unlike the size setters, which store a
// replacement.
void CharacterController::SetSlopeLimit(float degrees) {
    if (!std::isfinite(degrees) || degrees < 0.0f || degrees > 90.0f) {
        DebugLog::Log("CharacterController slope limit must be within 0..90 degrees; kept " +
                      std::to_string(mSlopeLimit));
        return;
    }
    mSlopeLimit = degrees;
}

// World scale is ignored, so the capsule keeps its stated dimensions however the object is scaled.
// The 1 selects the Y axis.
std::unique_ptr<btCollisionShape> CharacterController::CreateShape(const Vector3&) const {
    return ShapeSizes::MakeCapsule(mRadius, mHeight, 1);
}

// The centre offset is added in world axes, so turning the object neither tilts the capsule nor
// swings it around.
void CharacterController::ShapePose(Vector3& position, Quaternion& rotation) const {
    position = GetTransform().Position() + Center();
    rotation = Quaternion::Identity();
}

unsigned CharacterController::Move(const Vector3& displacement) {
    mFlags = COLLIDED_NONE;
    if (!mWorld || mWorldLife.expired()) return mFlags;
    if (!Finite(displacement)) {
        DebugLog::Log("CharacterController on '" + GetGameObject().Name() +
                      "': displacement is not finite; not moved");
        return mFlags;
    }
    mWorld->SyncTransforms();
    // The sweep and the overlap test both use the shape and the collision object, so this check is
    // their precondition.
    if (!mProxy->shape || !mProxy->inWorld) return mFlags;

    Vector3 start;
    Quaternion upright;
    ShapePose(start, upright);
    Vector3 centre = start;
    Depenetrate(centre);
    // Walk first (sideways, or up when rising), then fall: a fall that lands on ground it can
    // stand on stops there instead of sliding down the slope.
    const bool falling = displacement.y < 0.0f;
    const Vector3 walk = falling ? Vector3{displacement.x, 0.0f, displacement.z} : displacement;
    SweepAndSlide(centre, walk, false);
    if (falling) SweepAndSlide(centre, {0.0f, displacement.y, 0.0f}, true);

    Transform& t = GetTransform();
    // Only the change is applied, which keeps the centre offset between object and capsule intact.
    t.SetPosition(t.Position() + (centre - start));
    // Updating the pose and the broadphase box at once lets queries made before the next physics
    // step find the capsule in its new place.
    mProxy->object.setWorldTransform(Pose(centre, Quaternion::Identity()));
    mWorld->Queries().updateSingleAabb(&mProxy->object);
    const float dt = GetEngine().GetTime().DeltaTime();
    // This is the movement achieved, including any push out of an overlap, not the one requested:
    // 0.1 units in 0.02 seconds give 5. A zero time step gives zero instead of a division by zero.
    mVelocity = dt > 0.0f ? (centre - start) / dt : Vector3::Zero();
    return mFlags;
}

// Advances centre by motion, stopping short of each obstacle and continuing with what remains
// along its surface. After MAX_SLIDES hits the rest of the motion is dropped, which bounds the
// work in tight corners. With stopOnGround set, the first standable surface ends the movement.
void CharacterController::SweepAndSlide(Vector3& centre, Vector3 motion, bool stopOnGround) {
    // Sweeps hit solid colliders that do not move with this controller, facing the motion.
    struct SolidSweep : btCollisionWorld::ClosestConvexResultCallback {
        SolidSweep(const btVector3& from, const btVector3& to, const void* self)
            : ClosestConvexResultCallback(from, to), self(self), motion(to - from) {}
        bool needsCollision(btBroadphaseProxy* handle) const override {
            const auto* object = static_cast<const btCollisionObject*>(handle->m_clientObject);
            // The user pointer may be cast to a Collider only once the index has confirmed the
            // kind of object.
            if (object->getUserIndex() != CollisionGroups::KIND_COLLIDER) return false;
            const auto* c = static_cast<const Collider*>(object->getUserPointer());
            return !c->IsTrigger() && c->mProxy->mover != self;
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                 bool normalInWorldSpace) override {
            const btVector3 n =
                normalInWorldSpace
                    ? result.m_hitNormalLocal
                    : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
            // Returning the current closest fraction without recording the hit lets the sweep look
            // past this surface. Otherwise a floor the capsule merely slides along could block
            // every sideways step.
            if (n.dot(motion) >= 0.0f) return m_closestHitFraction;  // sliding along or moving away
            return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
        }
        const void* self;
        btVector3 motion;
    };

    const auto& shape = static_cast<const btConvexShape&>(*mProxy->shape);
    // Surfaces are sorted by the height of their normal. With a limit of 45 degrees groundCos is
    // about 0.707, so a normal with y = 0.8 is ground and one with y = 0.6 is a side; at y = -0.5
    // or below it is a ceiling.
    const float groundCos = std::cos(mSlopeLimit * Mathf::DEG2RAD);
    const bool rising = motion.y > 0.0f;
    for (int slide = 0; slide < MAX_SLIDES; ++slide) {
        const float length = motion.Magnitude();
        // Ends the loop once the motion is used up, and keeps the division below away from zero.
        if (length < 1e-6f) return;
        const Vector3 dir = motion / length;
        const btVector3 from = ToBt(centre);
        const btVector3 to = ToBt(centre + dir * (length + SKIN_WIDTH));
        SolidSweep sweep(from, to, this);
        mWorld->Queries().convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), from),
                                          btTransform(btQuaternion::getIdentity(), to), sweep);
        if (!sweep.hasHit()) {
            centre += motion;
            return;
        }
        // The sweep reaches one skin width further than the motion, and that width is taken off
        // again to leave a gap before the obstacle. If the skin were 0.1 and the motion 0.9, a hit
        // at fraction 0.5 would allow 0.5 - 0.1 = 0.4. The clamp avoids moving backwards when the
        // gap is already smaller.
        const float travel =
            std::clamp(sweep.m_closestHitFraction * (length + SKIN_WIDTH) - SKIN_WIDTH, 0.0f, length);
        centre += dir * travel;
        Vector3 n = FromBt(sweep.m_hitNormalWorld).Normalized();
        if (n.y >= groundCos) {
            mFlags |= COLLIDED_BELOW;
            if (stopOnGround) return;
        } else if (n.y <= -CEILING_COS) {
            mFlags |= COLLIDED_ABOVE;
        } else {
            // The 0.999 test below avoids flattening a nearly vertical normal to almost zero
            // length, which can come up here only with a slope limit under about 2.6 degrees.
            mFlags |= COLLIDED_SIDES;
            // Walls and slopes too steep to stand on stop the walk without lifting the capsule.
            if (!rising && !stopOnGround && std::fabs(n.y) < 0.999f) n = Vector3{n.x, 0.0f, n.z}.Normalized();
        }
        const Vector3 left = dir * (length - travel);
        // Removes the part of the remaining motion that points into the surface. For left (1, 0,
        // 1) and a wall normal (-1, 0, 0) the dot product is -1, leaving (0, 0, 1). In a fall the
        // normal stays tilted, so (0, -1, 0) against (0.8, 0.6, 0) becomes (0.48, -0.64, 0) and
        // the capsule slides down the steep slope.
        motion = left - n * Vector3::Dot(left, n);
    }
}

bool CharacterController::SimpleMove(const Vector3& velocity) {
    if (!Finite(velocity)) {
        DebugLog::Log("CharacterController on '" + GetGameObject().Name() +
                      "': velocity is not finite; not moved");
        return IsGrounded();
    }
    if (!mWorld || mWorldLife.expired()) return false;
    const float dt = GetEngine().GetTime().DeltaTime();
    if (IsGrounded()) mVerticalSpeed = 0.0f;
    // Speed builds up while airborne: with gravity -10 and steps of 0.1 seconds it goes -1, -2,
    // and the moves are -0.1 and -0.2. On the ground it restarts from zero, yet one step of
    // gravity still presses down so that the fall sweep can find the floor again. The y of the
    // given velocity is not used.
    mVerticalSpeed += mWorld->Gravity().y * dt;
    Move(Vector3{velocity.x, mVerticalSpeed, velocity.z} * dt);
    if (IsGrounded()) mVerticalSpeed = 0.0f;
    return IsGrounded();
}

void CharacterController::Depenetrate(Vector3& centre) {
    // Pushes the capsule out of solids it was placed in (or that were moved into it).
    struct Deepest : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* selfObject;
        const void* self;
        float depth = 0.0f;
        btVector3 push{0, 0, 0};
        bool needsCollision(btBroadphaseProxy* handle) const override {
            const auto* object = static_cast<const btCollisionObject*>(handle->m_clientObject);
            if (object->getUserIndex() != CollisionGroups::KIND_COLLIDER) return false;
            const auto* c = static_cast<const Collider*>(object->getUserPointer());
            return !c->IsTrigger() && c->mProxy->mover != self;
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            const float d = -cp.getDistance();
            // Bullet gives overlap as a negative distance. Only the deepest contact is kept, since
            // pushing out of it often resolves the shallower ones too.
            if (d > depth) {
                depth = d;
                // Bullet's normal points from object B towards A, so it is reversed when this
                // capsule is B.
                push = a->getCollisionObject() == selfObject ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
            }
            return 0;
        }
    };
    ColliderProxy& proxy = *mProxy;
    for (int step = 0; step < MAX_DEPENETRATION_STEPS; ++step) {
        // The contact test uses the object's own pose, so each round must first place it at the
        // corrected centre. One round resolves one contact, and a capsule wedged in a corner may
        // need several.
        proxy.object.setWorldTransform(Pose(centre, Quaternion::Identity()));
        Deepest deepest;
        deepest.selfObject = &proxy.object;
        deepest.self = this;
        mWorld->Queries().contactTest(&proxy.object, deepest);
        if (deepest.depth <= 1e-4f) break;
        // Half a skin width extra leaves a small gap, so the sweeps that follow do not begin in
        // contact.
        centre += FromBt(deepest.push) * (deepest.depth + SKIN_WIDTH * 0.5f);
    }
}

}  // namespace platform
