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
#include <vector>

#include "platform/input/SdlInputBridge.h"
#include "render/InterfaceChangeTracker.h"
#include "render/ScreenDamage.h"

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
    // The same in steps, to draw only the parts that changed: Finish ends the building; Note adds
    // to `damage` where the interface differs from the last noted frame's; Draw draws all of it,
    // or only within `part` (pixels of the game's area, y up), as many times as there are parts.
    void Finish();
    void NoteChanges(ScreenDamage& damage) { if (mReady) mChanges.Note(*ImGui::GetDrawData(), damage); }
    void ForgetChanges() { mChanges.Forget(); }
    void Draw(const ScreenDamage::Rect* part);

private:
    GlWindow* mWindow;
    bool mReady = false;
    bool mSdlBackend = false;
    platform::WindowMetrics mMetrics;
    InterfaceChangeTracker mChanges;
    std::vector<ImVec4> mClips;  // the commands' own clip rectangles while a part is drawn
};

}  // namespace app
