/*
 * Checks that repainting only the changed parts of a picture gives the same picture as repainting
 * all of it. For each kind of change the test builds a new Stage, steps its engine until the
 * picture is still, applies the change, then steps once with part drawing on and once with it off.
 * PixelsOf copies each result out of the offscreen target and DifferingPixels counts the
 * mismatches. The fixture's hidden window must exist before a render system is made and must
 * outlive it.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "render/Framebuffer.h"
#include "render/GlWindow.h"
#include "render/RenderSystem.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

using namespace app;
using namespace platform;

namespace part_redraw_test {

// The window, the engine's screen and the rectangle read back all use this size, so they keep
// matching when it is changed.
constexpr int WIDTH = 180, HEIGHT = 320;

// A small stage seen from above and behind: a floor and a row of boxes that stay in place (merged
// once settled), a textured box, a box whose blend shape can swell it past its own box, and an
// interface of a badge and a label. Frames drawn in parts over the last one must be the frame
// drawn whole, whatever changed.
struct Stage {
    Engine engine;
    GameObject* camera = nullptr;
    Light* light = nullptr;
    std::vector<GameObject*> boxes;
    // Held here as well as in the crate's material, so a case can refill the very texture that is
    // on show.
    std::shared_ptr<Texture> checker = std::make_shared<Texture>("Checker", 4, 4, Color{0.9f, 0.9f, 0.2f, 1});
    SkinnedMeshRenderer* swelling = nullptr;
    Image* badge = nullptr;
    Text* label = nullptr;

    Stage() {
        engine.Screen().Width = WIDTH;
        engine.Screen().Height = HEIGHT;
        Scene& scene = engine.MainScene();
        camera = &scene.CreateObject("Camera");
        camera->SetTag(Camera::MAIN_CAMERA_TAG);
        camera->AddComponent<Camera>().BackgroundColor = Color{0.3f, 0.6f, 0.9f, 1};
        camera->GetTransform().SetPosition({0, 6, -8});
        camera->GetTransform().LookAt(Vector3{0, 0, 2});
        GameObject& sun = scene.CreateObject("Sun");
        sun.GetTransform().SetLocalEulerAngles({50, -30, 0});
        light = &sun.AddComponent<Light>();

        auto floorLook = std::make_shared<Material>("Floor", Color{0.95f, 0.8f, 0.85f, 1});
        GameObject& floor = scene.CreateObject("Floor");
        // The floor is 0.2 thick and centred at -0.6, so its top lies at -0.5, level with the
        // undersides of the unit boxes centred at height 0.
        floor.GetTransform().SetPosition({0, -0.6f, 3});
        floor.AddComponent<MeshRenderer>(MeshFactory::Box({8, 0.2f, 12}), floorLook);
        auto red = std::make_shared<Material>("Red", Color{0.9f, 0.2f, 0.2f, 1});
        auto box = MeshFactory::Box({1, 1, 1});
        for (int i = 0; i < 4; ++i) {
            GameObject& o = scene.CreateObject("Box");
            // Centres fall at x = -2.4, -0.8, 0.8 and 2.4, which leaves gaps of 0.6 between boxes
            // one unit wide.
            o.GetTransform().SetPosition({-2.4f + 1.6f * static_cast<float>(i), 0, 1});
            // The mesh is shared but each box gets its own copy of the red material, so
            // recolouring one box does not go through an object the others use.
            o.AddComponent<MeshRenderer>(box, std::make_shared<Material>(*red));
            boxes.push_back(&o);
        }
        auto textured = std::make_shared<Material>("Checker");
        textured->SetTexture(Material::BASE_MAP, checker);
        GameObject& crate = scene.CreateObject("Crate");
        crate.GetTransform().SetPosition({-1.5f, 0, 4});
        crate.AddComponent<MeshRenderer>(box, textured);

        // Its blend shape pushes the top up by two boxes' heights.
        auto tall = MeshFactory::Box({1, 1, 1});
        // One offset per vertex, in the order of Positions(). Vertices at or below the middle keep
        // the default offset, so only the top rises.
        std::vector<Vector3> up(tall->Positions().size());
        for (std::size_t i = 0; i < up.size(); ++i)
            if (tall->Positions()[i].y > 0) up[i] = {0, 2, 0};
        // This goes on a mesh of the pillar's own, because the row and the crate share the other
        // box mesh.
        tall->AddBlendShape("Up", up);
        GameObject& pillar = scene.CreateObject("Pillar");
        pillar.GetTransform().SetPosition({1.5f, 0, 4});
        swelling = &pillar.AddComponent<SkinnedMeshRenderer>(
            tall, std::make_shared<Material>("Green", Color{0.2f, 0.8f, 0.3f, 1}));

        Canvas& canvas = UiBuilder::CreateCanvas(scene, "Canvas");
        badge = &UiBuilder::CreateImage(canvas.GetTransform(), "Badge",
                                        RectPlacement{{0.1f, 0.85f}, {0.4f, 0.95f}, {}, {}, {0.5f, 0.5f}},
                                        Color{0.5f, 0.1f, 0.5f, 1});
        label = &UiBuilder::CreateText(canvas.GetTransform(), "Label",
                                       RectPlacement{{0.5f, 0.85f}, {0.95f, 0.95f}, {}, {}, {0.5f, 0.5f}}, "12",
                                       60);
    }
};

// ReadPixels reads from the framebuffer bound at the time, so the offscreen target is bound first
// and the default one is put back afterwards.
std::vector<std::uint8_t> PixelsOf(const RenderSystem& render) {
    render.OffscreenTarget().Bind();
    std::vector<std::uint8_t> pixels = ReadPixels(0, 0, WIDTH, HEIGHT);
    Framebuffer::BindDefault();
    return pixels;
}

// Counts pixels, four bytes each, where red, green or blue differs by more than 2; alpha is
// ignored. A red of 10 against 12 passes, 10 against 13 counts, and a pixel counts once however
// many channels differ. If the sizes differ, only the common length is compared.
int DifferingPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int count = 0;
    for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(a[i + c] - b[i + c]) > 2) {
                ++count;
                break;
            }
    return count;
}

class PartRedrawRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        GlWindow::Settings settings;
        settings.Visible = false;
        settings.Width = WIDTH;
        settings.Height = HEIGHT;
        window = GlWindow::Create(settings, error);
        // A skip in SetUp also keeps the test body from running, so the body can use the window
        // without checking it for null.
        if (!window) GTEST_SKIP() << "no window can be made here: " << error;
    }

    // A fixture member outlives the locals of the test body, including the render systems built on
    // this window.
    std::unique_ptr<GlWindow> window;
};

// On the frame of each change the picture drawn in parts over the last frame is the one drawn
// whole; a change in one place is drawn in parts, one that moves every pixel is drawn whole; each
// change must show, or the check says nothing.
TEST_F(PartRedrawRenderTest, AFrameDrawnInPartsIsTheFrameDrawnWhole) {
    struct Case {
        const char* what;
        std::function<void(Stage&)> change;
        // Expected opposite of the WholeFrame statistic on the first frame after the change.
        bool inParts;
    };
    const Case cases[] = {
        {"a box moved", [](Stage& s) { s.boxes[1]->GetTransform().Translate({0.5f, 0, 0.8f}, Space::World); }, true},
        {"a box switched off", [](Stage& s) { s.boxes[2]->SetActive(false); }, true},
        {"a box's colour", [](Stage& s) {
             s.boxes[0]->GetComponent<MeshRenderer>()->GetMaterial().SetColor(Material::BASE_COLOR,
                                                                              Color{0.1f, 0.1f, 0.9f, 1});
         }, true},
        {"a new box", [](Stage& s) {
             GameObject& o = s.engine.MainScene().CreateObject("New");
             o.GetTransform().SetPosition({0, 0, 6});
             o.AddComponent<MeshRenderer>(MeshFactory::Box({1, 1, 1}),
                                          std::make_shared<Material>("Black", Color{0.05f, 0.05f, 0.05f, 1}));
         }, true},
        {"a blend shape swelling past the mesh's box", [](Stage& s) { s.swelling->SetBlendShapeWeight("Up", 100); }, true},
        {"a texture's pixels", [](Stage& s) { s.checker->Fill(Color{0.1f, 0.5f, 0.1f, 1}); }, true},
        {"an image moved", [](Stage& s) {
             s.badge->GetRectTransform().SetAnchoredPosition({0, -40});
         }, true},
        {"an image's colour", [](Stage& s) { s.badge->Color = Color{0.9f, 0.9f, 0.1f, 1}; }, true},
        {"a label's text", [](Stage& s) { s.label->SetText("1250"); }, true},
        {"the camera moved", [](Stage& s) { s.camera->GetTransform().Translate({0.3f, 0, 0}, Space::World); }, false},
        {"the light turned", [](Stage& s) { s.light->GetTransform().SetLocalEulerAngles({70, 40, 0}); }, false},
        {"the background", [](Stage& s) {
             s.camera->GetComponent<Camera>()->BackgroundColor = Color{0.9f, 0.5f, 0.2f, 1};
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both the stage and the render system are new for each case, so no change carries over
        // into the next one.
        Stage stage;
        std::ostringstream errors;
        RenderSystem render(*window, RenderSystem::Target::Offscreen, errors);
        ASSERT_TRUE(render.IsReady());
        render.SetDrawEveryFrame(true);
        render.SetDrawParts(true);
        stage.engine.AddSystem(render);
        // The first frames have to draw everything and the boxes are merged only once settled; the
        // checks below need the last of these steps to draw nothing.
        for (int i = 0; i < 12; ++i) stage.engine.Step();
        EXPECT_FALSE(render.LastStats().WholeFrame) << "a still stage is drawn again";
        EXPECT_EQ(render.LastStats().Parts, 0) << "a still stage is drawn again";
        // This is the picture the parts are drawn over, and later the proof that the change was
        // visible.
        const std::vector<std::uint8_t> settled = PixelsOf(render);

        c.change(stage);
        // Exactly one step, so the statistics and the pixels belong to the first frame after the
        // change; a later frame could cover up a wrong one.
        stage.engine.Step();
        EXPECT_EQ(!render.LastStats().WholeFrame, c.inParts);
        const std::vector<std::uint8_t> inParts = PixelsOf(render);
        // The stage is left as it is and only the way of drawing differs, so this second step
        // gives the reference picture.
        render.SetDrawParts(false);
        stage.engine.Step();
        const std::vector<std::uint8_t> whole = PixelsOf(render);
        // The render system is declared after the stage and so is destroyed before it; the engine
        // must let go of it first. Doing this ahead of the ASSERT below keeps that true when the
        // test returns early.
        stage.engine.RemoveSystem(render);

        // Compares against the whole frame, not the one drawn in parts, so a part redraw that
        // missed the change cannot be mistaken for a change with no effect.
        ASSERT_GT(DifferingPixels(settled, whole), 20) << "the change does not show at all";
        // Two stray pixels out of 57,600 are tolerated, on top of the small difference per channel
        // that DifferingPixels lets pass.
        EXPECT_LE(DifferingPixels(inParts, whole), 2);
        EXPECT_EQ(errors.str(), "");
    }
}

}  // namespace part_redraw_test
