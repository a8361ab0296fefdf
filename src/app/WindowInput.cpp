#include "app/WindowInput.h"

#include <SDL.h>

#include <optional>

#include "app/GlWindow.h"
#include "app/ImGuiLayer.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

namespace app {

namespace {

using platform::Key;

std::optional<Key> FromSdl(SDL_Keycode code) {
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
            return Key::Enter;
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

}  // namespace

bool WindowInput::Handle(const SDL_Event& event) {
    if (mGui) mGui->ProcessEvent(event);
    platform::Input& input = platform::Input::Get(mEngine);
    const bool guiMouse = mGui && mGui->WantsMouse();
    const bool guiKeys = mGui && mGui->WantsKeyboard();
    // Window points (origin top-left) to screen pixels (origin bottom-left).
    auto toScreen = [this](int x, int y) {
        int w = 1, h = 1, pw = 1, ph = 1;
        mWindow.WindowSize(w, h);
        mWindow.DrawableSize(pw, ph);
        const float sx = static_cast<float>(pw) / static_cast<float>(std::max(w, 1));
        const float sy = static_cast<float>(ph) / static_cast<float>(std::max(h, 1));
        return platform::Vector2{static_cast<float>(x) * sx,
                                 static_cast<float>(ph) - static_cast<float>(y) * sy};
    };
    switch (event.type) {
        case SDL_QUIT:
            return true;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_ESCAPE) return true;
            if (guiKeys || event.key.repeat) break;
            if (const auto key = FromSdl(event.key.keysym.sym)) input.PushKeyDown(*key);
            break;
        case SDL_KEYUP:
            if (const auto key = FromSdl(event.key.keysym.sym)) input.PushKeyUp(*key);
            break;
        case SDL_TEXTINPUT:
            if (!guiKeys) input.PushText(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT || guiMouse) break;
            mFingerDown = true;
            input.PushPointerDown(toScreen(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            input.PushPointerMove(toScreen(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release is always passed on for a press the game took, so no finger stays down.
            if (event.button.button != SDL_BUTTON_LEFT || !mFingerDown) break;
            mFingerDown = false;
            input.PushPointerUp(toScreen(event.button.x, event.button.y));
            break;
        default:
            break;
    }
    return false;
}

}  // namespace app
