/*
 * Works out once per step which colliders began or stopped touching a trigger, and calls the
 * handlers on their objects. A broadphase of its own proposes pairs, exact shape tests confirm
 * them, and a sweep from the last step's poses catches shapes that passed through each other in
 * between. The result is compared with the overlaps kept from the step before to give enter and
 * exit events. Poses are saved after the comparison and before delivery, since handlers may move,
 * disable or destroy what they are told about. Pairs are kept sorted by id, lower id first, and
 * the lookups rely on that order.
 */
#include "platform/physics/TriggerTracker.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btContinuousConvexCollision.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <utility>

#include "platform/physics/Collider.h"
#include "platform/physics/ColliderProxy.h"
#include "platform/physics/CollisionGroups.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace platform {

namespace {

// Shapes closer than this count as touching.
constexpr float TOUCH_TOLERANCE = 1e-4f;
// Candidate bounds reach this far beyond the query world's on every side: at least as far as the
// query world's own tree leaves reach (Bullet widens them by 0.05 and moves them only once the
// bounds leave them), so no pair the query world would offer is missed.
constexpr float CANDIDATE_SLACK = 0.05f;

const btConvexShape* Convex(const Collider& c, const ColliderProxy& p) {
    (void)c;
    // A missing or non-convex shape gives null, and RoleOf then keeps the collider out of trigger
    // detection.
    return p.shape && p.shape->isConvex() ? static_cast<const btConvexShape*>(p.shape.get()) : nullptr;
}

bool ShapesOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                   const btTransform& tb) {
    btVoronoiSimplexSolver simplex;
    // Without a penetration solver GJK reports no result for overlapping shapes: all we need.
    btGjkPairDetector gjk(&a, &b, &simplex, nullptr);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = ta;
    input.m_transformB = tb;
    btPointCollector result;
    gjk.getClosestPoints(input, result, nullptr);
    // No result means the shapes penetrate. Otherwise the gap decides: 0.00005 counts as touching,
    // 0.001 does not.
    return !result.m_hasResult || result.m_distance <= TOUCH_TOLERANCE;
}

bool ShapesTouchWhileMoving(const btConvexShape& a, const btTransform& a0, const btTransform& a1,
                            const btConvexShape& b, const btTransform& b0, const btTransform& b1) {
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    btContinuousConvexCollision cast(&a, &b, &simplex, &penetration);
    btConvexCast::CastResult result;
    result.m_fraction = 1.0f;
    // The fraction runs from 0 at the old poses to 1 at the new ones, so a hit within that range
    // happened during the step.
    return cast.calcTimeOfImpact(a0, a1, b0, b1, result) && result.m_fraction <= 1.0f;
}

bool Moved(const btTransform& from, const btTransform& to) {
    // The distance is squared, so 1e-12 stands for a shift of 1e-6 units. The absolute value is
    // needed because a quaternion and its negative are the same rotation.
    return from.getOrigin().distance2(to.getOrigin()) > 1e-12f ||
           std::abs(from.getRotation().dot(to.getRotation())) < 1.0f - 1e-7f;
}

// A jump longer than the sweep limit is taken as a placement, not a motion, so nothing between the
// two places is touched. Squares are compared to avoid a root.
bool Teleported(const ColliderProxy& p) {
    const float limit = PhysicsWorld::MAX_SWEEP_DISTANCE;
    return p.lastStepPose.getOrigin().distance2(p.object.getWorldTransform().getOrigin()) > limit * limit;
}

}  // namespace

TriggerTracker::TriggerTracker(btCollisionWorld& world)
    : mWorld(world), mCandidatePairs(std::make_unique<btDbvtBroadphase>()) {
    // Pairs are formed once per step, tree against tree, when the step asks for them.
    mCandidatePairs->m_deferedcollide = true;
}

TriggerTracker::~TriggerTracker() = default;

// Must run while the collider and its proxy still exist: the kept pairs hold raw pointers that
// QueueEvents would follow at the next step. Erasing keeps the rest in order, and no exit event is
// sent for the pairs dropped.
void TriggerTracker::Forget(const Collider& collider) {
    const std::uint64_t id = collider.Id();
    std::erase_if(mOverlaps, [id](const Pair& p) { return p.lo == id || p.hi == id; });
    ForgetCandidate(*collider.mProxy);
}

void TriggerTracker::ForgetCandidate(ColliderProxy& p) {
    if (p.pairProxy) mCandidatePairs->destroyProxy(p.pairProxy, mWorld.getDispatcher());
    // Clearing the pointer makes a second call harmless and lets UpdateCandidate create a new
    // proxy.
    p.pairProxy = nullptr;
    p.pairRole = NONE;
}

// A collider takes part only if it is in the world, wants trigger events and has a convex shape.
// The role then follows from whether it moves and whether it is a trigger.
int TriggerTracker::RoleOf(const Collider& collider) {
    const ColliderProxy& p = *collider.mProxy;
    if (!p.inWorld || !collider.TriggerEvents() || !Convex(collider, p)) return NONE;
    if (p.mover) return collider.IsTrigger() ? MOVING_TRIGGER : MOVING_SOLID;
    return collider.IsTrigger() ? STATIC_TRIGGER : STATIC_SOLID;
}

// The roles this one may pair with, used as Bullet's filter mask. Each allowed pair has at least
// one mover and at least one trigger. Bullet checks the filter from both sides, so the table must
// stay symmetric: STATIC_SOLID accepts MOVING_TRIGGER, and MOVING_TRIGGER accepts STATIC_SOLID.
int TriggerTracker::PartnersOf(int role) {
    switch (role) {
        case STATIC_TRIGGER:
            return MOVING_TRIGGER | MOVING_SOLID;
        case STATIC_SOLID:
            return MOVING_TRIGGER;
        case MOVING_TRIGGER:
            return STATIC_TRIGGER | STATIC_SOLID | MOVING_TRIGGER | MOVING_SOLID;
        case MOVING_SOLID:
            return STATIC_TRIGGER | MOVING_TRIGGER;
        default:
            return NONE;
    }
}

// Puts the collider among the candidates with its role and its query bounds (a mover's already
// widened to its sweep), or takes it out.
void TriggerTracker::UpdateCandidate(Collider& collider) {
    ColliderProxy& p = *collider.mProxy;
    const int role = RoleOf(collider);
    // Group and mask are given to Bullet when the proxy is created, so a new role needs a new
    // proxy. ForgetCandidate resets pairRole, hence the assignment after it.
    if (role != p.pairRole) {
        ForgetCandidate(p);
        p.pairRole = role;
    }
    if (role == NONE) return;
    // A role other than NONE implies inWorld, so the collider should have a handle in the query
    // world here.
    const btBroadphaseProxy* query = p.object.getBroadphaseHandle();
    const btVector3 slack(CANDIDATE_SLACK, CANDIDATE_SLACK, CANDIDATE_SLACK);
    const btVector3 lo = query->m_aabbMin - slack;
    const btVector3 hi = query->m_aabbMax + slack;
    btDispatcher* dispatcher = mWorld.getDispatcher();
    if (!p.pairProxy) {
        // The collider is stored as the client object, which FindPairs reads back from each pair.
        p.pairProxy = mCandidatePairs->createProxy(lo, hi, 0, &collider, role, PartnersOf(role), dispatcher);
    } else if (p.pairProxy->m_aabbMin != lo || p.pairProxy->m_aabbMax != hi) {
        // Unchanged bounds are left alone: a still collider stays in the tree of still ones.
        mCandidatePairs->setAabb(p.pairProxy, lo, hi, dispatcher);
    }
}

// Sets the mover's query bounds to the box around both its last and its present pose: bounds of 0
// to 1 that moved to 5 to 6 become 0 to 6. Without a last pose, or after a teleport, only the
// present bounds count.
void TriggerTracker::WidenToSweep(Collider& collider) const {
    ColliderProxy& p = *collider.mProxy;
    btVector3 lo, hi;
    p.shape->getAabb(p.object.getWorldTransform(), lo, hi);
    if (p.hasLastStepPose && !Teleported(p)) {
        btVector3 lastLo, lastHi;
        p.shape->getAabb(p.lastStepPose, lastLo, lastHi);
        lo.setMin(lastLo);
        hi.setMax(lastHi);
    }
    mWorld.getBroadphase()->setAabb(p.object.getBroadphaseHandle(), lo, hi, mWorld.getDispatcher());
}

// Binary search, valid because mOverlaps is copied in order from the sorted mFound. The lower id
// must be passed first.
bool TriggerTracker::WasOverlapping(std::uint64_t lo, std::uint64_t hi) const {
    auto it = std::lower_bound(mOverlaps.begin(), mOverlaps.end(), std::pair{lo, hi},
                               [](const Pair& p, const std::pair<std::uint64_t, std::uint64_t>& key) {
                                   return std::pair{p.lo, p.hi} < key;
                               });
    return it != mOverlaps.end() && it->lo == lo && it->hi == hi;
}

// True when pose, shape version, mover and trigger flag are all unchanged since Step last saved
// them. The poses are compared exactly, so the slightest move forces a new test.
bool TriggerTracker::AsAtLastStep(const Collider& collider) {
    const ColliderProxy& p = *collider.mProxy;
    return p.hasLastStepPose && p.lastStepShape == p.shapeVersion && p.lastStepMover == p.mover &&
           p.lastStepTrigger == collider.IsTrigger() && p.lastStepPose == p.object.getWorldTransform();
}

// Records the pair in mFound if the shapes overlap now or met during the step. The cheap
// rejections come first and the sweep last. The first argument must be a mover.
void TriggerTracker::TestPair(Collider& mover, Collider& other) {
    const ColliderProxy& m = *mover.mProxy;
    const ColliderProxy& o = *other.mProxy;
    if (!mover.IsTrigger() && !other.IsTrigger()) return;
    if (o.mover == m.mover) return;
    // Two movers find each other from both sides: the one with the lower id tests the pair.
    if (o.mover && other.Id() < mover.Id()) return;
    const btConvexShape* ms = Convex(mover, m);
    const btConvexShape* os = Convex(other, o);
    if (!ms || !os) return;

    // Orders the pair by id whichever side is the mover: a mover with id 9 and another collider
    // with id 4 are stored as 4, 9.
    const bool aIsMover = mover.Id() < other.Id();
    Collider& a = aIsMover ? mover : other;
    Collider& b = aIsMover ? other : mover;
    if (AsAtLastStep(mover) && AsAtLastStep(other)) {
        // The same shapes in the same places as at the last step: the same verdict, and nothing
        // swept in between.
        if (WasOverlapping(a.Id(), b.Id())) mFound.push_back({a.Id(), b.Id(), &a, &b, true});
        return;
    }
    const btTransform& mNow = m.object.getWorldTransform();
    const btTransform& oNow = o.object.getWorldTransform();
    if (ShapesOverlap(*ms, mNow, *os, oNow)) {
        mFound.push_back({a.Id(), b.Id(), &a, &b, true});
        return;
    }
    // The pair overlapped before and no longer does. Leaving it out of mFound is what makes
    // QueueEvents send the exit; a sweep from the old poses would find the contact that is just
    // ending.
    if (WasOverlapping(a.Id(), b.Id())) return;
    if (!m.hasLastStepPose || Teleported(m)) return;
    // A partner without a usable last pose is treated as having stood still where it is now.
    const btTransform& oThen = o.hasLastStepPose && !Teleported(o) ? o.lastStepPose : oNow;
    if (!Moved(m.lastStepPose, mNow) && !Moved(oThen, oNow)) return;
    if (ShapesTouchWhileMoving(*ms, m.lastStepPose, mNow, *os, oThen, oNow))
        mFound.push_back({a.Id(), b.Id(), &a, &b, false});
}

// Fills mFound with this step's pairs, sorted. A mover's bounds are widened before UpdateCandidate
// copies them, and all candidates are updated before pairs are asked for, so no pair is judged on
// stale bounds.
void TriggerTracker::FindPairs(const std::vector<Collider*>& colliders) {
    mFound.clear();
    for (Collider* c : colliders) {
        // Only candidates need their sweep: the query world's own bounds serve every other query.
        if (c->mProxy->inWorld && c->mProxy->mover && c->mProxy->shape && c->TriggerEvents()) WidenToSweep(*c);
        UpdateCandidate(*c);
    }
    btDispatcher* dispatcher = mWorld.getDispatcher();
    mCandidatePairs->calculateOverlappingPairs(dispatcher);
    const btBroadphasePairArray& pairs = mCandidatePairs->getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphaseProxy* a = pairs[i].m_pProxy0;
        const btBroadphaseProxy* b = pairs[i].m_pProxy1;
        // Pairs stay cached a while after their bounds part.
        if (!TestAabbAgainstAabb2(a->m_aabbMin, a->m_aabbMax, b->m_aabbMin, b->m_aabbMax)) continue;
        auto* first = static_cast<Collider*>(a->m_clientObject);
        auto* second = static_cast<Collider*>(b->m_clientObject);
        // Either proxy may be the mover. If both are, TestPair is called twice, and its id check
        // stops the call from the higher id, so the pair is not recorded twice.
        if (first->mProxy->mover) TestPair(*first, *second);
        if (second->mProxy->mover) TestPair(*second, *first);
    }
    // The merge in QueueEvents and the search in WasOverlapping both need this order.
    std::sort(mFound.begin(), mFound.end(), [](const Pair& x, const Pair& y) {
        return std::pair{x.lo, x.hi} < std::pair{y.lo, y.hi};
    });
}

// Turns the difference between mOverlaps and mFound into events. With old pairs (1,2) and (1,5)
// and found overlaps (1,5) and (3,4), it queues an exit for (1,2) and an enter for (3,4), and
// nothing for (1,5).
void TriggerTracker::QueueEvents() {
    mEvents.clear();
    // The watches are taken now, while both colliders exist, so that Deliver can tell if a handler
    // destroyed one.
    auto event = [](const Pair& p, bool enter) { return Event{p.a, p.b, p.a->Watch(), p.b->Watch(), enter}; };
    // Both lists are sorted alike, so this index only moves forward and one pass is enough.
    std::size_t f = 0;
    for (const Pair& old : mOverlaps) {
        while (f < mFound.size() && std::pair{mFound[f].lo, mFound[f].hi} < std::pair{old.lo, old.hi}) ++f;
        const bool still =
            f < mFound.size() && mFound[f].lo == old.lo && mFound[f].hi == old.hi && mFound[f].overlapping;
        if (!still) mEvents.push_back(event(old, false));
    }
    for (const Pair& p : mFound) {
        if (WasOverlapping(p.lo, p.hi)) continue;
        mEvents.push_back(event(p, true));
        // A pair met only during the sweep is already apart again, so its enter and exit come in
        // the same step. It is not kept in mOverlaps.
        if (!p.overlapping) mEvents.push_back(event(p, false));
    }
    // Replaced only now, because the loops above still compare against the previous step's
    // overlaps.
    mOverlaps.clear();
    for (const Pair& p : mFound)
        if (p.overlapping) mOverlaps.push_back(p);
}

void TriggerTracker::Step(const std::vector<Collider*>& colliders) {
    FindPairs(colliders);
    QueueEvents();
    // Poses are remembered before any handler runs, so moves made by handlers are swept next step.
    for (Collider* c : colliders) {
        ColliderProxy& p = *c->mProxy;
        p.lastStepPose = p.object.getWorldTransform();
        p.hasLastStepPose = true;
        p.lastStepShape = p.shapeVersion;
        p.lastStepMover = p.mover;
        p.lastStepTrigger = c->IsTrigger();
    }
    // Moved to a local list, so nothing a handler causes can alter the list being walked.
    const std::vector<Event> events = std::move(mEvents);
    mEvents.clear();
    for (const Event& e : events) Deliver(e);
}

// Tells both sides of a pair, each about the other. The liveness check is repeated after every
// round of handlers, because one may have destroyed, disabled or silenced either collider.
void TriggerTracker::Deliver(const Event& event) {
    auto live = [&event] {
        return !event.lifeA.expired() && !event.lifeB.expired() && event.a->mWorld && event.b->mWorld &&
               event.a->TriggerEvents() && event.b->TriggerEvents();
    };
    if (!live()) return;
    for (int side = 0; side < 2; ++side) {
        Collider& self = side == 0 ? *event.a : *event.b;
        Collider& other = side == 0 ? *event.b : *event.a;
        GameObject& own = self.GetGameObject();
        Rigidbody* body = self.mProxy->body;
        GameObject* bodyObject = body ? &body->GetGameObject() : nullptr;
        DeliverToObject(own, self, other, event.enter);
        if (!live()) return;
        // A body on another object, such as a parent, is told too; when the body shares the
        // collider's object, the test prevents a second call.
        if (bodyObject && bodyObject != &own) DeliverToObject(*bodyObject, self, other, event.enter);
        if (!live()) return;
    }
}

void TriggerTracker::DeliverToObject(GameObject& object, Collider& self, Collider& other, bool enter) {
    // Handlers may add or remove components: call a snapshot, checking each is still alive.
    std::vector<std::pair<WeakLife, Component*>> recipients;
    recipients.reserve(object.Components().size());
    for (const auto& c : object.Components()) recipients.emplace_back(c->Watch(), c.get());
    const WeakLife selfLife = self.Watch();
    const WeakLife otherLife = other.Watch();
    for (auto& [life, component] : recipients) {
        // Checked before each call, so an earlier handler that destroys a collider or takes it out
        // of the world ends the round.
        if (selfLife.expired() || otherLife.expired() || !self.mWorld || !other.mWorld) return;
        // The watch comes first: a destroyed component must not be asked whether it is enabled.
        if (life.expired() || !component->IsActiveAndEnabled()) continue;
        if (enter)
            component->OnTriggerEnter(other);
        else
            component->OnTriggerExit(other);
    }
}

}  // namespace platform
