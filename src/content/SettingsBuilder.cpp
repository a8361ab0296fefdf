/*
 * Lays out the settings screen under the canvas and wires its two toggles and its close button
 * into a SettingsPanel. Build makes the backdrop, the card and the header, then calls Row for each
 * setting; Row makes the plate, badge and label and calls Switch for the control itself. Switch
 * puts a CustomToggle and a ToggleSwitchLook on the same object, and Row later fetches that look
 * again to add a second icon. What a toggle does to sound or vibration is not decided here.
 */
#include "content/SettingsBuilder.h"

#include <optional>

#include "content/InterfaceAnchors.h"
#include "content/InterfaceIcons.h"
#include "content/InterfaceStyle.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/CustomButton.h"
#include "ui/CustomToggle.h"
#include "ui/SettingsPanel.h"
#include "ui/ToggleSwitchLook.h"

namespace style = InterfaceStyle;
using platform::Color;
using platform::RectPlacement;
using platform::Transform;
using namespace InterfaceAnchors;

namespace {

// The centre is 150 in from the row's right edge and half the width is 115, so 35 stays free
// there, the same as to the left of the icon badge (95 - 60). The pieces are laid out in the on
// state: fill shown, text "ON", knob to the right.
CustomToggle& Switch(Transform& row, const char* name) {
    platform::RectTransform& rect =
        style::Element(row, name, RectPlacement::At({1, 0.5f}, {-150, 0}, {230, 110}));
    Transform& at = rect.GetTransform();
    // The first image is the background the panel shows while the switch is off.
    style::Plate(at, "OffBackground", RectPlacement::Stretch(), style::GREY, 55);
    platform::Image& on =
        style::GradientPlate(at, "OnFill", RectPlacement::Stretch(), style::GREEN, style::GREEN_DEEP, 55);
    on.RaycastTarget = true;  // takes the click on or off (it is only hidden while off)
    platform::Text& state =
        style::SceneLabel(at, "State", RectPlacement::At(CENTRE, {-40, 0}, {120, 80}), "ON", 38);
    platform::Image& knob =
        style::Plate(at, "Knob", RectPlacement::At(CENTRE, {60, 0}, {90, 90}), Color::White(), 45);
    knob.Shape = platform::ImageShape::Ellipse;
    CustomToggle& toggle = rect.GetGameObject().AddComponent<CustomToggle>();
    // The green fill is both the mark that shows the on state and the graphic that takes the
    // pressed tint.
    toggle.Checkmark = &on;
    toggle.TargetGraphic = &on;
    toggle.Colors.PressedColor = style::PRESSED_TINT;
    ToggleSwitchLook& look = rect.GetGameObject().AddComponent<ToggleSwitchLook>();
    look.Switch = &toggle;
    look.Knob = &knob.GetRectTransform();
    look.StateLabel = &state;
    // The two places mirror each other, and KnobOnX must equal the x the knob was built with. Half
    // the switch is 115 wide and the knob reaches 60 + 45 = 105, so it keeps a rim of 10 at either
    // end, as it does above and below.
    look.KnobOffX = -60;
    look.KnobOnX = 60;
    return toggle;
}

// A row: its icon badge, its label and its switch; with `offIcon` the badge shows that icon while the
// switch is off.
CustomToggle& Row(Transform& card, const char* name, const char* text, InterfaceIcon icon, float y,
                  std::optional<InterfaceIcon> offIcon = std::nullopt) {
    // The y counts down from the card's top edge to the row's centre, so it is negative.
    platform::Image& row =
        style::Plate(card, std::string(name) + "Row", RectPlacement::At({0.5f, 1}, {0, y}, {760, 170}),
                     Color{0.96f, 0.90f, 0.95f, 1}, 40);
    Transform& at = row.GetTransform();
    platform::Image& badge =
        style::GradientPlate(at, "IconBadge", RectPlacement::At({0, 0.5f}, {95, 0}, {120, 120}),
                             style::PURPLE, style::PURPLE_DARK, 60);
    platform::Image& iconImage =
        style::Icon(badge.GetTransform(), "Icon", RectPlacement::At(CENTRE, {}, {92, 92}), icon);
    // The label spans 180 to 480 from the row's left edge and the switch begins at 760 - 265 =
    // 495, so a longer name or larger type soon runs into the switch.
    platform::Text& label = style::Label(at, "Label", RectPlacement::At({0, 0.5f}, {330, 0}, {300, 100}),
                                         text, 56, style::PURPLE);
    label.Alignment = platform::TextAnchor::MiddleLeft;
    CustomToggle& toggle = Switch(at, name);
    if (offIcon) {
        // Used without a check because Switch adds this component to the toggle's own object. The
        // on texture is read from the image while it still shows the icon it was made with; only
        // the off texture needs a lookup. Without an off icon these three fields stay unset.
        ToggleSwitchLook& look = *toggle.GetGameObject().GetComponent<ToggleSwitchLook>();
        look.Icon = &iconImage;
        look.IconOnTexture = iconImage.TextureId;
        look.IconOffTexture = InterfaceIcons::TextureId(iconImage.GetEngine(), *offIcon);
    }
    return toggle;
}

}  // namespace

SettingsPanel& SettingsBuilder::Build(Transform& canvas) {
    platform::GameObject& object = style::PanelObject(canvas, PANEL, false);
    Transform& root = object.GetTransform();
    // Made before the card so that it lies behind it.
    platform::Image& backdrop = style::Plate(root, "Backdrop", RectPlacement::Stretch(), style::SHADE, 0);
    backdrop.RaycastTarget = true;  // the menu below takes no touches while the settings are open
    SettingsPanel& panel = object.AddComponent<SettingsPanel>();

    platform::Image& card =
        style::Plate(root, CARD, RectPlacement::At(CENTRE, {0, 60}, {880, 820}), style::CARD, 64);
    Transform& at = card.GetTransform();
    platform::Image& header = style::GradientPlate(
        at, "Header", RectPlacement::At({0.5f, 1}, {0, -90}, {880, 180}), style::PINK, style::PINK_DEEP, 64);
    style::SceneLabel(header.GetTransform(), "Title", RectPlacement::Stretch(), "SETTINGS", 84);
    // Rows are 170 high and 210 apart, which leaves 40 between them: this one spans 235 to 405
    // below the card's top, the next 445 to 615. The hint takes 710 to 770, so a third row at the
    // same step would cover it unless the card grows.
    panel.ToggleSound = &Row(at, SOUND_TOGGLE, "SOUND", InterfaceIcon::Sound, -320, InterfaceIcon::SoundOff);
    panel.ToggleVibration = &Row(at, VIBRATION_TOGGLE, "VIBRATION", InterfaceIcon::Vibration, -530);
    style::Label(at, "Hint", RectPlacement::At({0.5f, 0}, {0, 80}, {760, 60}), "Changes are saved at once",
                 36, style::GREY);

    // The centre is 20 inside the card's corner and the radius is 65, so the button sticks out by
    // 45 at the top and right. It follows the header so that it lies over it.
    panel.ButtonClose = &style::Button(at, CLOSE_BUTTON, RectPlacement::At({1, 1}, {-20, -20}, {130, 130}),
                                       style::PURPLE, style::PURPLE_DARK, 65);
    style::Icon(panel.ButtonClose->GetTransform(), "Cross", RectPlacement::At(CENTRE, {}, {96, 96}),
                InterfaceIcon::Cross);
    return panel;
}
