#include "app/WindowInput.h"

#include <SDL.h>

#include <optional>

#include "render/GlWindow.h"
#include "render/ImGuiLayer.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputBridge.h"

namespace app {

bool WindowInput::Handle(const SDL_Event& event) {
    if (mGui) mGui->ProcessEvent(event);
    if (event.type == SDL_QUIT) return true;
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) return true;
    // The console's window keeps the mouse and keys it asks for.
    const bool guiMouse = mGui && mGui->WantsMouse();
    const bool guiKeys = mGui && mGui->WantsKeyboard();
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_TEXTINPUT:
            if (guiKeys) return false;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT || guiMouse) return false;
            // A press on a bar beside the game is no touch.
            mFingerDown = platform::SdlInputBridge::Forward(event, platform::Input::Get(mEngine), Metrics());
            return false;
        case SDL_MOUSEBUTTONUP:
            // A release is always passed on for a press the game took, so no finger stays down.
            if (event.button.button != SDL_BUTTON_LEFT || !mFingerDown) return false;
            mFingerDown = false;
            break;
        default:
            break;
    }
    platform::SdlInputBridge::Forward(event, platform::Input::Get(mEngine), Metrics());
    return false;
}

platform::WindowMetrics WindowInput::Metrics() const {
    int windowWidth = 0, windowHeight = 0, drawableWidth = 0, drawableHeight = 0;
    mWindow.WindowSize(windowWidth, windowHeight);
    mWindow.DrawableSize(drawableWidth, drawableHeight);
    return platform::WindowMetrics::Letterboxed(windowWidth, windowHeight, drawableWidth, drawableHeight);
}

}  // namespace app
