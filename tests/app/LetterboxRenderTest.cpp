/*
 * Renders one frame of a small scene into a hidden 960 by 540 window and reads the colours back
 * along the middle row. The scene puts a blue image, covering the left half of the interface, over
 * a camera that clears to green, so the row should read black, blue, green, black from left to
 * right. The test skips where a window of that size cannot be had, and at the end expects the
 * renderer's error stream to be empty.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <sstream>
#include <string>
#include <vector>

#include "render/Framebuffer.h"
#include "render/GlWindow.h"
#include "render/RenderSystem.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Letterbox.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilder.h"

using namespace app;

namespace {

// A landscape window: the game's portrait area in the middle, its 3D view and its interface both
// inside it, and black bars left and right.
TEST(LetterboxRenderTest, ALandscapeWindowShowsTheGameBetweenBlackBars) {
    constexpr int WIDTH = 960, HEIGHT = 540;
    std::string error;
    GlWindow::Settings settings;
    settings.Visible = false;
    settings.Width = WIDTH;
    settings.Height = HEIGHT;
    auto window = GlWindow::Create(settings, error);
    if (!window) GTEST_SKIP() << "no window can be made here: " << error;
    int dw = 0, dh = 0;
    window->DrawableSize(dw, dh);
    if (dw != WIDTH || dh != HEIGHT) GTEST_SKIP() << "the window did not get the size asked for";

    const platform::ViewportRect area = platform::Letterbox::Fit(WIDTH, HEIGHT);
    // A 9:16 area 540 high is 303.75 wide, rounded to 304. The other 656 pixels make two bars of
    // 328, so the game covers x 328 up to 632.
    ASSERT_EQ(area, (platform::ViewportRect{328, 0, 304, 540}));
    std::ostringstream errors;
    {
        platform::Engine engine;
        engine.Screen().Width = area.Width;
        engine.Screen().Height = area.Height;
        platform::Scene& scene = engine.MainScene();
        platform::GameObject& cameraObject = scene.CreateObject("Camera");
        cameraObject.SetTag(platform::Camera::MAIN_CAMERA_TAG);
        cameraObject.AddComponent<platform::Camera>().BackgroundColor =
            platform::Color{0.0f, 0.8f, 0.0f, 1.0f};
        platform::Canvas& canvas = platform::UiBuilder::CreateCanvas(scene, "Canvas");
        // The left half of the game's area.
        platform::UiBuilder::CreateImage(canvas.GetTransform(), "Half",
                                         platform::RectPlacement{{0, 0}, {0.5f, 1}, {}, {}, {0.5f, 0.5f}},
                                         platform::Color{0.0f, 0.0f, 1.0f, 1.0f});

        RenderSystem render(*window, RenderSystem::Target::Window, errors);
        ASSERT_TRUE(render.IsReady());
        engine.AddSystem(render);
        engine.Step();
        glReadBuffer(GL_BACK);
        const std::vector<std::uint8_t> pixels = ReadPixels(0, 0, WIDTH, HEIGHT);
        // The engine is declared before the renderer and so outlives it; the renderer is taken out
        // here, before it is destroyed.
        engine.RemoveSystem(render);

        auto at = [&](int x) {
            const std::uint8_t* p = &pixels[(static_cast<std::size_t>(HEIGHT / 2) * WIDTH + x) * 4];
            return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
        };
        struct Case {
            int x;
            const char* expected;
            const char* what;
        };
        // The image ends at 328 + 304 / 2 = 480, hence blue at 470 and green at 500. Green 0.8
        // reads back as 0.8 * 255 = 204.
        for (const Case& c :
             {Case{10, "0,0,0", "left bar"}, Case{320, "0,0,0", "left bar by the game"},
              Case{340, "0,0,255", "interface at the game's left edge"},
              Case{470, "0,0,255", "interface, left half"}, Case{500, "0,204,0", "3D view, right half"},
              Case{625, "0,204,0", "3D view by the right edge"}, Case{640, "0,0,0", "right bar"},
              Case{950, "0,0,0", "right bar"}})
            EXPECT_EQ(at(c.x), c.expected) << c.what << " at x " << c.x;
    }
    // Checked after the scope closes, so errors written while the renderer is destroyed count too.
    EXPECT_EQ(errors.str(), "");
}

}  // namespace
