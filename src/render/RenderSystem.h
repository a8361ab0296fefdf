#pragma once
// The render phase of the frame: the 3D pass, then the interface (every canvas, drawn by the
// toolkit's UiDrawer with the DejaVu fonts) and any overlay such as the debug console in an ImGui
// frame, then any screenshots asked for this frame.
//
// Window target: draws every frame into the window's back buffer (the caller swaps), the game in
// its portrait area (Letterbox) and black bars beside it in a window of another shape.
// Offscreen target (headless): draws only frames that have a screenshot to take, into an
// off-screen buffer of the screen's size, so a headless run without screenshots costs nothing.
// Needs the window's OpenGL context current for its whole life; the window must outlive it.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "render/FontAtlas.h"
#include "render/Framebuffer.h"
#include "render/ImGuiLayer.h"
#include "render/SceneRenderer.h"
#include "platform/engine/EngineSystem.h"
#include "platform/render/Letterbox.h"
#include "platform/ui/UiDrawer.h"

namespace app {

class GlWindow;

class RenderSystem final : public platform::EngineSystem {
public:
    enum class Target { Window, Offscreen };

    // Failed screenshots are reported on `errors` (one line each). `fonts`: the interface fonts,
    // perhaps still being built on a worker (collected here); null builds them now.
    RenderSystem(GlWindow& window, Target target, std::ostream& errors,
                 std::unique_ptr<FontAtlas> fonts = nullptr);
    ~RenderSystem() override;

    bool IsReady() { return mScene.IsReady() && mGui.IsReady(); }
    ImGuiLayer& Gui() { return mGui; }
    void RequestCapture(std::string file) { mCaptures.push_back(std::move(file)); }
    int FailedCaptures() const { return mFailedCaptures; }
    // Captures asked for that the next drawn frame will write.
    bool HasPendingCaptures() const { return !mCaptures.empty(); }
    const RenderStats& LastStats() const { return mStats; }
    SceneRenderer& Scene() { return mScene; }
    // The off-screen target's buffers (what a headless frame drew).
    const Framebuffer& OffscreenTarget() const { return mOffscreen; }
    // Offscreen target: also draw frames without a screenshot (for measuring).
    void SetDrawEveryFrame(bool draw) { mDrawEveryFrame = draw; }
    // A frame draws again only the parts of the picture that changed since the last, where the
    // target keeps its picture: a window that KeepsBackBuffer (on by default), the off-screen
    // target when every frame is drawn (off by default). Off draws every frame whole.
    void SetDrawParts(bool on) { mDrawParts = on; }
    // The next frame is drawn and shown whole (the window was uncovered, say).
    void RedrawWhole() { mWholeNext = true; }

    // Draws over the interface (the debug console); called inside the ImGui frame, last.
    std::function<void(platform::Engine&)> DrawOverlay;

    void OnRender(platform::Engine& engine) override;

private:
    void ClearBars(const platform::ViewportRect& area, int width, int height);
    void WriteCaptures(const platform::ViewportRect& area);

    GlWindow& mWindow;
    Target mTarget;
    std::ostream& mErrors;
    SceneRenderer mScene;
    std::unique_ptr<FontAtlas> mFonts;  // used by mGui's context: declared before it, so freed after it
    ImGuiLayer mGui;
    platform::UiDrawer mInterface;
    Framebuffer mOffscreen;
    std::vector<std::string> mCaptures;
    int mFailedCaptures = 0;
    bool mDrawEveryFrame = false;
    bool mDrawParts;
    bool mWholeNext = true;
    // The interface's textures drawn this frame and last, by id and version: a texture's pixels
    // that changed are not seen in the draw lists.
    std::vector<std::pair<platform::ResourceId, unsigned>> mUiTextures, mLastUiTextures;
    RenderStats mStats;
};

}  // namespace app
