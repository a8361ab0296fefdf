/*
 * Filters SDL events and translates them into pushes on Input, which queues them for its next
 * input phase. Mouse positions first become pixels relative to the game area, and are then tested
 * against that area or clamped to it depending on the event. Nothing is remembered between calls:
 * whether the button is held comes from the motion event itself, and the window sizes come from
 * the caller, so they must be current for each event.
 */
#include "platform/input/SdlInputBridge.h"

#include <SDL.h>

#include <algorithm>

#include "platform/input/Input.h"

namespace platform {

ViewportRect WindowMetrics::GameArea() const {
    if (Game.Width > 0 && Game.Height > 0) return Game;
    return {0, 0, DrawableWidth, DrawableHeight};
}

WindowMetrics WindowMetrics::Letterboxed(int windowWidth, int windowHeight, int drawableWidth,
                                         int drawableHeight) {
    WindowMetrics metrics{windowWidth, windowHeight, drawableWidth, drawableHeight};
    // Fitted to the drawable, not the window, because the game area is measured in pixels.
    metrics.Game = Letterbox::Fit(drawableWidth, drawableHeight);
    return metrics;
}

Vector2 SdlInputBridge::ToScreenPoint(int windowX, int windowY, const WindowMetrics& window) {
    // Pixels per window point: a window 540 wide with a drawable 1080 wide gives 2. A zero window
    // size falls back to 1 to avoid dividing by zero.
    const float sx =
        window.WindowWidth > 0 ? static_cast<float>(window.DrawableWidth) / window.WindowWidth : 1.0f;
    const float sy =
        window.WindowHeight > 0 ? static_cast<float>(window.DrawableHeight) / window.WindowHeight : 1.0f;
    const ViewportRect game = window.GameArea();
    // Scaling comes before the flip and the offset, since both use pixels. With a scale of 2, a
    // 1080 by 1920 drawable and no bars, window point (100, 200) becomes (200, 1920 - 400) = (200,
    // 1520). Game.Y is subtracted after the flip, so it counts from the bottom.
    return {static_cast<float>(windowX) * sx - static_cast<float>(game.X),
            static_cast<float>(window.DrawableHeight) - static_cast<float>(windowY) * sy -
                static_cast<float>(game.Y)};
}

bool SdlInputBridge::InGame(Vector2 p, const WindowMetrics& window) {
    const ViewportRect game = window.GameArea();
    // Both edges are inclusive: window y 0 maps to the full drawable height, so the top row still
    // counts as in the game when there are no bars.
    return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(game.Width) &&
           p.y <= static_cast<float>(game.Height);
}

Vector2 SdlInputBridge::ClampToGame(Vector2 p, const WindowMetrics& window) {
    const ViewportRect game = window.GameArea();
    return {std::clamp(p.x, 0.0f, static_cast<float>(game.Width)),
            std::clamp(p.y, 0.0f, static_cast<float>(game.Height))};
}

std::optional<Key> SdlInputBridge::KeyFromSdl(int code) {
    // SDL numbers letters, digits and F1 to F12 in unbroken runs, and Key lists them in the same
    // order, so an offset is enough.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
        // The keypad's Enter is not told apart from the main one.
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_LEFT:
            return Key::LeftArrow;
        case SDLK_RIGHT:
            return Key::RightArrow;
        case SDLK_UP:
            return Key::UpArrow;
        case SDLK_DOWN:
            return Key::DownArrow;
        case SDLK_BACKQUOTE:
            return Key::Backquote;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RCTRL:
            return Key::RightControl;
        default:
            return std::nullopt;
    }
}

bool SdlInputBridge::Forward(const SDL_Event& event, Input& input, const WindowMetrics& window) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT) return false;
            const Vector2 at = ToScreenPoint(event.button.x, event.button.y, window);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                // Tested before any clamping, since a clamped point would always be inside and
                // presses on bars would get through.
                if (!InGame(at, window)) return false;
                input.PushPointerDown(at);
            } else {
                // Pushed wherever it happens; Input sets its released flag only if a press was
                // held.
                input.PushPointerUp(ClampToGame(at, window));
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            const Vector2 at = ToScreenPoint(event.motion.x, event.motion.y, window);
            // Read from the event's own button mask, so it tells a drag from hovering without
            // tracking earlier presses.
            const bool fingerDown = (event.motion.state & SDL_BUTTON_LMASK) != 0;
            if (!fingerDown && !InGame(at, window)) return false;
            input.PushPointerMove(ClampToGame(at, window));
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat != 0) return false;
            // The keycode follows the keyboard layout, so Key::A is the key that types "a", not a
            // fixed position.
            const auto key = KeyFromSdl(event.key.keysym.sym);
            if (!key) return false;
            if (event.type == SDL_KEYDOWN)
                input.PushKeyDown(*key);
            else
                input.PushKeyUp(*key);
            return true;
        }
        case SDL_TEXTINPUT:
            // PushText checks the text and copies it into the queue, so SDL's buffer is not needed
            // after this call.
            input.PushText(event.text.text);
            return true;
        default:
            return false;
    }
}

}  // namespace platform
