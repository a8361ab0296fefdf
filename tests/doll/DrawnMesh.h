#pragma once
// The doll's meshes as they are drawn (size weights mixed in, placed in the world), and the line
// and point probes the look tests measure them with.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace drawn_mesh {

using platform::Vector3;

// A mesh as drawn, in world space.
struct Drawn {
    std::string name;
    std::vector<Vector3> points, normals;
    std::vector<std::uint32_t> triangles;
    Vector3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};

    bool Near(const Vector3& p, float reach) const {
        return p.x > min.x - reach && p.y > min.y - reach && p.z > min.z - reach && p.x < max.x + reach &&
               p.y < max.y + reach && p.z < max.z + reach;
    }
};

// All its sub-meshes, or only `subMesh`.
inline Drawn DrawnOf(const platform::Renderer& renderer, int subMesh = -1) {
    Drawn d;
    d.name = renderer.GetGameObject().Name();
    std::vector<Vector3> local, localNormals;
    const platform::Mesh& mesh = *renderer.DrawnMesh();
    if (const auto* skinned = dynamic_cast<const platform::SkinnedMeshRenderer*>(&renderer)) {
        skinned->BakeMesh(local, localNormals);
    } else {
        local = mesh.Positions();
        localNormals = mesh.Normals();
    }
    const platform::Transform& t = renderer.GetTransform();
    for (std::size_t i = 0; i < local.size(); ++i) {
        const Vector3 p = t.TransformPoint(local[i]);
        d.points.push_back(p);
        d.normals.push_back(t.TransformDirection(localNormals[i]).Normalized());
        d.min = {std::min(d.min.x, p.x), std::min(d.min.y, p.y), std::min(d.min.z, p.z)};
        d.max = {std::max(d.max.x, p.x), std::max(d.max.y, p.y), std::max(d.max.z, p.z)};
    }
    for (int s = 0; s < mesh.SubMeshCount(); ++s)
        if (subMesh < 0 || s == subMesh)
            d.triangles.insert(d.triangles.end(), mesh.Triangles(s).begin(), mesh.Triangles(s).end());
    return d;
}

// Where the line p + t * dir crosses triangle (a, b, c), or nothing.
inline std::optional<float> LineHit(const Vector3& p, const Vector3& dir, const Vector3& a, const Vector3& b,
                             const Vector3& c) {
    const Vector3 e1 = b - a, e2 = c - a;
    const Vector3 h = Vector3::Cross(dir, e2);
    const float det = Vector3::Dot(e1, h);
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    const Vector3 s = p - a;
    const float u = Vector3::Dot(s, h) / det;
    if (u < 0 || u > 1) return std::nullopt;
    const Vector3 q = Vector3::Cross(s, e1);
    const float v = Vector3::Dot(dir, q) / det;
    if (v < 0 || u + v > 1) return std::nullopt;
    return Vector3::Dot(e2, q) / det;
}

inline Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vector3 bp = p - b;
    const float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

}  // namespace drawn_mesh
