#pragma once
// A triangle soup in world space: what a navigation surface is built from.
//
// Triangles face outwards: their front (counter-clockwise by the standard cross product
// (b - a) × (c - a)) points away from the solid, so floors face up.
#include <vector>

#include "platform/math/Vector3.h"

namespace platform {

class NavMeshGeometry {
public:
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c);
    // A solid box given by its eight world corners, indexed by bits: bit 0 = +x, bit 1 = +y,
    // bit 2 = +z of the box's own axes. Faces are wound outwards whatever the corners' handedness.
    void AddBox(const Vector3 (&corners)[8]);

    bool Empty() const { return mIndices.empty(); }
    int VertexCount() const { return static_cast<int>(mVertices.size() / 3); }
    int TriangleCount() const { return static_cast<int>(mIndices.size() / 3); }
    const float* Vertices() const { return mVertices.data(); }
    const int* Indices() const { return mIndices.data(); }
    // World bounds of every vertex (zero when empty).
    void Bounds(Vector3& lo, Vector3& hi) const;

private:
    int AddVertex(const Vector3& v);
    std::vector<float> mVertices;  // x, y, z per vertex
    std::vector<int> mIndices;     // three per triangle
};

}  // namespace platform
