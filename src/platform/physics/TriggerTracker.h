#pragma once
// Finds which collider pairs overlap at each fixed step and sends the trigger events. Internal
// to the physics library; the rules are written down in PhysicsWorld.h.
//
// The tracker keeps the overlaps of the last step by collider id. Colliders leaving the world
// must be forgotten (Forget) before they are freed, so the tracker never holds a freed one.
#include <cstdint>
#include <vector>

#include "platform/scene/Lifetime.h"

class btCollisionWorld;
class btCollisionObject;

namespace platform {

class Collider;
class GameObject;

class TriggerTracker {
public:
    explicit TriggerTracker(btCollisionWorld& world) : mWorld(world) {}

    // Drops every overlap of the collider without sending anything.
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

    void WidenToSweep(Collider& collider) const;
    void FindPairs(const std::vector<Collider*>& colliders);
    void TestPair(Collider& mover, Collider& other);
    bool WasOverlapping(std::uint64_t lo, std::uint64_t hi) const;
    void QueueEvents();
    void Deliver(const Event& event);
    void DeliverToObject(GameObject& object, Collider& self, Collider& other, bool enter);

    btCollisionWorld& mWorld;
    std::vector<Pair> mOverlaps;  // sorted by (lo, hi)
    std::vector<Pair> mFound;
    std::vector<Event> mEvents;
    std::vector<const btCollisionObject*> mCandidates;
};

}  // namespace platform
