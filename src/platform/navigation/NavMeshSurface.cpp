/*
 * Turns the colliders and extra triangle sources under an object into a Detour mesh, then answers
 * nearest-point and path questions on it. A rebuild gathers world-space triangles, has the mesh
 * built from them and binds a query object to the result; without that query, lookups report
 * nothing found. Enabling registers the surface with its scene's navigation world and disabling
 * takes it out, while mesh and query stay in place. The world is held by raw pointer together with
 * a lifetime watch, which is checked before the pointer is used to unregister.
 */
#include "platform/navigation/NavMeshSurface.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/util/DebugLog.h"

namespace platform {

namespace {

// Size of the node pool Detour searches with. A search that uses it up ends with the best partial
// path found so far.
constexpr int MAX_SEARCH_NODES = 2048;
constexpr int MAX_PATH_POLYS = 256;
constexpr int MAX_CORNERS = 256;

// The half size of a collider's shape in its object's local units.
bool LocalHalfSize(const Collider& c, Vector3& half) {
    if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        half = box->Size() * 0.5f;
        return true;
    }
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        half = Vector3::One() * sphere->Radius();
        return true;
    }
    if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
        half = Vector3::One() * capsule->Radius();
        // A capsule is never shorter than its own sphere: radius 0.5 and height 2 along Y give
        // (0.5, 1, 0.5), while height 0.6 gives 0.5 on all three axes.
        half[static_cast<int>(capsule->Direction())] = std::max(capsule->Height() * 0.5f, capsule->Radius());
        return true;
    }
    return false;
}

// Kinematic and inactive bodies count as fixed, so their colliders join the surface at the pose
// they have during the rebuild.
bool Movable(const Collider& c) {
    const Rigidbody* body = c.GetGameObject().GetComponentInParent<Rigidbody>();
    return body && body->IsActiveAndEnabled() && !body->IsKinematic();
}

}  // namespace

void NavMeshSurface::QueryDeleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

NavMeshSurface::NavMeshSurface() = default;

NavMeshSurface::~NavMeshSurface() {
    // After OnDisable, or once the world's destructor has run for a registered surface, mWorld is
    // null and nothing is left to undo here.
    if (mWorld && !mWorldLife.expired()) mWorld->RemoveSurface(*this);
}

void NavMeshSurface::OnEnable() {
    NavigationWorld& world = NavigationWorld::For(GetScene());
    mWorld = &world;
    mWorldLife = world.Watch();
    world.AddSurface(*this);
}

void NavMeshSurface::OnDisable() {
    if (mWorld && !mWorldLife.expired()) mWorld->RemoveSurface(*this);
    mWorld = nullptr;
}

void NavMeshSurface::CollectGeometry(NavMeshGeometry& out) const {
    for (const Collider* c : GetGameObject().GetComponentsInChildren<Collider>()) {
        if (!c->Enabled() || c->IsTrigger() || dynamic_cast<const CharacterController*>(c) || Movable(*c))
            continue;
        Vector3 half;
        if (!LocalHalfSize(*c, half)) continue;
        const Transform& t = c->GetTransform();
        Vector3 corners[8];
        for (int i = 0; i < 8; ++i) {
            // Bits of i pick the signs in the order AddBox expects: i = 5 gives (+1, -1, +1).
            // Transforming each corner, rather than a world-aligned box, keeps the box's rotation
            // in the result.
            const Vector3 sign{i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f};
            corners[i] = t.TransformPoint(c->Center() + Vector3::Scale(half, sign));
        }
        out.AddBox(corners);
    }
    GetGameObject().VisitDepthFirst(false, [&out](const GameObject& o) {
        for (const auto& component : o.Components())
            if (const auto* source = dynamic_cast<const NavMeshSource*>(component.get());
                source && component->Enabled())
                source->CollectNavMeshTriangles(out);
        return true;
    });
}

bool NavMeshSurface::Rebuild() {
    NavMeshGeometry geometry;
    CollectGeometry(geometry);
    std::string error;
    DetourMeshPtr mesh = NavMeshBuilder::Build(geometry, mSettings, error);
    // The query points into the old mesh, so it has to go before the assignment below frees that
    // mesh.
    mQuery.reset();
    mMesh = std::move(mesh);
    // Failed builds count too, so a caller comparing counts also notices that the surface has
    // become empty.
    ++mBuildCount;
    if (!mMesh) {
        DebugLog::Log("NavMeshSurface '" + GetGameObject().Name() + "': " + error + "; the surface is empty");
        return false;
    }
    mQuery.reset(dtAllocNavMeshQuery());
    if (!mQuery || dtStatusFailed(mQuery->init(mMesh.get(), MAX_SEARCH_NODES))) {
        DebugLog::Log("NavMeshSurface '" + GetGameObject().Name() +
                      "': could not make the path query; the surface is empty");
        // Mesh and query are dropped together, so HasNavMesh does not report a mesh that cannot be
        // queried.
        mQuery.reset();
        mMesh.reset();
        return false;
    }
    return true;
}

std::optional<Vector3> NavMeshSurface::SamplePosition(const Vector3& point, const Vector3& reach) const {
    if (!mQuery) return std::nullopt;
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    Vector3 nearest;
    // Detour reports success with a zero reference when no polygon lies inside the search box, so
    // both results are tested. Passing the address of x relies on Vector3 storing x, y and z as
    // consecutive floats.
    if (dtStatusFailed(mQuery->findNearestPoly(&point.x, &reach.x, &filter, &ref, &nearest.x)) || ref == 0)
        return std::nullopt;
    return nearest;
}

NavMeshPathStatus NavMeshSurface::FindPath(const Vector3& from, const Vector3& to,
                                           std::vector<Vector3>& corners) const {
    corners.clear();
    if (!mQuery) return NavMeshPathStatus::Invalid;
    dtQueryFilter filter;
    dtPolyRef startRef = 0, endRef = 0;
    Vector3 start, end;
    mQuery->findNearestPoly(&from.x, &SEARCH_REACH.x, &filter, &startRef, &start.x);
    mQuery->findNearestPoly(&to.x, &SEARCH_REACH.x, &filter, &endRef, &end.x);
    // Without a start polygon there is nothing to search from. A missing end polygon is handled
    // separately below.
    if (!startRef) return NavMeshPathStatus::Invalid;
    const bool targetOffSurface = endRef == 0;
    if (targetOffSurface) {
        // The target is off the surface: walk towards it as far as the surface goes.
        endRef = startRef;
        end = start;
    }
    dtPolyRef polys[MAX_PATH_POLYS];
    int polyCount = 0;
    const dtStatus status =
        mQuery->findPath(startRef, endRef, &start.x, &end.x, &filter, polys, &polyCount, MAX_PATH_POLYS);
    if (dtStatusFailed(status) || polyCount == 0) return NavMeshPathStatus::Invalid;
    // Detour returns the route to the polygon it got closest with when the goal is out of reach,
    // and cuts the list at MAX_PATH_POLYS when it is too long. In both cases the last polygon
    // differs from endRef, which marks the path as partial.
    const bool partial = targetOffSurface || polys[polyCount - 1] != endRef;
    if (polys[polyCount - 1] != endRef) {
        // Could not get there: end at the point of the last polygon nearest the target.
        mQuery->closestPointOnPoly(polys[polyCount - 1], &end.x, &end.x, nullptr);
    }
    float straight[MAX_CORNERS * 3];
    int cornerCount = 0;
    // The polygon list is only a corridor; this step pulls it tight into corner points. The end
    // point must lie on the last polygon, which is why it was moved there first. The two null
    // arguments skip the optional per-corner flags and polygon references.
    mQuery->findStraightPath(&start.x, &end.x, polys, polyCount, straight, nullptr, nullptr, &cornerCount,
                             MAX_CORNERS);
    for (int i = 0; i < cornerCount; ++i)
        corners.push_back({straight[3 * i], straight[3 * i + 1], straight[3 * i + 2]});
    if (corners.empty()) return NavMeshPathStatus::Invalid;
    return partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
}

}  // namespace platform
