// How the real doll is drawn, where it can be checked without pictures: where her soft ground
// shadows fall, and the look of her head before any hair door.
#include <gtest/gtest.h>

#include "DollFixture.h"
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
