#pragma once
// Geometry a component adds to the navigation surface it stands under, besides colliders (a
// mesh renderer of a walkable floor without a collider, say). Implement it on a Component; the
// surface finds it among the components below its root when it is rebuilt.
namespace platform {

class NavMeshGeometry;

class NavMeshSource {
public:
    virtual ~NavMeshSource() = default;
    // Appends world-space triangles, facing outwards.
    virtual void CollectNavMeshTriangles(NavMeshGeometry& out) const = 0;
};

}  // namespace platform
