/*
 * Assembles the tutorial panel under a canvas and hands its moving parts to the TutorialPanel
 * component. Build makes the panel object, its background and a scaled sheet, then adds one card
 * per CARDS entry and the play button to that sheet. The panel receives pointers to the cards and
 * the button, so it can move them later; their starting heights come from its own constants.
 */
#include "content/TutorialBuilder.h"

#include <array>

#include "content/InterfaceAnchors.h"
#include "content/InterfaceStyle.h"
#include "panels/TutorialPanel.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/CustomButton.h"

namespace style = InterfaceStyle;
using platform::Color;
using platform::RectPlacement;
using platform::Transform;
using namespace InterfaceAnchors;

namespace {

struct CardContent {
    InterfaceIcon icon;
    const char* line;
};
// The order matters: the index of an entry also picks its starting height in STEPS_INITIAL_POS and
// its place in the panel's Steps.
constexpr std::array<CardContent, 3> CARDS{{
    {InterfaceIcon::Hand, "Swipe left and right to steer"},
    {InterfaceIcon::Coin, "Collect money on the track"},
    {InterfaceIcon::Play, "Pick the doors that make her shine"},
}};

// The index must be from 0 to 2, as neither array is checked. The returned rectangle is the whole
// card, so moving it carries the badge and the text along.
platform::RectTransform& Card(Transform& sheet, int index) {
    const CardContent& content = CARDS[static_cast<std::size_t>(index)];
    platform::Image& card = style::Plate(
        sheet, "Step" + std::to_string(index),
        RectPlacement::At(CENTRE, {0, TutorialPanel::STEPS_INITIAL_POS[static_cast<std::size_t>(index)]},
                          {900, 560}),
        style::CARD, 60);
    Transform& at = card.GetTransform();
    platform::Image& badge =
        style::GradientPlate(at, "IconBadge", RectPlacement::At({0.5f, 1}, {0, -170}, {230, 230}),
                             style::PINK, style::PINK_DEEP, 115);
    style::Icon(badge.GetTransform(), "Icon", RectPlacement::At(CENTRE, {}, {170, 170}), content.icon);
    platform::Text& line = style::Label(at, "Text", RectPlacement::At({0.5f, 0}, {0, 130}, {800, 160}),
                                        content.line, 58, style::PURPLE);
    line.Wrap = true;
    return card.GetRectTransform();
}

}  // namespace

TutorialPanel& TutorialBuilder::Build(Transform& canvas) {
    platform::GameObject& object = style::PanelObject(canvas, PANEL, false);
    // The panel's own image is the background the intro darkens; it also keeps touches off the game.
    platform::Image& background = object.AddComponent<platform::Image>();
    // Black with zero alpha: the background starts fully transparent.
    background.Color = Color{0, 0, 0, 0};
    TutorialPanel& panel = object.AddComponent<TutorialPanel>();
    platform::RectTransform& sheet =
        style::Element(object.GetTransform(), "Sheet", RectPlacement::At(CENTRE, {}, {1080, 1920}));
    // Scales positions as well as sizes: a card 900 wide covers 702 canvas units, and one at
    // height 750 appears at 585. The panel can thus work in unscaled sheet units.
    sheet.GetTransform().SetLocalScale({SHEET_SCALE, SHEET_SCALE, 1});
    // The limit must match the number of entries in CARDS. Cards are pushed in index order, so
    // Steps[i] is the card named Step followed by i.
    for (int i = 0; i < 3; ++i) panel.Steps.push_back(&Card(sheet.GetTransform(), i));
    panel.ButtonPlay =
        &style::Button(sheet.GetTransform(), "ButtonPlay",
                       RectPlacement::At(CENTRE, {0, TutorialPanel::BUTTON_PLAY_INITIAL_POS}, {640, 190}),
                       style::GREEN, style::GREEN_DEEP, 95);
    style::SceneLabel(panel.ButtonPlay->GetTransform(), "Text", RectPlacement::Stretch(), "PLAY", 88);
    return panel;
}
