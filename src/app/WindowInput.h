#pragma once
// Turns the window's SDL events into the game's input: the left mouse button is the finger
// (down / move / up at screen pixels of the game's letterboxed area, origin bottom-left), keys
// and typed text go to the Input service. Events an ImGui window (the debug console) takes are
// not passed on, nor presses on the bars beside the game.
#include "platform/input/SdlInputBridge.h"

union SDL_Event;

namespace platform {
class Engine;
}

namespace app {

class GlWindow;
class ImGuiLayer;

class WindowInput {
public:
    // All three must outlive this object; `gui` may be null.
    WindowInput(platform::Engine& engine, GlWindow& window, ImGuiLayer* gui)
        : mEngine(engine), mWindow(window), mGui(gui) {}

    // Passes one event on; returns true when the event asks the program to quit (window closed, Esc).
    bool Handle(const SDL_Event& event);

private:
    platform::WindowMetrics Metrics() const;

    platform::Engine& mEngine;
    GlWindow& mWindow;
    ImGuiLayer* mGui;
    bool mFingerDown = false;
};

}  // namespace app
