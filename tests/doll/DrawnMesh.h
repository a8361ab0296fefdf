#pragma once
// The doll's meshes as they are drawn (size weights mixed in, placed in the world), and the line
// and point probes the look tests measure them with.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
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

    // Triangles (by their first index in `triangles`) filed by the cells their bounds touch, so a
    // probe looks only at those near it. Call Index() after the triangles are set.
    static constexpr float CELL = 0.03f;
    std::unordered_map<std::int64_t, std::vector<std::uint32_t>> cells;

    static std::int64_t Key(int x, int y, int z) {
        return (static_cast<std::int64_t>(x + 4096) << 26) | (static_cast<std::int64_t>(y + 4096) << 13) |
               static_cast<std::int64_t>(z + 4096);
    }
    static int Cell(float f) { return static_cast<int>(std::floor(f / CELL)); }

    // The same triangles filed by columns (cells of x and z only), for rays straight up.
    std::unordered_map<std::int64_t, std::vector<std::uint32_t>> columns;

    void Index() {
        cells.clear();
        columns.clear();
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const Vector3& a = points[triangles[i]];
            const Vector3& b = points[triangles[i + 1]];
            const Vector3& c = points[triangles[i + 2]];
            for (int x = Cell(std::min({a.x, b.x, c.x})); x <= Cell(std::max({a.x, b.x, c.x})); ++x)
                for (int y = Cell(std::min({a.y, b.y, c.y})); y <= Cell(std::max({a.y, b.y, c.y})); ++y)
                    for (int z = Cell(std::min({a.z, b.z, c.z})); z <= Cell(std::max({a.z, b.z, c.z})); ++z)
                        cells[Key(x, y, z)].push_back(static_cast<std::uint32_t>(i));
            for (int x = Cell(std::min({a.x, b.x, c.x})); x <= Cell(std::max({a.x, b.x, c.x})); ++x)
                for (int z = Cell(std::min({a.z, b.z, c.z})); z <= Cell(std::max({a.z, b.z, c.z})); ++z)
                    columns[Key(x, 0, z)].push_back(static_cast<std::uint32_t>(i));
        }
    }

    // Calls visit(first index) for the triangles whose column holds p.
    template <typename Visit>
    void ForTrianglesAbove(const Vector3& p, Visit&& visit) const {
        auto it = columns.find(Key(Cell(p.x), 0, Cell(p.z)));
        if (it == columns.end()) return;
        for (std::uint32_t i : it->second) visit(i);
    }

    // Calls visit(first index) for the triangles in the cells within `reach` of p (some twice),
    // until it returns false.
    template <typename Visit>
    void ForTrianglesNear(const Vector3& p, float reach, Visit&& visit) const {
        if (!Near(p, reach)) return;
        for (int x = Cell(p.x - reach); x <= Cell(p.x + reach); ++x)
            for (int y = Cell(p.y - reach); y <= Cell(p.y + reach); ++y)
                for (int z = Cell(p.z - reach); z <= Cell(p.z + reach); ++z) {
                    auto it = cells.find(Key(x, y, z));
                    if (it == cells.end()) continue;
                    for (std::uint32_t i : it->second)
                        if (!visit(i)) return;
                }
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
    }
    for (int s = 0; s < mesh.SubMeshCount(); ++s)
        if (subMesh < 0 || s == subMesh)
            d.triangles.insert(d.triangles.end(), mesh.Triangles(s).begin(), mesh.Triangles(s).end());
    // The bounds of what the triangles use.
    for (std::uint32_t i : d.triangles) {
        const Vector3& p = d.points[i];
        d.min = {std::min(d.min.x, p.x), std::min(d.min.y, p.y), std::min(d.min.z, p.z)};
        d.max = {std::max(d.max.x, p.x), std::max(d.max.y, p.y), std::max(d.max.z, p.z)};
    }
    d.Index();
    return d;
}

// Where the line p + t * dir crosses triangle (a, b, c), or nothing. `slack` widens the triangle
// (as a share of its edges), so a line down the edge between two triangles meets one of them.
inline std::optional<float> LineHit(const Vector3& p, const Vector3& dir, const Vector3& a, const Vector3& b,
                                    const Vector3& c, float slack = 0.0f) {
    const Vector3 e1 = b - a, e2 = c - a;
    const Vector3 h = Vector3::Cross(dir, e2);
    const float det = Vector3::Dot(e1, h);
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    const Vector3 s = p - a;
    const float u = Vector3::Dot(s, h) / det;
    if (u < -slack || u > 1 + slack) return std::nullopt;
    const Vector3 q = Vector3::Cross(s, e1);
    const float v = Vector3::Dot(dir, q) / det;
    if (v < -slack || u + v > 1 + slack) return std::nullopt;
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
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// The points the triangles use, each once.
inline std::vector<std::uint32_t> UsedPoints(const Drawn& d) {
    std::vector<std::uint32_t> used(d.triangles);
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    return used;
}

// Whether `cover` lies over the point p (within `reach` along its normal n).
inline bool CoveredAlong(const Vector3& p, const Vector3& n, const Drawn& cover, float reach) {
    bool covered = false;
    cover.ForTrianglesNear(p, reach, [&](std::uint32_t i) {
        const auto t = LineHit(p, n, cover.points[cover.triangles[i]], cover.points[cover.triangles[i + 1]],
                               cover.points[cover.triangles[i + 2]], 1e-3f);
        covered = t && *t > 0 && *t < reach;
        return !covered;
    });
    return covered;
}

// Whether p lies inside a closed piece of skin: a ray from it straight up (a hair off the grid's
// lines, so it runs through no edge) crosses it an odd number of times.
inline bool Inside(const Vector3& p, const Drawn& closed) {
    if (!closed.Near(p, 0)) return false;
    const Vector3 from = p + Vector3{1.3e-5f, 0, 0.7e-5f};
    int crossings = 0;
    closed.ForTrianglesAbove(from, [&](std::uint32_t i) {
        const auto t =
            LineHit(from, Vector3::Up(), closed.points[closed.triangles[i]],
                    closed.points[closed.triangles[i + 1]], closed.points[closed.triangles[i + 2]]);
        if (t && *t > 0) ++crossings;
    });
    return crossings % 2 == 1;
}

}  // namespace drawn_mesh
