#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputBridge.h"
#include "platform/render/Letterbox.h"

using namespace platform;

namespace {

SDL_Event Mouse(Uint32 type, int x, int y, bool leftHeld = false) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = leftHeld ? SDL_BUTTON_LMASK : 0;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

TEST(LetterboxTest, TheGameKeepsItsPortraitShapeInAnyWindow) {
    struct Case {
        int width, height;
        ViewportRect expected;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},       // portrait: no bars
        {1080, 1920, {0, 0, 1080, 1920}},   // the same shape, larger
        {1920, 1080, {656, 0, 608, 1080}},  // landscape: bars left and right (607.5 rounds up)
        {1000, 1000, {218, 0, 563, 1000}},  // square
        {540, 1200, {0, 120, 540, 960}},    // taller than the game: bars top and bottom
        {541, 960, {0, 0, 540, 960}},  // one pixel too wide: a bar of one pixel (rounded down to the left)
        {1, 1, {0, 0, 1, 1}},          // a tiny window still has a game of at least a pixel
        {0, 0, {0, 0, 0, 0}},          // minimised: no area at all
        {800, -1, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const ViewportRect area = Letterbox::Fit(c.width, c.height);
        const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_EQ(area, c.expected) << name << ": got " << area.X << "," << area.Y << " " << area.Width << "x"
                                    << area.Height;
    }
}

// Clicks in windows of several shapes and densities: game pixels from the bottom-left of the
// game's area, and a press on a bar is no touch.
TEST(WindowPointerMappingTest, ClicksLandInTheGameAreaAndBarsAreOutside) {
    struct Case {
        const char* what;
        int windowWidth, windowHeight, drawableWidth, drawableHeight;
        int x, y;  // window points, origin top-left
        bool touches;
        Vector2 expected;
    };
    const Case cases[] = {
        {"portrait, centre", 540, 960, 540, 960, 270, 480, true, {270, 480}},
        {"portrait, top-left corner", 540, 960, 540, 960, 0, 0, true, {0, 960}},
        {"high density", 540, 960, 1080, 1920, 10, 20, true, {20, 1880}},
        {"landscape, middle of the game", 1920, 1080, 1920, 1080, 960, 540, true, {304, 540}},
        {"landscape, game's left edge", 1920, 1080, 1920, 1080, 656, 1079, true, {0, 1}},
        {"landscape, left bar", 1920, 1080, 1920, 1080, 100, 540, false, {}},
        {"landscape, right bar", 1920, 1080, 1920, 1080, 1300, 540, false, {}},
        {"landscape, high density", 960, 540, 1920, 1080, 480, 270, true, {304, 540}},
        {"tall, game's bottom row", 540, 1200, 540, 1200, 270, 1080, true, {270, 0}},
        {"tall, top bar", 540, 1200, 540, 1200, 270, 50, false, {}},
        {"tall, bottom bar", 540, 1200, 540, 1200, 270, 1150, false, {}},
    };
    for (const Case& c : cases) {
        Engine engine;
        Input& input = Input::Get(engine);
        const WindowMetrics window =
            WindowMetrics::Letterboxed(c.windowWidth, c.windowHeight, c.drawableWidth, c.drawableHeight);
        EXPECT_EQ(SdlInputBridge::Forward(Mouse(SDL_MOUSEBUTTONDOWN, c.x, c.y), input, window), c.touches)
            << c.what;
        engine.Step();
        EXPECT_EQ(input.GetPointerDown(), c.touches) << c.what;
        if (c.touches) {
            EXPECT_EQ(input.PointerPosition(), c.expected) << c.what;
        }
    }
}

TEST(WindowPointerMappingTest, AFingerDraggedOntoABarIsHeldAtTheEdgeAndHoverOverABarIsIgnored) {
    Engine engine;
    Input& input = Input::Get(engine);
    const WindowMetrics window = WindowMetrics::Letterboxed(1920, 1080, 1920, 1080);  // game x 656..1264

    ASSERT_TRUE(SdlInputBridge::Forward(Mouse(SDL_MOUSEBUTTONDOWN, 700, 540), input, window));
    EXPECT_TRUE(SdlInputBridge::Forward(Mouse(SDL_MOUSEMOTION, 1800, 540, true), input, window));
    engine.Step();
    EXPECT_EQ(input.PointerPosition(), (Vector2{608, 540})) << "held at the right edge";
    EXPECT_TRUE(SdlInputBridge::Forward(Mouse(SDL_MOUSEBUTTONUP, 10, -40), input, window))
        << "a release over a bar still ends the touch";
    engine.Step();
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_EQ(input.PointerPosition(), (Vector2{0, 1080}));

    EXPECT_FALSE(SdlInputBridge::Forward(Mouse(SDL_MOUSEMOTION, 100, 500), input, window));
    EXPECT_TRUE(SdlInputBridge::Forward(Mouse(SDL_MOUSEMOTION, 960, 500), input, window));
}

}  // namespace
