#pragma once
// The Detour crowd of one navigation surface: the agents on it that avoid each other
// (NavMeshAgent::Avoidance) are steered together, each round the others and along its own path.
//
// The navigation world makes one per surface when the first avoiding agent is placed there and
// runs it once per frame. Every call first checks whether the surface was rebuilt since: if so the
// crowd starts again, empty, on the new mesh, and its agents join again where they stand when they
// are next placed (they re-plan then). It holds 32 agents and grows (keeping every walk) when more
// join. An agent held still for half a second in a jam (everyone steering round everyone) walks
// through the others for a second, as a plain agent does, so that every walk ends. Main loop only.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Lifetime.h"

class dtCrowd;

namespace platform {

class NavMeshAgent;
class NavMeshSurface;

class NavigationCrowd {
public:
    // Avoidance looks this far round an agent, in its radii.
    static constexpr float QUERY_RANGE_RADII = 12.0f;
    // The largest radius an agent may have in a crowd (larger ones are held to it).
    static constexpr float MAX_AGENT_RADIUS = 1.0f;
    static constexpr int FIRST_CAPACITY = 32;

    explicit NavigationCrowd(NavMeshSurface& surface);
    ~NavigationCrowd();
    NavigationCrowd(const NavigationCrowd&) = delete;
    NavigationCrowd& operator=(const NavigationCrowd&) = delete;

    const NavMeshSurface* Surface() const { return mSurface; }

    // Puts the agent into the crowd at the surface point, standing (placing it again if it is in).
    bool Join(NavMeshAgent& agent, const Vector3& position);
    void Leave(NavMeshAgent& agent);
    bool Contains(const NavMeshAgent& agent) const;
    // Steers the agent to the surface point `goal`. False when the agent is not in the crowd or
    // the goal is on no polygon.
    bool MoveTo(NavMeshAgent& agent, const Vector3& goal);
    // Drops the agent's walk and stands it still at once.
    void Stop(NavMeshAgent& agent);

    // Moves every agent by `deltaTime` (after taking their speed, radius and acceleration).
    void Update(float deltaTime);

    struct Motion {
        Vector3 Position;
        Vector3 Velocity;
    };
    Motion MotionOf(const NavMeshAgent& agent) const;
    // How far along its path the agent still has to go; negative while the path is still being
    // found (the crowd plans during its update).
    float RemainingDistance(const NavMeshAgent& agent) const;
    // The length of the rest of the path when its end is among the next few corners the crowd
    // steers by (0 once there), else infinity: cheap enough to ask every frame.
    float DistanceToEndInSight(const NavMeshAgent& agent) const;
    int Count() const;
    int Capacity() const { return mCapacity; }

private:
    struct Member {
        NavMeshAgent* Agent = nullptr;
        bool Moving = false;
        Vector3 Goal{};
        float HeldSeconds = 0.0f;     // walking but barely moving
        float PushingSeconds = 0.0f;  // left to walk through the others
    };
    struct CrowdDeleter {
        void operator()(dtCrowd* crowd) const;
    };

    bool Current();
    // The index of the agent, or -1; also -1 while the surface was rebuilt and the crowd not yet
    // started again (its paths lie on the old mesh).
    int LiveIndexOf(const NavMeshAgent& agent) const;
    bool Start(int capacity);
    bool Grow();
    int IndexOf(const NavMeshAgent& agent) const;
    int Add(NavMeshAgent& agent, const Vector3& position);
    bool Request(int index, const Vector3& goal);
    void WatchForJam(Member& member, int index, float deltaTime);
    void TakeParameters(int index, const Member& member);

    NavMeshSurface* mSurface;
    WeakLife mSurfaceLife;
    std::uint64_t mSurfaceBuild = 0;
    std::unique_ptr<dtCrowd, CrowdDeleter> mCrowd;
    int mCapacity = 0;
    std::vector<Member> mMembers;  // by crowd index; Agent nullptr: a free place
};

}  // namespace platform
