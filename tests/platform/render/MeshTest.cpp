/*
 * Checks the rules a Mesh keeps when its data is set: what it works out itself, what it refuses,
 * what it drops, and how blend shapes are mixed. Most tests start from the same single triangle
 * and change it through the public setters. Vertices come first, because triangles and blend
 * shapes are checked against the vertex count.
 */
#include <gtest/gtest.h>

#include "platform/render/MeshFactory.h"
#include "platform/util/DebugLog.h"

using namespace platform;

namespace {

std::shared_ptr<Mesh> Triangle() {
    auto mesh = std::make_shared<Mesh>("tri");
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    mesh->SetTriangles({0, 1, 2});
    return mesh;
}

TEST(MeshTest, NormalsLeftOutAreWorkedOutFromTheTriangles) {
    auto mesh = Triangle();
    // (0,0,0) → (0,1,0) → (1,0,0) runs clockwise seen from -z, so it faces -z.
    for (const Vector3& n : mesh->Normals()) EXPECT_EQ(n, (Vector3{0, 0, -1}));
}

TEST(MeshTest, BadListsAreRefusedAndTheMeshKeepsItsData) {
    DebugLogCapture log;
    auto mesh = Triangle();
    // The version must not move on a refused call, or anything that compares versions would take
    // the mesh for changed.
    const unsigned version = mesh->Version();

    mesh->SetVertices({{0, 0, 0}}, {{0, 1, 0}, {0, 1, 0}});  // one position, two normals
    EXPECT_FALSE(mesh->SetTriangles({0, 1}));                // not whole triangles
    EXPECT_FALSE(mesh->SetTriangles({0, 1, 3}));             // past the vertices
    EXPECT_FALSE(mesh->SetTriangles({0, 1, 2}, 5));          // no such sub-mesh
    // One offset for three vertices; a shape needs one for each vertex.
    EXPECT_FALSE(mesh->AddBlendShape("short", {{1, 0, 0}}));

    EXPECT_EQ(mesh->VertexCount(), 3);
    EXPECT_EQ(mesh->Triangles(), (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(mesh->BlendShapeCount(), 0);
    EXPECT_EQ(mesh->Version(), version);
    // Five calls were refused above, and each one logs a single line.
    EXPECT_EQ(log.Lines().size(), 5u);
}

TEST(MeshTest, FewerVerticesClearTheTrianglesAndShapesThatNoLongerFit) {
    DebugLogCapture log;
    auto mesh = Triangle();
    ASSERT_TRUE(mesh->AddBlendShape("grow", {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}}));
    // Index 2 no longer exists with two vertices, and the shape still has three offsets, so both
    // have to go.
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}});
    EXPECT_TRUE(mesh->Triangles().empty());
    EXPECT_EQ(mesh->BlendShapeCount(), 0);
    EXPECT_EQ(mesh->TriangleCount(), 0);
}

TEST(MeshTest, SubMeshesAreAddedOneAtATime) {
    auto mesh = Triangle();
    // Sub-mesh 1 comes directly after the existing 0 and is accepted, whereas the jump to 5 in the
    // test above is refused.
    EXPECT_TRUE(mesh->SetTriangles({2, 1, 0}, 1));
    EXPECT_EQ(mesh->SubMeshCount(), 2);
    EXPECT_EQ(mesh->TriangleCount(), 2);
    // Reading a sub-mesh that does not exist gives an empty list, not an error.
    EXPECT_TRUE(mesh->Triangles(7).empty());
}

TEST(MeshTest, BlendShapesMixByWeightAndAreFoundByName) {
    auto mesh = Triangle();
    ASSERT_TRUE(mesh->AddBlendShape("up", {{0, 2, 0}, {0, 2, 0}, {0, 2, 0}}));
    ASSERT_TRUE(mesh->AddBlendShape("right", {{4, 0, 0}, {0, 0, 0}, {0, 0, 0}}));
    EXPECT_EQ(mesh->GetBlendShapeIndex("right"), 1);
    EXPECT_EQ(mesh->GetBlendShapeIndex("missing"), -1);

    std::vector<Vector3> positions, normals;
    const float weights[] = {50, 25};
    mesh->ApplyBlendShapes(weights, positions, normals);
    // Weights are percentages: vertex 0 moves by 0.5 · (0, 2, 0) + 0.25 · (4, 0, 0) = (1, 1, 0).
    EXPECT_EQ(positions[0], (Vector3{1, 1, 0}));
    EXPECT_EQ(positions[1], (Vector3{0, 2, 0}));

    const float onlyFirst[] = {100};  // a shorter list leaves the rest at 0
    // The output vectors still hold the last result and must be overwritten, not added to: vertex
    // 2 is (1, 0, 0) + (0, 2, 0).
    mesh->ApplyBlendShapes(onlyFirst, positions, normals);
    EXPECT_EQ(positions[2], (Vector3{1, 2, 0}));
}

TEST(MeshTest, ShapeBuiltFromATargetBendsTheNormalsToo) {
    // A flat plane facing up morphs into a roof: its normals must tilt with it.
    auto mesh = MeshFactory::Plane(2, 2, 2);
    std::vector<Vector3> roof = mesh->Positions();
    // The plane reaches from x = -1 to 1, so the ridge is at height 1 over x = 0 and the edges
    // stay at 0.
    for (Vector3& p : roof) p.y = 1 - std::fabs(p.x);
    // Takes the finished positions, where AddBlendShape takes offsets from the base mesh.
    ASSERT_TRUE(mesh->AddBlendShapeFromTarget("roof", roof));

    std::vector<Vector3> positions, normals;
    const float full[] = {100};
    mesh->ApplyBlendShapes(full, positions, normals);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        EXPECT_NEAR(positions[i].y, roof[i].y, 1e-5f);
        EXPECT_NEAR(normals[i].Magnitude(), 1, 1e-4f);
        // Vertices on the ridge belong to both slopes and are skipped. The slopes stand at 45
        // degrees, so their normals have an x of about 0.71 either way.
        if (positions[i].x > 0.1f) {
            EXPECT_GT(normals[i].x, 0.5f) << "the right slope faces right";
        }
        if (positions[i].x < -0.1f) {
            EXPECT_LT(normals[i].x, -0.5f) << "the left slope faces left";
        }
    }
}

}  // namespace
