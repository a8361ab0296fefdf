/*
 * Checks the meshes that MeshFactory generates, mostly through a table of shapes that is run
 * through the same three tests. A table row holds a function that builds the mesh and the counts
 * and size expected of it, and each test builds its own copy. The tests cover counts and bounds,
 * then normals, texture coordinates and winding, then whether normals point outwards. Separate
 * tests cover degenerate arguments and the direction in which textures read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/render/MeshFactory.h"

using namespace platform;

namespace {

// One row of the table. The mesh is built by a function, so it is made inside the test and not
// while the tests are being registered.
struct ShapeCase {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    int vertices;
    int triangles;
    Vector3 size;  // of the bounds
    // False for the flat shapes and the torus, which leaves them out of the outward normal test.
    bool convexSolid = true;
};

// GoogleTest finds this overload by argument type and prints the shape's name; without it, a
// failure would show the raw bytes of the struct.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class MeshFactoryShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshFactoryShapes, HasTheExpectedCountsAndSize) {
    const ShapeCase& c = GetParam();
    auto mesh = c.make();
    EXPECT_EQ(mesh->VertexCount(), c.vertices);
    EXPECT_EQ(mesh->TriangleCount(), c.triangles);
    const Vector3 size = mesh->LocalBounds().Size();
    EXPECT_NEAR(size.x, c.size.x, 1e-4f);
    EXPECT_NEAR(size.y, c.size.y, 1e-4f);
    EXPECT_NEAR(size.z, c.size.z, 1e-4f);
    EXPECT_NEAR(mesh->LocalBounds().Center().y, 0, 1e-4f) << "centred on its origin";
}

TEST_P(MeshFactoryShapes, NormalsAreUnitAndEveryTriangleFacesThem) {
    auto mesh = GetParam().make();
    // Normals and texture coordinates are read with the same index as positions, so the three
    // lists must have equal length.
    ASSERT_EQ(mesh->Normals().size(), mesh->Positions().size());
    ASSERT_EQ(mesh->Uvs().size(), mesh->Positions().size());
    for (const Vector3& n : mesh->Normals()) ASSERT_NEAR(n.Magnitude(), 1, 1e-4f);
    for (const Vector2& uv : mesh->Uvs()) {
        ASSERT_GE(uv.x, -1e-5f);
        ASSERT_LE(uv.x, 1 + 1e-5f);
        ASSERT_GE(uv.y, -1e-5f);
        ASSERT_LE(uv.y, 1 + 1e-5f);
    }
    const auto& p = mesh->Positions();
    const auto& n = mesh->Normals();
    const auto& tri = mesh->Triangles();
    for (std::size_t t = 0; t < tri.size(); t += 3) {
        const std::uint32_t a = tri[t], b = tri[t + 1], c = tri[t + 2];
        // Has to come before the lookups below, because an index past the end would read outside
        // the lists.
        ASSERT_LT(std::max({a, b, c}), p.size());
        // Clockwise front: cross(b - a, c - a) points out, the way the vertex normals do.
        const Vector3 face = Vector3::Cross(p[b] - p[a], p[c] - p[a]);
        // The length of the cross product is twice the triangle's area, so zero means that corners
        // coincide or lie on one line.
        ASSERT_GT(face.Magnitude(), 0) << "triangle " << t / 3 << " has no area";
        // The three normals are added up because on a curved surface a single one may lean well
        // away from the flat face.
        ASSERT_GT(Vector3::Dot(face, n[a] + n[b] + n[c]), 0) << "triangle " << t / 3 << " faces inwards";
    }
}

TEST_P(MeshFactoryShapes, ClosedShapesPointTheirNormalsAwayFromTheCentre) {
    const ShapeCase& c = GetParam();
    // The inner side of a torus faces its centre, so the rule holds only for convex solids around
    // the origin.
    if (!c.convexSolid) return;
    auto mesh = c.make();
    for (int i = 0; i < mesh->VertexCount(); ++i) {
        const Vector3 p = mesh->Positions()[static_cast<std::size_t>(i)];
        // Positions are relative to the origin, which lies inside the solid, so a normal pointing
        // outwards never has a negative dot product with its position, apart from rounding.
        ASSERT_GE(Vector3::Dot(mesh->Normals()[static_cast<std::size_t>(i)], p), -1e-5f) << "vertex " << i;
    }
}

// Counts are written as sums that show the layout. A plane with 3 segments has 4 · 4 = 16 vertices
// and 3 · 3 · 2 = 18 triangles. A round shape repeats its first column at the seam, hence 12 + 1 =
// 13 for 12 segments. A cap adds a rim of 13 and a centre, 14 vertices, and 12 triangles. The
// torus has no poles and keeps all 2 · 20 · 12 = 480 triangles; its width is 2 · (1 + 0.25) = 2.5.
INSTANTIATE_TEST_SUITE_P(
    AllShapes, MeshFactoryShapes,
    ::testing::Values(
        ShapeCase{"Box",
                  [] {
                      return MeshFactory::Box({2, 1, 3});
                  },
                  24,
                  12,
                  {2, 1, 3}},
        // 6 faces of (2·(4+1))² vertices: rounded strips of 4 steps at both ends of each side.
        ShapeCase{"RoundedBox",
                  [] {
                      // Ten vertices along a side make 9 · 9 = 81 quads per face, so 6 · 81 · 2 =
                      // 972 triangles.
                      return MeshFactory::RoundedBox({1, 2, 1}, 0.2f, 4);
                  },
                  6 * 100,
                  6 * 81 * 2,
                  {1, 2, 1}},
        ShapeCase{"Plane", [] { return MeshFactory::Plane(4, 2, 3); }, 16, 18, {4, 0, 2}, false},
        ShapeCase{"Quad", [] { return MeshFactory::Quad(2, 1); }, 4, 2, {2, 1, 0}, false},
        // (24+1)·(16+1) vertices; the rings at the poles lose one triangle of each quad.
        ShapeCase{"Sphere",
                  [] { return MeshFactory::Sphere(0.5f, 24, 16); },
                  25 * 17,
                  2 * 24 * 16 - 2 * 24,
                  {1, 1, 1}},
        ShapeCase{"Capsule",
                  [] { return MeshFactory::Capsule(0.5f, 3, 16, 4); },
                  17 * 10,
                  2 * 16 * 9 - 2 * 16,
                  {1, 3, 1}},
        ShapeCase{"Cylinder",
                  [] { return MeshFactory::Cylinder(0.5f, 2, 12); },
                  13 * 2 + 2 * 14,
                  12 * 2 + 2 * 12,
                  {1, 2, 1}},
        ShapeCase{"Cone", [] { return MeshFactory::Cone(1, 2, 12); }, 13 * 2 + 14, 12 + 12, {2, 2, 2}},
        ShapeCase{"Torus",
                  [] { return MeshFactory::Torus(1, 0.25f, 20, 12); },
                  21 * 13,
                  2 * 20 * 12,
                  {2.5f, 0.5f, 2.5f},
                  false}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST(MeshFactoryTest, RoundedBoxWithoutRadiusIsAPlainBox) {
    // 24 is the count of the Box row in the table: 6 faces with 4 corners of their own.
    EXPECT_EQ(MeshFactory::RoundedBox({1, 1, 1}, 0.0f)->VertexCount(), 24);
}

TEST(MeshFactoryTest, TooFewSegmentsAreRaisedToAShape) {
    // Zero segments must still give a closed enough shape to reach both poles, so the height stays
    // 2 · 0.5 = 1.
    auto sphere = MeshFactory::Sphere(0.5f, 0, 0);
    EXPECT_GT(sphere->TriangleCount(), 0);
    EXPECT_NEAR(sphere->LocalBounds().Size().y, 1, 1e-4f);
}

}  // namespace

namespace {

// Seen by a camera looking along +z, texture u must grow to the right (+x) and v upwards, or
// pictures and labels on the shapes would show mirrored.
TEST(MeshFactoryTest, TexturesReadLeftToRightOnTheSideFacingTheCamera) {
    const std::pair<const char*, std::shared_ptr<Mesh>> meshes[] = {
        {"Box", MeshFactory::Box()},
        {"Quad", MeshFactory::Quad()},
        {"Sphere", MeshFactory::Sphere()},
        {"Cylinder", MeshFactory::Cylinder()},
        {"RoundedBox", MeshFactory::RoundedBox()}};
    for (const auto& [name, mesh] : meshes) {
        SCOPED_TRACE(name);
        int checked = 0;
        for (int i = 0; i < mesh->VertexCount(); ++i) {
            const auto k = static_cast<std::size_t>(i);
            // The camera looks along +z, so the side it sees has normals near -z; the limit of
            // -0.9 keeps those within about 26 degrees of it.
            if (mesh->Normals()[k].z > -0.9f) continue;  // only the side facing the camera
            for (int j = 0; j < mesh->VertexCount(); ++j) {
                const auto l = static_cast<std::size_t>(j);
                if (mesh->Normals()[l].z > -0.9f) continue;
                const Vector3 dp = mesh->Positions()[l] - mesh->Positions()[k];
                const Vector2 duv = mesh->Uvs()[l] - mesh->Uvs()[k];
                // Two vertices with the same x or the same u say nothing about direction, so such
                // pairs are passed over.
                if (std::fabs(dp.x) > 1e-4f && std::fabs(duv.x) > 1e-4f) {
                    ASSERT_EQ(dp.x > 0, duv.x > 0) << "u runs right to left";
                    ++checked;
                }
                if (std::fabs(dp.y) > 1e-4f && std::fabs(duv.y) > 1e-4f) {
                    ASSERT_EQ(dp.y > 0, duv.y > 0) << "v runs downwards";
                    ++checked;
                }
            }
        }
        // Without this, a mesh with no vertices on the near side would pass with nothing compared.
        EXPECT_GT(checked, 0);
    }
}

}  // namespace
