#pragma once
// A walkable surface built at run time from the geometry under its object (the root).
//
// Rebuild() collects, in world space, every enabled solid collider on the root and below it
// (boxes as boxes; spheres and capsules as their bounding boxes), leaving out triggers,
// character controllers and colliders of dynamic rigid bodies, plus the triangles of every
// NavMeshSource component there; then Recast makes the walkable polygons. Nothing is built until
// Rebuild is called, and the surface does not follow its root: call Rebuild again after the root
// (or anything on it) moved. Agents on the surface re-plan after a rebuild.
//
// A failed build (no geometry, nothing walkable) logs why and leaves the surface empty. Disabling
// the surface takes it away from agents; its mesh is kept for when it is enabled again.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/scene/Component.h"
#include "platform/scene/Lifetime.h"

class dtNavMeshQuery;

namespace platform {

class NavigationWorld;
class NavMeshGeometry;

enum class NavMeshPathStatus { Complete, Partial, Invalid };

class NavMeshSurface : public Component {
public:
    // How far (half extents) from a point to look for the surface when placing something on it.
    static constexpr Vector3 SEARCH_REACH{2.0f, 4.0f, 2.0f};

    NavMeshSurface();
    ~NavMeshSurface() override;

    NavMeshBuildSettings& Settings() { return mSettings; }
    const NavMeshBuildSettings& Settings() const { return mSettings; }

    // Builds the surface from what stands under the root now. Returns whether it has a surface.
    bool Rebuild();
    bool HasNavMesh() const { return mMesh != nullptr; }
    // Changes with every rebuild.
    std::uint64_t BuildCount() const { return mBuildCount; }

    // The nearest point of the surface within `reach` (half extents) of `point`.
    std::optional<Vector3> SamplePosition(const Vector3& point, const Vector3& reach = SEARCH_REACH) const;
    // The corners of the shortest walk from `from` to `to` (both first moved onto the surface),
    // starting at `from`'s surface point. Partial: `to` cannot be reached; the path ends as near
    // to it as possible. Invalid: no path (then `corners` is empty).
    NavMeshPathStatus FindPath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) const;

    // Adds the surface's source geometry under the root (what Rebuild builds from).
    void CollectGeometry(NavMeshGeometry& out) const;

private:
    friend class NavigationWorld;
    friend class NavigationCrowd;

    void OnEnable() override;
    void OnDisable() override;

    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };

    NavMeshBuildSettings mSettings;
    DetourMeshPtr mMesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> mQuery;
    std::uint64_t mBuildCount = 0;
    NavigationWorld* mWorld = nullptr;
    WeakLife mWorldLife;
};

}  // namespace platform
