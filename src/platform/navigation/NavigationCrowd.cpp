/*
 * Wraps a Detour crowd and keeps a member table beside it, where the index Detour gives an agent
 * is also its row in the table. Join, MoveTo, Stop and Update first pass through Current, which
 * starts an empty crowd when the surface has a new build; the const queries cannot do that and
 * report the agent as absent instead. A walk begins with Join and then MoveTo, but its path is
 * only found during later updates. Before each Detour update the members' jam timers and
 * parameters are refreshed, so changes to an agent's public fields take effect on the next frame.
 */
#include "platform/navigation/NavigationCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/scene/GameObject.h"
#include "platform/util/DebugLog.h"

namespace platform {

namespace {

// Sizes the corner buffer in RemainingDistance: 256 corners of three floats, 768 floats on the
// stack.
constexpr int MAX_PATH_POLYS = 256;
// The path is re-shortened over this many radii ahead.
constexpr float PATH_OPTIMISATION_RADII = 30.0f;

// A finite value is clamped and a NaN or infinity gives the fallback: a Radius of 5 becomes 1, a
// Speed of -2 becomes 0, and a NaN Speed also becomes 0, so that agent stands still.
float Sane(float value, float fallback, float low, float high) {
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

// Within this distance of its end an agent stops avoiding and shrinks to a small radius:
// steering round agents that stand near the end (at the next seat), or being pushed apart from
// others that head for the same end (the way out), would hold it off its end for ever.
constexpr float FINAL_APPROACH = 2.0f;
constexpr float FINAL_APPROACH_RADIUS = 0.05f;
// A walking agent slower than this part of its speed for HELD_SECONDS is stuck in a jam and walks
// through the others (as on its final approach) for PUSH_SECONDS.
constexpr float HELD_SPEED_PART = 0.2f;
constexpr float HELD_SECONDS = 0.5f;
constexpr float PUSH_SECONDS = 1.0f;

dtCrowdAgentParams ParametersOf(const NavMeshAgent& agent, bool pushing = false) {
    dtCrowdAgentParams p{};
    p.radius = Sane(agent.Radius, 0.3f, 0.01f, NavigationCrowd::MAX_AGENT_RADIUS);
    p.height = Sane(agent.Height, 1.8f, 0.01f, 100.0f);
    p.maxAcceleration = Sane(agent.Acceleration, 8.0f, 0.0f, 1000.0f);
    p.maxSpeed = Sane(agent.Speed, 0.0f, 0.0f, 1000.0f);
    p.collisionQueryRange = p.radius * NavigationCrowd::QUERY_RANGE_RADII;
    p.pathOptimizationRange = p.radius * PATH_OPTIMISATION_RADII;
    p.separationWeight = 0.0f;
    // No separation push: it keeps agents that end near each other (visitors at neighbouring
    // seats) from ever reaching their ends. Avoidance steers them round each other on the way, and
    // the crowd still pushes apart agents that overlap.
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // Pushing needs both halves: without the avoidance flag the agent no longer steers round
    // others, and the small radius keeps the crowd's overlap handling from holding it back. The
    // minimum leaves an agent already smaller than 0.05 as it is.
    if (pushing)
        p.radius = std::min(p.radius, FINAL_APPROACH_RADIUS);
    else
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

// Exact float comparison works here because both sides come from ParametersOf, so unchanged fields
// give identical values.
bool SameParameters(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
    return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
           a.maxSpeed == b.maxSpeed && a.updateFlags == b.updateFlags;
}

Vector3 ToVector(const float* v) {
    return {v[0], v[1], v[2]};
}

}  // namespace

// Detour allocates the crowd with its own allocator, so it has to go back through dtFreeCrowd and
// not delete.
void NavigationCrowd::CrowdDeleter::operator()(dtCrowd* crowd) const {
    dtFreeCrowd(crowd);
}

NavigationCrowd::NavigationCrowd(NavMeshSurface& surface)
    : mSurface(&surface), mSurfaceLife(surface.Watch()), mSurfaceBuild(surface.BuildCount()) {
    Start(FIRST_CAPACITY);
}

NavigationCrowd::~NavigationCrowd() = default;

// Throws away the old crowd and table first, so a failure leaves a consistent empty state: no
// crowd, no members, capacity 0. The new crowd is handed to mCrowd only once init has succeeded.
bool NavigationCrowd::Start(int capacity) {
    mCrowd.reset();
    mMembers.clear();
    mCapacity = 0;
    if (mSurfaceLife.expired() || !mSurface->mMesh) return false;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(capacity, MAX_AGENT_RADIUS, mSurface->mMesh.get())) {
        DebugLog::Log("NavigationCrowd '" + mSurface->GetGameObject().Name() +
                      "': could not make the crowd; its agents do not move");
        return false;
    }
    // Medium quality: a few rings of sampled velocities round the wanted one.
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    // Slot 0 is the one ParametersOf selects with obstacleAvoidanceType. The set was copied from
    // the crowd, so the fields not changed above keep Detour's values.
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    mCrowd = std::move(crowd);
    mCapacity = capacity;
    mMembers.assign(static_cast<std::size_t>(capacity), Member{});
    return true;
}

bool NavigationCrowd::Current() {
    // The lifetime is tested before mSurface is used, because the pointer dangles once the surface
    // is destroyed.
    if (mSurfaceLife.expired()) {
        mCrowd.reset();
        mMembers.clear();
        return false;
    }
    if (mSurface->BuildCount() != mSurfaceBuild) {
        // The old mesh is gone: start again on the new one; the agents join again when placed.
        mSurfaceBuild = mSurface->BuildCount();
        // A crowd that had grown keeps its size, while one whose last start failed has capacity 0
        // and gets 32 again. The build number is already stored, so a failed start is not tried
        // again until the next rebuild.
        Start(std::max(mCapacity, FIRST_CAPACITY));
    }
    return mCrowd != nullptr;
}

// A Detour crowd has a fixed size, so growing means making a new one twice as large and adding
// everyone again. Members and positions are copied out first because Start destroys both. Goals
// are requested again, but velocities and jam timers begin at zero, and indices may change.
bool NavigationCrowd::Grow() {
    std::vector<Member> members;
    std::vector<Vector3> positions;
    for (int i = 0; i < mCapacity; ++i) {
        if (!mMembers[static_cast<std::size_t>(i)].Agent) continue;
        members.push_back(mMembers[static_cast<std::size_t>(i)]);
        positions.push_back(ToVector(mCrowd->getAgent(i)->npos));
    }
    if (!Start(mCapacity * 2)) return false;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const int index = Add(*members[i].Agent, positions[i]);
        if (index >= 0 && members[i].Moving) Request(index, members[i].Goal);
    }
    return true;
}

int NavigationCrowd::IndexOf(const NavMeshAgent& agent) const {
    for (std::size_t i = 0; i < mMembers.size(); ++i)
        if (mMembers[i].Agent == &agent) return static_cast<int>(i);
    return -1;
}

bool NavigationCrowd::Contains(const NavMeshAgent& agent) const {
    return IndexOf(agent) >= 0;
}

int NavigationCrowd::Count() const {
    return static_cast<int>(
        std::count_if(mMembers.begin(), mMembers.end(), [](const Member& m) { return m.Agent != nullptr; }));
}

// Detour reads the position as three floats starting at x. The fresh Member clears any goal and
// timers left by the slot's previous user.
int NavigationCrowd::Add(NavMeshAgent& agent, const Vector3& position) {
    const dtCrowdAgentParams params = ParametersOf(agent);
    const int index = mCrowd->addAgent(&position.x, &params);
    if (index >= 0) mMembers[static_cast<std::size_t>(index)] = Member{&agent, false, {}};
    return index;
}

bool NavigationCrowd::Join(NavMeshAgent& agent, const Vector3& position) {
    if (!Current()) return false;
    // Leaving first keeps an agent from holding two slots, and lets one that is already in a full
    // crowd reuse its place without growing it. A 33rd agent finds no free slot, so the crowd
    // grows from 32 to 64 and the second Add succeeds.
    Leave(agent);
    int index = Add(agent, position);
    if (index < 0 && Grow()) index = Add(agent, position);
    return index >= 0;
}

// Needs no Current check: Detour only marks the slot free and does not touch the mesh, so this
// also works after the surface was rebuilt.
void NavigationCrowd::Leave(NavMeshAgent& agent) {
    const int index = IndexOf(agent);
    if (index < 0) return;
    if (mCrowd) mCrowd->removeAgent(index);
    mMembers[static_cast<std::size_t>(index)] = Member{};
}

bool NavigationCrowd::Request(int index, const Vector3& goal) {
    const dtNavMeshQuery* query = mCrowd->getNavMeshQuery();
    dtPolyRef ref = 0;
    Vector3 onMesh;
    // Detour reports success with a zero reference when no polygon lies within reach, so both are
    // checked. On failure the member's earlier goal and walk stay as they were.
    if (dtStatusFailed(query->findNearestPoly(&goal.x, mCrowd->getQueryExtents(), mCrowd->getFilter(0), &ref,
                                              &onMesh.x)) ||
        ref == 0)
        return false;
    if (!mCrowd->requestMoveTarget(index, ref, &onMesh.x)) return false;
    mMembers[static_cast<std::size_t>(index)].Moving = true;
    // The goal is kept so that Grow can request the same walk in the new crowd.
    mMembers[static_cast<std::size_t>(index)].Goal = onMesh;
    return true;
}

bool NavigationCrowd::MoveTo(NavMeshAgent& agent, const Vector3& goal) {
    if (!Current()) return false;
    const int index = IndexOf(agent);
    return index >= 0 && Request(index, goal);
}

void NavigationCrowd::Stop(NavMeshAgent& agent) {
    if (!Current()) return;
    const int index = IndexOf(agent);
    if (index < 0) return;
    mCrowd->resetMoveTarget(index);
    dtCrowdAgent* a = mCrowd->getEditableAgent(index);
    // Dropping the target alone would let the agent glide on until its acceleration had used up
    // the speed; clearing the velocities stops it at once.
    dtVset(a->vel, 0, 0, 0);
    dtVset(a->nvel, 0, 0, 0);
    dtVset(a->dvel, 0, 0, 0);
    mMembers[static_cast<std::size_t>(index)].Moving = false;
}

void NavigationCrowd::WatchForJam(Member& member, int index, float deltaTime) {
    // The running push is counted down before a new one can begin, so a new push gets its full
    // second.
    if (member.PushingSeconds > 0.0f) member.PushingSeconds = std::max(member.PushingSeconds - deltaTime, 0.0f);
    const dtCrowdAgent* a = mCrowd->getAgent(index);
    const float speed = std::hypot(a->vel[0], a->vel[2]);
    // Waiting for a path does not count as held. At a maximum speed of 3.5 the limit is 0.7 units
    // per second; at 0 the test can never be true, so an agent with no speed never starts to push.
    const bool held = member.Moving && a->targetState == DT_CROWDAGENT_TARGET_VALID &&
                      speed < a->params.maxSpeed * HELD_SPEED_PART;
    // One frame above the limit sets the time back to zero, so only an unbroken half second
    // counts. With frames of 0.2 seconds it reaches 0.6 on the third and the push starts.
    member.HeldSeconds = held ? member.HeldSeconds + deltaTime : 0.0f;
    if (member.HeldSeconds > HELD_SECONDS) {
        member.HeldSeconds = 0.0f;
        member.PushingSeconds = PUSH_SECONDS;
    }
}

void NavigationCrowd::TakeParameters(int index, const Member& member) {
    const NavMeshAgent& agent = *member.Agent;
    // An agent without a walk has an infinite distance here, so after arriving it returns to its
    // full radius and avoidance unless a push is still running.
    const bool pushing = member.PushingSeconds > 0.0f || DistanceToEndInSight(agent) <= FINAL_APPROACH;
    const dtCrowdAgentParams wanted = ParametersOf(agent, pushing);
    if (!SameParameters(mCrowd->getAgent(index)->params, wanted)) mCrowd->updateAgentParameters(index, &wanted);
}

void NavigationCrowd::Update(float deltaTime) {
    // Written as a negated comparison so that a NaN time step is refused along with zero and
    // negative ones.
    if (!Current() || !(deltaTime > 0.0f)) return;
    for (int i = 0; i < mCapacity; ++i) {
        Member& member = mMembers[static_cast<std::size_t>(i)];
        if (!member.Agent) continue;
        WatchForJam(member, i, deltaTime);
        TakeParameters(i, member);
    }
    mCrowd->update(deltaTime, nullptr);
}

int NavigationCrowd::LiveIndexOf(const NavMeshAgent& agent) const {
    if (!mCrowd || mSurfaceLife.expired() || mSurface->BuildCount() != mSurfaceBuild) return -1;
    return IndexOf(agent);
}

// An agent without a live index gets a default Motion, which is not its real place.
NavigationCrowd::Motion NavigationCrowd::MotionOf(const NavMeshAgent& agent) const {
    const int index = LiveIndexOf(agent);
    if (index < 0) return {};
    const dtCrowdAgent* a = mCrowd->getAgent(index);
    return {ToVector(a->npos), ToVector(a->vel)};
}

float NavigationCrowd::DistanceToEndInSight(const NavMeshAgent& agent) const {
    const int index = LiveIndexOf(agent);
    if (index < 0 || !mMembers[static_cast<std::size_t>(index)].Moving) return INFINITY;
    const dtCrowdAgent* a = mCrowd->getAgent(index);
    if (a->targetState != DT_CROWDAGENT_TARGET_VALID) return INFINITY;
    // The crowd drops corners closer than a centimetre: none left is at the end.
    if (a->ncorners == 0) return 0.0f;
    // Detour keeps only the next few corners. If the last one is not the path's end, their sum
    // would be too short and could start the final approach early.
    if (!(a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END)) return INFINITY;
    float total = 0.0f;
    Vector3 at = ToVector(a->npos);
    for (int i = 0; i < a->ncorners; ++i) {
        const Vector3 corner = ToVector(a->cornerVerts + 3 * i);
        total += Vector3::Distance(at, corner);
        at = corner;
    }
    return total;
}

// Measures the whole corridor, unlike DistanceToEndInSight, so it costs more. A negative result
// must not be read as arrival: it means there is no live place in the crowd or no path yet, while
// 0 is also the answer for an agent that is not walking.
float NavigationCrowd::RemainingDistance(const NavMeshAgent& agent) const {
    const int index = LiveIndexOf(agent);
    if (index < 0) return -1.0f;
    const dtCrowdAgent* a = mCrowd->getAgent(index);
    if (!mMembers[static_cast<std::size_t>(index)].Moving) return 0.0f;
    if (a->targetState != DT_CROWDAGENT_TARGET_VALID) return -1.0f;
    // The corners of the corridor the crowd follows, from where the agent stands to its end.
    float corners[MAX_PATH_POLYS * 3];
    int count = 0;
    mCrowd->getNavMeshQuery()->findStraightPath(a->npos, a->corridor.getTarget(), a->corridor.getPath(),
                                                a->corridor.getPathCount(), corners, nullptr, nullptr,
                                                &count, MAX_PATH_POLYS);
    // Corners at (0,0,0), (3,0,0) and (3,0,4) with the agent on the first add 0, 3 and 4, giving
    // 7.
    float total = 0.0f;
    Vector3 at = ToVector(a->npos);
    for (int i = 0; i < count; ++i) {
        const Vector3 corner = ToVector(corners + 3 * i);
        total += Vector3::Distance(at, corner);
        at = corner;
    }
    return total;
}

}  // namespace platform
