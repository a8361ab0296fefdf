/*
 * Moves a scene object along paths over a navigation surface. SetDestination places the agent on
 * the nearest surface, plans a list of corners and, for an avoiding agent, hands the walk to the
 * surface's crowd. Tick then checks the placement and walks plain agents itself, while FollowCrowd
 * copies back what the crowd did with the others. The agent keeps its own position on the surface
 * and writes it to the transform, remembering the transform's version so that a change by other
 * code is noticed. World and surface can go away first, so their life tokens are tested before the
 * pointers are used.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <cmath>
#include <string>

#include "platform/math/Mathf.h"
#include "platform/navigation/NavigationCrowd.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/util/DebugLog.h"

namespace platform {

namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Sums the straight legs from the given point through the corners; no corners gives 0.
float PathLength(const Vector3& from, const std::vector<Vector3>& corners) {
    float total = 0.0f;
    Vector3 at = from;
    for (const Vector3& c : corners) {
        total += Vector3::Distance(at, c);
        at = c;
    }
    return total;
}

// An avoiding agent has arrived this near its end (it slows down as it comes close).
constexpr float CROWD_ARRIVAL = 0.05f;

}  // namespace

// After OnDisable the world pointer is already null, so nothing is removed twice.
NavMeshAgent::~NavMeshAgent() {
    LeaveCrowd();
    if (mWorld && !mWorldLife.expired()) mWorld->RemoveAgent(*this);
}

void NavMeshAgent::OnEnable() {
    NavigationWorld& world = NavigationWorld::For(GetScene());
    mWorld = &world;
    mWorldLife = world.Watch();
    world.AddAgent(*this);
    // Placement waits for the first EnsurePlaced or Warp, which reads the surfaces as they are
    // then.
    mPlaced = false;
}

// The crowd is left first, because that needs the world pointer cleared below.
void NavMeshAgent::OnDisable() {
    LeaveCrowd();
    if (mWorld && !mWorldLife.expired()) mWorld->RemoveAgent(*this);
    mWorld = nullptr;
    mSurface = nullptr;
    mPlaced = false;
    mHasDestination = false;
    ResetPath();
}

// Leaves mHasDestination alone, so callers that end the walk for good clear it themselves. The
// crowd must be told before the corners go, since they are the sign that a walk is under way.
void NavMeshAgent::ResetPath() {
    if (mInCrowd && !mCorners.empty())
        if (NavigationCrowd* crowd = Crowd()) crowd->Stop(*this);
    mCorners.clear();
    mPathStatus = NavMeshPathStatus::Invalid;
    mVelocity = Vector3::Zero();
}

float NavMeshAgent::RemainingDistance() const {
    if (mInCrowd && !mCorners.empty())
        if (const NavigationCrowd* crowd = Crowd()) {
            const float remaining = crowd->RemainingDistance(*this);
            // A negative answer means the crowd has no distance to give yet, so the agent's own
            // corners are measured instead.
            if (remaining >= 0.0f) return remaining;
        }
    // Plain agents eat their corners as they walk; a crowd's agent still waiting for the crowd to
    // plan stands where its own plan starts.
    return PathLength(mPosition, mCorners);
}

NavigationCrowd* NavMeshAgent::Crowd() const {
    if (!mWorld || mWorldLife.expired() || !mSurface || mSurfaceLife.expired()) return nullptr;
    return mWorld->FindCrowd(*mSurface);
}

void NavMeshAgent::LeaveCrowd() {
    if (mInCrowd && mWorld && !mWorldLife.expired()) mWorld->LeaveCrowds(*this);
    mInCrowd = false;
}

// The corners survive a stop, so resuming can ask the crowd for the same walk again. Plain agents
// need nothing more than the flag, which Tick reads.
void NavMeshAgent::SetIsStopped(bool stopped) {
    if (stopped == mIsStopped) return;
    mIsStopped = stopped;
    if (!mInCrowd || mCorners.empty()) return;
    if (stopped) {
        if (NavigationCrowd* crowd = Crowd()) crowd->Stop(*this);
    } else {
        StartCrowdWalk();
    }
}

// Does nothing for plain or stopped agents, so callers need not check. The goal is the last
// planned corner rather than mDestination, and a refusal ends the walk.
void NavMeshAgent::StartCrowdWalk() {
    if (!mInCrowd || mCorners.empty() || mIsStopped) return;
    NavigationCrowd* crowd = Crowd();
    if (!crowd || !crowd->MoveTo(*this, mCorners.back())) {
        DebugLog::Log("NavMeshAgent '" + GetGameObject().Name() + "': the crowd cannot take the walk; stopped");
        EndWalk();
    }
}

void NavMeshAgent::EndWalk() {
    mHasDestination = false;
    mCorners.clear();
}

bool NavMeshAgent::IsOnNavMesh() const {
    return mPlaced && mSurface && !mSurfaceLife.expired() && mSurface->HasNavMesh();
}

bool NavMeshAgent::Place(const Vector3& point) {
    // Done before mSurface changes, as the agent may belong to the old surface's crowd.
    LeaveCrowd();
    if (!mWorld || mWorldLife.expired()) return false;
    const std::optional<NavigationWorld::SurfacePoint> found = mWorld->FindNearest(point);
    if (!found) return false;
    mSurface = found->Surface;
    mSurfaceLife = found->Surface->Watch();
    mSurfaceBuild = found->Surface->BuildCount();
    mPosition = found->Point;
    mPlaced = true;
    // Records what was asked for, not whether joining worked; otherwise EnsurePlaced would see a
    // mode change on every call after a failed Join and place the agent anew.
    mCrowdWanted = Avoidance;
    if (Avoidance) {
        // Without a crowd (it could not be made) the agent walks plainly.
        NavigationCrowd& crowd = mWorld->CrowdFor(*mSurface);
        mInCrowd = crowd.Join(*this, mPosition);
    }
    return true;
}

// Places the agent again when its surface is gone or rebuilt, when other code changed the
// transform, or when Avoidance was switched. If nothing changed it returns at once, so it can run
// on each Tick.
bool NavMeshAgent::EnsurePlaced() {
    const bool surfaceChanged =
        !mSurface || mSurfaceLife.expired() || mSurface->BuildCount() != mSurfaceBuild;
    const bool movedByCode = mPlaced && GetTransform().Version() != mWrittenVersion;
    const bool modeChanged = mPlaced && Avoidance != mCrowdWanted;
    if (mPlaced && !surfaceChanged && !movedByCode && !modeChanged) return true;
    // After a move by code the transform is the truth, otherwise mPosition is. BaseOffset is taken
    // off to get back to the surface: with an offset of 0.5, an object at height 2.5 is looked up
    // at 2.0.
    const Vector3 from =
        movedByCode || !mPlaced ? GetTransform().Position() - Vector3{0, BaseOffset, 0} : mPosition;
    if (!Place(from)) {
        mPlaced = false;
        return false;
    }
    WritePosition();
    // The old path belonged to the old surface or the old place.
    if (mHasDestination && !mCorners.empty() && Plan()) StartCrowdWalk();
    return true;
}

// Needs a live mSurface, so callers run EnsurePlaced first. Corners start, a, b become a, b.
bool NavMeshAgent::Plan() {
    mPathStatus = mSurface->FindPath(mPosition, mDestination, mCorners);
    if (!mCorners.empty()) mCorners.erase(mCorners.begin());  // the first corner is where the agent stands
    if (mPathStatus == NavMeshPathStatus::Invalid) mCorners.clear();
    return mPathStatus != NavMeshPathStatus::Invalid;
}

bool NavMeshAgent::SetDestination(const Vector3& point) {
    if (!Finite(point)) {
        DebugLog::Log("NavMeshAgent '" + GetGameObject().Name() + "': destination is not finite; ignored");
        return false;
    }
    if (!IsActiveAndEnabled() || !mWorld) {
        DebugLog::Log("NavMeshAgent '" + GetGameObject().Name() +
                      "': SetDestination on a disabled agent; ignored");
        return false;
    }
    // Runs before the new destination is stored, so any replanning inside it still uses the old
    // one, which Plan below then replaces.
    if (!EnsurePlaced()) {
        DebugLog::Log("NavMeshAgent '" + GetGameObject().Name() +
                      "': not on a navigation surface; no walk planned");
        return false;
    }
    mDestination = point;
    mHasDestination = true;
    if (!Plan()) {
        DebugLog::Log("NavMeshAgent '" + GetGameObject().Name() +
                      "': no way to the destination; no walk planned");
        mHasDestination = false;
        return false;
    }
    StartCrowdWalk();
    // Asked afresh, because StartCrowdWalk may have dropped the path.
    return HasPath();
}

bool NavMeshAgent::Warp(const Vector3& point) {
    if (!Finite(point) || !mWorld) {
        DebugLog::Log("NavMeshAgent '" + GetGameObject().Name() +
                      "': cannot warp (disabled agent or bad point)");
        return false;
    }
    if (!Place(point)) {
        DebugLog::Log("NavMeshAgent '" + GetGameObject().Name() +
                      "': no navigation surface near the warp point; not moved");
        return false;
    }
    mHasDestination = false;
    // Comes after Place, which may have joined a crowd again, so that crowd is told to stop as
    // well.
    ResetPath();
    WritePosition();
    return true;
}

void NavMeshAgent::Tick(float deltaTime) {
    if (!EnsurePlaced()) {
        mVelocity = Vector3::Zero();
        return;
    }
    if (mInCrowd) return;  // the crowd moves it (FollowCrowd)
    // Walk divides by deltaTime, so zero must not reach it.
    if (mCorners.empty() || mIsStopped || deltaTime <= 0.0f) {
        mVelocity = Vector3::Zero();
        return;
    }
    Walk(deltaTime);
    // Walk ends with a turn, which also changes the transform's version; writing afterwards keeps
    // that from looking like a move by code.
    WritePosition();
}

void NavMeshAgent::FollowCrowd(float deltaTime) {
    const NavigationCrowd* crowd = mInCrowd ? Crowd() : nullptr;
    if (!crowd) return;
    const Vector3 start = mPosition;
    const NavigationCrowd::Motion motion = crowd->MotionOf(*this);
    mPosition = motion.Position;
    mVelocity = motion.Velocity;
    if (!mCorners.empty() && !mIsStopped) {
        const float stopping = std::isfinite(StoppingDistance) ? std::max(StoppingDistance, 0.0f) : 0.0f;
        const float remaining = crowd->DistanceToEndInSight(*this);
        // The agent slows near its end, so waiting for exactly 0 could take very long. A stopping
        // distance of 0 ends the walk at 0.05, one of 1.5 ends it at 1.5.
        if (remaining <= std::max(stopping, CROWD_ARRIVAL)) {
            ResetPath();  // stands still at once
            mHasDestination = false;
        }
    }
    if (deltaTime > 0.0f) Face(mPosition - start, deltaTime);
    // Written last: a turn changes the object too, and a change after this counts as a move by code.
    if (mPosition != start || GetTransform().Version() != mWrittenVersion) WritePosition();
}

// Spends the frame's distance corner by corner. At speed 3 for 0.5 s the budget is 1.5: a corner 1
// away is reached, and the 0.5 left covers a quarter of a next leg of length 2.
void NavMeshAgent::Walk(float deltaTime) {
    const float speed = std::isfinite(Speed) && Speed > 0.0f ? Speed : 0.0f;
    const Vector3 start = mPosition;
    float budget = speed * deltaTime;
    // Stopping short: walk no further than the path's length less the stopping distance.
    const float stopping = std::isfinite(StoppingDistance) ? std::max(StoppingDistance, 0.0f) : 0.0f;
    budget = std::min(budget, std::max(RemainingDistance() - stopping, 0.0f));
    while (budget > 0.0f && !mCorners.empty()) {
        const Vector3 target = mCorners.front();
        const float d = Vector3::Distance(mPosition, target);
        // A corner at distance 0 is taken here too, so the division below never sees d = 0.
        if (d <= budget) {
            mPosition = target;
            budget -= d;
            mCorners.erase(mCorners.begin());
        } else {
            mPosition += (target - mPosition) * (budget / d);
            budget = 0.0f;
        }
    }
    // Net displacement over time, so cutting round a corner reports less than Speed.
    mVelocity = (mPosition - start) / deltaTime;
    // The small margin absorbs rounding, as the capped budget aims to land exactly on the stopping
    // distance.
    if (mCorners.empty() || RemainingDistance() <= stopping + 1e-4f) {
        mHasDestination = false;
        mCorners.clear();  // arrived
    }
    Face(mPosition - start, deltaTime);
}

// Height is dropped so that slopes do not tilt the object, and steps under about 1e-5 are too
// short to give a direction. At 120 degrees per second, a 0.5 s frame turns at most 60.
void NavMeshAgent::Face(const Vector3& direction, float deltaTime) {
    const Vector3 flat{direction.x, 0.0f, direction.z};
    if (!UpdateRotation || flat.SqrMagnitude() < 1e-10f) return;
    Transform& t = GetTransform();
    const Quaternion want = Quaternion::LookRotation(flat.Normalized());
    const float turn = std::isfinite(AngularSpeed) && AngularSpeed > 0.0f ? AngularSpeed * deltaTime : 0.0f;
    t.SetRotation(Quaternion::RotateTowards(t.Rotation(), want, turn));
}

void NavMeshAgent::WritePosition() {
    Transform& t = GetTransform();
    t.SetPosition(mPosition + Vector3{0, BaseOffset, 0});
    // Must be read after SetPosition, or the agent would take its own write for a move by code.
    mWrittenVersion = t.Version();
}

}  // namespace platform
