// How the real doll is drawn, where it can be checked without pictures: where her soft ground
// shadows fall, and the look of her head before any hair door.
#include <gtest/gtest.h>

#include "DollFixture.h"
#include "DrawnMesh.h"
#include "platform/util/EnumTraits.h"
#include "platform/render/BlobShadowPlanner.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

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
        const Drawn hair = DrawnOf(*f.player->Hairs[static_cast<std::size_t>(h)]->GetComponent<platform::Renderer>());
        int bare = 0;
        for (std::uint32_t index : scalp.triangles) {
            const Vector3& p = scalp.points[index];
            const Vector3& n = scalp.normals[index];
            bool covered = false;
            for (std::size_t i = 0; i + 2 < hair.triangles.size() && !covered; i += 3) {
                const auto t = LineHit(p, n, hair.points[hair.triangles[i]], hair.points[hair.triangles[i + 1]],
                                       hair.points[hair.triangles[i + 2]], 1e-3f);
                covered = t && *t > 0 && *t < 0.08f;
            }
            bare += covered ? 0 : 1;
        }
        EXPECT_EQ(bare, 0) << "painted points left bare by the style";
    }
}
