/*
 * Runs an ImGui context for the frame loop, drawing through OpenGL and, when there is a window,
 * taking input from SDL. Events go to ProcessEvent, widgets are built between BeginFrame and
 * EndFrame, and EndFrame draws them. Without the SDL back end, the time step comes from the
 * caller.
 */
#include "app/ImGuiLayer.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>

#include "app/GlWindow.h"
#include "platform/util/DebugLog.h"

namespace app {

ImGuiLayer::ImGuiLayer(GlWindow* window) : mWindow(window) {
    IMGUI_CHECKVERSION();
    ImGui::SetCurrentContext(ImGui::CreateContext());
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of the debug console's layout is saved
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    if (mWindow) mSdlBackend = ImGui_ImplSDL2_InitForOpenGL(mWindow->Window(), mWindow->Context());
    mReady = ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!mReady)
        platform::DebugLog::Log("Interface drawing is off: the ImGui OpenGL back end does not start");
}

ImGuiLayer::~ImGuiLayer() {
    // The back ends keep their state in the context, so they shut down before it is destroyed.
    if (mReady) ImGui_ImplOpenGL3_Shutdown();
    if (mSdlBackend) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void ImGuiLayer::ProcessEvent(const SDL_Event& event) {
    if (mSdlBackend) ImGui_ImplSDL2_ProcessEvent(&event);
}

bool ImGuiLayer::WantsMouse() const {
    return ImGui::GetIO().WantCaptureMouse;
}
bool ImGuiLayer::WantsKeyboard() const {
    return ImGui::GetIO().WantCaptureKeyboard;
}

void ImGuiLayer::BeginFrame(int width, int height, float deltaSeconds) {
    if (mReady) ImGui_ImplOpenGL3_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    if (mSdlBackend) {
        ImGui_ImplSDL2_NewFrame();
    } else {
        // ImGui asserts on a time step of zero after its first frame, so 0 becomes 0.0001 s.
        io.DeltaTime = std::max(deltaSeconds, 1e-4f);
    }
    // ImGui units are the screen's pixels, as the interface toolkit lays out in pixels.
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    // Size and scale are set after the SDL back end's NewFrame, which writes its own, and before
    // ImGui::NewFrame, which reads them.
    io.DisplayFramebufferScale = ImVec2(1, 1);
    ImGui::NewFrame();
}

void ImGuiLayer::EndFrame() {
    ImGui::Render();
    if (mReady) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace app
