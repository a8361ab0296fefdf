#pragma once
// The switch look of a toggle: its knob sits at the right while the toggle is on and at the left
// while it is off, and its label reads "ON" or "OFF" on the free side; its row's icon (optional) shows
// IconOnTexture or IconOffTexture (0: leave the icon as it is). Follows the toggle every late update,
// so any change of the toggle (a click, the settings panel setting it) shows in the same frame's drawing.
#include "platform/scene/Component.h"
#include "platform/ui/ComponentLink.h"

namespace platform {
class Image;
class RectTransform;
class Text;
class Toggle;
}  // namespace platform

class ToggleSwitchLook : public platform::Component {
public:
    platform::ComponentLink<platform::Toggle> Switch;
    platform::ComponentLink<platform::RectTransform> Knob;
    platform::ComponentLink<platform::Text> StateLabel;
    float KnobOffX = -60.0f;
    float KnobOnX = 60.0f;
    platform::ComponentLink<platform::Image> Icon;
    int IconOnTexture = 0;
    int IconOffTexture = 0;

    void LateUpdate() override { Refresh(); }
    void Refresh() const;
};
