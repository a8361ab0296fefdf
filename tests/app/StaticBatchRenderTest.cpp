#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "render/Framebuffer.h"
#include "render/GlWindow.h"
#include "render/SceneRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

using namespace app;
using namespace platform;

namespace {

constexpr int WIDTH = 160, HEIGHT = 120;

// A small yard of boxes that stay in place, seen from above and behind: two rows in one shared
// red, a row in a shared blue under a parent object, and one mirrored box. Drawn by a renderer
// that merges them, a picture must be the one a renderer drawing each box on its own makes.
struct Yard {
    Engine engine;
    std::shared_ptr<Material> red = std::make_shared<Material>("Red", Color{0.9f, 0.2f, 0.2f, 1});
    std::shared_ptr<Material> blue = std::make_shared<Material>("Blue", Color{0.2f, 0.3f, 0.9f, 1});
    std::shared_ptr<Mesh> box = MeshFactory::Box({1, 1, 1});
    std::vector<GameObject*> boxes;  // the red ones, row by row
    GameObject* blueRow = nullptr;
    GameObject* mirrored = nullptr;

    Yard() {
        engine.Screen().Width = WIDTH;
        engine.Screen().Height = HEIGHT;
        Scene& scene = engine.MainScene();
        GameObject& cameraObject = scene.CreateObject("Camera");
        cameraObject.SetTag(Camera::MAIN_CAMERA_TAG);
        cameraObject.AddComponent<Camera>().BackgroundColor = Color{0.1f, 0.1f, 0.1f, 1};
        cameraObject.GetTransform().SetPosition({0, 7, -9});
        cameraObject.GetTransform().LookAt(Vector3{0, 0, 1});
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 4; ++column) {
                GameObject& o = scene.CreateObject("Red");
                o.GetTransform().SetPosition({-3.0f + 2.0f * static_cast<float>(column), 0, 2.0f * static_cast<float>(row)});
                o.AddComponent<MeshRenderer>(box, red);
                boxes.push_back(&o);
            }
        blueRow = &scene.CreateObject("BlueRow");
        blueRow->GetTransform().SetPosition({0, 0, 4});
        for (int column = 0; column < 3; ++column) {
            GameObject& o = scene.CreateObject("Blue", &blueRow->GetTransform());
            o.GetTransform().SetLocalPosition({-2.0f + 2.0f * static_cast<float>(column), 0, 0});
            o.AddComponent<MeshRenderer>(box, blue);
        }
        mirrored = &scene.CreateObject("Mirrored");
        mirrored->GetTransform().SetPosition({4.5f, 0, 4});
        mirrored->GetTransform().SetLocalScale({-1.2f, 1, 1});
        mirrored->GetTransform().SetLocalEulerAngles({0, 30, 0});
        mirrored->AddComponent<MeshRenderer>(box, red);
        engine.Step();
    }
    MeshRenderer& RendererOf(GameObject& o) { return *o.GetComponent<MeshRenderer>(); }
};

struct Picture {
    std::vector<std::uint8_t> pixels;
    RenderStats stats;
};

// Pixels whose colour differs by more than a rounding step in any channel.
int DifferingPixels(const Picture& a, const Picture& b) {
    int count = 0;
    for (std::size_t i = 0; i + 3 < a.pixels.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(a.pixels[i + c] - b.pixels[i + c]) > 2) {
                ++count;
                break;
            }
    return count;
}

class StaticBatchRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        GlWindow::Settings settings;
        settings.Visible = false;
        settings.Width = WIDTH;
        settings.Height = HEIGHT;
        window = GlWindow::Create(settings, error);
        if (!window) GTEST_SKIP() << "no window can be made here: " << error;
        if (!target.Ensure(WIDTH, HEIGHT)) GTEST_SKIP() << "no off-screen target here";
    }
    void TearDown() override { Framebuffer::BindDefault(); }

    Picture Draw(SceneRenderer& renderer, Engine& engine) {
        target.Bind();
        Picture picture;
        picture.stats = renderer.Render(engine, ViewportRect{0, 0, WIDTH, HEIGHT}, true);
        picture.pixels = ReadPixels(0, 0, WIDTH, HEIGHT);
        return picture;
    }
    // What the yard looks like now, every renderer drawn on its own.
    Picture Reference(Engine& engine) {
        SceneRenderer plain;
        plain.SetStaticBatching(false);
        plain.SetInstancing(false);
        return Draw(plain, engine);
    }
    // Draws frames until the boxes that stayed in place are merged.
    Picture Settle(SceneRenderer& renderer, Engine& engine) {
        Picture picture;
        for (int i = 0; i <= StaticBatcher::STILL_FRAMES * 4; ++i) picture = Draw(renderer, engine);
        return picture;
    }

    std::unique_ptr<GlWindow> window;
    Framebuffer target;
};

// A change to a merged box must show on the very frame after it, and still once the box has
// been merged again; each change must also really change the picture, or the check says nothing.
TEST_F(StaticBatchRenderTest, AChangedMemberIsDrawnAsItIsNow) {
    struct Case {
        const char* what;
        std::function<void(Yard&)> before;  // done before the yard settles
        std::function<void(Yard&)> change;
    };
    const auto nothing = [](Yard&) {};
    const Case cases[] = {
        {"a box moved", nothing, [](Yard& y) { y.boxes[1]->GetTransform().Translate({0.8f, 0, 0.6f}, Space::World); }},
        {"a parent moved", nothing, [](Yard& y) { y.blueRow->GetTransform().Translate({1.0f, 0, 0}, Space::World); }},
        {"a mirrored box turned", nothing,
         [](Yard& y) { y.mirrored->GetTransform().SetLocalEulerAngles({0, 75, 0}); }},
        {"a box's object switched off", nothing, [](Yard& y) { y.boxes[5]->SetActive(false); }},
        {"a box's renderer disabled", nothing, [](Yard& y) { y.RendererOf(*y.boxes[2]).SetEnabled(false); }},
        {"a box destroyed", nothing, [](Yard& y) { y.engine.MainScene().DestroyImmediate(*y.boxes[6]); }},
        {"a box switched back on", [](Yard& y) { y.boxes[3]->SetActive(false); },
         [](Yard& y) { y.boxes[3]->SetActive(true); }},
        {"a box's own colour", nothing,
         [](Yard& y) { y.RendererOf(*y.boxes[4]).GetMaterial().SetColor(Material::BASE_COLOR, Color{0.2f, 0.9f, 0.3f, 1}); }},
        {"the shared colour", nothing,
         [](Yard& y) { y.red->SetColor(Material::BASE_COLOR, Color{0.95f, 0.85f, 0.1f, 1}); }},
        {"a box's mesh swapped", nothing,
         [](Yard& y) { y.RendererOf(*y.boxes[0]).SetMesh(MeshFactory::Sphere(0.9f)); }},
        {"the shared mesh edited", nothing,
         [](Yard& y) {
             std::vector<Vector3> taller = y.box->Positions();
             for (Vector3& p : taller) p.y *= 2.5f;
             y.box->SetVertices(taller, y.box->Normals(), y.box->Uvs());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Yard yard;
        c.before(yard);
        SceneRenderer batched;
        const Picture settled = Settle(batched, yard.engine);
        ASSERT_GT(settled.stats.Batches, 0) << "the boxes were never merged";
        ASSERT_LT(settled.stats.DrawCalls, settled.stats.Renderers);

        c.change(yard);
        const Picture reference = Reference(yard.engine);
        ASSERT_GT(DifferingPixels(settled, reference), 20) << "the change does not show at all";
        EXPECT_LE(DifferingPixels(Draw(batched, yard.engine), reference), 2) << "on the frame of the change";
        EXPECT_LE(DifferingPixels(Settle(batched, yard.engine), reference), 2) << "once merged again";
    }
}

// With nothing changing, merging is done once: no batch is rebuilt frame after frame.
TEST_F(StaticBatchRenderTest, AStillYardIsMergedOnceAndDrawnAsEachBoxAlone) {
    Yard yard;
    SceneRenderer batched;
    const Picture settled = Settle(batched, yard.engine);
    EXPECT_LE(DifferingPixels(settled, Reference(yard.engine)), 2);
    EXPECT_EQ(settled.stats.Renderers, 12);
    EXPECT_EQ(settled.stats.BatchesRebuilt, 0);
    EXPECT_LE(settled.stats.DrawCalls, 4) << "two looks over two cells of the ground grid at most";
}

// Copies of one mesh that move every frame are drawn in one instanced draw per look and winding,
// each where it is now: one in a colour of its own and one mirrored stay apart.
TEST_F(StaticBatchRenderTest, MovingCopiesOfOneMeshAreDrawnAtOnceEachWhereItIs) {
    Yard yard;
    Scene& scene = yard.engine.MainScene();
    auto gold = std::make_shared<Material>("Gold", Color{0.95f, 0.8f, 0.2f, 1});
    gold->SetFloat(Material::SMOOTHNESS, 0.8f);
    auto coinMesh = MeshFactory::Sphere(0.4f, 12, 8);
    std::vector<GameObject*> coins;
    for (int i = 0; i < 6; ++i) {
        GameObject& coin = scene.CreateObject("Coin");
        coin.GetTransform().SetPosition({-3.0f + 1.2f * static_cast<float>(i), 1.5f, 1});
        coin.AddComponent<MeshRenderer>(coinMesh, gold);
        coins.push_back(&coin);
    }
    coins[4]->GetComponent<MeshRenderer>()->GetMaterial().SetColor(Material::BASE_COLOR, Color{0.3f, 0.9f, 0.9f, 1});
    coins[5]->GetTransform().SetLocalScale({-1, 1.4f, 1});
    yard.engine.Step();

    SceneRenderer drawn;
    for (int frame = 0; frame < StaticBatcher::STILL_FRAMES * 3; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        for (std::size_t i = 0; i < coins.size(); ++i)
            coins[i]->GetTransform().Translate({0.05f, 0.1f * static_cast<float>(i % 2), 0.15f}, Space::World);
        const Picture picture = Draw(drawn, yard.engine);
        EXPECT_LE(DifferingPixels(picture, Reference(yard.engine)), 2);
        if (frame > StaticBatcher::STILL_FRAMES) {
            // The yard in its batches, the four gold coins at once, the odd two alone.
            EXPECT_EQ(picture.stats.Renderers, 18);
            EXPECT_GT(picture.stats.Batches, 0);
            EXPECT_EQ(picture.stats.DrawCalls, picture.stats.Batches + 3 + (picture.stats.Shadows > 0 ? 1 : 0));
        }
    }
}

}  // namespace
