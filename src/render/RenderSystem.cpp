/*
 * Draws one frame in a fixed order: choose and bind the target, build the interface, gather the
 * damage from scene and interface, draw, then write the screenshots. The damage decides whether
 * scene and interface are drawn once over the whole area or once for each changed part. mWholeNext
 * and mLastUiTextures carry over from frame to frame what the draw lists cannot tell.
 */
#include "render/RenderSystem.h"

#include <imgui.h>

#include <ostream>

#include "render/GlWindow.h"
#include "render/PngFile.h"
#include "platform/engine/Engine.h"
#include "platform/render/UiTextureRegistry.h"
#include "platform/ui/Image.h"

namespace app {

// Only a window target hands its window to mGui, so off-screen frames run without the SDL back
// end. mGui's initializer already uses *mFonts, so the members' declaration order matters here as
// well as at destruction.
RenderSystem::RenderSystem(GlWindow& window, Target target, std::ostream& errors,
                           std::unique_ptr<FontAtlas> fonts)
    : mWindow(window),
      mTarget(target),
      mErrors(errors),
      mFonts(fonts ? std::move(fonts) : std::make_unique<FontAtlas>()),
      mGui(target == Target::Window ? &window : nullptr, &mFonts->Atlas()),
      mDrawParts(target == Target::Window) {
    mInterface.SetFonts(&mFonts->Fonts());
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::OnRender(platform::Engine& engine) {
    const bool toWindow = mTarget == Target::Window;
    if (!toWindow && mCaptures.empty() && !mDrawEveryFrame) return;
    int width = engine.Screen().Width, height = engine.Screen().Height;
    platform::ViewportRect area{0, 0, width, height};
    platform::WindowMetrics metrics{width, height, width, height};
    if (toWindow) {
        int windowWidth = 0, windowHeight = 0;
        mWindow.WindowSize(windowWidth, windowHeight);
        mWindow.DrawableSize(width, height);
        metrics = platform::WindowMetrics::Letterboxed(windowWidth, windowHeight, width, height);
        area = metrics.GameArea();
        // With no area to draw in, the frame is skipped before anything is bound or cleared;
        // captures stay queued for a later frame.
        if (area.Width <= 0 || area.Height <= 0) return;
        Framebuffer::BindDefault();
        ClearBars(area, width, height);
    } else if (!mOffscreen.Ensure(width, height)) {
        for (const std::string& file : mCaptures)
            mErrors << "dollclub: screenshot " << file << " not written: no off-screen target\n";
        // Each file counts as a failure, and the queue is emptied so that the next frame does not
        // try them again.
        mFailedCaptures += static_cast<int>(mCaptures.size());
        mCaptures.clear();
        return;
    } else {
        mOffscreen.Bind();
    }

    const bool wholeTarget = !toWindow || area.Covers(width, height);
    // Parts only where the target keeps its picture between frames, and with no bars beside the game.
    const bool inParts = mDrawParts && wholeTarget && (toWindow ? mWindow.KeepsBackBuffer() : mDrawEveryFrame);
    mUiTextures.clear();
    // Set anew each frame, as it holds a reference to this call's engine. It also records the id
    // and version of each texture it finds, which must happen before the comparison with
    // mLastUiTextures below.
    mInterface.SetTextureResolver([this, &engine](const platform::Image& image) -> ImTextureID {
        const platform::Texture* texture = platform::UiTextureRegistry::Of(engine).Find(image.TextureId);
        if (!texture) return ImTextureID{};
        mUiTextures.push_back({texture->Id(), texture->Version()});
        return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(mScene.TextureFor(texture)));
    });
    // The interface is built first: what changed in it decides, with the scene, what is drawn.
    mGui.BeginFrame(metrics, engine.GetTime().UnscaledDeltaTime());
    // The background list lies behind ImGui's windows, so a window that DrawOverlay opens appears
    // over the game's interface.
    mInterface.Draw(engine, *ImGui::GetBackgroundDrawList());
    if (DrawOverlay) DrawOverlay(engine);
    mGui.Finish();

    ScreenDamage damage(area.Width, area.Height);
    if (inParts) {
        // A texture repainted in place leaves the draw lists equal, but its version goes from 3 to
        // 4, say, and the lists of pairs differ. Their order counts too.
        if (mWholeNext || mUiTextures != mLastUiTextures) damage.AddAll();
        mScene.Prepare(engine, area, &damage);
        // Called even when everything is damaged already, because it also stores this frame's
        // lists for the next comparison.
        mGui.NoteChanges(damage);
        mWholeNext = false;
    } else {
        // Not noted: the next frame in parts must be drawn whole.
        damage.AddAll();
        mScene.Prepare(engine, area, nullptr);
        mGui.ForgetChanges();
        mWholeNext = true;
    }
    std::swap(mUiTextures, mLastUiTextures);
    damage.Finish();

    if (damage.All()) {
        mStats = mScene.DrawPrepared(area, wholeTarget, nullptr);
        mGui.Draw(nullptr);
    } else {
        // Scene and interface are drawn together for each part, so blended interface pixels land
        // on a fresh scene and not on their own last picture.
        for (const ScreenDamage::Rect& part : damage.Rects()) {
            mStats = mScene.DrawPrepared(area, wholeTarget, &part);
            mGui.Draw(&part);
        }
        // Nothing was drawn, so the figures of an earlier frame must not stay.
        if (damage.Rects().empty()) mStats = {};
        if (toWindow) {
            std::vector<ScreenDamage::Rect> shown = damage.Rects();
            for (ScreenDamage::Rect& r : shown) {
                // Parts count from the game area's corner; adding its offset makes them count from
                // the drawable's.
                r.x0 += area.X;
                r.x1 += area.X;
                r.y0 += area.Y;
                r.y1 += area.Y;
            }
            mWindow.ShowOnly(std::move(shown));
        }
    }
    // Set only now, as the assignments above replace the whole of mStats.
    mStats.WholeFrame = damage.All();
    mStats.Parts = static_cast<int>(damage.Rects().size());
    // Has to come before the default framebuffer is bound again, while the picture just drawn is
    // still the one to read. In a frame drawn in parts, the rest of the picture is what the target
    // kept.
    if (!mCaptures.empty()) WriteCaptures(area);
    if (!toWindow) Framebuffer::BindDefault();
}

// The bars beside the game in a window of another shape are black; nothing is drawn over them.
void RenderSystem::ClearBars(const platform::ViewportRect& area, int width, int height) {
    if (area.Covers(width, height)) return;
    glViewport(0, 0, width, height);
    // glClear obeys the scissor test, so a rectangle left from earlier drawing would limit the
    // clearing.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

// A screenshot is of the game's area only, at the size the game sees.
void RenderSystem::WriteCaptures(const platform::ViewportRect& area) {
    const int width = area.Width, height = area.Height;
    // The frame has not been swapped yet, so it is still in the back buffer.
    if (mTarget == Target::Window) glReadBuffer(GL_BACK);
    std::vector<std::uint8_t> pixels = ReadPixels(area.X, area.Y, width, height);
    // The frame is opaque; what the window's alpha channel holds is of no meaning.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    for (const std::string& file : mCaptures) {
        std::string error;
        if (!PngFile::Write(file, width, height, pixels, error)) {
            mErrors << "dollclub: screenshot " << file << " not written: " << error << "\n";
            ++mFailedCaptures;
        }
    }
    // Failed files are dropped too: they are reported and counted once, not tried again.
    mCaptures.clear();
}

}  // namespace app
