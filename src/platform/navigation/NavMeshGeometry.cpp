/*
 * Gathers triangles into flat vertex and index arrays. A box is split into twelve triangles that
 * go through the same append path as a single one, so each triangle brings three new vertices and
 * no vertex is shared, even between the two halves of a face.
 */
#include "platform/navigation/NavMeshGeometry.h"

#include <algorithm>

namespace platform {

int NavMeshGeometry::AddVertex(const Vector3& v) {
    mVertices.insert(mVertices.end(), {v.x, v.y, v.z});
    return VertexCount() - 1;
}

void NavMeshGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    const int ia = AddVertex(a);
    const int ib = AddVertex(b);
    const int ic = AddVertex(c);
    mIndices.insert(mIndices.end(), {ia, ib, ic});
}

void NavMeshGeometry::AddBox(const Vector3 (&corners)[8]) {
    // Each face: the four corners sharing one bit value, in a cycle around the face.
    static constexpr int FACES[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                        {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    Vector3 centre{};
    for (const Vector3& c : corners) centre += c * 0.125f;
    for (const auto& face : FACES) {
        const Vector3& a = corners[face[0]];
        const Vector3& b = corners[face[1]];
        const Vector3& c = corners[face[2]];
        const Vector3& d = corners[face[3]];
        const Vector3 faceCentre = (a + b + c + d) * 0.25f;
        // The table fixes only the cycle around a face, so the normal is compared with the
        // direction from the box centre. For an axis-aligned box of half size 1 the first face
        // gives normal (4, 0, 0) against direction (-1, 0, 0), a dot product of -4, so its
        // triangles are swapped.
        const bool outwards = Vector3::Dot(Vector3::Cross(b - a, c - a), faceCentre - centre) >= 0.0f;
        if (outwards) {
            AddTriangle(a, b, c);
            AddTriangle(a, c, d);
        } else {
            AddTriangle(a, c, b);
            AddTriangle(a, d, c);
        }
    }
}

void NavMeshGeometry::Bounds(Vector3& lo, Vector3& hi) const {
    lo = hi = Vector3::Zero();
    if (mVertices.empty()) return;
    // Starting from the first vertex keeps the origin out of the bounds of geometry that lies far
    // from it.
    lo = hi = {mVertices[0], mVertices[1], mVertices[2]};
    for (std::size_t i = 0; i < mVertices.size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], mVertices[i + k]);
            hi[k] = std::max(hi[k], mVertices[i + k]);
        }
    }
}

}  // namespace platform
