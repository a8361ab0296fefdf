#pragma once
// Turns SDL events of the desktop window into Input events: the mouse's left button is the
// finger (down / move / up), keys become Keys, text input becomes typed text.
//
// Window coordinates (points, origin top-left, y down) become screen pixels (origin bottom-left,
// y up) through the window and drawable sizes, so high-density windows map correctly. The screen
// is the game's area of the window (Letterbox): in a window of another shape the bars beside it
// are outside the game. A press on a bar is not a touch and is not forwarded; a finger already
// down that is dragged or let go over a bar is held at the game's edge, so no touch is left
// hanging; the mouse hovering over a bar is not forwarded. Key repeats are not new key presses
// and are not forwarded. Mouse events that SDL made up from touches are forwarded like real ones
// (SDL turns a touch into the left button).
#include <optional>

#include "platform/input/Key.h"
#include "platform/math/Vector2.h"
#include "platform/render/Letterbox.h"

union SDL_Event;

namespace platform {

class Input;

struct WindowMetrics {
    int WindowWidth = 540;  // points
    int WindowHeight = 960;
    int DrawableWidth = 540;  // pixels
    int DrawableHeight = 960;
    // The game's area in drawable pixels (Letterbox::Fit of the drawable); empty means the whole
    // drawable.
    ViewportRect Game;

    ViewportRect GameArea() const;
    // The metrics of a window whose game area is letterboxed into its drawable.
    static WindowMetrics Letterboxed(int windowWidth, int windowHeight, int drawableWidth,
                                     int drawableHeight);
};

class SdlInputBridge {
public:
    // True when the event was input and was pushed.
    static bool Forward(const SDL_Event& event, Input& input, const WindowMetrics& window);
    // A window point in game screen pixels (it may lie outside the game, on a bar).
    static Vector2 ToScreenPoint(int windowX, int windowY, const WindowMetrics& window);
    // True when a screen point (from ToScreenPoint) lies on the game's area.
    static bool InGame(Vector2 screenPoint, const WindowMetrics& window);
    // The nearest point of the game's area.
    static Vector2 ClampToGame(Vector2 screenPoint, const WindowMetrics& window);
    static std::optional<Key> KeyFromSdl(int sdlKeycode);
};

}  // namespace platform
