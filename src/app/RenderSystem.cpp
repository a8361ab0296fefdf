/*
 * Draws the frame in a fixed order: the scene, the interface on ImGui's background list, the
 * optional overlay, then the queued screenshots, which so show all of it. The target, set in the
 * constructor, is either the window or an off-screen framebuffer. A screenshot that fails is
 * counted and reported on the error stream, and the queue is emptied whether or not its files were
 * written.
 */
#include "app/RenderSystem.h"

#include <imgui.h>

#include <ostream>

#include "app/GlWindow.h"
#include "app/PngFile.h"
#include "platform/render/UiTextureRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"

namespace app {

RenderSystem::RenderSystem(GlWindow& window, Target target, std::ostream& errors)
    : mWindow(window), mTarget(target), mErrors(errors), mGui(target == Target::Window ? &window : nullptr) {
    // Before the first ImGui frame, which builds the font texture from the atlas.
    mFonts.Load(*ImGui::GetIO().Fonts);
    mInterface.SetFonts(&mFonts);
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::OnRender(platform::Engine& engine) {
    const bool toWindow = mTarget == Target::Window;
    // Off-screen, a frame nobody captures costs no drawing unless every frame is asked for.
    if (!toWindow && mCaptures.empty() && !mDrawEveryFrame) return;
    int width = engine.Screen().Width, height = engine.Screen().Height;
    if (toWindow) {
        mWindow.DrawableSize(width, height);
        Framebuffer::BindDefault();
    } else if (!mOffscreen.Ensure(width, height)) {
        for (const std::string& file : mCaptures)
            mErrors << "dollclub: screenshot " << file << " not written: no off-screen target\n";
        mFailedCaptures += static_cast<int>(mCaptures.size());
        mCaptures.clear();
        return;
    } else {
        mOffscreen.Bind();
    }

    mStats = mScene.Render(engine, width, height);
    // Holds `engine` by reference and is set anew for each frame drawn; an image whose texture is
    // not registered gets the null id.
    mInterface.SetTextureResolver([this, &engine](const platform::Image& image) -> ImTextureID {
        const platform::Texture* texture = platform::UiTextureRegistry::Of(engine).Find(image.TextureId);
        if (!texture) return ImTextureID{};
        return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(mScene.TextureFor(texture)));
    });
    mGui.BeginFrame(width, height, engine.GetTime().UnscaledDeltaTime());
    mInterface.Draw(engine, *ImGui::GetBackgroundDrawList());
    if (DrawOverlay) DrawOverlay(engine);
    mGui.EndFrame();
    // Read back before the default framebuffer is bound again, while the off-screen picture is
    // still the current one.
    if (!mCaptures.empty()) WriteCaptures(width, height);
    if (!toWindow) Framebuffer::BindDefault();
}

void RenderSystem::WriteCaptures(int width, int height) {
    // The back buffer holds the frame just drawn; the front still shows an earlier one.
    if (mTarget == Target::Window) glReadBuffer(GL_BACK);
    std::vector<std::uint8_t> pixels = ReadPixels(width, height);
    // The frame is opaque; what the window's alpha channel holds is of no meaning.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    for (const std::string& file : mCaptures) {
        std::string error;
        if (!PngFile::Write(file, width, height, pixels, error)) {
            mErrors << "dollclub: screenshot " << file << " not written: " << error << "\n";
            ++mFailedCaptures;
        }
    }
    mCaptures.clear();
}

}  // namespace app
