#pragma once
// A character that walks over the navigation surface to a destination (the club's customers).
//
// SetDestination plans at once and the agent walks the shortest way around obstacles at Speed,
// turning to face where it goes, until it is StoppingDistance from the end of its path; it then
// stops and has no path any more. Warp places it at a point at once (on the surface) and drops its
// path. The position is written to the object every frame (see NavigationWorld), with BaseOffset
// added to the height; moving the object by code places the agent there (it re-plans to its
// destination).
//
// A plain agent walks at constant speed and goes through other agents. With Avoidance set it
// walks in its surface's crowd (NavigationCrowd): it speeds up and slows down by Acceleration,
// steers round the other avoiding agents (keeping Radius from them) and slows down over the last
// two radii before its end; the interface stays the same. Avoidance is read when the agent is
// placed (enabled, warped, moved by code, its surface rebuilt) and when it changes.
//
// Enabled is the component flag: a disabled agent (or one on an object switched off) does not
// move and forgets its path; enabled again it starts where its object stands. An agent finds its
// surface near its object when enabled or placed, and again after that surface is rebuilt.
// Destinations and warps off every surface are logged and refused.
#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/scene/Component.h"
#include "platform/scene/Lifetime.h"

namespace platform {

class NavigationCrowd;
class NavigationWorld;

class NavMeshAgent : public Component {
public:
    ~NavMeshAgent() override;

    float Speed = 3.5f;             // units per second
    float AngularSpeed = 360.0f;    // degrees per second of turning to face the walk
    float StoppingDistance = 0.0f;  // stops this far (along the path) from the end
    float BaseOffset = 0.0f;        // the object stands this high above the surface
    bool UpdateRotation = true;
    bool Avoidance = false;         // steered round the other avoiding agents
    float Radius = 0.3f;            // with Avoidance: the room it keeps round itself (at most 1)
    float Height = 1.8f;            // with Avoidance
    float Acceleration = 8.0f;      // with Avoidance: units per second squared

    // Plans a walk to the point (moved onto the surface). False (logged) when the agent or the
    // point is on no surface, or no way leads there.
    bool SetDestination(const Vector3& point);
    // Places the agent at the surface point nearest `point` at once, without walking.
    bool Warp(const Vector3& point);
    void ResetPath();

    bool HasPath() const { return !mCorners.empty(); }
    NavMeshPathStatus PathStatus() const { return mPathStatus; }
    const Vector3& Destination() const { return mDestination; }
    // Length of the rest of the path; 0 without one.
    float RemainingDistance() const;
    bool IsStopped() const { return mIsStopped; }
    // Stops (or resumes) walking, keeping the path.
    void SetIsStopped(bool stopped);
    const Vector3& Velocity() const { return mVelocity; }
    bool IsOnNavMesh() const;
    // The agent's place on the surface (the object is BaseOffset above it).
    const Vector3& NextPosition() const { return mPosition; }

private:
    friend class NavigationWorld;

    void OnEnable() override;
    void OnDisable() override;
    // Plain agents walk here; avoiding ones only get ready (placed, re-planned) for their crowd.
    void Tick(float deltaTime);
    // After the crowd moved: an avoiding agent takes its place and checks whether it arrived.
    void FollowCrowd(float deltaTime);
    NavigationCrowd* Crowd() const;
    bool InCrowd() const { return mInCrowd; }
    void StartCrowdWalk();
    void LeaveCrowd();
    void EndWalk();
    bool Place(const Vector3& point);
    bool EnsurePlaced();
    bool Plan();
    void Walk(float deltaTime);
    void Face(const Vector3& direction, float deltaTime);
    void WritePosition();

    NavigationWorld* mWorld = nullptr;
    WeakLife mWorldLife;
    NavMeshSurface* mSurface = nullptr;
    WeakLife mSurfaceLife;
    std::uint64_t mSurfaceBuild = 0;
    bool mPlaced = false;
    Vector3 mPosition{};
    unsigned mWrittenVersion = ~0u;

    bool mHasDestination = false;
    Vector3 mDestination{};
    std::vector<Vector3> mCorners;  // the corners still ahead; the last is the path's end
    NavMeshPathStatus mPathStatus = NavMeshPathStatus::Invalid;
    bool mIsStopped = false;
    Vector3 mVelocity{};
    bool mCrowdWanted = false;  // Avoidance when it was placed
    bool mInCrowd = false;      // placed in its surface's crowd, which steers it to mCorners.back()
};

}  // namespace platform
