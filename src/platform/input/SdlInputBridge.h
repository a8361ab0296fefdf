#pragma once
// Turns SDL events of the desktop window into Input events: the mouse's left button is the
// finger (down / move / up), keys become Keys, text input becomes typed text.
//
// Window coordinates (points, origin top-left, y down) become screen pixels (origin bottom-left,
// y up) through the window and drawable sizes, so high-density windows map correctly. Key repeats
// are not new key presses and are not forwarded. Mouse events that SDL made up from touches are
// forwarded like real ones (SDL turns a touch into the left button).
#include <optional>

#include "platform/input/Key.h"
#include "platform/math/Vector2.h"

union SDL_Event;

namespace platform {

class Input;

struct WindowMetrics {
    int WindowWidth = 540;  // points
    int WindowHeight = 960;
    int DrawableWidth = 540;  // pixels
    int DrawableHeight = 960;
};

class SdlInputBridge {
public:
    // True when the event was input and was pushed.
    static bool Forward(const SDL_Event& event, Input& input, const WindowMetrics& window);
    static Vector2 ToScreenPoint(int windowX, int windowY, const WindowMetrics& window);
    static std::optional<Key> KeyFromSdl(int sdlKeycode);
};

}  // namespace platform
