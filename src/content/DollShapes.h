#pragma once
// The doll's body as surfaces: the shapes of her hips, chest, head (with the line of her painted
// hair), limbs, hands and feet at any size, and the blobs and tubes the rest of her meshes are
// built from. Shared by the builders of her chunks, garments and hair.
//
// Every shape is in its rig's frame: the origin at the bone's joint, the bone running down the -y
// axis for limbs and up +y for the chest and head, the doll facing +z; theta turns from the front
// (+z) towards +x.
#include <algorithm>
#include <cmath>
#include <vector>

#include "content/DollLayout.h"
#include "content/DollMeshPiece.h"
#include "platform/math/Vector3.h"

namespace DollShapes {

using platform::Vector3;
using ShapeFn = DollShapeFn;

inline constexpr float PI = 3.14159265f;
inline constexpr float DEG = PI / 180.0f;

inline float Smooth(float a, float b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    t = t * t * (3 - 2 * t);
    return a + (b - a) * t;
}

inline float Bell(float x, float centre, float width) {
    const float d = (x - centre) / width;
    return std::exp(-d * d);
}

// Rounds the ends of a profile: 0 at v = 0 and 1, 1 past the rounded lengths.
inline float RoundEnds(float v, float bottom, float top) {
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
inline Vector3 BlobPoint(const Vector3& centre, const Vector3& radii, float v, float theta) {
    const float phi = PI * v;
    return centre + Vector3{radii.x * std::sin(phi) * std::sin(theta), -radii.y * std::cos(phi),
                            radii.z * std::sin(phi) * std::cos(theta)};
}

inline void AddBlob(DollMeshPiece& piece, int sub, const Vector3& centre, const Vector3& radii,
                    const Vector3& grown = {}, int rings = 10, int around = 14) {
    const Vector3 big = grown.SqrMagnitude() > 0 ? grown : radii;
    piece.Surface(
        sub,
        [&](float v, float theta, float size) {
            return BlobPoint(centre, Vector3::LerpUnclamped(radii, big, size), v, theta);
        },
        0, 1, rings, around, centre - Vector3{0, 1e-3f, 0}, centre + Vector3{0, 1e-3f, 0});
}

// An ellipsoid with its own axes (right, up, out), for pieces laid on a curved surface.
inline void AddOrientedBlob(DollMeshPiece& piece, int sub, const Vector3& centre, const Vector3& right,
                            const Vector3& up, const Vector3& out, const Vector3& radii, float grow = 0.0f,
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
inline void AddTube(DollMeshPiece& piece, int sub, const std::vector<Vector3>& path,
                    const std::vector<float>& radii, int around = 10, float grow = 0.0f,
                    const Vector3& growFrom = {}) {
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

inline Vector3 Lathe(float y, float radius, float theta, float scaleX, float scaleZ) {
    return {radius * scaleX * std::sin(theta), y, radius * scaleZ * std::cos(theta)};
}

struct BoneShape {
    ShapeFn Surface;
    Vector3 Core0, Core1;
};

inline float Side(const DollBoneLayout& b) {
    return b.Joint.x < 0 ? -1.0f : 1.0f;
}

// The hips, round in front, with a seat behind; size widens them below the waist. The waist keeps
// its width at every size, so what is worn over it from the chest fits it at all of them.
inline Vector3 HipsPoint(const DollBoneLayout& b, float v, float theta, float size, float inflate) {
    const float L = b.Length;
    const float y = -L * 0.5f + v * L;
    const float r = b.Radius * RoundEnds(v, 0.38f, 0.16f);
    const float grows = size * (1.0f - Smooth(0.0f, 1.0f, (v - 0.55f) / 0.3f));
    // Above the hips she narrows to the chest's waist, so hips and chest run on without a ledge.
    const float toWaist = Smooth(0.0f, 1.0f, (v - 0.5f) / 0.28f);
    const float sx = (1.0f + 0.32f * grows * (1.0f - 0.5f * v)) * (1.0f - 0.15f * toWaist);
    const float sz = (0.8f + 0.12f * grows) * (1.0f - 0.38f * toWaist);
    Vector3 p = Lathe(y, r, theta, sx, sz) + Vector3{std::sin(theta), 0, std::cos(theta)} * inflate;
    const float back = std::max(0.0f, -std::cos(theta));
    p.z -= back * Bell(v, 0.4f, 0.3f) * (0.02f + 0.05f * grows);
    return p;
}

// The chest from the waist up, with the bust in front; size grows the bust.
inline Vector3 ChestPoint(const DollBoneLayout& b, float v, float theta, float size, float inflate) {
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

inline Vector3 HeadCentre(const DollBoneLayout& b) {
    return {0, b.Length * 0.55f, 0};
}

inline Vector3 HeadPoint(const DollBoneLayout& b, float v, float theta, float size, float inflate) {
    const float grow = 1.0f + 0.08f * size;
    const Vector3 radii{(b.Radius + inflate) * grow, (b.Radius * 1.04f + inflate) * grow,
                        (b.Radius * 0.96f + inflate) * grow};
    return BlobPoint(HeadCentre(b), radii, v, theta);
}

// Her painted hair's edge, in degrees from the crown, at the turn theta (0 at the face): above
// the brows in front, round the ears at the sides, to the nape behind. Every hair style's cap
// reaches lower than this all round, so a style hides it.
inline float HairlineAt(float theta) {
    constexpr float FRONT = 48.0f, BACK = 108.0f;
    return (FRONT + BACK) * 0.5f + (FRONT - BACK) * 0.5f * std::cos(theta);
}

// The head's surface split at the hairline: the scalp above it (u from the crown 0 to the edge 1),
// a little raised like moulded hair, and the skin below it (u from the chin 0 to the edge 1).
inline Vector3 ScalpPoint(const DollBoneLayout& b, float u, float theta, float size) {
    const float fromCrown = u * HairlineAt(theta);
    const float v = 1.0f - fromCrown / 180.0f;
    const Vector3 c = HeadCentre(b);
    const Vector3 p = HeadPoint(b, v, theta, size, 0.0f);
    // Full thickness above the edge's last 14 degrees, none at the edge, so the skin runs on.
    const float raised =
        0.032f * b.Radius * (1.0f - Smooth(0.0f, 1.0f, (fromCrown - (HairlineAt(theta) - 14.0f)) / 14.0f));
    return c + (p - c) * (1.0f + raised / b.Radius);
}

inline Vector3 HeadSkinPoint(const DollBoneLayout& b, float u, float theta, float size) {
    const float v = u * (1.0f - HairlineAt(theta) / 180.0f);
    return HeadPoint(b, v, theta, size, 0.0f);
}

// Where a limb's surface is at v (0 its top, 1 its bottom): its height below the joint and its
// radius there. The stretch between the joints narrows without a kink where it meets its
// neighbour at knee or elbow (it meets it level); the ends are rounded over caps whose share of v
// follows their length along the surface, so the rings stay even over them.
struct LimbSection {
    float Y, Radius;
    float Along;  // 0 at the top joint .. 1 at the bottom one; 0 or 1 over the caps
    float Side;   // how much of the surface faces sideways: 1 along the limb, 0 at a cap's tip
};

// A taper from 0 to 1 that runs straight but meets one end level, over a short stretch by it.
inline float LevelTaper(float s, bool levelAtStart) {
    constexpr float E = 0.15f;
    const auto easeIn = [](float t) { return t < E ? t * t / (2 * E) : t - E / 2; };
    constexpr float NORM = 1.0f - E / 2;
    return levelAtStart ? easeIn(s) / NORM : 1.0f - easeIn(1.0f - s) / NORM;
}

inline LimbSection LimbSectionAt(float v, float L, float r0, float r1, float capTop, float capBottom,
                                 bool levelAtTop) {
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
    return {-along * L, r0 + (r1 - r0) * LevelTaper(along, levelAtTop), along, 1.0f};
}

// How far, in the upper arm's radii, the top of her shoulder leans in towards the neck.
inline constexpr float SHOULDER_LEAN = 1.0f;

// A limb hanging from its joint: tapered, rounded at both ends, a calf on the shin.
inline Vector3 LimbPoint(const DollBoneLayout& b, float v, float theta, float size, float inflate) {
    // Each segment ends as thick as the next one starts (a thigh 0.76 of its radius, as a shin's
    // 0.95 of its own; an upper arm 0.8, as a forearm's 0.95), both meeting level. The thigh and the upper
    // arm end in a ball of that radius round the joint, which makes the outside of a bent knee or elbow; the
    // shin's and forearm's own tops stay low domes, tucked inside, so a bent knee or elbow is no bigger than
    // her limb. The shoulder's dome is low too, so the arm hangs from the chest's slope instead of standing
    // on it.
    float taper = 0.8f;
    if (b.Area == BodyPartArea::UpperLeg) taper = 0.76f;
    if (b.Area == BodyPartArea::Leg) taper = 0.65f;
    if (b.Area == BodyPartArea::Forearm) taper = 0.76f;
    const bool lower = b.Area == BodyPartArea::Leg || b.Area == BodyPartArea::Forearm;
    const float r0 = b.Radius * (lower ? 0.95f : 1.0f);
    const float r1 = r0 * taper;
    const float capTop = r0 * (b.Area == BodyPartArea::Shoulder ? 0.55f : lower ? 0.6f : 0.9f);
    // What is worn over a limb stands off it all round, over the rounded ends too.
    // At wrist and ankle the hand and the foot cover the end: a low dome there too.
    const float capBottom = r1 * (lower ? 0.6f : 1.0f);
    const LimbSection at = LimbSectionAt(v, b.Length, r0, r1, capTop + inflate, capBottom + inflate, lower);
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
    // The shoulder's dome leans in towards her neck, its inner side running into the chest's slope,
    // so the arm flows out of a shoulder instead of sitting beside the chest as a ball.
    if (b.Area == BodyPartArea::Shoulder && at.Along <= 0.0f) {
        const float tip = 1.0f - at.Side;  // 0 at the dome's rim, 1 at its top
        const float inner = std::max(0.0f, -Side(b) * std::sin(theta));
        p.x -= Side(b) * SHOULDER_LEAN * r0 * tip * (tip + (1.0f - tip) * inner);
    }
    return p;
}

inline Vector3 HandCentre(const DollBoneLayout& b) {
    return {0, -b.Length * 0.5f, 0.004f};
}
inline Vector3 HandRadii(const DollBoneLayout& b) {
    return {b.Radius * 0.95f, b.Length * 0.62f, b.Radius * 0.68f};
}
inline Vector3 FootCentre(const DollBoneLayout& b) {
    return {0, -b.Length * 0.6f, b.Radius * 0.8f};
}
inline Vector3 FootRadii(const DollBoneLayout& b) {
    return {b.Radius, b.Length * 0.48f, b.Radius * 2.1f};
}

// The foot is a fashion doll's, moulded for shoes: a flat sole whose back (under the heel) stands
// higher than the ball, a lower toe box narrowing to a rounded toe, a compact heel; the instep rises
// to the ankle. FootSoleY is the sole's height (the foot's frame) at z along it.
inline constexpr float FOOT_HEEL_LIFT = 0.032f;
inline float FootBallZ(const DollBoneLayout& b) {
    return FootCentre(b).z + FootRadii(b).z * 0.25f;
}
inline float FootBackZ(const DollBoneLayout& b) {
    return FootCentre(b).z - FootRadii(b).z * 0.72f;
}
inline float FootSoleY(const DollBoneLayout& b, float z, float size, float inflate) {
    const float ball = FootCentre(b).y - (FootRadii(b).y * (1 + 0.2f * size) + inflate) * 0.78f;
    const float towardsHeel = std::clamp((FootBallZ(b) - z) / (FootBallZ(b) - FootBackZ(b)), 0.0f, 1.0f);
    return ball + FOOT_HEEL_LIFT * Smooth(0.0f, 1.0f, towardsHeel);
}
inline Vector3 FootPoint(const DollBoneLayout& b, float v, float theta, float size, float inflate) {
    const Vector3 c = FootCentre(b);
    const Vector3 r = FootRadii(b) * (1 + 0.2f * size) + Vector3{inflate, inflate, inflate};
    const float phi = PI * v;
    const float ux = std::sin(phi) * std::sin(theta), uy = -std::cos(phi), uz = std::sin(phi) * std::cos(theta);
    const float front = std::max(0.0f, uz);
    const float rx = r.x * (1.0f - 0.28f * front * front);
    const float rz = r.z * (uz > 0 ? 1.06f : 0.72f);
    const float ry = r.y * (uy > 0 ? 1.0f - 0.5f * front : 1.0f);
    Vector3 p = c + Vector3{rx * ux, ry * uy, rz * uz};
    p.y = std::max(p.y, FootSoleY(b, p.z, size, inflate));
    return p;
}

inline BoneShape ShapeOf(const DollBoneLayout& b, float inflate) {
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
            return {[b, inflate](float v, float t, float s) { return FootPoint(b, v, t, s, inflate); },
                    FootCentre(b) - Vector3{0, 0, 0.05f}, FootCentre(b) + Vector3{0, 0, 0.05f}};
        default:
            return {[b, inflate](float v, float t, float s) { return LimbPoint(b, v, t, s, inflate); },
                    {0, 0, 0},
                    {0, -b.Length, 0}};
    }
}

}  // namespace DollShapes
