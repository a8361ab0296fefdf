/*
 * Feeds hand-made SDL events to the bridge and checks what reaches the input queue. Forward
 * returns whether it passed the event on; its effect can be read only after an engine frame has
 * handled the queue. Mouse positions change twice on the way: from window points to pixels, and
 * from a top-left to a bottom-left origin.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "platform/input/Input.h"
#include "platform/input/SdlInputBridge.h"
#include "platform/engine/Engine.h"

using namespace platform;

namespace {

// A window of 540 × 960 points drawn at 1080 × 1920 pixels (a high-density screen).
const WindowMetrics WINDOW{540, 960, 1080, 1920};

// SDL_Event is a union whose type field tells which member is valid, so type and the button member
// must agree.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// A repeat value other than zero marks a down event that the system sends while the key is held.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

class SdlInputBridgeTest : public ::testing::Test {
protected:
    Engine engine;
    Input& input = Input::Get(engine);
};

TEST_F(SdlInputBridgeTest, LeftMouseButtonIsTheFingerInBottomLeftScreenPixels) {
    EXPECT_TRUE(
        SdlInputBridge::Forward(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), input, WINDOW));
    // Placed well away from the first press: if it were forwarded, the position checked below
    // would be different.
    EXPECT_FALSE(
        SdlInputBridge::Forward(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 300, 300), input, WINDOW));
    engine.StepFrames(1);
    EXPECT_TRUE(input.GetPointerDown());
    // Two pixels per point turn (10, 20) into (20, 40), and y counted from the bottom is 1920 - 40
    // = 1880.
    EXPECT_EQ(input.PointerPosition(), (Vector2{20, 1880}));

    // The window's bottom right corner: x becomes 1080, and y becomes 1920 - 1920 = 0.
    EXPECT_TRUE(
        SdlInputBridge::Forward(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 540, 960), input, WINDOW));
    engine.StepFrames(1);
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_EQ(input.PointerPosition(), (Vector2{1080, 0}));
}

TEST_F(SdlInputBridgeTest, KeysAndTextAreForwardedAndRepeatsAreNot) {
    EXPECT_TRUE(SdlInputBridge::Forward(KeyEvent(SDL_KEYDOWN, SDLK_b), input, WINDOW));
    // Neither a repeat nor a key without a counterpart in Key is passed on, and the false result
    // says so.
    EXPECT_FALSE(SdlInputBridge::Forward(KeyEvent(SDL_KEYDOWN, SDLK_b, 1), input, WINDOW));
    EXPECT_FALSE(SdlInputBridge::Forward(KeyEvent(SDL_KEYDOWN, SDLK_CAPSLOCK), input, WINDOW));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // One character of two bytes, which must arrive whole and unchanged.
    std::strcpy(text.text.text, "\xC3\xA9");
    EXPECT_TRUE(SdlInputBridge::Forward(text, input, WINDOW));
    engine.StepFrames(1);
    EXPECT_TRUE(input.GetKeyDown(Key::B));
    EXPECT_EQ(input.TextThisFrame(), "\xC3\xA9");

    struct Case {
        SDL_Keycode sym;
        Key key;
    };
    // Checks both ends of the letter and digit ranges, and that the main and keypad Enter keys
    // give the same Key.
    for (const Case& c :
         {Case{SDLK_a, Key::A}, Case{SDLK_z, Key::Z}, Case{SDLK_0, Key::Digit0}, Case{SDLK_9, Key::Digit9},
          Case{SDLK_RETURN, Key::Enter}, Case{SDLK_KP_ENTER, Key::Enter}, Case{SDLK_ESCAPE, Key::Escape},
          Case{SDLK_BACKSPACE, Key::Backspace}, Case{SDLK_LEFT, Key::LeftArrow}, Case{SDLK_F12, Key::F12}})
        EXPECT_EQ(SdlInputBridge::KeyFromSdl(c.sym), c.key) << KeyName(c.key);
}

}  // namespace
