/*
 * Assembles the main menu under a canvas and offers the money badge and the name field for use
 * elsewhere. Build makes the panel object and its MainMenuPanel first, then lets the local helpers
 * create one part each and stores the pointers they yield in the panel. The name field takes
 * another path: it is registered as a template and filled in on an object passed to
 * BuildNameField.
 */
#include "content/MainMenuBuilder.h"

#include "content/InterfaceAnchors.h"
#include "content/BannerClearance.h"
#include "content/InterfaceStyle.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/CustomButton.h"
#include "ui/MainMenuPanel.h"

namespace style = InterfaceStyle;
using platform::Color;
using platform::RectPlacement;
using platform::Transform;
using platform::Vector2;
using namespace InterfaceAnchors;

namespace {

constexpr float BADGE_HEIGHT = 110;

platform::Text& LevelBadge(Transform& root) {
    // Rounding by half of BADGE_HEIGHT makes the badge a pill, and it stays one if the height
    // changes. The label inside is returned, not the badge, because the panel needs the text.
    platform::Image& badge = style::Plate(root, MainMenuBuilder::LEVEL_BADGE,
                                          RectPlacement::At(TOP_LEFT, {210, -140}, {340, BADGE_HEIGHT}),
                                          MainMenuBuilder::LEVEL_BADGE_COLOR, BADGE_HEIGHT / 2);
    return style::Label(badge.GetTransform(), MainMenuBuilder::LEVEL_LABEL, RectPlacement::Stretch(),
                        "LEVEL 1", 62, MainMenuBuilder::LEVEL_TEXT_COLOR);
}

// A radius of 70 on a side of 140 makes the button a circle.
CustomButton& SettingsButton(Transform& root) {
    CustomButton& button = style::Button(root, MainMenuBuilder::SETTINGS_BUTTON,
                                         RectPlacement::At(TOP_RIGHT, {-115, -300}, {140, 140}),
                                         style::PURPLE, style::PURPLE_DARK, 70);
    style::Icon(button.GetTransform(), "GearIcon", RectPlacement::At({0.5f, 0.5f}, {}, {104, 104}),
                InterfaceIcon::Gear);
    return button;
}

// `label` is a reference to the caller's pointer, so Build has the caption written straight into
// panel.TextPlayButton; the panel must exist before this call.
CustomButton& PlayButton(Transform& root, platform::Text*& label) {
    CustomButton& button =
        style::Button(root, MainMenuBuilder::PLAY_BUTTON, RectPlacement::At(BOTTOM, {0, 380}, {780, 210}),
                      style::PINK, style::PINK_DEEP, 105);
    // Swipe mode leaves the button idle: it keeps its colours instead of the greyed look.
    button.Colors.DisabledColor = button.Colors.NormalColor;
    label = &style::SceneLabel(button.GetTransform(), MainMenuBuilder::PLAY_LABEL, RectPlacement::Stretch(),
                               MainMenuPanel::TAP_TO_PLAY, 84);
    return button;
}

void SwipeHand(Transform& root) {
    // Over the lower edge of the play button, clear of the doll; it sways inside a holder that
    // stands above the banner.
    platform::RectTransform& holder =
        style::Element(root, "SwipeHandHolder", RectPlacement::At(BOTTOM, {0, 250}, {170, 170}));
    holder.GetGameObject().AddComponent<BannerClearance>();
    // The hand starts 170 left of the holder's centre and sways by 340, so it ends 170 right of
    // it. One way takes 0.9 seconds, a full cycle 1.8. Only the hand is swayed, which leaves the
    // holder's own position alone.
    platform::Image& hand = style::Icon(holder.GetTransform(), MainMenuBuilder::SWIPE_HAND,
                                        RectPlacement::At(CENTRE, {-170, 0}, {170, 170}), InterfaceIcon::Hand);
    style::Sway(hand.GetRectTransform(), {340, 0}, 0.9f);
}

void BuildNameField(platform::GameObject& root) {
    // The rect comes first because Place needs it to set the position and size.
    auto& rect = root.AddComponent<platform::RectTransform>();
    platform::UiBuilder::Place(rect, RectPlacement::At(TOP, {0, -700}, {640, 110}));
    platform::Image& plate = root.AddComponent<platform::Image>();
    plate.Color = style::CARD;
    plate.CornerRadius = 55;
    platform::InputField& field = root.AddComponent<platform::InputField>();
    field.CharacterLimit = 16;
    // Stretches over the whole plate but 60 narrower, 30 at each side: 640 - 60 = 580 units for
    // the text. The typed text and the placeholder share this box, so they appear in the same
    // spot.
    const RectPlacement inside{{0, 0}, {1, 1}, {}, {-60, 0}, {0.5f, 0.5f}};
    field.TextComponent = &style::Label(root.GetTransform(), "Text", inside, "", 56, style::PURPLE);
    platform::Text& placeholder = style::Label(root.GetTransform(), "Placeholder", inside,
                                               MainMenuBuilder::NAME_PLACEHOLDER, 56, style::GREY);
    placeholder.Style = platform::FontStyle::Italic;
    field.Placeholder = &placeholder;
}

}  // namespace

// Returns the transform of the amount label, not of the badge, so that a caller can reach the text
// to update. The name is a parameter so that each caller can name its own badge.
Transform& MainMenuBuilder::MoneyBadge(Transform& parent, const char* badgeName) {
    constexpr float width = 320, coin = 96;
    platform::Image& badge =
        style::Plate(parent, badgeName, RectPlacement::At(TOP_RIGHT, {-210, -140}, {width, BADGE_HEIGHT}),
                     MONEY_BADGE_COLOR, BADGE_HEIGHT / 2);
    style::Icon(badge.GetTransform(), MONEY_ICON,
                RectPlacement::At({0, 0.5f}, {BADGE_HEIGHT / 2, 0}, {coin, coin}), InterfaceIcon::Coin);
    // The amount fills the badge right of the coin.
    const RectPlacement amount{{0, 0}, {1, 1}, {(coin + 10) / 2, 0}, {-(coin + 10), 0}, {0.5f, 0.5f}};
    return style::Label(badge.GetTransform(), MONEY_LABEL, amount, "0", 60, Color::White()).GetTransform();
}

MainMenuPanel& MainMenuBuilder::Build(Transform& canvas, GameMechanics mechanic) {
    // The true argument adds a transparent image that takes the pointer everywhere on the panel,
    // not only on its buttons.
    platform::GameObject& object = style::PanelObject(canvas, PANEL, true);
    Transform& root = object.GetTransform();
    MainMenuPanel& panel = object.AddComponent<MainMenuPanel>();
    panel.LevelNumber = &LevelBadge(root);
    // MoneyBadge returns a transform, so the text is fetched from the object that carries it.
    panel.CoinCount = MoneyBadge(root, MONEY_BADGE).GetGameObject().GetComponent<platform::Text>();
    panel.ButtonSettings = &SettingsButton(root);
    style::SceneLabel(root, TITLE, RectPlacement::At(TOP, {0, -500}, {1000, 220}), "DOLL CLUB", 160);
    panel.ButtonPlay = &PlayButton(root, panel.TextPlayButton);
    // Only the swipe mechanic gets the moving hand; with any other value no holder is created.
    if (mechanic == GameMechanics::Swipe) SwipeHand(root);
    panel.ButtonSkins = &style::Button(root, SKINS_BUTTON, RectPlacement::At({0, 0}, {150, 150}, {170, 170}),
                                       style::PURPLE, style::PURPLE_DARK, 40);
    return panel;
}

void MainMenuBuilder::RegisterNameField(platform::Engine& engine) {
    // Only the function's address is handed over; no field is built at this point.
    engine.Templates().Register(NAME_FIELD_TEMPLATE, &BuildNameField);
}
