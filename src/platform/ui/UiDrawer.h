#pragma once
// Draws every active canvas of an engine into a Dear ImGui draw list, in drawing order (see
// UiTreeWalker): images, labels, and the caret of a focused text field.
//
// Call rules: the renderer calls Draw once per frame after the 3D pass, inside an ImGui frame it
// owns (between NewFrame and Render), typically with ImGui::GetForegroundDrawList() or the
// background list of a full-screen window. Screen pixels are Engine::Screen(); PixelsToPoints
// converts them to ImGui points (1 unless the window's points differ from its pixels).
// The drawer does not own the fonts; they must stay alive while it draws.
//
// Colours: Color × the tint of a control targeting the graphic (pressed / disabled) × render
// alpha × canvas-group alpha. Images whose Sprite or TextureId the texture resolver answers are
// drawn textured; without a resolver every image is its coloured shape.
#include "platform/ui/UiPaintContext.h"

namespace platform {

class Engine;
class UiFonts;

class UiDrawer {
public:
    explicit UiDrawer(const UiFonts* fonts = nullptr) : mFonts(fonts) {}

    void SetFonts(const UiFonts* fonts) { mFonts = fonts; }
    void SetTextureResolver(UiPaintContext::TextureResolver resolver) { mResolver = std::move(resolver); }
    float PixelsToPoints = 1.0f;

    void Draw(Engine& engine, ImDrawList& drawList) const;

private:
    const UiFonts* mFonts;
    UiPaintContext::TextureResolver mResolver;
};

}  // namespace platform
