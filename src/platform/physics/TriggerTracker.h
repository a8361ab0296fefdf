#pragma once
// Finds which collider pairs overlap at each fixed step and sends the trigger events. Internal
// to the physics library; the rules are written down in PhysicsWorld.h.
//
// The tracker keeps the overlaps of the last step by collider id. Colliders leaving the world
// must be forgotten (Forget) before they are freed, so the tracker never holds a freed one.
//
// Candidates come from a broadphase of its own whose pair cache Bullet keeps up to date as
// colliders move: only colliders that can be part of a trigger pair are in it, each with bounds a
// little wider than the query world's (a mover's swept ones), and only pairs that could count are
// formed (a static solid pairs with moving triggers only, two static colliders never). So a step
// costs what moved, not what exists.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Lifetime.h"

class btCollisionWorld;
class btCollisionObject;
class btDbvtBroadphase;

namespace platform {

class Collider;
class GameObject;
struct ColliderProxy;

class TriggerTracker {
public:
    explicit TriggerTracker(btCollisionWorld& world);
    ~TriggerTracker();

    // Drops every overlap of the collider without sending anything, and its candidate entry.
    void Forget(const Collider& collider);
    // Runs after the simulation step with every collider in the world, poses up to date.
    void Step(const std::vector<Collider*>& colliders);
    std::size_t OverlapCount() const { return mOverlaps.size(); }

private:
    struct Pair {
        std::uint64_t lo, hi;  // collider ids, lo < hi
        Collider* a;           // the collider with id lo
        Collider* b;
        bool overlapping;  // at the end of the step (false: touched only in between)
    };
    struct Event {
        Collider* a;
        Collider* b;
        WeakLife lifeA, lifeB;
        bool enter;
    };

    // What a collider can pair with (broadphase filter group bits): static solids pair with moving
    // triggers only; static triggers with anything that moves; movers with each other when one of
    // them is a trigger.
    enum Role : int {
        NONE = 0,
        STATIC_TRIGGER = 1,
        STATIC_SOLID = 2,
        MOVING_TRIGGER = 4,
        MOVING_SOLID = 8,
    };
    static int RoleOf(const Collider& collider);
    static int PartnersOf(int role);

    void WidenToSweep(Collider& collider) const;
    void UpdateCandidate(Collider& collider);
    void ForgetCandidate(ColliderProxy& proxy);
    void FindPairs(const std::vector<Collider*>& colliders);
    // Shape, pose and what it moves with are all as the last step's tests saw them.
    static bool AsAtLastStep(const Collider& collider);
    void TestPair(Collider& mover, Collider& other);
    bool WasOverlapping(std::uint64_t lo, std::uint64_t hi) const;
    void QueueEvents();
    void Deliver(const Event& event);
    void DeliverToObject(GameObject& object, Collider& self, Collider& other, bool enter);

    btCollisionWorld& mWorld;
    std::unique_ptr<btDbvtBroadphase> mCandidatePairs;
    std::vector<Pair> mOverlaps;  // sorted by (lo, hi)
    std::vector<Pair> mFound;
    std::vector<Event> mEvents;
};

}  // namespace platform
