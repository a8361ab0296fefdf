// How the real doll is drawn, where it can be checked without pictures: where her soft ground
// shadows fall, and the look of her head before any hair door.
#include <gtest/gtest.h>

#include "DollFixture.h"
#include "DrawnMesh.h"
#include "doll/ClothPart.h"
#include "platform/render/BlobShadowPlanner.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/util/EnumTraits.h"

namespace {

std::vector<const platform::Renderer*> VisibleRenderers(const platform::Scene& scene) {
    std::vector<const platform::Renderer*> out;
    for (const platform::Renderer* r : scene.FindObjectsOfType<platform::Renderer>())
        if (r->IsVisible()) out.push_back(r);
    return out;
}

}  // namespace

TEST(DollLookTest, HerSoftShadowsFallOnTheTrackNotAcrossHerKneesOrElbows) {
    DollFixture f;
    // The track's top at y = 0, where the fixture's ground collider has its top.
    platform::GameObject& track = f.engine.MainScene().CreateObject("Track");
    track.AddComponent<platform::MeshRenderer>(platform::MeshFactory::Plane(8, 60));
    const auto shadows = platform::BlobShadowPlanner::Plan(VisibleRenderers(f.engine.MainScene()), 0.5f);
    ASSERT_FALSE(shadows.empty());
    for (const platform::BlobShadow& shadow : shadows)
        EXPECT_LT(shadow.Center.y, 0.05f) << "a shadow lies on her at height " << shadow.Center.y;
}

// Before any hair door her scalp is painted (a colour of its own, not skin), and every style a
// door gives covers all of it: along the scalp's normal the style lies over each of its points.
TEST(DollLookTest, HerScalpIsPaintedAndEveryHairStyleCoversThePaint) {
    using namespace drawn_mesh;
    DollFixture f;
    BodyPartChunk& head = *f.Part(BodyParts::Head).BodyPartChunks[0];
    const platform::SkinnedMeshRenderer& renderer = *head.GetSkinnedMeshRenderer();
    ASSERT_GE(renderer.SharedMaterials().size(), 2u);
    EXPECT_NE(renderer.SharedMaterials()[1], renderer.SharedMaterials()[0]);
    const Drawn scalp = DrawnOf(renderer, 1);
    ASSERT_FALSE(scalp.triangles.empty()) << "nothing painted on her head";
    const Drawn whole = DrawnOf(renderer);
    EXPECT_NEAR(scalp.max.y, whole.max.y, 1e-4f) << "the paint reaches her crown";
    EXPECT_EQ(f.player->HairType, HairType::Default);

    for (int h = 0; h < static_cast<int>(HairType::MAX); ++h) {
        SCOPED_TRACE(platform::EnumName(static_cast<HairType>(h)));
        f.player->SetHair(static_cast<HairType>(h));
        const Drawn hair =
            DrawnOf(*f.player->Hairs[static_cast<std::size_t>(h)]->GetComponent<platform::Renderer>());
        int bare = 0;
        for (std::uint32_t index : UsedPoints(scalp))
            bare += CoveredAlong(scalp.points[index], scalp.normals[index], hair, 0.08f) ? 0 : 1;
        EXPECT_EQ(bare, 0) << "painted points left bare by the style";
    }
}

// Her painted outfit stays under every garment worn over it: the top on her chest and the legs of
// her shorts on her thighs under each garment there, and the shorts on her hips no higher than
// any garment there reaches (a skirt flares away from them below its waist).
TEST(DollLookTest, HerPaintedOutfitIsHiddenUnderEveryGarmentOverIt) {
    using namespace drawn_mesh;
    DollFixture f;
    struct Case {
        BodyParts part;
        int chunk;
        bool underAll;  // else only below the garment's waist
    };
    const Case cases[] = {{BodyParts::Pelvis, 1, true},
                          {BodyParts::LeftLeg, 0, true},
                          {BodyParts::RightLeg, 0, true},
                          {BodyParts::Pelvis, 0, false}};
    for (const Case& c : cases) {
        BodyPartChunk& chunk = *f.Part(c.part).BodyPartChunks[static_cast<std::size_t>(c.chunk)];
        SCOPED_TRACE(chunk.GetGameObject().Name());
        const Drawn paint = DrawnOf(*chunk.GetSkinnedMeshRenderer(), 1);
        ASSERT_FALSE(paint.triangles.empty());
        for (const ClothPart* garment : chunk.ClothParts) {
            SCOPED_TRACE(platform::EnumName(garment->ClothType));
            const Drawn worn = DrawnOf(*garment->GetGameObject().GetComponent<platform::Renderer>());
            if (!c.underAll) {
                EXPECT_LE(paint.max.y, worn.max.y) << "the paint shows above the garment's waist";
                continue;
            }
            int shown = 0;
            for (std::uint32_t index : UsedPoints(paint))
                shown += CoveredAlong(paint.points[index], paint.normals[index], worn, 0.05f) ? 0 : 1;
            EXPECT_EQ(shown, 0) << "points of the paint show past the garment";
        }
    }
}

// The ball-joint caps where her arms and legs meet her body sit inside her: every point of a live
// cap lies inside some closed piece of her skin, so no ball shows at a shoulder or a hip. (The
// neck's cap sits in the open tube of her neck, which has no inside to test.)
TEST(DollLookTest, NoLimbJointCapShowsThroughHerSkin) {
    using namespace drawn_mesh;
    DollFixture f;
    f.Run(0.2);
    std::vector<Drawn> skin;
    for (const BodyPart* part : f.player->CurrentBodyParts)
        for (BodyPartChunk* chunk : part->BodyPartChunks)
            if (chunk->GetGameObject().Name() != "Face")  // an open plate over the head
                skin.push_back(DrawnOf(*chunk->GetSkinnedMeshRenderer()));
    int caps = 0;
    for (const platform::MeshRenderer* renderer :
         f.engine.MainScene().FindObjectsOfType<platform::MeshRenderer>()) {
        const platform::GameObject& rig = renderer->GetTransform().Parent()->GetGameObject();
        if (renderer->GetGameObject().Name() != "JointCap" || !renderer->IsVisible() ||
            rig.GetComponent<BodyRig>()->BodyPart == BodyParts::Head)
            continue;
        ++caps;
        SCOPED_TRACE(rig.Name());
        const Drawn cap = DrawnOf(*renderer);
        int shown = 0;
        for (std::uint32_t index : UsedPoints(cap)) {
            const Vector3& p = cap.points[index];
            shown += std::any_of(skin.begin(), skin.end(), [&](const Drawn& chunk) { return Inside(p, chunk); })
                         ? 0
                         : 1;
        }
        EXPECT_EQ(shown, 0) << "points of the cap show";
    }
    EXPECT_EQ(caps, 4) << "a cap where each arm and each leg meet her body";
}
