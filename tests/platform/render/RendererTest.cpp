/*
 * Checks how a mesh renderer picks and owns its materials, when it counts as visible and how its
 * world bounds follow its transform. The fixture hands the same red material to each renderer it
 * makes, so a test can tell a private copy from the shared one by changing one side and reading
 * the other. No test steps a frame: results are read straight after the calls.
 */
#include <gtest/gtest.h>

#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/engine/Engine.h"

using namespace platform;

namespace {

class RendererTest : public ::testing::Test {
protected:
    MeshRenderer& Make(const std::string& name) {
        return engine.MainScene().CreateObject(name).AddComponent<MeshRenderer>(MeshFactory::Box(), shared);
    }
    Engine engine;
    std::shared_ptr<Material> shared = std::make_shared<Material>("Hair", Color::Red());
};

TEST_F(RendererTest, OwnMaterialChangesOnlyThatRenderer) {
    MeshRenderer& a = Make("a");
    MeshRenderer& b = Make("b");
    // GetMaterial() gives this renderer an instance of its own, so the write reaches neither b nor
    // the shared material, which both stay red.
    a.GetMaterial().SetColor(Material::BASE_COLOR, Color::Blue());
    EXPECT_EQ(a.MaterialForSubMesh(0)->BaseColor(), Color::Blue());
    EXPECT_EQ(b.MaterialForSubMesh(0)->BaseColor(), Color::Red());
    EXPECT_EQ(shared->BaseColor(), Color::Red());
    // Later calls keep answering the same instance.
    EXPECT_EQ(&a.GetMaterial(), &a.GetMaterial());
    EXPECT_EQ(a.GetMaterial().BaseColor(), Color::Blue());
}

TEST_F(RendererTest, MaterialPropertiesAreKeptByName) {
    Material m;
    EXPECT_EQ(m.BaseColor(), Color::White());
    EXPECT_EQ(m.BaseMap(), nullptr);
    auto texture = std::make_shared<Texture>("skin", 2, 2);
    m.SetTexture(Material::BASE_MAP, texture);
    m.SetFloat("_Glow", 0.5f);
    EXPECT_EQ(m.GetTexture("_BaseMap"), texture);
    EXPECT_EQ(m.GetFloat("_Glow"), 0.5f);
    // A colour name that was not set reads as black, unlike the base colour of a fresh material,
    // which is white.
    EXPECT_EQ(m.GetColor("_Missing"), Color::Black());
    EXPECT_FALSE(m.IsTransparent());
    // Alpha drops to 150 / 255, about 0.59, and that is the only change between the two
    // transparency checks.
    m.SetColor("_BaseColor", Color{1, 1, 1, 150 / 255.0f});
    EXPECT_TRUE(m.IsTransparent());
    m.SetTexture(Material::BASE_MAP, nullptr);
    EXPECT_EQ(m.BaseMap(), nullptr);
}

TEST_F(RendererTest, SubMeshesBeyondTheMaterialsUseTheLastOne) {
    MeshRenderer& r = Make("r");
    auto second = std::make_shared<Material>("Second");
    r.SetSharedMaterials({shared, second});
    EXPECT_EQ(r.MaterialForSubMesh(0), shared.get());
    // With two materials the last index is 1, so sub-mesh 3 falls back to that one.
    EXPECT_EQ(r.MaterialForSubMesh(3), second.get());
}

TEST_F(RendererTest, VisibleOnlyWhenEnabledActiveAndGivenAMesh) {
    MeshRenderer& r = Make("r");
    EXPECT_TRUE(r.IsVisible());
    r.SetEnabled(false);
    EXPECT_FALSE(r.IsVisible());
    r.SetEnabled(true);
    r.GetGameObject().SetActive(false);
    EXPECT_FALSE(r.IsVisible());
    r.GetGameObject().SetActive(true);
    r.SetMesh(nullptr);
    EXPECT_FALSE(r.IsVisible());
}

TEST_F(RendererTest, WorldBoundsFollowThePlacement) {
    MeshRenderer& r = Make("r");
    r.GetTransform().SetPosition({1, 2, 3});
    r.GetTransform().SetLocalScale({2, 1, 1});
    r.GetTransform().SetEulerAngles({0, 90, 0});  // the long side now runs along z
    // The unit box is stretched to 2 along its local x, and the quarter turn about y lays that
    // side along world z.
    const Bounds b = r.WorldBounds();
    EXPECT_NEAR(b.Center().x, 1, 1e-5f);
    EXPECT_NEAR(b.Size().x, 1, 1e-4f);
    EXPECT_NEAR(b.Size().z, 2, 1e-4f);
}

}  // namespace
