#include "render/ImGuiLayer.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>

#include "render/GlApi.h"
#include "render/GlWindow.h"
#include "platform/util/DebugLog.h"

namespace app {

ImGuiLayer::ImGuiLayer(GlWindow* window, ImFontAtlas* fonts) : mWindow(window) {
    IMGUI_CHECKVERSION();
    ImGui::SetCurrentContext(ImGui::CreateContext(fonts));
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of the debug console's layout is saved
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    if (mWindow) mSdlBackend = ImGui_ImplSDL2_InitForOpenGL(mWindow->Window(), mWindow->Context());
    mReady = ImGui_ImplOpenGL3_Init(IMGUI_GLSL_VERSION);
    if (!mReady)
        platform::DebugLog::Log("Interface drawing is off: the ImGui OpenGL back end does not start");
}

ImGuiLayer::~ImGuiLayer() {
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

void ImGuiLayer::BeginFrame(const platform::WindowMetrics& window, float deltaSeconds) {
    mMetrics = window;
    const platform::ViewportRect area = window.GameArea();
    if (mReady) ImGui_ImplOpenGL3_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    if (mSdlBackend) {
        ImGui_ImplSDL2_NewFrame();
        // The back end reads the mouse in window points; ImGui works in the game area's pixels.
        if (io.MousePos.x > -FLT_MAX && window.WindowWidth > 0 && window.WindowHeight > 0) {
            const float sx =
                static_cast<float>(window.DrawableWidth) / static_cast<float>(window.WindowWidth);
            const float sy =
                static_cast<float>(window.DrawableHeight) / static_cast<float>(window.WindowHeight);
            const float top = static_cast<float>(window.DrawableHeight - area.Y - area.Height);
            io.MousePos = ImVec2(io.MousePos.x * sx - static_cast<float>(area.X), io.MousePos.y * sy - top);
        }
    } else {
        io.DeltaTime = std::max(deltaSeconds, 1e-4f);
    }
    // ImGui units are the screen's pixels, as the interface toolkit lays out in pixels.
    io.DisplaySize = ImVec2(static_cast<float>(area.Width), static_cast<float>(area.Height));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    ImGui::NewFrame();
}

void ImGuiLayer::EndFrame() {
    Finish();
    Draw(nullptr);
}

void ImGuiLayer::Finish() {
    ImGui::Render();
    if (!mReady) return;
    ImDrawData* data = ImGui::GetDrawData();
    const platform::ViewportRect area = mMetrics.GameArea();
    if (!area.Covers(mMetrics.DrawableWidth, mMetrics.DrawableHeight)) {
        // The back end draws over the whole drawable; shifting ImGui's display origin by the bars
        // puts the game area's pixel (0, 0) at the area's corner, and its clip rectangles with it.
        const float top = static_cast<float>(mMetrics.DrawableHeight - area.Y - area.Height);
        data->DisplayPos = ImVec2(-static_cast<float>(area.X), -top);
        data->DisplaySize =
            ImVec2(static_cast<float>(mMetrics.DrawableWidth), static_cast<float>(mMetrics.DrawableHeight));
    }
}

void ImGuiLayer::Draw(const ScreenDamage::Rect* part) {
    if (!mReady) return;
    ImDrawData* data = ImGui::GetDrawData();
    if (!part) {
        ImGui_ImplOpenGL3_RenderDrawData(data);
        return;
    }
    // Each command's clip rectangle cut to the part (ImGui's y runs down from the area's top).
    const float height = static_cast<float>(mMetrics.GameArea().Height);
    const ImVec4 cut{data->DisplayPos.x + static_cast<float>(part->x0),
                     data->DisplayPos.y + height - static_cast<float>(part->y1),
                     data->DisplayPos.x + static_cast<float>(part->x1),
                     data->DisplayPos.y + height - static_cast<float>(part->y0)};
    mClips.clear();
    for (int n = 0; n < data->CmdListsCount; ++n)
        for (ImDrawCmd& c : data->CmdLists[n]->CmdBuffer) {
            mClips.push_back(c.ClipRect);
            c.ClipRect = {std::max(c.ClipRect.x, cut.x), std::max(c.ClipRect.y, cut.y), std::min(c.ClipRect.z, cut.z),
                          std::min(c.ClipRect.w, cut.w)};
        }
    ImGui_ImplOpenGL3_RenderDrawData(data);
    std::size_t i = 0;
    for (int n = 0; n < data->CmdListsCount; ++n)
        for (ImDrawCmd& c : data->CmdLists[n]->CmdBuffer) c.ClipRect = mClips[i++];
}

}  // namespace app
