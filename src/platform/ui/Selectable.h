#pragma once
// Base of the controls the player operates: buttons, toggles, sliders, text fields.
//
// A control is interactable when its own Interactable flag is set and every canvas group above it
// is interactable; a control that is not ignores the pointer (its handlers return at once). Its
// target graphic (by default the first graphic on its own object) is tinted by Colors: pressed
// while the press it took lasts, disabled while it is not interactable.
//
// Subclasses that override a pointer handler call this base first.
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/ComponentLink.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"

namespace platform {

enum class SelectionState { Normal, Pressed, Disabled };

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool Interactable = true;
    ColorBlock Colors;
    ComponentLink<Graphic> TargetGraphic;

    bool IsInteractable() const;
    bool IsPressed() const { return mPressed; }
    SelectionState CurrentState() const;
    // The tint for the current state, with the colour multiplier applied.
    Color CurrentTint() const;
    // The graphic the tint goes to: TargetGraphic, or the first graphic on this object.
    Graphic* TintedGraphic() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnDisable() override;

private:
    bool mPressed = false;
};

}  // namespace platform
