/*
 * Keeps a mesh's vertices, index lists, blend shapes and bounds in step while code edits them.
 * Methods that take lists check them before touching anything, so a refused call leaves data and
 * version alone, and an accepted one ends in Changed(). Vertices come first: triangles and shapes
 * are checked against the current vertex count, and SetVertices discards what no longer fits.
 * ApplyBlendShapes reads the result and writes only to the caller's lists.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

#include "platform/util/DebugLog.h"

namespace platform {

namespace {

// Adds each triangle's cross product to its three corners, then normalises the sums. Indices are
// used unchecked, so the lists must already fit the positions; SetTriangles and
// DropTrianglesOutOfRange see to that. Smoothing follows shared indices, so two vertices at the
// same place with different indices keep a hard edge.
std::vector<Vector3> SmoothNormals(const std::vector<Vector3>& positions,
                                   const std::vector<std::vector<std::uint32_t>>& subMeshes) {
    std::vector<Vector3> normals(positions.size(), Vector3::Zero());
    for (const auto& indices : subMeshes)
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            const std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
            // Area-weighted: the cross product's length is twice the triangle's area.
            const Vector3 n = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    for (Vector3& n : normals) {
        n = n.Normalized();
        // A vertex in no triangle, or one whose triangles cancel out, has no direction of its own.
        if (n.SqrMagnitude() == 0.0f) n = Vector3::Up();
    }
    return normals;
}

}  // namespace

Mesh::Mesh(std::string name) : mName(std::move(name)), mId(NextResourceId()) {}

void Mesh::Changed() {
    ++mVersion;
}

void Mesh::DropTrianglesOutOfRange() {
    const auto vertexCount = static_cast<std::uint32_t>(mPositions.size());
    for (auto& indices : mSubMeshes)
        if (std::any_of(indices.begin(), indices.end(),
                        [vertexCount](std::uint32_t i) { return i >= vertexCount; })) {
            DebugLog::Log("Mesh '" + mName +
                          "': the new vertices are fewer than the triangles use; a sub-mesh was cleared");
            // The whole list is emptied but keeps its place, so later sub-meshes still match their
            // materials.
            indices.clear();
        }
}

void Mesh::SetVertices(std::vector<Vector3> positions, std::vector<Vector3> normals,
                       std::vector<Vector2> uvs) {
    const std::size_t count = positions.size();
    if ((!normals.empty() && normals.size() != count) || (!uvs.empty() && uvs.size() != count)) {
        DebugLog::Log("Mesh '" + mName + "': " + std::to_string(count) + " positions but " +
                      std::to_string(normals.size()) + " normals and " + std::to_string(uvs.size()) +
                      " uvs; the vertices were not changed");
        return;
    }
    mPositions = std::move(positions);
    // Must run before SmoothNormals, which would read past the new positions. With 3 new vertices,
    // a sub-mesh {0, 1, 3} is emptied.
    DropTrianglesOutOfRange();
    mUvs = uvs.empty() ? std::vector<Vector2>(count) : std::move(uvs);
    // Remembered so that SetTriangles knows whether it may replace the normals. In a mesh without
    // triangles yet, the normals made here all point up until then.
    mAutoNormals = normals.empty();
    mNormals = mAutoNormals ? SmoothNormals(mPositions, mSubMeshes) : std::move(normals);
    // Shapes hold offsets, not positions, so they can stay when the count is unchanged.
    std::erase_if(mBlendShapes, [count](const BlendShape& s) { return s.DeltaPositions.size() != count; });
    RecomputeBounds();
    Changed();
}

bool Mesh::SetTriangles(std::vector<std::uint32_t> indices, int subMesh) {
    // A new mesh starts with one empty sub-mesh, so 0 replaces it and 1 appends; 2 is refused
    // until 1 exists.
    if (subMesh < 0 || subMesh > SubMeshCount()) {
        DebugLog::Log("Mesh '" + mName + "': no sub-mesh " + std::to_string(subMesh) + " (it has " +
                      std::to_string(SubMeshCount()) + "); the triangles were not set");
        return false;
    }
    if (indices.size() % 3 != 0) {
        DebugLog::Log("Mesh '" + mName + "': " + std::to_string(indices.size()) +
                      " indices is not a whole number of triangles; the triangles were not set");
        return false;
    }
    const auto vertexCount = static_cast<std::uint32_t>(mPositions.size());
    if (std::any_of(indices.begin(), indices.end(),
                    [vertexCount](std::uint32_t i) { return i >= vertexCount; })) {
        DebugLog::Log("Mesh '" + mName + "': an index is not below the vertex count " +
                      std::to_string(vertexCount) + "; the triangles were not set");
        return false;
    }
    // Grows only after the checks have passed, so a refused list leaves no empty sub-mesh behind.
    if (subMesh == SubMeshCount()) mSubMeshes.emplace_back();
    mSubMeshes[static_cast<std::size_t>(subMesh)] = std::move(indices);
    if (mAutoNormals) mNormals = SmoothNormals(mPositions, mSubMeshes);
    Changed();
    return true;
}

void Mesh::RecalculateNormals() {
    // Replaces supplied normals too, but leaves mAutoNormals alone: normals that were supplied are
    // not redone by a later SetTriangles.
    mNormals = SmoothNormals(mPositions, mSubMeshes);
    Changed();
}

const std::vector<std::uint32_t>& Mesh::Triangles(int subMesh) const {
    // Static, so the reference returned for a bad index stays valid after the call.
    static const std::vector<std::uint32_t> none;
    if (subMesh < 0 || subMesh >= SubMeshCount()) return none;
    return mSubMeshes[static_cast<std::size_t>(subMesh)];
}

int Mesh::TriangleCount() const {
    std::size_t indices = 0;
    for (const auto& s : mSubMeshes) indices += s.size();
    return static_cast<int>(indices / 3);
}

void Mesh::RecomputeBounds() {
    if (mPositions.empty()) {
        mBounds = {};
        return;
    }
    // Starts from a real vertex so that the box holds nothing but the mesh's own points.
    mBounds = {mPositions.front(), mPositions.front()};
    for (const Vector3& p : mPositions) mBounds.Encapsulate(p);
}

bool Mesh::AddBlendShape(std::string name, std::vector<Vector3> deltaPositions,
                         std::vector<Vector3> deltaNormals) {
    const std::size_t count = mPositions.size();
    if (deltaPositions.size() != count || (!deltaNormals.empty() && deltaNormals.size() != count)) {
        DebugLog::Log("Mesh '" + mName + "': blend shape '" + name + "' has " +
                      std::to_string(deltaPositions.size()) + " offsets for " + std::to_string(count) +
                      " vertices; it was not added");
        return false;
    }
    mBlendShapes.push_back({std::move(name), std::move(deltaPositions), std::move(deltaNormals)});
    Changed();
    return true;
}

// Offsets are target minus current, so weight 100 lands on the target and 50 halfway. Set the
// triangles first: without them the target's normals all come out as up.
bool Mesh::AddBlendShapeFromTarget(std::string name, const std::vector<Vector3>& targetPositions) {
    // Passed on so that AddBlendShape refuses and logs it; the loop below needs equal lengths.
    if (targetPositions.size() != mPositions.size()) return AddBlendShape(std::move(name), targetPositions);
    const std::vector<Vector3> targetNormals = SmoothNormals(targetPositions, mSubMeshes);
    std::vector<Vector3> dp(mPositions.size()), dn(mPositions.size());
    for (std::size_t i = 0; i < mPositions.size(); ++i) {
        dp[i] = targetPositions[i] - mPositions[i];
        dn[i] = targetNormals[i] - mNormals[i];
    }
    return AddBlendShape(std::move(name), std::move(dp), std::move(dn));
}

int Mesh::GetBlendShapeIndex(const std::string& name) const {
    for (std::size_t i = 0; i < mBlendShapes.size(); ++i)
        if (mBlendShapes[i].Name == name) return static_cast<int>(i);
    return -1;
}

void Mesh::ClearBlendShapes() {
    if (mBlendShapes.empty()) return;
    mBlendShapes.clear();
    Changed();
}

void Mesh::ApplyBlendShapes(std::span<const float> weights, std::vector<Vector3>& positions,
                            std::vector<Vector3>& normals) const {
    // Starts from the stored shape each time, so weights do not add up from call to call. They are
    // not clamped: an offset of 2 moves a vertex by 1 at weight 50 and by 3 at 150.
    positions = mPositions;
    normals = mNormals;
    bool normalsMoved = false;
    const std::size_t shapes = std::min(weights.size(), mBlendShapes.size());
    for (std::size_t s = 0; s < shapes; ++s) {
        const float w = weights[s] / 100.0f;
        if (w == 0.0f) continue;
        const BlendShape& shape = mBlendShapes[s];
        for (std::size_t i = 0; i < positions.size(); ++i) positions[i] += shape.DeltaPositions[i] * w;
        if (shape.DeltaNormals.empty()) continue;
        normalsMoved = true;
        for (std::size_t i = 0; i < normals.size(); ++i) normals[i] += shape.DeltaNormals[i] * w;
    }
    // With no normal offsets mixed in, the stored normals go out unchanged.
    if (!normalsMoved) return;
    for (Vector3& n : normals) {
        const Vector3 unit = n.Normalized();
        n = unit.SqrMagnitude() > 0.0f ? unit : Vector3::Up();
    }
}

}  // namespace platform
