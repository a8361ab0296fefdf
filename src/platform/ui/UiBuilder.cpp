/*
 * Assembles interface objects in layers: CreateElement makes a child object with a placed
 * RectTransform, CreateImage and CreateText add one graphic to such an element, and the button and
 * joystick builders combine those pieces. Parts of a control are nested as children, so they
 * follow the control's own transform. Only the outermost graphic of a control is left as a pointer
 * target.
 */
#include "platform/ui/UiBuilder.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

Canvas& UiBuilder::CreateCanvas(Scene& scene, const std::string& name, int sortOrder) {
    GameObject& object = scene.CreateObject(name);
    object.AddComponent<RectTransform>();
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SortOrder = sortOrder;
    return canvas;
}

void UiBuilder::Place(RectTransform& rect, const RectPlacement& placement) {
    rect.AnchorMin = placement.AnchorMin;
    rect.AnchorMax = placement.AnchorMax;
    rect.Pivot = placement.Pivot;
    rect.SizeDelta = placement.Size;
    // Position goes last, so the setter runs with the new anchors, pivot and size already on the
    // rect.
    rect.SetAnchoredPosition(placement.Position);
}

RectTransform& UiBuilder::CreateElement(Transform& parent, const std::string& name,
                                        const RectPlacement& placement) {
    // The new object joins the scene of its parent, so callers pass only the parent.
    GameObject& object = parent.GetGameObject().GetScene().CreateObject(name, &parent);
    RectTransform& rect = object.AddComponent<RectTransform>();
    Place(rect, placement);
    return rect;
}

Image& UiBuilder::CreateImage(Transform& parent, const std::string& name, const RectPlacement& placement,
                              Color color) {
    Image& image = CreateElement(parent, name, placement).GetGameObject().AddComponent<Image>();
    image.Color = color;
    return image;
}

Text& UiBuilder::CreateText(Transform& parent, const std::string& name, const RectPlacement& placement,
                            const std::string& text, float fontSize) {
    Text& label = CreateElement(parent, name, placement).GetGameObject().AddComponent<Text>();
    label.SetText(text);
    label.FontSize = fontSize;
    return label;
}

Button& UiBuilder::CreateButton(Transform& parent, const std::string& name, const RectPlacement& placement,
                                Color color, const std::string& label) {
    Image& image = CreateImage(parent, name, placement, color);
    Button& button = image.GetGameObject().AddComponent<Button>();
    // The image on the button's own object is the tint target, so UiDrawer multiplies the button's
    // current tint into `color`.
    button.TargetGraphic = &image;
    if (!label.empty()) {
        // The font size follows the placement: a height of 100 gives 45. Size.y is a size delta,
        // so this matches the real height when the vertical anchors coincide.
        Text& text = CreateText(image.GetTransform(), name + " Label", RectPlacement::Stretch(), label,
                                placement.Size.y * 0.45f);
        // Pointer hits over the label fall through to the button's image.
        text.RaycastTarget = false;
    }
    return button;
}

Joystick& UiBuilder::CreateJoystick(Transform& parent, const std::string& name,
                                    const RectPlacement& placement, float ringSize) {
    // The area paints nothing, yet it still receives touches, because the hit test looks at
    // RaycastTarget and the rectangle, not at the colour.
    Image& area = CreateImage(parent, name, placement, Color::Clear());
    Joystick& joystick = area.GetGameObject().AddComponent<Joystick>();
    Image& ring =
        CreateImage(area.GetTransform(), name + " Ring",
                    RectPlacement::At({0.5f, 0.5f}, {}, {ringSize, ringSize}), Color(1, 1, 1, 0.35f));
    ring.Shape = ImageShape::Ellipse;
    ring.RaycastTarget = false;
    // The knob is a child of the ring, so moving the ring carries the knob along. A ring of 150
    // gets a knob of 50.
    Image& knob = CreateImage(ring.GetTransform(), name + " Knob",
                              RectPlacement::At({0.5f, 0.5f}, {}, {ringSize / 3.0f, ringSize / 3.0f}),
                              Color(1, 1, 1, 0.85f));
    knob.Shape = ImageShape::Ellipse;
    knob.RaycastTarget = false;
    joystick.Background = &ring.GetRectTransform();
    joystick.Handle = &knob.GetRectTransform();
    return joystick;
}

}  // namespace platform
