/*
 * Builds small scenes of boxes and checks the blob shadows planned for them: place, size, opacity
 * and whether there are any. Box() puts an object in the engine's scene and its renderer in a
 * shared list, and Plan() passes that list on with an opacity of 0.5. A test therefore places its
 * boxes and sets their flags before it plans.
 */
#include <gtest/gtest.h>

#include "platform/render/BlobShadowPlanner.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/engine/Engine.h"

using namespace platform;

namespace {

// A floor 20 wide whose top is at y = 0, and boxes placed on or above it.
class BlobShadowPlannerTest : public ::testing::Test {
protected:
    BlobShadowPlannerTest() {
        // The floor does not cast, so it adds no shadow of its own to the counts below.
        floor = &Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        floor->ShadowCasting = false;
    }
    MeshRenderer& Box(const std::string& name, const Vector3& at, const Vector3& size) {
        GameObject& o = engine.MainScene().CreateObject(name);
        o.GetTransform().SetPosition(at);
        auto& r = o.AddComponent<MeshRenderer>(MeshFactory::Box(size));
        renderers.push_back(&r);
        return r;
    }
    std::vector<BlobShadow> Plan() { return BlobShadowPlanner::Plan(renderers, 0.5f); }

    Engine engine;
    // Points at components that live in the engine's scene, so an object must not be destroyed
    // before the last Plan().
    std::vector<const Renderer*> renderers;
    MeshRenderer* floor = nullptr;
};

TEST_F(BlobShadowPlannerTest, BoxOnTheFloorGetsAFullShadowOnItsSurface) {
    Box("Crate", {3, 0.5f, 2}, {1, 1, 2});
    const auto shadows = Plan();
    ASSERT_EQ(shadows.size(), 1u);
    EXPECT_NEAR(shadows[0].Center.x, 3, 1e-5f);
    EXPECT_NEAR(shadows[0].Center.z, 2, 1e-5f);
    EXPECT_NEAR(shadows[0].Center.y, BlobShadowPlanner::SURFACE_LIFT, 1e-5f);
    // The footprint is 1 by 2, so the radius is half of 2.
    EXPECT_NEAR(shadows[0].Radius, 1, 1e-5f) << "as wide as the longer side of the footprint";
    EXPECT_NEAR(shadows[0].Opacity, 0.5f, 1e-5f);
}

TEST_F(BlobShadowPlannerTest, ShadowFadesAndSpreadsWithHeight) {
    // The underside hangs at 3 - 0.5 = 2.5; resting on the floor, this box would give 0.5 for both
    // radius and opacity.
    Box("Ball", {0, 3, 0}, {1, 1, 1});
    const auto shadows = Plan();
    ASSERT_EQ(shadows.size(), 1u);
    EXPECT_LT(shadows[0].Opacity, 0.5f);
    EXPECT_GT(shadows[0].Opacity, 0.0f);
    EXPECT_GT(shadows[0].Radius, 0.5f);
}

TEST_F(BlobShadowPlannerTest, ShadowLandsOnTheHighestWideEnoughSurfaceBelow) {
    Box("Table", {0, 0.5f, 0}, {4, 1, 4});
    Box("Cup", {0, 1.25f, 0}, {0.5f, 0.5f, 0.5f});
    Box("Post", {6, 0.5f, 0}, {0.2f, 1, 0.2f});  // too thin to hold a shadow
    Box("Lamp", {6, 1.5f, 0}, {1, 1, 1});
    const auto shadows = Plan();
    // Counts shadows by x and surface height, with the lift taken off; z can be left out because
    // these boxes all stand at z = 0.
    auto find = [&](float x, float y) {
        return std::count_if(shadows.begin(), shadows.end(), [&](const BlobShadow& s) {
            return std::fabs(s.Center.x - x) < 1e-4f &&
                   std::fabs(s.Center.y - y - BlobShadowPlanner::SURFACE_LIFT) < 1e-4f;
        });
    };
    EXPECT_EQ(find(0, 1), 1) << "the cup's shadow is on the table top";
    EXPECT_EQ(find(0, 0), 1) << "the table's shadow is on the floor";
    EXPECT_EQ(find(6, 0), 2)
        << "the lamp's shadow passes the post and lands on the floor, beside the post's own";
}

TEST_F(BlobShadowPlannerTest, NoShadowWithoutASurfaceOrWhenSwitchedOff) {
    // The floor ends at x = 10, and this box begins at 29.5.
    Box("OffTheEdge", {30, 0.5f, 0}, {1, 1, 1});
    Box("NoCast", {0, 0.5f, 0}, {1, 1, 1}).ShadowCasting = false;
    floor->ReceiveShadows = true;
    EXPECT_TRUE(Plan().empty());
    floor->ReceiveShadows = false;
    // This crate casts and has the floor below it, so only the floor's ReceiveShadows flag can
    // keep the plan empty.
    Box("Crate", {0, 0.5f, 4}, {1, 1, 1});
    EXPECT_TRUE(Plan().empty());
}

}  // namespace
