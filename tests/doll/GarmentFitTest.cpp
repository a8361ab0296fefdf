// Garments sit on her body at every size she can have: measured on the real doll's meshes as they
// are drawn (the size weights mixed in, placed in the world), for every garment the clothes doors
// can give, at the sizes the resizer doors give the hips and the breasts.
//
// Skin poking through: a skin point under a garment lies on the garment's outer side. A garment
// floating off her: a point of a close-fitting garment far from any skin (a skirt only has to sit
// on her at the waist; bunny ears and a shoe's sole and heel stand off her by design).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "DollFixture.h"
#include "DrawnMesh.h"
#include "content/GarmentMeshes.h"
#include "doll/ClothPart.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/util/EnumTraits.h"

using platform::Vector3;
using namespace drawn_mesh;

namespace garment_fit {

// The skin that shows: closed pieces hide what lies inside them (the top of a thigh inside the
// hips, a garment's edge tucked into the next chunk). The face is an open plate over the head.
struct Skin {
    std::vector<Drawn> chunks;
    std::vector<std::vector<bool>> hidden;  // by chunk, by point

    bool Closed(std::size_t i) const { return chunks[i].name != "Face"; }
    bool Covers(const Vector3& p, std::size_t except) const {
        for (std::size_t i = 0; i < chunks.size(); ++i)
            if (i != except && Closed(i) && Inside(p, chunks[i])) return true;
        return false;
    }
    void FindHidden() {
        hidden.clear();
        for (std::size_t c = 0; c < chunks.size(); ++c) {
            hidden.emplace_back();
            for (const Vector3& p : chunks[c].points) hidden.back().push_back(Covers(p, c));
        }
    }
};

// The triangles of a garment that show: some corner of each lies outside every closed piece of
// skin (one across the line where it goes into the skin shows in part).
Drawn ShownPart(const Drawn& garment, const Skin& skin) {
    std::vector<bool> covered;
    for (const Vector3& p : garment.points) covered.push_back(skin.Covers(p, skin.chunks.size()));
    Drawn shown = garment;
    shown.triangles.clear();
    for (std::size_t i = 0; i + 2 < garment.triangles.size(); i += 3) {
        if (covered[garment.triangles[i]] && covered[garment.triangles[i + 1]] &&
            covered[garment.triangles[i + 2]])
            continue;
        shown.triangles.insert(shown.triangles.end(), garment.triangles.begin() + static_cast<long>(i),
                               garment.triangles.begin() + static_cast<long>(i) + 3);
    }
    shown.Index();
    return shown;
}

// How far the skin point stands out through the garment (> 0 pokes through) where the garment is
// over it: nothing when a shown piece lies in front of it along the skin's normal within `reach`,
// else the depth of the nearest piece behind it.
std::optional<float> OutThrough(const Vector3& p, const Vector3& n, const std::vector<Drawn>& garment,
                                float reach) {
    std::optional<float> behind;
    bool inFront = false;
    for (const Drawn& piece : garment)
        piece.ForTrianglesNear(p, reach, [&](std::uint32_t i) {
            const Vector3& a = piece.points[piece.triangles[i]];
            const Vector3& b = piece.points[piece.triangles[i + 1]];
            const Vector3& c = piece.points[piece.triangles[i + 2]];
            const auto t = LineHit(p, n, a, b, c);
            if (!t || std::fabs(*t) >= reach) return true;
            // Only a garment over this skin, facing the same way (not the side of the chest
            // next to an arm).
            if (Vector3::Dot(Vector3::Cross(b - a, c - a), n) <= 0) return true;
            if (*t >= 0)
                inFront = true;
            else if (!behind || -*t < *behind)
                behind = -*t;
            return !inFront;
        });
    if (inFront) return 0.0f;
    return behind;
}

// The distance from p to the nearest skin, or some distance of at most `enough` once one that
// close is found (the caller only wants distances beyond it).
float DistanceToSkin(const Vector3& p, const std::vector<Drawn>& skin, float reach, float enough) {
    float best = std::numeric_limits<float>::max();
    for (const Drawn& chunk : skin) {
        chunk.ForTrianglesNear(p, reach, [&](std::uint32_t i) {
            const Vector3 q =
                ClosestOnTriangle(p, chunk.points[chunk.triangles[i]], chunk.points[chunk.triangles[i + 1]],
                                  chunk.points[chunk.triangles[i + 2]]);
            best = std::min(best, (q - p).Magnitude());
            return best > enough;
        });
        if (best <= enough) break;
    }
    return best;
}

struct Piece {
    Drawn drawn;
    ClothType cloth;
    BodyPartArea area;
    BodyParts part;
    std::vector<bool> sole;  // by point: a shoe's sole or heel, under her foot
};

// The points of a garment's mesh that its shoe sole and heel use (none for other garments).
std::vector<bool> SolePoints(const platform::Mesh& mesh) {
    std::vector<bool> sole(mesh.Positions().size(), false);
    if (mesh.SubMeshCount() > GarmentMeshes::SOLE_SUB_MESH)
        for (std::uint32_t i : mesh.Triangles(GarmentMeshes::SOLE_SUB_MESH)) sole[i] = true;
    return sole;
}

// Which points of a garment piece must lie on her: all of a close-fitting one, the waist of a
// skirt, none of the ears; a shoe's sole and heel, standing under her foot, are left out.
bool MustTouch(const Piece& piece, std::size_t index) {
    if (piece.sole[index]) return false;
    const Vector3& p = piece.drawn.points[index];
    using C = ClothType;
    const bool skirt = piece.area == BodyPartArea::Main && piece.part == BodyParts::Pelvis &&
                       (piece.cloth == C::SkirtRed || piece.cloth == C::SkirtPink ||
                        piece.cloth == C::RedDress || piece.cloth == C::PinkDress);
    if (skirt) return p.y > piece.drawn.max.y - 0.02f;
    if (piece.part == BodyParts::Head) return false;
    return true;
}

constexpr float SKIN_REACH = 0.03f;  // a skin point this close under a garment is covered by it
constexpr float POKE_ALLOWED = 0.0005f;
constexpr float GAP_ALLOWED = 0.016f;

struct Fit {
    float poke = 0;  // the worst shown skin point through the garment
    std::string pokeAt;
    float gap = 0;  // the worst garment point off her
    std::string gapAt;
};

Fit Measure(const std::vector<Piece>& pieces, const Skin& skin) {
    Fit fit;
    std::vector<Drawn> shown;
    for (const Piece& piece : pieces) shown.push_back(ShownPart(piece.drawn, skin));
    for (std::size_t c = 0; c < skin.chunks.size(); ++c) {
        const Drawn& chunk = skin.chunks[c];
        for (std::size_t i = 0; i < chunk.points.size(); ++i) {
            if (skin.hidden[c][i]) continue;
            const auto out = OutThrough(chunk.points[i], chunk.normals[i], shown, SKIN_REACH);
            if (out && *out > fit.poke) {
                fit.poke = *out;
                std::ostringstream at;
                at << chunk.name << " at " << chunk.points[i].x << ", " << chunk.points[i].y << ", "
                   << chunk.points[i].z;
                fit.pokeAt = at.str();
            }
        }
    }
    for (const Piece& piece : pieces)
        for (std::size_t i = 0; i < piece.drawn.points.size(); ++i) {
            const Vector3& p = piece.drawn.points[i];
            if (!MustTouch(piece, i) || skin.Covers(p, skin.chunks.size())) continue;
            const float gap = DistanceToSkin(p, skin.chunks, GAP_ALLOWED * 2, fit.gap);
            if (gap > fit.gap) {
                fit.gap = gap;
                fit.gapAt = piece.drawn.name + " on " + std::string(platform::EnumName(piece.area));
            }
        }
    return fit;
}

}  // namespace garment_fit

using namespace garment_fit;

TEST(GarmentFitTest, EveryGarmentSitsOnHerAtEveryHipsAndBreastsSize) {
    DollFixture f;
    BodyPart& pelvis = f.Part(BodyParts::Pelvis);
    // The chunks the resizer doors grow: the hips and both thighs with the hips, the chest with the
    // breasts. Weight 0 is her size as built.
    std::vector<BodyPartChunk*> hips = {pelvis.BodyPartChunks[0],
                                        f.Part(BodyParts::LeftLeg).BodyPartChunks[0],
                                        f.Part(BodyParts::RightLeg).BodyPartChunks[0]};
    BodyPartChunk* chest = pelvis.BodyPartChunks[1];
    const auto weight = [](BodyPartSize s) { return static_cast<float>(static_cast<int>(s)); };
    const float small = weight(BodyPartSize::Small), medium = weight(BodyPartSize::Medium),
                large = weight(BodyPartSize::Large);
    const std::pair<float, float> sizes[] = {{0, 0},         {small, small}, {medium, medium},
                                             {large, large}, {0, large},     {large, 0}};
    std::ostringstream failures;
    for (const auto& [hipsWeight, breastsWeight] : sizes) {
        for (BodyPartChunk* chunk : hips) chunk->BlendPartTo(hipsWeight);
        chest->BlendPartTo(breastsWeight);
        f.Run(0.8);
        Skin skin;
        for (const BodyPart* part : f.player->CurrentBodyParts)
            for (BodyPartChunk* chunk : part->BodyPartChunks)
                skin.chunks.push_back(DrawnOf(*chunk->GetSkinnedMeshRenderer()));
        skin.FindHidden();
        std::vector<std::pair<std::vector<Vector3>, Fit>> measured;
        for (int c = 0; c < static_cast<int>(ClothType::MAX); ++c) {
            const auto cloth = static_cast<ClothType>(c);
            std::vector<Piece> pieces;
            for (const BodyPart* part : f.player->CurrentBodyParts)
                for (BodyPartChunk* chunk : part->BodyPartChunks)
                    for (const ClothPart* garment : chunk->ClothParts)
                        if (garment->ClothType == cloth) {
                            const auto& worn =
                                *garment->GetGameObject().GetComponent<platform::SkinnedMeshRenderer>();
                            pieces.push_back({DrawnOf(worn), cloth, chunk->BodyPartArea, part->CurrentBodyPart,
                                              SolePoints(*worn.SharedMesh())});
                        }
            ASSERT_FALSE(pieces.empty()) << platform::EnumName(cloth) << " has nothing to wear";
            // Garments of one cut in other colours fit as that cut does.
            std::vector<Vector3> cut;
            for (const Piece& piece : pieces)
                cut.insert(cut.end(), piece.drawn.points.begin(), piece.drawn.points.end());
            auto same =
                std::find_if(measured.begin(), measured.end(), [&](const auto& m) { return m.first == cut; });
            const Fit fit = same != measured.end() ? same->second : Measure(pieces, skin);
            if (same == measured.end()) measured.emplace_back(std::move(cut), fit);
            if (fit.poke > POKE_ALLOWED || fit.gap > GAP_ALLOWED)
                failures << platform::EnumName(cloth) << " at hips " << hipsWeight << ", breasts "
                         << breastsWeight << ": skin " << fit.poke * 1000 << " mm out (" << fit.pokeAt
                         << "), garment " << fit.gap * 1000 << " mm off her (" << fit.gapAt << ")\n";
        }
    }
    EXPECT_EQ(failures.str(), "");
}
