#pragma once
// Triangle geometry made by code: positions, normals, texture coordinates, one or more index
// lists (sub-meshes, one per material of the renderer) and optional blend shapes.
//
// Conventions: left-handed world (x right, y up, z forward); a triangle's front is the side from
// which its corners run clockwise, so the outward normal of (a, b, c) is cross(b - a, c - a).
// Texture coordinates have v = 0 at the bottom of the texture.
//
// A blend shape is a named set of per-vertex position (and optionally normal) offsets; a skinned
// mesh renderer mixes them in by weights of 0..100 (100 = the full offset).
//
// Ownership: meshes are shared (std::shared_ptr) between the renderers that draw them; they hold
// no GPU resources. Every change bumps Version(), which the front end compares to re-upload.
// Setters check sizes: a list of the wrong length is refused with a log line and the mesh keeps
// its old data.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Bounds.h"
#include "platform/render/ResourceId.h"

namespace platform {

class Mesh {
public:
    struct BlendShape {
        std::string Name;
        std::vector<Vector3> DeltaPositions;
        std::vector<Vector3> DeltaNormals;  // empty: the normals are left as they are
    };

    explicit Mesh(std::string name = "Mesh");

    const std::string& Name() const { return mName; }
    ResourceId Id() const { return mId; }
    unsigned Version() const { return mVersion; }

    // --- geometry
    // Replaces the vertices. Normals and uvs must be empty (then they are cleared: normals are
    // recalculated, uvs become zero) or match the positions' count. Drops blend shapes whose
    // vertex count no longer matches and clears sub-meshes that index past the new vertices.
    // Set the vertices before the triangles when building a mesh; normals left empty here are
    // recalculated again whenever triangles are set.
    void SetVertices(std::vector<Vector3> positions, std::vector<Vector3> normals = {},
                     std::vector<Vector2> uvs = {});
    // Replaces the index list of one sub-mesh (three indices per triangle, each below VertexCount).
    // Sub-mesh `subMesh` may be at most SubMeshCount(): the list grows by one.
    bool SetTriangles(std::vector<std::uint32_t> indices, int subMesh = 0);
    void RecalculateNormals();

    const std::vector<Vector3>& Positions() const { return mPositions; }
    const std::vector<Vector3>& Normals() const { return mNormals; }
    const std::vector<Vector2>& Uvs() const { return mUvs; }
    const std::vector<std::uint32_t>& Triangles(int subMesh = 0) const;
    int SubMeshCount() const { return static_cast<int>(mSubMeshes.size()); }
    int VertexCount() const { return static_cast<int>(mPositions.size()); }
    int TriangleCount() const;
    const Bounds& LocalBounds() const { return mBounds; }

    // --- blend shapes
    // Adds a shape; refused (false, log line) when a list's length differs from VertexCount().
    bool AddBlendShape(std::string name, std::vector<Vector3> deltaPositions,
                       std::vector<Vector3> deltaNormals = {});
    // Adds a shape that moves every vertex to the target position; the normal offsets come from
    // the target's recalculated normals (smooth over vertices shared by triangles).
    bool AddBlendShapeFromTarget(std::string name, const std::vector<Vector3>& targetPositions);
    int BlendShapeCount() const { return static_cast<int>(mBlendShapes.size()); }
    // -1 when the mesh has no shape of that name.
    int GetBlendShapeIndex(const std::string& name) const;
    const BlendShape& GetBlendShape(int index) const {
        return mBlendShapes.at(static_cast<std::size_t>(index));
    }
    void ClearBlendShapes();

    // Positions and normals with the shapes mixed in: weights[i] (0..100) scales shape i; missing
    // weights count as 0. Normals are renormalised.
    void ApplyBlendShapes(std::span<const float> weights, std::vector<Vector3>& positions,
                          std::vector<Vector3>& normals) const;

private:
    void Changed();
    void RecomputeBounds();
    void DropTrianglesOutOfRange();

    std::string mName;
    ResourceId mId;
    unsigned mVersion = 1;
    std::vector<Vector3> mPositions;
    std::vector<Vector3> mNormals;
    std::vector<Vector2> mUvs;
    std::vector<std::vector<std::uint32_t>> mSubMeshes{{}};
    std::vector<BlendShape> mBlendShapes;
    Bounds mBounds;
    bool mAutoNormals = false;
};

}  // namespace platform
