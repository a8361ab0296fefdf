#pragma once
// The program's Dear ImGui context and its SDL2 / OpenGL3 back ends.
//
// The interface toolkit draws into ImGui draw lists, and the debug console is an ImGui window;
// both happen between BeginFrame and EndFrame. ImGui's units are the screen's pixels (its y runs
// down from the top, unlike screen points). With a visible window the SDL2 back end feeds
// ImGui the mouse and keyboard (for the debug console); headless, the display size and frame time
// are set here and ImGui sees no input. The OpenGL3 back end needs the context current from
// construction to destruction. One layer at a time (ImGui has one current context).
#include <string>

#include "platform/input/SdlInputBridge.h"

struct ImFontAtlas;
union SDL_Event;

namespace app {

class GlWindow;

class ImGuiLayer {
public:
    // `window` is the window whose events feed ImGui, or null for headless frames. `fonts` is the
    // font atlas to use (it must outlive the layer), or null for ImGui's own.
    explicit ImGuiLayer(GlWindow* window, ImFontAtlas* fonts = nullptr);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    bool IsReady() const { return mReady; }
    void ProcessEvent(const SDL_Event& event);
    // True while an ImGui window (the debug console) wants the mouse or keyboard.
    bool WantsMouse() const;
    bool WantsKeyboard() const;

    // A frame of the game's area of the window (`window.GameArea()`, in drawable pixels): ImGui's
    // display is that area, and the mouse is mapped into it.
    void BeginFrame(const platform::WindowMetrics& window, float deltaSeconds);
    // Draws what was built since BeginFrame into the bound framebuffer, at the game's area.
    void EndFrame();

private:
    GlWindow* mWindow;
    bool mReady = false;
    bool mSdlBackend = false;
    platform::WindowMetrics mMetrics;
};

}  // namespace app
