/*
 * Checks blend shape weights on a skinned renderer: clamping, access by name, the change counter
 * and weights for shapes that do not exist. The fixture adds one shape, "Wide", to a box mesh and
 * keeps its own pointer to that mesh, so a test can add further shapes after the renderer was
 * made. Weights run from 0 to 100, and BakeMesh turns them into positions that can be measured.
 */
#include <gtest/gtest.h>

#include "platform/render/MeshFactory.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/util/DebugLog.h"

using namespace platform;

namespace {

class SkinnedMeshRendererTest : public ::testing::Test {
protected:
    SkinnedMeshRendererTest() {
        mesh = MeshFactory::Box();
        std::vector<Vector3> wide = mesh->Positions();
        // Tripling x moves the box's side from 0.5 to 1.5, so a weight of 50 bakes to 0.5 + 0.5 *
        // 1.0 = 1.0.
        for (Vector3& p : wide) p.x *= 3;
        mesh->AddBlendShapeFromTarget("Wide", wide);
        renderer = &engine.MainScene().CreateObject("chunk").AddComponent<SkinnedMeshRenderer>(mesh);
    }
    Engine engine;
    std::shared_ptr<Mesh> mesh;
    SkinnedMeshRenderer* renderer = nullptr;
};

TEST_F(SkinnedMeshRendererTest, WeightIsClampedToTheRangeAndShapesTheBakedMesh) {
    struct Case {
        float set, expected, halfWidth;
    };
    for (const Case c : {Case{0, 0, 0.5f}, Case{50, 50, 1.0f}, Case{100, 100, 1.5f}, Case{140, 100, 1.5f},
                         Case{-20, 0, 0.5f}}) {
        SCOPED_TRACE(c.set);
        renderer->SetBlendShapeWeight(0, c.set);
        EXPECT_EQ(renderer->GetBlendShapeWeight(0), c.expected);
        std::vector<Vector3> positions, normals;
        renderer->BakeMesh(positions, normals);
        float maxX = 0;
        for (const Vector3& p : positions) maxX = std::max(maxX, p.x);
        EXPECT_NEAR(maxX, c.halfWidth, 1e-5f);
    }
}

TEST_F(SkinnedMeshRendererTest, WeightsSetByNameAndChangesAreCounted) {
    const unsigned before = renderer->WeightsVersion();
    renderer->SetBlendShapeWeight("Wide", 30);
    EXPECT_EQ(renderer->GetBlendShapeWeight(renderer->GetBlendShapeIndex("Wide")), 30);
    // Compared only as greater, so the test does not fix how far one change moves the counter.
    EXPECT_GT(renderer->WeightsVersion(), before);
    const unsigned after = renderer->WeightsVersion();
    renderer->SetBlendShapeWeight(0, 30);
    EXPECT_EQ(renderer->WeightsVersion(), after) << "the same weight again is no change";
}

TEST_F(SkinnedMeshRendererTest, UnknownShapeIsIgnoredWithOneLogLine) {
    DebugLogCapture log;
    renderer->SetBlendShapeWeight(3, 50);
    renderer->SetBlendShapeWeight(-1, 50);
    renderer->SetBlendShapeWeight("Missing", 50);
    EXPECT_EQ(renderer->GetBlendShapeWeight(3), 0);
    EXPECT_EQ(renderer->GetBlendShapeWeight(0), 0);
    // Two bad indices and one unknown name share a single line, so a caller that repeats the
    // mistake does not flood the log.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SkinnedMeshRendererTest, MeshWithoutShapesTakesNoWeights) {
    DebugLogCapture log;
    SkinnedMeshRenderer& plain =
        engine.MainScene().CreateObject("plain").AddComponent<SkinnedMeshRenderer>(MeshFactory::Sphere());
    EXPECT_EQ(plain.BlendShapeCount(), 0);
    plain.SetBlendShapeWeight(0, 40);
    EXPECT_EQ(plain.GetBlendShapeWeight(0), 0);
}

TEST_F(SkinnedMeshRendererTest, ShapeAddedToTheSharedMeshLaterCanBeWeighted) {
    std::vector<Vector3> tall = mesh->Positions();
    for (Vector3& p : tall) p.y *= 2;
    mesh->AddBlendShapeFromTarget("Tall", tall);
    // Index 1 exists only since the call above, so the renderer has to go by the mesh's present
    // shapes and not by their count when it was made.
    renderer->SetBlendShapeWeight(1, 100);
    EXPECT_EQ(renderer->GetBlendShapeWeight(1), 100);
}

}  // namespace
