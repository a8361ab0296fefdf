#pragma once
// Base of everything drawn on a canvas (images, labels). Needs a RectTransform on its object
// (added on Awake when missing).
//
// Drawn colour = Color × the tint of a control that targets it (pressed / disabled look) × the
// render alpha (a toggle's check mark uses it) × the alpha of the canvas groups above.
// RaycastTarget decides whether the pointer can hit the element; a transparent element still
// catches the pointer while RaycastTarget is set (panels use that for their touch areas).
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiLookupKinds.h"
#include "platform/ui/ComponentLink.h"

namespace platform {

class RectTransform;

class Graphic : public Component {
public:
    Graphic() { AddLookupKind(UiLookupKinds::GRAPHIC); }

    platform::Color Color = platform::Color::White();
    bool RaycastTarget = true;

    // The element's rectangle; added when the object has none yet (before Awake).
    RectTransform& GetRectTransform();
    // The rectangle if there is one; never adds one, so it is safe while walking components.
    const RectTransform* FindRectTransform() const;
    // Alpha set by the toolkit's own controls, on top of Color (0 hides, 1 shows).
    float RenderAlpha() const { return mRenderAlpha; }
    void SetRenderAlpha(float alpha) { mRenderAlpha = alpha; }

    void Awake() override;

private:
    mutable ComponentLink<RectTransform> mRect;
    float mRenderAlpha = 1.0f;
};

}  // namespace platform
