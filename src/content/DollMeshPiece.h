#pragma once
// The doll's generated geometry gathered surface by surface into sub-meshes, with the position of
// every vertex at her largest size, turned into a mesh whose blend shape 0 grows it there.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"

// A point of a surface at (v along it, theta around it) for a size amount of 0 (as built) to 1 (the
// largest size).
using DollShapeFn = std::function<platform::Vector3(float v, float theta, float size)>;

struct DollMeshPiece {
    using Vector3 = platform::Vector3;
    using Vector2 = platform::Vector2;
    using Mesh = platform::Mesh;
    static constexpr float FULL_TURN = 6.28318531f;

    std::vector<Vector3> positions;
    std::vector<Vector3> targets;
    std::vector<Vector2> uvs;
    std::vector<std::vector<std::uint32_t>> subMeshes;
    // Normals taken from the surfaces themselves rather than from the triangles: where two
    // surfaces meet (two stretches of a chunk, a limb and its rounded end) their edges then shade
    // alike, with no line between them.
    bool exactNormals = false;
    std::vector<Vector3> normals, targetNormals;

    // The surface's normal at (v, theta) for a size, away from `core`; straight away from the core
    // where the surface closes to a point.
    static Vector3 NormalAt(const DollShapeFn& shape, float v, float theta, float size, const Vector3& core0,
                            const Vector3& core1) {
        constexpr float STEP = 1e-3f;
        const float va = std::max(0.0f, v - STEP), vb = std::min(1.0f, v + STEP);
        // Derivatives, not differences: their cross product must not be too small to normalise.
        const Vector3 alongV = (shape(vb, theta, size) - shape(va, theta, size)) * (1.0f / (vb - va));
        const Vector3 around = (shape(v, theta + STEP, size) - shape(v, theta - STEP, size)) * (0.5f / STEP);
        const Vector3 p = shape(v, theta, size);
        const Vector3 axis = core1 - core0;
        const float t =
            std::clamp(Vector3::Dot(p - core0, axis) / std::max(1e-8f, axis.SqrMagnitude()), 0.0f, 1.0f);
        const Vector3 out = p - (core0 + axis * t);
        Vector3 n = Vector3::Cross(around, alongV);
        if (n.SqrMagnitude() < 1e-10f) return out.Normalized();
        n = n.Normalized();
        return Vector3::Dot(n, out) < 0 ? n * -1.0f : n;
    }

    std::vector<std::uint32_t>& Sub(int index) {
        if (static_cast<int>(subMeshes.size()) <= index)
            subMeshes.resize(static_cast<std::size_t>(index) + 1);
        return subMeshes[static_cast<std::size_t>(index)];
    }

    // Adds a triangle turned so its front faces away from `core`; triangles without area are left out.
    void Triangle(int sub, std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vector3& core) {
        const Vector3 n = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        if (n.SqrMagnitude() < 1e-16f) return;
        const Vector3 centre = (positions[a] + positions[b] + positions[c]) * (1.0f / 3.0f);
        auto& list = Sub(sub);
        if (Vector3::Dot(n, centre - core) >= 0.0f)
            list.insert(list.end(), {a, b, c});
        else
            list.insert(list.end(), {a, c, b});
    }

    // A grid over v0..v1 and theta0..theta1; a full turn wraps round without a seam. The front of
    // every triangle faces away from the nearest point of the segment core0..core1.
    void Surface(int sub, const DollShapeFn& shape, float v0, float v1, int rings, int around,
                 const Vector3& core0, const Vector3& core1, float theta0 = 0.0f, float theta1 = FULL_TURN) {
        const bool wraps = std::fabs(theta1 - theta0 - FULL_TURN) < 1e-4f;
        const int columns = wraps ? around : around + 1;
        const auto first = static_cast<std::uint32_t>(positions.size());
        for (int j = 0; j <= rings; ++j) {
            const float v = v0 + (v1 - v0) * static_cast<float>(j) / static_cast<float>(rings);
            for (int i = 0; i < columns; ++i) {
                const float u = static_cast<float>(i) / static_cast<float>(around);
                const float theta = theta0 + (theta1 - theta0) * u;
                positions.push_back(shape(v, theta, 0.0f));
                targets.push_back(shape(v, theta, 1.0f));
                uvs.push_back({u, (v - v0) / std::max(1e-4f, v1 - v0)});
                if (exactNormals) {
                    normals.push_back(NormalAt(shape, v, theta, 0.0f, core0, core1));
                    targetNormals.push_back(NormalAt(shape, v, theta, 1.0f, core0, core1));
                }
            }
        }
        const Vector3 axis = core1 - core0;
        const float axisLength2 = std::max(1e-8f, axis.SqrMagnitude());
        for (int j = 0; j < rings; ++j)
            for (int i = 0; i < around; ++i) {
                const int i1 = wraps ? (i + 1) % columns : i + 1;
                const auto a = first + static_cast<std::uint32_t>(j * columns + i);
                const auto b = first + static_cast<std::uint32_t>(j * columns + i1);
                const auto c = first + static_cast<std::uint32_t>((j + 1) * columns + i1);
                const auto d = first + static_cast<std::uint32_t>((j + 1) * columns + i);
                const Vector3 mid = (positions[a] + positions[c]) * 0.5f;
                const float t = std::clamp(Vector3::Dot(mid - core0, axis) / axisLength2, 0.0f, 1.0f);
                const Vector3 core = core0 + axis * t;
                Triangle(sub, a, b, c, core);
                Triangle(sub, a, c, d, core);
            }
    }

    std::shared_ptr<Mesh> Build(const char* name, const char* blendShape = nullptr) const {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(positions, exactNormals ? normals : std::vector<Vector3>{}, uvs);
        for (std::size_t i = 0; i < subMeshes.size(); ++i)
            mesh->SetTriangles(subMeshes[i], static_cast<int>(i));
        if (!blendShape) return mesh;
        if (!exactNormals) {
            mesh->AddBlendShapeFromTarget(blendShape, targets);
            return mesh;
        }
        std::vector<Vector3> dp(positions.size()), dn(positions.size());
        for (std::size_t i = 0; i < positions.size(); ++i) {
            dp[i] = targets[i] - positions[i];
            dn[i] = targetNormals[i] - normals[i];
        }
        mesh->AddBlendShape(blendShape, std::move(dp), std::move(dn));
        return mesh;
    }
};
