// The doll's generated meshes.
//
// Index: 1. body chunks (their shapes: DollShapes)  2. face  3. dirt  4. cables and props
// (garments: GarmentMeshes; hair: HairMeshes)
#include "content/DollMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>

#include "content/DollMeshPiece.h"
#include "content/DollShapes.h"

using platform::Mesh;
using platform::Vector2;
using platform::Vector3;

using namespace DollShapes;
using Piece = DollMeshPiece;

namespace {

// ---------------------------------------------------------------- 1. body chunks

// The head with her painted hair on the scalp (the outfit's sub-mesh), so she reads as a doll
// before any hair door; the styles the doors give sit over it.
void AddHeadWithPaintedHair(Piece& piece, const DollBoneLayout& b) {
    const Vector3 c = HeadCentre(b);
    const Vector3 below = c - Vector3{0, 1e-3f, 0}, above = c + Vector3{0, 1e-3f, 0};
    piece.Surface(
        DollMeshes::OUTFIT_SUB_MESH, [b](float u, float t, float sz) { return ScalpPoint(b, u, t, sz); }, 0,
        1, 8, 28, below, above);
    piece.Surface(
        0, [b](float u, float t, float sz) { return HeadSkinPoint(b, u, t, sz); }, 0, 1, 10, 28, below,
        above);
}

// The skin's texture runs on from one chunk to the next: it is laid by the height in her standing
// pose (and the turn round her limbs), not by each chunk's own length, so no change of tone marks
// knee or elbow.
void LayTextureByHeight(Piece& piece, const DollBoneLayout& b) {
    constexpr float TEXTURES_PER_UNIT = 2.0f;
    for (std::size_t i = 0; i < piece.uvs.size(); ++i)
        piece.uvs[i].y = (b.Joint.y + piece.positions[i].y) * TEXTURES_PER_UNIT;
}

// The stretch of a chunk (along its surface, 0..1) that her base outfit paints: a tube top over
// the bust, shorts over the hips and the tops of the thighs (each where every garment worn over
// it hides it), shoes on the feet above their soles. None elsewhere.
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
            return {0.2f, 1.0f};  // below it, the sole
        default:
            return {};
    }
}

// ---------------------------------------------------------------- 3. dirt (used by Dirt below)

float Hash(int x, int y, int z, unsigned seed) {
    // Unsigned arithmetic wraps by definition, so negative cells are fine too. The same cell and
    // seed give the same value from 0 to 1, which makes dirt repeatable.
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 static_cast<unsigned>(z) * 2147483647u + seed * 144665u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

float ValueNoise(const Vector3& p, unsigned seed) {
    // floor rather than a plain cast, which rounds towards zero: -0.3 must fall in cell -1 with
    // fraction 0.7, not in cell 0 with a negative fraction.
    const float fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
    const int x = static_cast<int>(fx), y = static_cast<int>(fy), z = static_cast<int>(fz);
    // Flattens the blend at cell borders, so no creases show along the lattice.
    auto fade = [](float t) { return t * t * (3 - 2 * t); };
    const float tx = fade(p.x - fx), ty = fade(p.y - fy), tz = fade(p.z - fz);
    float c[2][2][2];
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            for (int k = 0; k < 2; ++k) c[i][j][k] = Hash(x + i, y + j, z + k, seed);
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    const float x00 = lerp(c[0][0][0], c[1][0][0], tx), x10 = lerp(c[0][1][0], c[1][1][0], tx);
    const float x01 = lerp(c[0][0][1], c[1][0][1], tx), x11 = lerp(c[0][1][1], c[1][1][1], tx);
    // Blends the eight corners along x, then y, then z. Each step is a weighted average, so the
    // result stays within 0..1.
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
        LayTextureByHeight(piece, b);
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
        const bool sole = k == 0 && b.Area == BodyPartArea::Foot;
        piece.Surface(k == 1 ? OUTFIT_SUB_MESH : sole ? SOLE_SUB_MESH : 0, shape.Surface, v0, v1, stretch, around,
                      shape.Core0, shape.Core1);
    }
    LayTextureByHeight(piece, b);
    return piece.Build(b.Name, "Size");
}

// ---------------------------------------------------------------- 2. face

std::shared_ptr<Mesh> DollMeshes::Face(const DollLayout& layout) {
    const DollBoneLayout& b = layout.Bone(DollBone::Head);
    Piece piece;
    const Vector3 c = HeadCentre(b);
    // Round cheeks and chin over the lower front of the head, with a button nose.
    piece.Surface(
        0,
        [b, c](float v, float theta, float size) {
            // Uses the head's own formula, lifted by 0.004, so the patch stays just clear of the
            // skin and grows with it.
            Vector3 p = HeadPoint(b, v, theta, size, 0.004f);
            const Vector3 d = p - c;
            // The patch runs from -70 to 70 degrees, not 290 to 430, so that theta is 0 in the
            // middle of the face, where this bump expects it.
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

std::shared_ptr<Mesh> DollMeshes::Dirt(const Mesh& chunk, unsigned seed) {
    auto dirt = std::make_shared<Mesh>(chunk.Name() + "Dirt");
    const auto& positions = chunk.Positions();
    const auto& normals = chunk.Normals();
    std::vector<Vector3> base(positions.size()), deltas(positions.size());
    constexpr float RISE = 0.012f;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Points without a normal are pushed straight up instead of reading past the end.
        const Vector3 n = i < normals.size() ? normals[i] : Vector3::Up();
        // Each point comes out through the skin at its own weight: low-noise points first, so the
        // patches grow from a few splashes (weight 10) to a good coat (weight 40).
        const float noise =
            ValueNoise(positions[i] * 22.0f, seed) * 0.7f + ValueNoise(positions[i] * 55.0f, seed + 7) * 0.3f;
        // The noise lies in 0..1, so this gives 0.04 to 0.79. Staying below 1 matters because the
        // next line divides by 1 - emerge.
        const float emerge = std::clamp(0.04f + 0.75f * noise, 0.04f, 0.95f);
        // Solved so that the point crosses the skin at weight `emerge`. For 0.4 the depth is 0.008
        // and the delta 0.02: at 40% the point has moved 0.008 and lies on the skin, and at full
        // weight it stands RISE above it.
        const float depth = RISE * emerge / (1.0f - emerge);
        base[i] = positions[i] - n * depth;
        deltas[i] = n * (depth + RISE);
    }
    // Vertices keep the chunk's order and count, so its texture coordinates and triangles apply
    // unchanged.
    dirt->SetVertices(base, {}, chunk.Uvs());
    for (int s = 0; s < chunk.SubMeshCount(); ++s) dirt->SetTriangles(chunk.Triangles(s), s);
    dirt->AddBlendShape("Dirt", deltas);
    return dirt;
}

// ---------------------------------------------------------------- 4. cables and props

std::shared_ptr<Mesh> DollMeshes::JointCap(float radius) {
    Piece piece;
    AddBlob(piece, 0, Vector3::Zero(), {radius, radius, radius});
    return piece.Build("JointCap");
}

std::shared_ptr<Mesh> DollMeshes::CutWires(float radius, bool pointingUp) {
    Piece piece;
    // Mirrors only the wires' heights, so one set of ends serves cuts facing up or down.
    const float dir = pointingUp ? 1.0f : -1.0f;
    AddBlob(piece, 0, Vector3::Zero(), {radius * 0.9f, radius * 0.35f, radius * 0.9f});
    const Vector3 ends[] = {{0.03f, 0.07f, 0.01f}, {-0.025f, 0.08f, 0.02f}, {0.005f, 0.06f, -0.03f}};
    for (int i = 0; i < 3; ++i) {
        const Vector3 end{ends[i].x, ends[i].y * dir, ends[i].z};
        // Each wire has its own sub-mesh, 1 to 3, so each can be coloured separately. The middle
        // point is moved 0.01 sideways to bend the wire. Wire lengths are fixed and do not follow
        // the radius.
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
    // Its lower end is at 0.49, so it overlaps the neck's tip at 0.5 and hides the tapered end.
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
    // The bell starts 0.02 below the end of the first tube with the same 0.05 radius, so the
    // overlap covers the place where both tubes close.
    AddTube(piece, 0, {{0.09f, -0.07f, 0.03f}, {0.1f, 0.04f, 0.03f}}, {0.05f, 0.075f}, 12);
    for (int i = 0; i < 5; ++i)
        AddBlob(piece, 1, {0, 0.22f - 0.05f * static_cast<float>(i), 0.055f}, {0.012f, 0.012f, 0.006f});
    return piece.Build("Saxophone");
}

std::shared_ptr<Mesh> DollMeshes::Mop() {
    Piece piece;
    AddTube(piece, 0, {{0, 0.12f, 0}, {0, -1.0f, 0}}, {0.015f, 0.015f}, 8);
    for (int i = 0; i < 7; ++i) {
        // Dividing by 7 spaces the strands evenly, and the last does not land on the first. They
        // spread from 0.03 to 0.09 while falling from -1.0 to -1.2.
        const float a = static_cast<float>(i) / 7.0f * 2 * PI;
        const Vector3 top{0.03f * std::sin(a), -1.0f, 0.03f * std::cos(a)};
        const Vector3 end{0.09f * std::sin(a), -1.2f, 0.09f * std::cos(a)};
        AddTube(piece, 1, {top, (top + end) * 0.5f + Vector3{0, 0, 0.01f}, end}, {0.025f, 0.022f, 0.018f}, 6);
    }
    return piece.Build("Mop");
}

std::shared_ptr<Mesh> DollMeshes::Microphone() {
    Piece piece;
    const float head = MICROPHONE_HEAD;
    // A slim handle widening to the head, so the fist closes round it and the grille stands clear.
    AddTube(piece, 0, {{0, -0.07f, 0}, {0, 0.02f, 0}, {0, head - 0.035f, 0}}, {0.011f, 0.013f, 0.017f}, 10);
    AddTube(piece, 2, {{0, head - 0.04f, 0}, {0, head - 0.022f, 0}}, {0.021f, 0.023f}, 12);
    AddBlob(piece, 1, {0, head, 0}, {0.03f, 0.03f, 0.03f});
    return piece.Build("Microphone");
}
