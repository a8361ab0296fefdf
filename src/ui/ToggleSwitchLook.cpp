/*
 * Reads the toggle once and carries its state to whichever of the knob, label and icon are linked;
 * without a toggle nothing is touched.
 */
#include "ui/ToggleSwitchLook.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

void ToggleSwitchLook::Refresh() const {
    const platform::Toggle* toggle = Switch.Get();
    if (!toggle) return;
    const bool on = toggle->IsOn();
    if (platform::RectTransform* knob = Knob.Get())
        knob->SetAnchoredPosition({on ? KnobOnX : KnobOffX, knob->AnchoredPosition().y});
    if (platform::Text* label = StateLabel.Get()) {
        label->SetText(on ? "ON" : "OFF");
        // The word sits on the side the knob left free.
        platform::RectTransform& place = label->GetRectTransform();
        // With the default positions, on puts the knob at x 60 and the word at -60 * 0.6 = -36.
        place.SetAnchoredPosition({(on ? KnobOffX : KnobOnX) * 0.6f, place.AnchoredPosition().y});
    }
    const int iconTexture = on ? IconOnTexture : IconOffTexture;
    if (platform::Image* icon = Icon.Get(); icon && iconTexture != 0) icon->TextureId = iconTexture;
}
