/*
 * Makes the styled elements that panel builders put together, each helper building on a simpler
 * one: Button on GradientPlate, that on Plate, and SceneLabel on Label. The plain pieces let
 * touches through, and only Button and a PanelObject with a touch area turn them on. All helpers
 * return references to objects placed under the given parent, so callers can adjust them further.
 */
#include "content/InterfaceStyle.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/CustomButton.h"

using platform::Color;
using platform::RectPlacement;
using platform::UiBuilder;

namespace InterfaceStyle {

platform::RectTransform& Element(platform::Transform& parent, const std::string& name,
                                 const RectPlacement& placement) {
    return UiBuilder::CreateElement(parent, name, placement);
}

platform::Image& Plate(platform::Transform& parent, const std::string& name, const RectPlacement& placement,
                       Color color, float radius) {
    platform::Image& plate = UiBuilder::CreateImage(parent, name, placement, color);
    plate.CornerRadius = radius;
    // Decoration must not take touches meant for a button beneath it.
    plate.RaycastTarget = false;
    return plate;
}

platform::Image& GradientPlate(platform::Transform& parent, const std::string& name,
                               const RectPlacement& placement, Color top, Color bottom, float radius) {
    platform::Image& plate = Plate(parent, name, placement, top, radius);
    // The plate's own colour serves as the upper end of the gradient, so only the lower one is set
    // here.
    plate.UseGradient = true;
    plate.GradientColor = bottom;
    return plate;
}

platform::Text& Label(platform::Transform& parent, const std::string& name, const RectPlacement& placement,
                      const std::string& text, float size, Color color) {
    platform::Text& label = UiBuilder::CreateText(parent, name, placement, text, size);
    label.Style = platform::FontStyle::Bold;
    label.Color = color;
    label.Wrap = false;
    label.RaycastTarget = false;
    return label;
}

platform::Text& SceneLabel(platform::Transform& parent, const std::string& name,
                           const RectPlacement& placement, const std::string& text, float size) {
    platform::Text& label = Label(parent, name, placement, text, size, Color::White());
    label.OutlineColor = OUTLINE;
    // Outline and shadow grow with the text: size 90 gives an outline of 5 and a shadow 9 units
    // down.
    label.OutlineWidth = size / 18.0f;
    label.ShadowColor = Color{0, 0, 0, 0.35f};
    label.ShadowOffset = {0, -size / 10.0f};
    return label;
}

platform::Image& Icon(platform::Transform& parent, const std::string& name, const RectPlacement& placement,
                      InterfaceIcon icon) {
    platform::Image& image = UiBuilder::CreateImage(parent, name, placement, Color::White());
    InterfaceIcons::Apply(image, icon);
    image.RaycastTarget = false;
    return image;
}

CustomButton& Button(platform::Transform& parent, const std::string& name, const RectPlacement& placement,
                     Color top, Color bottom, float radius) {
    platform::Image& plate = GradientPlate(parent, name, placement, top, bottom, radius);
    // Plate switched touches off; without this the button would get none.
    plate.RaycastTarget = true;
    CustomButton& button = plate.GetGameObject().AddComponent<CustomButton>();
    button.Colors.PressedColor = PRESSED_TINT;
    return button;
}

// The end points are fixed at the call, from where the element stands then. Place it first: at {0,
// 100} with offset {0, 20} it swings between 100 and 120, and a later call in mid-swing would
// start from the point reached.
platform::TweenHandle Sway(platform::RectTransform& rect, platform::Vector2 offset, float seconds) {
    const platform::Vector2 start = rect.AnchoredPosition();
    platform::RectTransform* target = &rect;
    return rect.GetEngine()
        .Tweens()
        .To(
            rect.Watch(), [target] { return target->AnchoredPosition(); },
            [target](platform::Vector2 at) { target->SetAnchoredPosition(at); }, start + offset, seconds)
        .SetEase(platform::Ease::InOutQuad)
        .SetLoops(-1, platform::LoopType::Yoyo);
}

platform::GameObject& PanelObject(platform::Transform& parent, const std::string& name, bool touchArea) {
    platform::RectTransform& rect = Element(parent, name, RectPlacement::Stretch());
    platform::GameObject& object = rect.GetGameObject();
    // The group is added with or without a touch area.
    object.AddComponent<platform::CanvasGroup>();
    if (touchArea) {
        platform::Image& area = object.AddComponent<platform::Image>();
        // Fully transparent, so the area takes the pointer without showing.
        area.Color = Color{0, 0, 0, 0};
        area.RaycastTarget = true;
    }
    return object;
}

}  // namespace InterfaceStyle
