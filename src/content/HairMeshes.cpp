// The hair styles' meshes.
#include "content/HairMeshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/DollMeshPiece.h"
#include "content/DollShapes.h"

using platform::Mesh;
using platform::Vector3;
using namespace DollShapes;

namespace {

struct HairFrame {
    Vector3 Centre;
    float Radius;
};

// A cap over the head whose edge runs from `front` degrees (from the crown) at the face to `back`
// at the nape; `waves` ripples its surface.
void AddCap(DollMeshPiece& piece, const HairFrame& h, float front, float back, float lift, float waves = 0.0f,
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
void AddCurtain(DollMeshPiece& piece, const HairFrame& h, float bottom, float flare) {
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
void AddTail(DollMeshPiece& piece, const std::vector<Vector3>& path, float thickness) {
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
void AddCurls(DollMeshPiece& piece, const HairFrame& h, float below, float spread, int count, float size) {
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
std::shared_ptr<Mesh> HairMeshes::Hair(const DollLayout& layout, HairType hair) {
    const DollBoneLayout& head = layout.Bone(DollBone::Head);
    const HairFrame h{HeadCentre(head), head.Radius};
    const Vector3 c = h.Centre;
    const float R = h.Radius;
    DollMeshPiece piece;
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
