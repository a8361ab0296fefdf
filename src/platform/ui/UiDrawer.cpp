/*
 * Paints the interface in one walk over the tree, handling each object in three steps: collect the
 * tints of its controls, paint its graphics, then add a text caret if one is due. The tint map
 * lives for one Draw call and carries a control's colour to a target on the same object or one
 * visited later. Shapes and glyphs are left to the image and text painters, which share one paint
 * context.
 */
#include "platform/ui/UiDrawer.h"

#include <unordered_map>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImagePainter.h"
#include "platform/ui/UiTextPainter.h"
#include "platform/ui/UiTreeWalker.h"

namespace platform {
namespace {

constexpr float CARET_BLINK_SECONDS = 0.5f;

Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Color WithAlpha(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

}  // namespace

void UiDrawer::Draw(Engine& engine, ImDrawList& drawList) const {
    UiPaintContext context;
    context.DrawList = &drawList;
    context.Fonts = mFonts;
    context.ScreenHeightPx = static_cast<float>(engine.Screen().Height);
    context.PixelsToPoints = PixelsToPoints;
    context.ResolveTexture = mResolver;
    // Even half-seconds show the caret and odd ones hide it: at 1.2 s the quotient is 2.4, cut to
    // 2, so it is on.
    const bool caretOn = static_cast<long long>(engine.GetTime().RealTime() / CARET_BLINK_SECONDS) % 2 == 0;

    // Controls are visited before the graphics below them, so their tints are known in time.
    std::unordered_map<const Graphic*, Color> tints;
    UiTreeWalker::Walk(engine, [&](GameObject& object, const CanvasGroupState& group) {
        // Tints need their own pass, since a control may stand after its target graphic in the
        // same component list. A disabled control leaves no tint.
        for (const auto& component : object.Components()) {
            if (!component->IsActiveAndEnabled()) continue;
            if (const auto* selectable = dynamic_cast<const Selectable*>(component.get())) {
                if (const Graphic* target = selectable->TintedGraphic())
                    tints[target] = selectable->CurrentTint();
            }
        }
        for (const auto& component : object.Components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            if (!graphic || !graphic->IsActiveAndEnabled()) continue;
            const auto tint = tints.find(graphic);
            const Color base = tint == tints.end() ? graphic->Color : Multiply(graphic->Color, tint->second);
            const float alpha = group.Alpha * graphic->RenderAlpha();
            if (const auto* image = dynamic_cast<const Image*>(graphic)) {
                // A gradient's lower colour takes the same tint as the upper one, so a pressed
                // control changes as a whole. Without a gradient both ends are equal.
                const Color bottom =
                    image->UseGradient
                        ? Multiply(image->GradientColor, tint == tints.end() ? Color::White() : tint->second)
                        : base;
                UiImagePainter::Paint(context, *image, WithAlpha(base, alpha), WithAlpha(bottom, alpha));
            } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
                UiTextPainter::Paint(context, *text, WithAlpha(base, alpha), alpha);
            }
        }
        // The caret comes after the field's own graphics so that it lies above them, and it fades
        // with the canvas group.
        if (const auto* field = object.GetComponent<InputField>(); field && field->IsFocused() && caretOn) {
            ImVec2 top, bottom;
            if (const Text* label = field->TextComponent.Get();
                label && UiTextPainter::CaretPosition(context, *label, top, bottom))
                drawList.AddLine(top, bottom, IM_COL32(40, 40, 40, static_cast<int>(255 * group.Alpha)),
                                 2.0f);
        }
    });
}

}  // namespace platform
