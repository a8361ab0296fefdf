/*
 * Builds simple shapes around the origin in code. A factory method fills a MeshBuilder, in most
 * cases through Sheet, which samples a function over a grid of u, v and joins the points into
 * quads; Disc adds flat caps. The winding comes from the vertex normals, so a shape has to supply
 * normals that point outwards but need not care about corner order. Finish then moves the lists
 * into a Mesh, which leaves the builder spent.
 */
#include "platform/render/MeshFactory.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/math/Mathf.h"

namespace platform {

namespace {

using Mathf::PI;

// Collects vertices and triangles; quads are wound so that their front faces the vertex normals.
struct MeshBuilder {
    // Positions, normals and uvs run in parallel: entry i of each belongs to vertex i. Append
    // through Add, since Mesh::SetVertices refuses lists of different lengths.
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;

    std::uint32_t Add(const Vector3& p, const Vector3& n, const Vector2& uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }

    // Adds one triangle, turned to face `facing`; a triangle without area (at a pole) is left out.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vector3& facing) {
        const Vector3 n = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        // The squared length is that of twice the area, so triangles below about 5e-8 square units
        // are dropped.
        if (n.SqrMagnitude() < 1e-14f) return;
        if (Vector3::Dot(n, facing) >= 0.0f) {
            indices.insert(indices.end(), {a, b, c});
        } else {
            // Swapping two corners reverses the winding and so the front side.
            indices.insert(indices.end(), {a, c, b});
        }
    }

    // The corners must go round the edge in order, since the quad is split along a-c. Both halves
    // get the same facing, and where two corners coincide one half can vanish while the other
    // stays.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        const Vector3 facing = normals[a] + normals[b] + normals[c] + normals[d];
        Triangle(a, b, c, facing);
        Triangle(a, c, d, facing);
    }

    // A (columns+1) × (rows+1) sheet of vertices from `vertex(u, v)` with u, v in 0..1, joined
    // into quads; u runs along columns.
    void Sheet(int columns, int rows,
               const std::function<void(float u, float v, Vector3& p, Vector3& n)>& vertex) {
        // Vertices may already be there, as with the six faces of a box, so the indices start from
        // here.
        const auto first = static_cast<std::uint32_t>(positions.size());
        // Both ends are included, so on a closed ring the last column repeats the first at u = 1
        // and the texture need not jump back. Columns and rows must be at least 1 because they are
        // divisors.
        for (int j = 0; j <= rows; ++j)
            for (int i = 0; i <= columns; ++i) {
                const float u = static_cast<float>(i) / static_cast<float>(columns);
                const float v = static_cast<float>(j) / static_cast<float>(rows);
                Vector3 p, n;
                vertex(u, v, p, n);
                Add(p, n, {u, v});
            }
        const auto stride = static_cast<std::uint32_t>(columns + 1);
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < columns; ++i) {
                const std::uint32_t a =
                    first + static_cast<std::uint32_t>(j) * stride + static_cast<std::uint32_t>(i);
                // With 2 columns and 1 row the stride is 3, and the first quad is 0, 1, 4, 3.
                Quad(a, a + 1, a + 1 + stride, a + stride);
            }
    }

    // A flat disc of `segments` sides at height y facing `normal` (±y), uvs mapped from above.
    void Disc(float radius, float y, int segments, const Vector3& normal) {
        // A cap has vertices of its own, so its flat normal does not blend with the side's and the
        // rim stays sharp.
        const std::uint32_t centre = Add({0, y, 0}, normal, {0.5f, 0.5f});
        const auto first = static_cast<std::uint32_t>(positions.size());
        // One rim vertex more than there are sides: the last repeats the first, so the triangles
        // below need no wrap-around.
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.0f * PI * static_cast<float>(i) / static_cast<float>(segments);
            const float x = -std::sin(a), z = std::cos(a);
            Add({x * radius, y, z * radius}, normal, {0.5f + 0.5f * x, 0.5f + 0.5f * z});
        }
        for (int i = 0; i < segments; ++i)
            Triangle(centre, first + static_cast<std::uint32_t>(i), first + static_cast<std::uint32_t>(i) + 1,
                     normal);
    }

    // Vertices go in before triangles because SetTriangles checks indices against the vertex
    // count. Supplied normals also stop the mesh from calculating its own.
    std::shared_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(std::move(positions), std::move(normals), std::move(uvs));
        mesh->SetTriangles(std::move(indices));
        return mesh;
    }
};

// Direction of the ring at u (0..1): u = 0.5 faces -z, so the seam sits at the back and the
// texture runs left to right for a camera looking along +z.
Vector3 RingDirection(float u) {
    // u = 0 gives +z, 0.25 gives -x, 0.5 gives -z and 0.75 gives +x.
    const float a = 2.0f * PI * u;
    return {-std::sin(a), 0.0f, std::cos(a)};
}

// Three unit axes, so scaling them by the half size gives the face's centre and its half edges.
struct BoxFace {
    Vector3 normal;
    Vector3 right;  // texture u, as seen from outside
    Vector3 up;     // texture v
};

constexpr BoxFace BOX_FACES[6] = {
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
};

float Along(const Vector3& axis, const Vector3& v) {
    return Vector3::Dot(axis, v);
}

}  // namespace

// Each face is a separate sheet, so the box has 24 vertices and hard edges. For size (2, 4, 6) the
// front face is centred on (0, 0, -3), and u = v = 0 gives the corner (-1, -2, -3).
std::shared_ptr<Mesh> MeshFactory::Box(const Vector3& size) {
    MeshBuilder b;
    const Vector3 h = size * 0.5f;
    for (const BoxFace& f : BOX_FACES) {
        const Vector3 centre = Vector3::Scale(f.normal, h);
        const Vector3 right = Vector3::Scale(f.right, h), up = Vector3::Scale(f.up, h);
        b.Sheet(1, 1, [&](float u, float v, Vector3& p, Vector3& n) {
            p = centre + right * (2 * u - 1) + up * (2 * v - 1);
            n = f.normal;
        });
    }
    return b.Finish("Box");
}

// Lays a grid on the sharp box, finds the nearest point of an inner box smaller by r on each side,
// and places the vertex r away from it towards the grid point. Flat areas stay flat, while edges
// and corners become round.
std::shared_ptr<Mesh> MeshFactory::RoundedBox(const Vector3& size, float radius, int segments) {
    const Vector3 h = size * 0.5f;
    // Capped at the smallest half size, where the inner box has no thickness left on that axis.
    const float r = std::min({radius, std::fabs(h.x), std::fabs(h.y), std::fabs(h.z)});
    // A zero or negative radius ends here too; the rounding needs a positive r to find a
    // direction.
    if (r <= 1e-4f) return Box(size);
    segments = std::max(segments, 1);
    // Grid lines along one axis: denser on the rounded strips (equal angles), one flat span between.
    auto lines = [&](float half) {
        // For half = 1, r = 0.25 and 2 segments the lines are -1, -0.854, -0.75, 0.75, 0.854 and
        // 1. The tangent turns equal angles into positions on the flat face.
        std::vector<float> out;
        for (int k = segments; k >= 0; --k)
            out.push_back(-(half - r) -
                          r * std::tan(PI / 4 * static_cast<float>(k) / static_cast<float>(segments)));
        for (int k = 0; k <= segments; ++k)
            out.push_back((half - r) +
                          r * std::tan(PI / 4 * static_cast<float>(k) / static_cast<float>(segments)));
        return out;
    };
    const Vector3 inner = h - Vector3{r, r, r};
    MeshBuilder b;
    for (const BoxFace& f : BOX_FACES) {
        const float hu = std::fabs(Along(f.right, h)), hv = std::fabs(Along(f.up, h));
        const std::vector<float> us = lines(hu), vs = lines(hv);
        const auto first = static_cast<std::uint32_t>(b.positions.size());
        for (float cv : vs)
            for (float cu : us) {
                const Vector3 flat = Vector3::Scale(f.normal, h) + f.right * cu + f.up * cv;
                const Vector3 core{std::clamp(flat.x, -inner.x, inner.x),
                                   std::clamp(flat.y, -inner.y, inner.y),
                                   std::clamp(flat.z, -inner.z, inner.z)};
                // Along the face normal the difference is r, so it has a direction. Where two
                // faces meet, both compute the same point and normal, so the shading runs on
                // across the edge although the vertices are separate.
                const Vector3 n = (flat - core).Normalized();
                // The uvs follow the flat grid, so cu = -hu gives 0 and cu = hu gives 1.
                b.Add(core + n * r, n, {(cu + hu) / (2 * hu), (cv + hv) / (2 * hv)});
            }
        const auto stride = static_cast<std::uint32_t>(us.size());
        for (std::uint32_t j = 0; j + 1 < vs.size(); ++j)
            for (std::uint32_t i = 0; i + 1 < stride; ++i) {
                const std::uint32_t a = first + j * stride + i;
                b.Quad(a, a + 1, a + 1 + stride, a + stride);
            }
    }
    return b.Finish("RoundedBox");
}

std::shared_ptr<Mesh> MeshFactory::Plane(float width, float depth, int subdivisions) {
    MeshBuilder b;
    const int n = std::max(subdivisions, 1);
    b.Sheet(n, n, [&](float u, float v, Vector3& p, Vector3& normal) {
        p = {(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth};
        normal = Vector3::Up();
    });
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> MeshFactory::Quad(float width, float height) {
    MeshBuilder b;
    b.Sheet(1, 1, [&](float u, float v, Vector3& p, Vector3& n) {
        p = {(u - 0.5f) * width, (v - 0.5f) * height, 0.0f};
        // Faces a camera that looks along +z, with u running to its right.
        n = Vector3::Back();
    });
    return b.Finish("Quad");
}

std::shared_ptr<Mesh> MeshFactory::Sphere(float radius, int segments, int rings) {
    MeshBuilder b;
    b.Sheet(std::max(segments, 3), std::max(rings, 2), [&](float u, float v, Vector3& p, Vector3& n) {
        // The end rings shrink to the poles but keep one vertex per column, each with its own u.
        const float polar = PI * v;  // 0 at the bottom pole
        n = RingDirection(u) * std::sin(polar) + Vector3{0, -std::cos(polar), 0};
        p = n * radius;
    });
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> MeshFactory::Capsule(float radius, float height, int segments, int capRings) {
    MeshBuilder b;
    // The height includes both caps: radius 0.5 and height 2 leave 0.5 above and below the middle.
    // A height under twice the radius gives a sphere, and total then exceeds the height asked for.
    const float straight = std::max(0.0f, height * 0.5f - radius);
    const float total = 2.0f * (straight + radius);
    const int cap = std::max(capRings, 1);
    const int rows = 2 * cap + 1;  // bottom cap, the straight side, top cap
    b.Sheet(std::max(segments, 3), rows, [&](float u, float v, Vector3& p, Vector3& n) {
        // Rounded, because v is a float quotient and may fall just short of the whole row.
        const int row = static_cast<int>(std::lround(v * static_cast<float>(rows)));
        const bool top = row > cap;
        // With cap = 2 the rows 0 to 5 become 0, 1, 2, 2, 3, 4: polar angles 0, 45, 90 and again
        // 90, 135, 180 degrees. The repeated ring is moved up, which makes the straight side.
        const int capRow = top ? row - 1 : row;  // the side's two rings share the equator angle
        const float polar = PI * static_cast<float>(capRow) / static_cast<float>(2 * cap);
        n = RingDirection(u) * std::sin(polar) + Vector3{0, -std::cos(polar), 0};
        p = n * radius + Vector3{0, top ? straight : -straight, 0};
    });
    // Texture v follows the height so the straight part is not squashed into one row.
    for (std::size_t i = 0; i < b.positions.size(); ++i)
        b.uvs[i].y = (b.positions[i].y + total * 0.5f) / total;
    return b.Finish("Capsule");
}

std::shared_ptr<Mesh> MeshFactory::Cylinder(float radius, float height, int segments) {
    MeshBuilder b;
    // Raised once here so that the side and both discs use the same count and their rims line up.
    segments = std::max(segments, 3);
    b.Sheet(segments, 1, [&](float u, float v, Vector3& p, Vector3& n) {
        n = RingDirection(u);
        p = n * radius + Vector3{0, (v - 0.5f) * height, 0};
    });
    b.Disc(radius, height * 0.5f, segments, Vector3::Up());
    b.Disc(radius, -height * 0.5f, segments, Vector3::Down());
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> MeshFactory::Cone(float radius, float height, int segments) {
    MeshBuilder b;
    segments = std::max(segments, 3);
    // For radius 3 and height 4 the slant is 5 and the normal is 0.8 outwards and 0.6 up, at right
    // angles to the side.
    const float slant = std::sqrt(radius * radius + height * height);
    b.Sheet(segments, 1, [&](float u, float v, Vector3& p, Vector3& n) {
        const Vector3 ring = RingDirection(u);
        // The side's normal leans up by the slope; at the tip each column keeps its own.
        n = slant > 0 ? (ring * height + Vector3{0, radius, 0}) / slant : Vector3::Up();
        p = ring * (radius * (1 - v)) + Vector3{0, (v - 0.5f) * height, 0};
    });
    b.Disc(radius, -height * 0.5f, segments, Vector3::Down());
    return b.Finish("Cone");
}

std::shared_ptr<Mesh> MeshFactory::Torus(float radius, float tube, int segments, int sides) {
    MeshBuilder b;
    b.Sheet(std::max(segments, 3), std::max(sides, 3), [&](float u, float v, Vector3& p, Vector3& n) {
        const Vector3 ring = RingDirection(u);
        const float a = 2.0f * PI * v;
        // v starts on the side facing the hole, then passes the bottom at 0.25, the outside at 0.5
        // and the top at 0.75. The radius reaches the middle of the tube, so the whole ring
        // extends to radius + tube.
        n = ring * -std::cos(a) + Vector3{0, -std::sin(a), 0};
        p = ring * radius + n * tube;
    });
    return b.Finish("Torus");
}

}  // namespace platform
