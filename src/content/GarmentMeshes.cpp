// The garments' meshes.
#include "content/GarmentMeshes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "content/DollMeshPiece.h"
#include "content/DollShapes.h"

using platform::Mesh;
using platform::Vector3;
using namespace DollShapes;

namespace {

// The largest size the resizer doors give (weight 40 of 100).
constexpr float LARGEST_WORN_SIZE = static_cast<float>(static_cast<int>(BodyPartSize::Large)) / 100.0f;

// How far the hips reach from their axis at height y (their own frame) towards the turn phi (from
// the front +z towards +x): the farther of their two points at that height whose turns lie either
// side of phi.
float HipsReach(const DollBoneLayout& hips, float y, float phi, float size) {
    const float v = (y + hips.Length * 0.5f) / hips.Length;
    if (v <= 0.0f || v >= 1.0f) return 0.0f;
    constexpr int SAMPLES = 72;
    float nearest[2] = {1e9f, 1e9f}, reach[2] = {0.0f, 0.0f};
    for (int k = 0; k < SAMPLES; ++k) {
        const Vector3 q = HipsPoint(hips, v, static_cast<float>(k) * (2 * PI / SAMPLES), size, 0.0f);
        const float off = std::fabs(std::remainder(std::atan2(q.x, q.z) - phi, 2 * PI));
        const float r = std::sqrt(q.x * q.x + q.z * q.z);
        if (off < nearest[0]) {
            nearest[1] = nearest[0];
            reach[1] = reach[0];
            nearest[0] = off;
            reach[0] = r;
        } else if (off < nearest[1]) {
            nearest[1] = off;
            reach[1] = r;
        }
    }
    return std::max(reach[0], reach[1]);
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
    DollMeshPiece piece;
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
    return Band(chest, 0.18f, v1, thickness, name, &under);
}

// A skirt flaring from the waist: it follows the hips' width as they grow, and never passes
// inside them (the seat behind).
std::shared_ptr<Mesh> Skirt(const DollBoneLayout& hips, float length, float flare, const char* name) {
    DollMeshPiece piece;
    const float top = hips.Length * 0.4f;
    const float topOfHips = (top + hips.Length * 0.5f) / hips.Length;
    const ShapeFn cloth = [hips, top, length, flare, topOfHips](float v, float theta, float size) {
        // The waistband lies on her waist; the skirt flares out from it, and like the hips it
        // widens below the waist as they grow.
        Vector3 p = HipsPoint(hips, topOfHips, theta, size, 0.01f);
        p.y = top - v * length;
        const float out =
            (flare - hips.Radius * 0.93f) * std::pow(v, 0.8f) + 0.006f * std::sin(theta * 12) * v;
        const float grows = size * Smooth(0.0f, 1.0f, v * 2.0f);
        return p + Lathe(0.0f, out, theta, 1.0f + 0.3f * grows, 0.86f + 0.1f * grows);
    };
    piece.Surface(0, OverHips(cloth, HipsUnder{hips, 0.0f, -1.0f, 0.008f}), 0, 1, 16, 32, {0, top, 0},
                  {0, top - length, 0});
    return piece.Build(name, "Size");
}

// Bunny ears on a headband: they grow with the head.
std::shared_ptr<Mesh> BunnyEars(const DollBoneLayout& head) {
    DollMeshPiece piece;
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

// A shoe's sole (sub-mesh SOLE) under a shoe worn `inflate` off the foot: the outline of the flat of
// the foot a little wider, `thickness` deep, slanting up to the heel as the foot's sole does.
void AddSole(DollMeshPiece& piece, const DollBoneLayout& foot, float inflate, float thickness) {
    const Vector3 c = FootCentre(foot);
    piece.Surface(
        GarmentMeshes::SOLE_SUB_MESH,
        [foot, c, inflate, thickness](float v, float theta, float size) {
            // The outline where the shoe's round sides rise from its flat bottom, a little out.
            const Vector3 rim = FootPoint(foot, 0.22f, theta, size, inflate + 0.003f);
            // The bottom face, an upright edge, the top face (tucked inside the shoe).
            const float out = v < 0.4f ? v / 0.4f : v > 0.6f ? (1.0f - v) / 0.4f : 1.0f;
            Vector3 p{c.x + (rim.x - c.x) * out, 0, c.z + (rim.z - c.z) * out};
            const float top = FootSoleY(foot, p.z, size, inflate) + 0.002f;
            const float up = std::clamp((v - 0.4f) / 0.2f, 0.0f, 1.0f);
            p.y = top - thickness * (1.0f - up);
            return p;
        },
        0, 1, 10, 18, c - Vector3{0, 0.02f, 0.05f}, c + Vector3{0, -0.02f, 0.05f});
}

// A heel under the back of the shoe, from the sole down to the ground line under the ball, so it
// stands where the ball of the foot stands: `top` and `bottom` are its radii there.
void AddHeel(DollMeshPiece& piece, const DollBoneLayout& foot, float inflate, float soleThickness, float top,
             float bottom) {
    const float z = FootBackZ(foot) + top * 0.9f;
    piece.Surface(
        GarmentMeshes::SOLE_SUB_MESH,
        [foot, z, inflate, soleThickness, top, bottom](float v, float theta, float size) {
            const float y0 = FootSoleY(foot, FootBallZ(foot), size, inflate) - soleThickness;
            const float y1 = FootSoleY(foot, z, size, inflate) + 0.003f;
            const float r = (bottom + (top - bottom) * v) * RoundEnds(v, 0.08f, 0.08f);
            // A little behind the heel at the ground, as a shoe's heel leans back.
            return Vector3{r * std::sin(theta), y0 + (y1 - y0) * v, z - 0.006f * (1 - v) + r * std::cos(theta)};
        },
        0, 1, 6, 12, {0, -0.1f, z}, {0, -0.05f, z});
}

// A high-heeled shoe: an upper over the toes and round the heel, its edge dipping low at the
// sides to show the instep, a thin sole and a slim, tall heel.
std::shared_ptr<Mesh> Heels(const DollBoneLayout& foot) {
    constexpr float INFLATE = 0.008f, SOLE = 0.009f;
    DollMeshPiece piece;
    const BoneShape shape = ShapeOf(foot, INFLATE);
    piece.Surface(
        0,
        [surface = shape.Surface](float v, float theta, float size) {
            const float front = std::max(0.0f, std::cos(theta));
            const float back = std::max(0.0f, -std::cos(theta));
            return surface(v * (0.5f + 0.34f * front * front + 0.12f * back * back), theta, size);
        },
        0.0f, 1.0f, 10, 22, shape.Core0, shape.Core1);
    AddSole(piece, foot, INFLATE, SOLE);
    AddHeel(piece, foot, INFLATE, SOLE, 0.014f, 0.006f);
    return piece.Build("Heels", "Size");
}

// A boot's foot: the whole foot covered, a thick sole and a block heel.
std::shared_ptr<Mesh> BootFoot(const DollBoneLayout& foot, const char* name) {
    constexpr float INFLATE = 0.01f, SOLE = 0.014f;
    DollMeshPiece piece;
    const BoneShape shape = ShapeOf(foot, INFLATE);
    piece.Surface(0, shape.Surface, 0.0f, 1.0f, 18, 22, shape.Core0, shape.Core1);
    // The ankle: the shaft runs on down into the foot, with no crease where the leg's end meets it.
    AddTube(piece, 0, {{0, 0.0f, 0}, {0, -0.03f, 0.016f}}, {foot.Radius * 0.86f, foot.Radius * 0.86f}, 18,
            0.2f, FootCentre(foot));
    AddSole(piece, foot, INFLATE, SOLE);
    AddHeel(piece, foot, INFLATE, SOLE, 0.02f, 0.016f);
    return piece.Build(name, "Size");
}

}  // namespace

std::shared_ptr<Mesh> GarmentMeshes::Garment(const DollLayout& layout, DollBone bone, ClothType cloth) {
    const DollBoneLayout& b = layout.Bone(bone);
    const auto is = [cloth](std::initializer_list<ClothType> kinds) {
        return std::find(kinds.begin(), kinds.end(), cloth) != kinds.end();
    };
    using C = ClothType;
    const char* name = b.Name;
    switch (b.Area) {
        case BodyPartArea::Chest:
            if (is({C::StrapRed, C::StrapYellow})) return Band(b, 0.48f, 0.78f, 0.008f, name);
            if (is({C::BunnyBlue, C::BunnyPurple, C::BunnyPink}))
                return ChestBand(layout, 0.76f, 0.008f, name);
            if (is({C::BustierBlack, C::BustierOrange})) return ChestBand(layout, 0.74f, 0.01f, name);
            if (is({C::RedDress, C::PinkDress})) return ChestBand(layout, 0.75f, 0.009f, name);
            if (is({C::TShirtBlue, C::TShirtGreen})) return ChestBand(layout, 0.93f, 0.01f, name);
            return nullptr;
        case BodyPartArea::Main:
            if (b.Part == BodyParts::Head)
                return is({C::BunnyBlue, C::BunnyPurple, C::BunnyPink}) ? BunnyEars(b) : nullptr;
            if (is({C::BunnyBlue, C::BunnyPurple, C::BunnyPink, C::BustierBlack, C::BustierOrange}))
                return Band(b, 0.1f, 0.9f, 0.008f, name);
            if (is({C::SkirtRed, C::SkirtPink})) return Skirt(b, 0.3f, 0.26f, name);
            if (is({C::RedDress, C::PinkDress})) return Skirt(b, 0.52f, 0.3f, name);
            if (is({C::Panths, C::ShortsBlue, C::ShortsGreen})) return Band(b, 0.05f, 0.88f, 0.01f, name);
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
            if (is({C::Boots1, C::Boots2})) return BootFoot(b, name);
            if (is({C::Heeled})) return Heels(b);
            return nullptr;
        default:
            return nullptr;
    }
}
