// The doll's generated meshes.
//
// Index: 1. geometry helpers (surfaces, blobs, tubes)  2. body chunks and their size shapes
//        3. face  4. garments  5. dirt  6. hair  7. cables and props
#include "content/DollMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>

using platform::Mesh;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr float PI = 3.14159265f;
constexpr float DEG = PI / 180.0f;

// ---------------------------------------------------------------- 1. geometry helpers

// A point of a surface at (v along it, theta around it) for a size amount of 0 (as built) to 1 (the
// largest size).
using ShapeFn = std::function<Vector3(float v, float theta, float size)>;

// Geometry gathered into sub-meshes, with the largest-size position of every vertex.
struct Piece {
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
    static Vector3 NormalAt(const ShapeFn& shape, float v, float theta, float size, const Vector3& core0,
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
    void Surface(int sub, const ShapeFn& shape, float v0, float v1, int rings, int around,
                 const Vector3& core0, const Vector3& core1, float theta0 = 0.0f, float theta1 = 2 * PI) {
        const bool wraps = std::fabs(theta1 - theta0 - 2 * PI) < 1e-4f;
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

float Smooth(float a, float b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    t = t * t * (3 - 2 * t);
    return a + (b - a) * t;
}

float Bell(float x, float centre, float width) {
    const float d = (x - centre) / width;
    return std::exp(-d * d);
}

// Rounds the ends of a profile: 0 at v = 0 and 1, 1 past the rounded lengths.
float RoundEnds(float v, float bottom, float top) {
    float f = 1.0f;
    if (bottom > 0 && v < bottom)
        f *= std::sqrt(std::max(0.0f, 1.0f - ((bottom - v) / bottom) * ((bottom - v) / bottom)));
    if (top > 0 && v > 1 - top) {
        const float d = (v - (1 - top)) / top;
        f *= std::sqrt(std::max(0.0f, 1.0f - d * d));
    }
    return f;
}

// A point of an ellipsoid at (v from bottom 0 to top 1, theta from the front +z towards +x).
Vector3 BlobPoint(const Vector3& centre, const Vector3& radii, float v, float theta) {
    const float phi = PI * v;
    return centre + Vector3{radii.x * std::sin(phi) * std::sin(theta), -radii.y * std::cos(phi),
                            radii.z * std::sin(phi) * std::cos(theta)};
}

void AddBlob(Piece& piece, int sub, const Vector3& centre, const Vector3& radii, const Vector3& grown = {},
             int rings = 10, int around = 14) {
    const Vector3 big = grown.SqrMagnitude() > 0 ? grown : radii;
    piece.Surface(
        sub,
        [&](float v, float theta, float size) {
            return BlobPoint(centre, Vector3::LerpUnclamped(radii, big, size), v, theta);
        },
        0, 1, rings, around, centre - Vector3{0, 1e-3f, 0}, centre + Vector3{0, 1e-3f, 0});
}

// An ellipsoid with its own axes (right, up, out), for pieces laid on a curved surface.
void AddOrientedBlob(Piece& piece, int sub, const Vector3& centre, const Vector3& right, const Vector3& up,
                     const Vector3& out, const Vector3& radii, float grow = 0.0f,
                     const Vector3& growFrom = {}) {
    piece.Surface(
        sub,
        [&](float v, float theta, float size) {
            const float phi = PI * v;
            const Vector3 local{radii.x * std::sin(phi) * std::sin(theta), -radii.y * std::cos(phi),
                                radii.z * std::sin(phi) * std::cos(theta)};
            const Vector3 p = centre + right * local.x + up * local.y + out * local.z;
            return p + (p - growFrom) * (grow * size);
        },
        0, 1, 8, 12, centre - up * 1e-3f, centre + up * 1e-3f);
}

// A tube along a path of points with a radius at each; ends closed by shrinking rings.
void AddTube(Piece& piece, int sub, const std::vector<Vector3>& path, const std::vector<float>& radii,
             int around = 10, float grow = 0.0f, const Vector3& growFrom = {}) {
    const int n = static_cast<int>(path.size());
    auto pointAt = [&](float v, float theta, float size) {
        const float s = v * static_cast<float>(n - 1);
        const int k = std::clamp(static_cast<int>(s), 0, n - 2);
        const float f = s - static_cast<float>(k);
        const Vector3 centre = Vector3::LerpUnclamped(path[static_cast<std::size_t>(k)],
                                                      path[static_cast<std::size_t>(k) + 1], f);
        const float radius =
            radii[static_cast<std::size_t>(k)] +
            (radii[static_cast<std::size_t>(k) + 1] - radii[static_cast<std::size_t>(k)]) * f;
        const Vector3 along =
            (path[static_cast<std::size_t>(k) + 1] - path[static_cast<std::size_t>(k)]).Normalized();
        Vector3 side =
            Vector3::Cross(along, std::fabs(along.y) < 0.9f ? Vector3::Up() : Vector3::Right()).Normalized();
        const Vector3 other = Vector3::Cross(along, side);
        const float ends = RoundEnds(v, 0.04f, 0.04f);
        const Vector3 p =
            centre + (side * std::cos(theta) + other * std::sin(theta)) * (radius * std::max(ends, 0.0f));
        return p + (p - growFrom) * (grow * size);
    };
    // The core follows the path's chord: good enough for the gentle curves used here.
    piece.Surface(sub, pointAt, 0, 1, std::max(6, (n - 1) * 4), around, path.front(), path.back());
}

Vector3 Lathe(float y, float radius, float theta, float scaleX, float scaleZ) {
    return {radius * scaleX * std::sin(theta), y, radius * scaleZ * std::cos(theta)};
}

// ---------------------------------------------------------------- 2. body chunks

struct BoneShape {
    ShapeFn Surface;
    Vector3 Core0, Core1;
};

float Side(const DollBoneLayout& b) {
    return b.Joint.x < 0 ? -1.0f : 1.0f;
}

// The hips, round in front, with a seat behind; size widens them below the waist. The waist keeps
// its width at every size, so what is worn over it from the chest fits it at all of them.
Vector3 HipsPoint(const DollBoneLayout& b, float v, float theta, float size, float inflate) {
    const float L = b.Length;
    const float y = -L * 0.5f + v * L;
    const float r = b.Radius * RoundEnds(v, 0.38f, 0.16f) + inflate;
    const float grows = size * (1.0f - Smooth(0.0f, 1.0f, (v - 0.55f) / 0.3f));
    const float sx = 1.0f + 0.32f * grows * (1.0f - 0.5f * v);
    const float sz = 0.8f + 0.12f * grows;
    Vector3 p = Lathe(y, r, theta, sx, sz);
    const float back = std::max(0.0f, -std::cos(theta));
    p.z -= back * Bell(v, 0.4f, 0.3f) * (0.02f + 0.05f * grows);
    return p;
}

// The chest from the waist up, with the bust in front; size grows the bust.
Vector3 ChestPoint(const DollBoneLayout& b, float v, float theta, float size, float inflate) {
    const float L = b.Length;
    const float y = -0.09f + v * (L + 0.09f);
    float k;
    if (v < 0.35f)
        k = Smooth(0.7f, 0.72f, v / 0.35f);
    else if (v < 0.7f)
        k = Smooth(0.72f, 0.95f, (v - 0.35f) / 0.35f);
    else
        k = Smooth(0.95f, 0.6f, (v - 0.7f) / 0.3f);
    const float r = b.Radius * k * RoundEnds(v, 0.06f, 0.22f) + inflate;
    Vector3 p = Lathe(y, r, theta, 1.22f + 0.12f * Smooth(0.0f, 1.0f, (v - 0.55f) / 0.3f), 0.72f);
    const float front = std::max(0.0f, std::cos(theta));
    const float bust =
        (0.022f + 0.09f * size) * front * Bell(std::fabs(p.x), 0.062f, 0.05f) * Bell(y, L * 0.6f, 0.06f);
    p.z += bust;
    return p;
}

Vector3 HeadCentre(const DollBoneLayout& b) {
    return {0, b.Length * 0.55f, 0};
}

Vector3 HeadPoint(const DollBoneLayout& b, float v, float theta, float size, float inflate) {
    const float grow = 1.0f + 0.08f * size;
    const Vector3 radii{(b.Radius + inflate) * grow, (b.Radius * 1.04f + inflate) * grow,
                        (b.Radius * 0.96f + inflate) * grow};
    return BlobPoint(HeadCentre(b), radii, v, theta);
}

// Her painted hair's edge, in degrees from the crown, at the turn theta (0 at the face): above
// the brows in front, round the ears at the sides, to the nape behind. Every hair style's cap
// reaches lower than this all round, so a style hides it.
float HairlineAt(float theta) {
    constexpr float FRONT = 48.0f, BACK = 108.0f;
    return (FRONT + BACK) * 0.5f + (FRONT - BACK) * 0.5f * std::cos(theta);
}

// The head's surface split at the hairline: the scalp above it (u from the crown 0 to the edge 1),
// a little raised like moulded hair, and the skin below it (u from the chin 0 to the edge 1).
Vector3 ScalpPoint(const DollBoneLayout& b, float u, float theta, float size) {
    const float fromCrown = u * HairlineAt(theta);
    const float v = 1.0f - fromCrown / 180.0f;
    const Vector3 c = HeadCentre(b);
    const Vector3 p = HeadPoint(b, v, theta, size, 0.0f);
    // Full thickness above the edge's last 14 degrees, none at the edge, so the skin runs on.
    const float raised = 0.032f * b.Radius * (1.0f - Smooth(0.0f, 1.0f, (fromCrown - (HairlineAt(theta) - 14.0f)) / 14.0f));
    return c + (p - c) * (1.0f + raised / b.Radius);
}

Vector3 HeadSkinPoint(const DollBoneLayout& b, float u, float theta, float size) {
    const float v = u * (1.0f - HairlineAt(theta) / 180.0f);
    return HeadPoint(b, v, theta, size, 0.0f);
}

// The head with her painted hair on the scalp (the outfit's sub-mesh), so she reads as a doll
// before any hair door; the styles the doors give sit over it.
void AddHeadWithPaintedHair(Piece& piece, const DollBoneLayout& b) {
    const Vector3 c = HeadCentre(b);
    const Vector3 below = c - Vector3{0, 1e-3f, 0}, above = c + Vector3{0, 1e-3f, 0};
    piece.Surface(DollMeshes::OUTFIT_SUB_MESH, [b](float u, float t, float sz) { return ScalpPoint(b, u, t, sz); },
                  0, 1, 8, 28, below, above);
    piece.Surface(0, [b](float u, float t, float sz) { return HeadSkinPoint(b, u, t, sz); }, 0, 1, 10, 28, below,
                  above);
}

// Where a limb's surface is at v (0 its top, 1 its bottom): its height below the joint and its
// radius there. The stretch between the joints narrows without a kink at either end (it meets
// them level); the ends are rounded over caps whose share of v follows their length along the
// surface, so the rings stay even over them.
struct LimbSection {
    float Y, Radius;
    float Along;  // 0 at the top joint .. 1 at the bottom one; 0 or 1 over the caps
    float Side;   // how much of the surface faces sideways: 1 along the limb, 0 at a cap's tip
};

LimbSection LimbSectionAt(float v, float L, float r0, float r1, float capTop, float capBottom) {
    const float arcTop = 0.5f * PI * 0.5f * (capTop + r0);
    const float arcBottom = 0.5f * PI * 0.5f * (capBottom + r1);
    const float total = arcTop + L + arcBottom;
    const float a = arcTop / total, c = arcBottom / total;
    if (v < a) {
        const float angle = 0.5f * PI * v / a;
        return {capTop * std::cos(angle), r0 * std::sin(angle), 0.0f, std::sin(angle)};
    }
    if (v > 1.0f - c) {
        const float angle = 0.5f * PI * (v - (1.0f - c)) / c;
        return {-L - capBottom * std::sin(angle), r1 * std::cos(angle), 1.0f, std::cos(angle)};
    }
    const float along = (v - a) / (1.0f - a - c);
    return {-along * L, Smooth(r0, r1, along), along, 1.0f};
}

// A limb hanging from its joint: tapered, rounded at both ends, a calf on the shin.
Vector3 LimbPoint(const DollBoneLayout& b, float v, float theta, float size, float inflate) {
    // Each segment ends as thick as the next one starts (thigh to shin 0.8, upper arm to forearm
    // 0.84 of the joint's radius), and both are rounded round the joint they share with a ball of
    // that radius: knee and elbow read as one smooth limb, straight or bent. The shoulder's dome
    // is low, so the arm hangs from the chest's slope instead of standing on it.
    float taper = 0.84f;
    if (b.Area == BodyPartArea::UpperLeg) taper = 0.8f;
    if (b.Area == BodyPartArea::Leg) taper = 0.62f;
    if (b.Area == BodyPartArea::Forearm) taper = 0.8f;
    const bool lower = b.Area == BodyPartArea::Leg || b.Area == BodyPartArea::Forearm;
    const float r0 = b.Radius;
    const float r1 = b.Radius * taper;
    const float capTop = r0 * (b.Area == BodyPartArea::Shoulder ? 0.55f : lower ? 1.0f : 0.9f);
    // What is worn over a limb stands off it all round, over the rounded ends too.
    const LimbSection at = LimbSectionAt(v, b.Length, r0, r1, capTop + inflate, r1 + inflate);
    float r = at.Radius;
    // The calf, swelling and settling back without a kink at knee or ankle.
    if (b.Area == BodyPartArea::Leg) {
        const float swell = std::sin(PI * at.Along);
        r *= 1.0f + 0.16f * Bell(at.Along, 0.3f, 0.2f) * swell * swell;
    }
    float sx = 1.0f;
    float shift = 0.0f;
    if (b.Area == BodyPartArea::UpperLeg) {
        // Wider hips fill the thigh out near the hip; the knee keeps its size.
        const float near = (1 - at.Along) * (1 - at.Along);
        sx += 0.38f * size * near;
        shift = Side(b) * 0.03f * size * near;
    } else {
        r *= 1.0f + 0.2f * size;
    }
    Vector3 p = Lathe(at.Y, r + inflate * at.Side, theta, sx, 1.0f);
    p.x += shift;
    return p;
}

Vector3 HandCentre(const DollBoneLayout& b) {
    return {0, -b.Length * 0.5f, 0.004f};
}
Vector3 HandRadii(const DollBoneLayout& b) {
    return {b.Radius * 0.95f, b.Length * 0.62f, b.Radius * 0.68f};
}
Vector3 FootCentre(const DollBoneLayout& b) {
    return {0, -b.Length * 0.6f, b.Radius * 0.8f};
}
Vector3 FootRadii(const DollBoneLayout& b) {
    return {b.Radius, b.Length * 0.48f, b.Radius * 2.1f};
}

BoneShape ShapeOf(const DollBoneLayout& b, float inflate) {
    switch (b.Area) {
        case BodyPartArea::Main:
            if (b.Part == BodyParts::Head)
                return {[b, inflate](float v, float t, float s) { return HeadPoint(b, v, t, s, inflate); },
                        HeadCentre(b) - Vector3{0, 0.01f, 0}, HeadCentre(b) + Vector3{0, 0.01f, 0}};
            return {[b, inflate](float v, float t, float s) { return HipsPoint(b, v, t, s, inflate); },
                    {0, -b.Length * 0.3f, 0},
                    {0, b.Length * 0.3f, 0}};
        case BodyPartArea::Chest:
            return {[b, inflate](float v, float t, float s) { return ChestPoint(b, v, t, s, inflate); },
                    {0, 0.02f, 0},
                    {0, b.Length * 0.85f, 0}};
        case BodyPartArea::Hand:
            return {[b, inflate](float v, float t, float s) {
                        const Vector3 r = HandRadii(b) + Vector3{inflate, inflate, inflate};
                        return BlobPoint(HandCentre(b), r * (1 + 0.2f * s), v, t);
                    },
                    HandCentre(b), HandCentre(b) + Vector3{0, 1e-3f, 0}};
        case BodyPartArea::Foot:
            return {[b, inflate](float v, float t, float s) {
                        const Vector3 r = FootRadii(b) + Vector3{inflate, inflate, inflate};
                        return BlobPoint(FootCentre(b), r * (1 + 0.2f * s), v, t);
                    },
                    FootCentre(b) - Vector3{0, 0, 0.05f}, FootCentre(b) + Vector3{0, 0, 0.05f}};
        default:
            return {[b, inflate](float v, float t, float s) { return LimbPoint(b, v, t, s, inflate); },
                    {0, 0, 0},
                    {0, -b.Length, 0}};
    }
}

// The stretch of a chunk (along its surface, 0..1) that her base outfit paints: a tube top over
// the bust (low enough for every garment over the chest to hide it), shorts over the hips and the tops of the thighs, shoes on the feet. None elsewhere.
struct OutfitBand {
    float From = 0.0f, To = 0.0f;
};

OutfitBand OutfitBandOf(const DollBoneLayout& b) {
    switch (b.Area) {
        case BodyPartArea::Chest:
            return {0.5f, 0.72f};
        case BodyPartArea::Main:
            // Low on the hips, under the waist of every garment worn there.
            return b.Part == BodyParts::Head ? OutfitBand{} : OutfitBand{0.0f, 0.75f};
        case BodyPartArea::UpperLeg:
            return {0.0f, 0.32f};
        case BodyPartArea::Foot:
            return {0.0f, 1.0f};
        default:
            return {};
    }
}

// ---------------------------------------------------------------- 5. dirt (used by Dirt below)

float Hash(int x, int y, int z, unsigned seed) {
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 static_cast<unsigned>(z) * 2147483647u + seed * 144665u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

float ValueNoise(const Vector3& p, unsigned seed) {
    const float fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
    const int x = static_cast<int>(fx), y = static_cast<int>(fy), z = static_cast<int>(fz);
    auto fade = [](float t) { return t * t * (3 - 2 * t); };
    const float tx = fade(p.x - fx), ty = fade(p.y - fy), tz = fade(p.z - fz);
    float c[2][2][2];
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            for (int k = 0; k < 2; ++k) c[i][j][k] = Hash(x + i, y + j, z + k, seed);
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    const float x00 = lerp(c[0][0][0], c[1][0][0], tx), x10 = lerp(c[0][1][0], c[1][1][0], tx);
    const float x01 = lerp(c[0][0][1], c[1][0][1], tx), x11 = lerp(c[0][1][1], c[1][1][1], tx);
    return lerp(lerp(x00, x10, ty), lerp(x01, x11, ty), tz);
}

}  // namespace

std::shared_ptr<Mesh> DollMeshes::Chunk(const DollLayout& layout, DollBone bone) {
    const DollBoneLayout& b = layout.Bone(bone);
    const BoneShape shape = ShapeOf(b, 0.0f);
    Piece piece;
    piece.exactNormals = true;
    const bool round = b.Area == BodyPartArea::Hand || b.Area == BodyPartArea::Foot;
    // Limbs have more rings: their rounded ends at knee and elbow stay round when they bend.
    const bool limb = b.Area == BodyPartArea::Shoulder || b.Area == BodyPartArea::Forearm ||
                      b.Area == BodyPartArea::UpperLeg || b.Area == BodyPartArea::Leg;
    const int rings = round ? 10 : limb ? 26 : 16;
    const int around = round ? 14 : 22;
    if (b.Part == BodyParts::Head) {
        AddHeadWithPaintedHair(piece, b);
        // The neck, tucked into the chest below and the head above.
        piece.Surface(0,
                      [r = b.Radius * 0.27f, top = b.Length * 0.4f](float v, float t, float s) {
                          return Lathe(-0.03f + v * (top + 0.03f), r * (1 + 0.08f * s), t, 1.0f, 1.0f);
                      },
                      0, 1, 2, 14, {0, -0.02f, 0}, {0, b.Length * 0.4f, 0});
        return piece.Build(b.Name, "Size");
    }
    // Skin with the outfit painted over a band of it: each stretch of the surface goes to its
    // sub-mesh, ring for ring, so the painted edge follows the body's shape at every size.
    const OutfitBand band = OutfitBandOf(b);
    const float cuts[] = {0.0f, band.From, band.To, 1.0f};
    for (int k = 0; k < 3; ++k) {
        const float v0 = cuts[k], v1 = cuts[k + 1];
        if (v1 - v0 < 1e-4f) continue;
        const int stretch = std::max(2, static_cast<int>(std::lround(static_cast<float>(rings) * (v1 - v0))));
        piece.Surface(k == 1 ? OUTFIT_SUB_MESH : 0, shape.Surface, v0, v1, stretch, around, shape.Core0,
                      shape.Core1);
    }
    return piece.Build(b.Name, "Size");
}

// ---------------------------------------------------------------- 3. face

std::shared_ptr<Mesh> DollMeshes::Face(const DollLayout& layout) {
    const DollBoneLayout& b = layout.Bone(DollBone::Head);
    Piece piece;
    const Vector3 c = HeadCentre(b);
    // Round cheeks and chin over the lower front of the head, with a button nose.
    piece.Surface(
        0,
        [b, c](float v, float theta, float size) {
            Vector3 p = HeadPoint(b, v, theta, size, 0.004f);
            const Vector3 d = p - c;
            const float nose = 0.018f * Bell(theta, 0.0f, 0.16f) * Bell(v, 0.47f, 0.05f);
            return p + d.Normalized() * nose;
        },
        0.28f, 0.56f, 8, 16, c, c + Vector3{0, 1e-3f, 0}, -70 * DEG, 70 * DEG);
    return piece.Build("Face", "Size");
}

std::shared_ptr<Mesh> DollMeshes::FaceFeatures(const DollLayout& layout) {
    const DollBoneLayout& b = layout.Bone(DollBone::Head);
    const Vector3 c = HeadCentre(b);
    Piece piece;
    auto onHead = [&](float theta, float v, float lift) {
        const Vector3 p = HeadPoint(b, v, theta, 0, lift);
        const Vector3 out = (p - c).Normalized();
        const Vector3 right = Vector3::Cross(Vector3::Up(), out).Normalized();
        const Vector3 up = Vector3::Cross(out, right).Normalized();
        return std::array<Vector3, 4>{p, right, up, out};
    };
    for (float side : {-1.0f, 1.0f}) {
        auto eye = onHead(side * 24 * DEG, 0.54f, -0.004f);
        AddOrientedBlob(piece, 0, eye[0], eye[1], eye[2], eye[3], {0.036f, 0.046f, 0.016f});
        auto shine = onHead(side * 24 * DEG + 5 * DEG, 0.575f, 0.008f);
        AddOrientedBlob(piece, 1, shine[0], shine[1], shine[2], shine[3], {0.011f, 0.013f, 0.005f});
        auto lash = onHead(side * 26 * DEG, 0.615f, 0.003f);
        AddOrientedBlob(piece, 0, lash[0], lash[1], lash[2], lash[3], {0.042f, 0.008f, 0.006f});
        // A thin brow arching over each eye, its outer end a little lower.
        auto brow = onHead(side * 25 * DEG, 0.655f, 0.002f);
        const Vector3 tilt = (brow[1] - brow[2] * (side * 0.22f)).Normalized();
        AddOrientedBlob(piece, 4, brow[0], tilt, Vector3::Cross(brow[3], tilt) * side, brow[3],
                        {0.036f, 0.009f, 0.005f});
        auto cheek = onHead(side * 42 * DEG, 0.43f, 0.002f);
        AddOrientedBlob(piece, 3, cheek[0], cheek[1], cheek[2], cheek[3], {0.034f, 0.022f, 0.006f});
    }
    auto lips = onHead(0, 0.365f, 0.001f);
    AddOrientedBlob(piece, 2, lips[0], lips[1], lips[2], lips[3], {0.034f, 0.013f, 0.012f});
    return piece.Build("FaceFeatures");
}

// ---------------------------------------------------------------- 4. garments

namespace {

// The largest size the resizer doors give (weight 40 of 100).
constexpr float LARGEST_WORN_SIZE = static_cast<float>(static_cast<int>(BodyPartSize::Large)) / 100.0f;

// How far the hips reach from their axis at height y (their own frame) towards the turn phi (from
// the front +z towards +x): the farthest of their points at that height along that direction.
float HipsReach(const DollBoneLayout& hips, float y, float phi, float size) {
    const float v = (y + hips.Length * 0.5f) / hips.Length;
    if (v <= 0.0f || v >= 1.0f) return 0.0f;
    const float dx = std::sin(phi), dz = std::cos(phi);
    float reach = 0.0f;
    for (int k = 0; k < 48; ++k) {
        const Vector3 q = HipsPoint(hips, v, static_cast<float>(k) * (2 * PI / 48), size, 0.0f);
        reach = std::max(reach, q.x * dx + q.z * dz);
    }
    return reach;
}

// Hips a garment must pass over: their bone, how far the garment's frame sits above theirs, and
// their size (a fixed one when the garment does not grow with them, else the garment's own).
struct HipsUnder {
    DollBoneLayout Bone;
    float Rise = 0.0f;
    float FixedSize = -1.0f;
    float Clearance = 0.009f;
};

// A garment's surface pushed out, where it would pass inside the hips, to clear them. The hips may
// be turned about (a resize turns the pelvis), so a garment that does not turn with them clears
// both their front and their back.
ShapeFn OverHips(ShapeFn garment, const HipsUnder& hips) {
    return [garment = std::move(garment), hips](float v, float theta, float size) {
        Vector3 p = garment(v, theta, size);
        const float r = std::sqrt(p.x * p.x + p.z * p.z);
        if (r < 1e-6f) return p;
        const float phi = std::atan2(p.x, p.z);
        const float hipsSize = hips.FixedSize >= 0.0f ? hips.FixedSize : size;
        const float y = p.y + hips.Rise;
        float reach = HipsReach(hips.Bone, y, phi, hipsSize);
        if (hips.FixedSize >= 0.0f) reach = std::max(reach, HipsReach(hips.Bone, y, PI - phi, hipsSize));
        if (reach <= 0.0f) return p;
        const float need = reach + hips.Clearance;
        if (r >= need) return p;
        return Vector3{p.x * need / r, p.y, p.z * need / r};
    };
}

// A band of a chunk's surface between two heights, a little outside the skin. Its rings are
// closer than the skin's, so its flat faces never cut under the skin's rounder ones.
std::shared_ptr<Mesh> Band(const DollBoneLayout& b, float v0, float v1, float thickness, const char* name,
                           const HipsUnder* hips = nullptr) {
    const BoneShape shape = ShapeOf(b, thickness);
    Piece piece;
    const int rings = std::max(4, static_cast<int>(std::ceil(36.0f * (v1 - v0))));
    piece.Surface(0, hips ? OverHips(shape.Surface, *hips) : shape.Surface, v0, v1, rings, 22, shape.Core0,
                  shape.Core1);
    return piece.Build(name, "Size");
}

// A band over the chest that also covers the top of the hips below it, at any size of the hips
// (the chest's garments grow with the breasts, not with the hips).
std::shared_ptr<Mesh> ChestBand(const DollLayout& layout, float v1, float thickness, const char* name) {
    const DollBoneLayout& chest = layout.Bone(DollBone::Chest);
    const DollBoneLayout& hips = layout.Bone(DollBone::Hips);
    const HipsUnder under{hips, chest.Joint.y - hips.Joint.y, LARGEST_WORN_SIZE};
    // From where the chest comes out of the hips' top, so the band's edge lies on the hips.
    return Band(chest, 0.12f, v1, thickness, name, &under);
}

// A skirt flaring from the waist: it follows the hips' width as they grow, and never passes
// inside them (the seat behind).
std::shared_ptr<Mesh> Skirt(const DollBoneLayout& hips, float length, float flare, const char* name) {
    Piece piece;
    const float top = hips.Length * 0.28f;
    const ShapeFn cloth = [hips, top, length, flare](float v, float theta, float size) {
        const float y = top - v * length;
        const float waist = hips.Radius * 0.93f + 0.012f;
        const float r = waist + (flare - waist) * std::pow(v, 0.8f) + 0.006f * std::sin(theta * 12) * v;
        // Like the hips, it keeps its waist and widens below it.
        const float grows = size * Smooth(0.0f, 1.0f, v * 2.0f);
        return Lathe(y, r, theta, 1.0f + 0.3f * grows, 0.86f + 0.1f * grows);
    };
    piece.Surface(0, OverHips(cloth, HipsUnder{hips, 0.0f, -1.0f, 0.008f}), 0, 1, 10, 32, {0, top, 0},
                  {0, top - length, 0});
    return piece.Build(name, "Size");
}

// Bunny ears on a headband: they grow with the head.
std::shared_ptr<Mesh> BunnyEars(const DollBoneLayout& head) {
    Piece piece;
    const Vector3 c = HeadCentre(head);
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 base = c + Vector3{side * head.Radius * 0.45f, head.Radius * 0.9f, -0.01f};
        const Vector3 up = Vector3{side * 0.25f, 1, -0.1f}.Normalized();
        const Vector3 right = Vector3::Cross(up, Vector3::Forward()).Normalized();
        const Vector3 out = Vector3::Cross(right, up);
        AddOrientedBlob(piece, 0, base + up * 0.13f, right, up, out, {0.045f, 0.14f, 0.02f}, 0.08f, c);
    }
    piece.Surface(
        0,
        [head, c](float v, float theta, float size) {
            const float phi = (-80 + 160 * v) * DEG;
            const float r = (head.Radius * 1.06f) * (1 + 0.08f * size);
            const float tube = 0.012f;
            const Vector3 centre = c + Vector3{std::sin(phi) * r, std::cos(phi) * r * 1.04f, 0};
            return centre + Vector3{std::cos(theta) * tube * std::sin(phi),
                                    std::cos(theta) * tube * std::cos(phi), std::sin(theta) * tube};
        },
        0, 1, 16, 8, c, c + Vector3{0, 1e-3f, 0});
    return piece.Build("BunnyEars", "Size");
}

// A high-heeled shoe over the foot with a heel under it.
std::shared_ptr<Mesh> Heels(const DollBoneLayout& foot) {
    Piece piece;
    const BoneShape shape = ShapeOf(foot, 0.008f);
    piece.Surface(0, shape.Surface, 0.0f, 0.55f, 8, 16, shape.Core0, shape.Core1);
    const Vector3 heel = FootCentre(foot) + Vector3{0, -FootRadii(foot).y * 0.6f, -FootRadii(foot).z * 0.7f};
    AddTube(piece, 0, {heel + Vector3{0, 0.02f, 0}, heel + Vector3{0, -0.045f, 0.005f}}, {0.016f, 0.007f}, 8,
            0.2f, FootCentre(foot));
    return piece.Build("Heels", "Size");
}

}  // namespace

std::shared_ptr<Mesh> DollMeshes::Garment(const DollLayout& layout, DollBone bone, ClothType cloth) {
    const DollBoneLayout& b = layout.Bone(bone);
    const auto is = [cloth](std::initializer_list<ClothType> kinds) {
        return std::find(kinds.begin(), kinds.end(), cloth) != kinds.end();
    };
    using C = ClothType;
    const char* name = b.Name;
    switch (b.Area) {
        case BodyPartArea::Chest:
            if (is({C::StrapRed, C::StrapYellow})) return Band(b, 0.48f, 0.78f, 0.008f, name);
            if (is({C::BunnyBlue, C::BunnyPurple, C::BunnyPink})) return ChestBand(layout, 0.76f, 0.008f, name);
            if (is({C::BustierBlack, C::BustierOrange})) return ChestBand(layout, 0.74f, 0.01f, name);
            if (is({C::RedDress, C::PinkDress})) return ChestBand(layout, 0.75f, 0.009f, name);
            if (is({C::TShirtBlue, C::TShirtGreen})) return ChestBand(layout, 0.93f, 0.01f, name);
            return nullptr;
        case BodyPartArea::Main:
            if (b.Part == BodyParts::Head)
                return is({C::BunnyBlue, C::BunnyPurple, C::BunnyPink}) ? BunnyEars(b) : nullptr;
            if (is({C::BunnyBlue, C::BunnyPurple, C::BunnyPink, C::BustierBlack, C::BustierOrange}))
                return Band(b, 0.1f, 0.82f, 0.008f, name);
            if (is({C::SkirtRed, C::SkirtPink})) return Skirt(b, 0.3f, 0.26f, name);
            if (is({C::RedDress, C::PinkDress})) return Skirt(b, 0.52f, 0.3f, name);
            if (is({C::Panths, C::ShortsBlue, C::ShortsGreen})) return Band(b, 0.05f, 0.85f, 0.01f, name);
            return nullptr;
        case BodyPartArea::Shoulder:
            return is({C::TShirtBlue, C::TShirtGreen}) ? Band(b, 0.0f, 0.38f, 0.01f, name) : nullptr;
        case BodyPartArea::UpperLeg:
            if (is({C::Panths})) return Band(b, 0.0f, 1.0f, 0.01f, name);
            // The legs of a bodysuit, as long as her painted shorts: the tops of the thighs
            // stand out of the hips as the hips grow.
            if (is({C::BunnyBlue, C::BunnyPurple, C::BunnyPink, C::BustierBlack, C::BustierOrange}))
                return Band(b, 0.0f, 0.34f, 0.008f, name);
            if (is({C::ShortsBlue, C::ShortsGreen})) return Band(b, 0.0f, 0.33f, 0.012f, name);
            return nullptr;
        case BodyPartArea::Leg:
            if (is({C::Panths})) return Band(b, 0.0f, 0.9f, 0.01f, name);
            if (is({C::Boots1})) return Band(b, 0.17f, 1.0f, 0.012f, name);
            if (is({C::Boots2})) return Band(b, 0.62f, 1.0f, 0.012f, name);
            return nullptr;
        case BodyPartArea::Foot:
            if (is({C::Boots1, C::Boots2})) return Band(b, 0.0f, 1.0f, 0.01f, name);
            if (is({C::Heeled})) return Heels(b);
            return nullptr;
        default:
            return nullptr;
    }
}

std::shared_ptr<Mesh> DollMeshes::Dirt(const Mesh& chunk, unsigned seed) {
    auto dirt = std::make_shared<Mesh>(chunk.Name() + "Dirt");
    const auto& positions = chunk.Positions();
    const auto& normals = chunk.Normals();
    std::vector<Vector3> base(positions.size()), deltas(positions.size());
    constexpr float RISE = 0.012f;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Vector3 n = i < normals.size() ? normals[i] : Vector3::Up();
        // Each point comes out through the skin at its own weight: low-noise points first, so the
        // patches grow from a few splashes (weight 10) to a good coat (weight 40).
        const float noise =
            ValueNoise(positions[i] * 22.0f, seed) * 0.7f + ValueNoise(positions[i] * 55.0f, seed + 7) * 0.3f;
        const float emerge = std::clamp(0.04f + 0.75f * noise, 0.04f, 0.95f);
        const float depth = RISE * emerge / (1.0f - emerge);
        base[i] = positions[i] - n * depth;
        deltas[i] = n * (depth + RISE);
    }
    dirt->SetVertices(base, {}, chunk.Uvs());
    for (int s = 0; s < chunk.SubMeshCount(); ++s) dirt->SetTriangles(chunk.Triangles(s), s);
    dirt->AddBlendShape("Dirt", deltas);
    return dirt;
}

// ---------------------------------------------------------------- 6. hair

namespace {

struct HairFrame {
    Vector3 Centre;
    float Radius;
};

// A cap over the head whose edge runs from `front` degrees (from the crown) at the face to `back`
// at the nape; `waves` ripples its surface.
void AddCap(Piece& piece, const HairFrame& h, float front, float back, float lift, float waves = 0.0f,
            float spikes = 0.0f) {
    piece.Surface(
        0,
        [h, front, back, lift, waves, spikes](float v, float theta, float) {
            const float c = std::cos(theta);
            const float edge = (front + back) * 0.5f + (front - back) * 0.5f * c;
            const float phi = v * edge * DEG;
            float r = h.Radius * lift + waves * std::sin(theta * 9 + v * 7) * v +
                      spikes * std::sin(theta * 14) * v * v;
            return h.Centre + Vector3{r * std::sin(phi) * std::sin(theta), r * std::cos(phi) * 1.04f,
                                      r * std::sin(phi) * std::cos(theta) * 0.97f};
        },
        0, 1, 12, 28, h.Centre, h.Centre + Vector3{0, 1e-3f, 0});
}

// A curtain of hair down the back, from the cap to `bottom` below the head's centre.
void AddCurtain(Piece& piece, const HairFrame& h, float bottom, float flare) {
    piece.Surface(
        0,
        [h, bottom, flare](float v, float theta, float) {
            const float y = h.Centre.y + h.Radius * 0.2f - v * (bottom + h.Radius * 0.2f);
            const float r = h.Radius * (1.06f + flare * v) + 0.008f * std::sin(theta * 11);
            const float end = 1.0f - 0.25f * v * v;
            return Vector3{r * std::sin(theta) * end, y, r * std::cos(theta) * 0.9f * end - 0.02f * v};
        },
        0, 1, 10, 24, h.Centre - Vector3{0, bottom * 0.5f, 0},
        h.Centre - Vector3{0, bottom * 0.5f + 1e-3f, 0}, 62 * DEG, 298 * DEG);
}

// A tail of hair from `root` through `path`, full in the middle and ending in a soft point, with a
// band round it where it is tied.
void AddTail(Piece& piece, const std::vector<Vector3>& path, float thickness) {
    std::vector<float> radii;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(path.size() - 1);
        radii.push_back(thickness * (0.75f + 0.5f * std::sin(PI * std::min(1.0f, t * 1.3f + 0.1f))) *
                        (1.0f - 0.5f * t * t));
    }
    AddTube(piece, 0, path, radii, 12);
    AddBlob(piece, 0, path.front(), {thickness * 0.75f, thickness * 0.6f, thickness * 0.75f});
}

// Curls: small round locks along a ring under the head, `count` of them.
void AddCurls(Piece& piece, const HairFrame& h, float below, float spread, int count, float size) {
    for (int i = 0; i < count; ++i) {
        const float theta = (70 + 220 * static_cast<float>(i) / static_cast<float>(count - 1)) * DEG;
        const float r = h.Radius * spread;
        const float y = h.Centre.y - below + 0.03f * static_cast<float>(i % 2);
        AddBlob(piece, 0, {r * std::sin(theta), y, r * std::cos(theta) * 0.9f - 0.02f},
                {size, size * 1.15f, size}, {}, 6, 9);
    }
}

}  // namespace

// Each style keeps a silhouette of its own from behind, where the run camera sees her: the tails,
// buns, curls and lengths stand out past the head's round.
std::shared_ptr<Mesh> DollMeshes::Hair(const DollLayout& layout, HairType hair) {
    const DollBoneLayout& head = layout.Bone(DollBone::Head);
    const HairFrame h{HeadCentre(head), head.Radius};
    const Vector3 c = h.Centre;
    const float R = h.Radius;
    Piece piece;
    switch (hair) {
        case HairType::bagli_sac:  // a ponytail at the nape, down between the shoulder blades
            AddCap(piece, h, 62, 140, 1.08f);
            AddTail(piece,
                    {c + Vector3{0, -0.02f, -R * 1.0f}, c + Vector3{0, -0.1f, -R * 1.22f},
                     c + Vector3{0, -0.24f, -R * 1.28f}, c + Vector3{0, -0.42f, -R * 1.18f}},
                    0.075f);
            break;
        case HairType::kakul_bagli_sac:  // a fringe and a high ponytail that arcs out and falls
            AddCap(piece, h, 58, 140, 1.08f);
            piece.Surface(
                0,
                [h](float v, float theta, float) {
                    const float phi = (38 + 30 * v) * DEG;
                    const float r = h.Radius * 1.12f + 0.01f * std::sin(theta * 16);
                    return h.Centre + Vector3{r * std::sin(phi) * std::sin(theta), r * std::cos(phi),
                                              r * std::sin(phi) * std::cos(theta)};
                },
                0, 1, 4, 16, c, c + Vector3{0, 1e-3f, 0}, -55 * DEG, 55 * DEG);
            AddTail(piece,
                    {c + Vector3{0, R * 0.85f, -R * 0.7f}, c + Vector3{0, R * 1.0f, -R * 1.25f},
                     c + Vector3{0, R * 0.4f, -R * 1.6f}, c + Vector3{0, -R * 0.7f, -R * 1.55f},
                     c + Vector3{0, -R * 1.6f, -R * 1.35f}},
                    0.08f);
            break;
        case HairType::kisa_bagli_sac:  // two short pigtails tied behind the ears
            AddCap(piece, h, 62, 140, 1.08f);
            for (float side : {-1.0f, 1.0f})
                AddTail(piece,
                        {c + Vector3{side * R * 0.85f, R * 0.2f, -R * 0.45f},
                         c + Vector3{side * R * 1.15f, -R * 0.1f, -R * 0.5f},
                         c + Vector3{side * R * 1.2f, -R * 0.7f, -R * 0.45f},
                         c + Vector3{side * R * 1.1f, -R * 1.3f, -R * 0.35f}},
                        0.065f);
            break;
        case HairType::kisa_dalgali_sac:  // a full, wavy bob to the chin, flaring at the ends
            AddCap(piece, h, 66, 150, 1.16f, 0.014f);
            AddCurtain(piece, h, R * 0.75f, 0.32f);
            break;
        case HairType::kisa_sac:  // a short pixie cut with a tousled crown
            AddCap(piece, h, 60, 128, 1.09f, 0.0f, 0.016f);
            break;
        case HairType::orta_uzun_sac:  // shoulder-length curls
            AddCap(piece, h, 62, 122, 1.12f, 0.01f);
            AddCurtain(piece, h, R * 0.9f, 0.3f);
            AddCurls(piece, h, R * 1.05f, 1.3f, 9, 0.055f);
            break;
        case HairType::sac:  // long and straight, down the back to the waist
            AddCap(piece, h, 60, 122, 1.08f);
            AddCurtain(piece, h, R * 3.2f, 0.42f);
            break;
        case HairType::topuz_sac:  // a big round bun on top
            AddCap(piece, h, 62, 135, 1.07f);
            AddBlob(piece, 0, c + Vector3{0, R * 1.15f, -R * 0.3f}, {0.11f, 0.095f, 0.11f});
            AddBlob(piece, 0, c + Vector3{0, R * 0.95f, -R * 0.3f}, {0.07f, 0.03f, 0.07f});
            break;
        default:
            AddCap(piece, h, 62, 118, 1.06f);
            break;
    }
    return piece.Build("Hair");
}

// ---------------------------------------------------------------- 7. cables and props

std::shared_ptr<Mesh> DollMeshes::JointCap(float radius) {
    Piece piece;
    AddBlob(piece, 0, Vector3::Zero(), {radius, radius, radius});
    return piece.Build("JointCap");
}

std::shared_ptr<Mesh> DollMeshes::CutWires(float radius, bool pointingUp) {
    Piece piece;
    const float dir = pointingUp ? 1.0f : -1.0f;
    AddBlob(piece, 0, Vector3::Zero(), {radius * 0.9f, radius * 0.35f, radius * 0.9f});
    const Vector3 ends[] = {{0.03f, 0.07f, 0.01f}, {-0.025f, 0.08f, 0.02f}, {0.005f, 0.06f, -0.03f}};
    for (int i = 0; i < 3; ++i) {
        const Vector3 end{ends[i].x, ends[i].y * dir, ends[i].z};
        AddTube(piece, 1 + i, {Vector3{0, 0.01f * dir, 0}, end * 0.6f + Vector3{0.01f, 0, 0}, end},
                {0.007f, 0.006f, 0.005f}, 6);
    }
    return piece.Build("CutWires");
}

std::shared_ptr<Mesh> DollMeshes::Guitar() {
    Piece piece;
    AddBlob(piece, 0, {0, -0.08f, 0}, {0.15f, 0.13f, 0.045f});
    AddBlob(piece, 0, {0, 0.08f, 0}, {0.11f, 0.1f, 0.042f});
    AddTube(piece, 1, {{0, 0.12f, 0.01f}, {0, 0.5f, 0.01f}}, {0.022f, 0.02f}, 8);
    AddBlob(piece, 1, {0, 0.54f, 0.01f}, {0.035f, 0.05f, 0.015f});
    AddBlob(piece, 2, {0, 0.0f, 0.04f}, {0.035f, 0.035f, 0.008f});
    AddTube(piece, 2, {{0, -0.12f, 0.045f}, {0, 0.5f, 0.035f}}, {0.004f, 0.004f}, 4);
    return piece.Build("Guitar");
}

std::shared_ptr<Mesh> DollMeshes::Saxophone() {
    Piece piece;
    AddTube(piece, 0,
            {{0, 0.38f, 0},
             {0, 0.3f, 0.02f},
             {0, 0.0f, 0.03f},
             {0.01f, -0.12f, 0.03f},
             {0.06f, -0.14f, 0.03f},
             {0.09f, -0.05f, 0.03f}},
            {0.012f, 0.018f, 0.028f, 0.034f, 0.04f, 0.05f}, 10);
    AddTube(piece, 0, {{0.09f, -0.07f, 0.03f}, {0.1f, 0.04f, 0.03f}}, {0.05f, 0.075f}, 12);
    for (int i = 0; i < 5; ++i)
        AddBlob(piece, 1, {0, 0.22f - 0.05f * static_cast<float>(i), 0.055f}, {0.012f, 0.012f, 0.006f});
    return piece.Build("Saxophone");
}

std::shared_ptr<Mesh> DollMeshes::Mop() {
    Piece piece;
    AddTube(piece, 0, {{0, 0.12f, 0}, {0, -1.0f, 0}}, {0.015f, 0.015f}, 8);
    for (int i = 0; i < 7; ++i) {
        const float a = static_cast<float>(i) / 7.0f * 2 * PI;
        const Vector3 top{0.03f * std::sin(a), -1.0f, 0.03f * std::cos(a)};
        const Vector3 end{0.09f * std::sin(a), -1.2f, 0.09f * std::cos(a)};
        AddTube(piece, 1, {top, (top + end) * 0.5f + Vector3{0, 0, 0.01f}, end}, {0.025f, 0.022f, 0.018f}, 6);
    }
    return piece.Build("Mop");
}
