/*
 * Builds the run's HUD under a canvas: the helpers create the elements, and pointers to those the
 * game drives later go into the HudPanel component on the panel's root. Build adds that component
 * first, because the helpers write into it and the gauge's tuck component keeps a pointer to it.
 * The gauge hangs in a group of its own so that it can move without the rest.
 */
#include "content/HudBuilder.h"

#include <string>

#include "content/HudStyleBarTuck.h"
#include "content/InterfaceAnchors.h"
#include "content/InterfaceStyle.h"
#include "content/MainMenuBuilder.h"
#include "input/HudPanel.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/CustomButton.h"

namespace style = InterfaceStyle;
using platform::Color;
using platform::RectPlacement;
using platform::Transform;
using platform::Vector2;
using namespace InterfaceAnchors;

namespace {

// 30 + 230 = 260, so the rim covers 30 to 490 across. Rim, track and label all take their middle
// from here.
constexpr float STYLE_X = 30 + 460 / 2.0f;  // the gauge's middle, its rim 30 units off the left edge

platform::Slider& ScoreSlider(Transform& panel, HudPanel& hud) {
    // Held in a group of its own, which leaves the screen at the finish.
    platform::RectTransform& group = style::Element(panel, HudBuilder::STYLE_BAR, RectPlacement::Stretch());
    group.GetGameObject().AddComponent<HudStyleBarTuck>().Panel = &hud;
    Transform& root = group.GetTransform();
    // A pink rim around a light track; the fill grows from the left with the doll's style score. In
    // the top-left corner, level with the money: below it the far end of the track shows what comes.
    style::Plate(root, "ScoreSliderRim", RectPlacement::At(TOP_LEFT, {STYLE_X, -140}, {460, 68}), style::PINK_DEEP,
                 34);
    // The track is 16 units smaller than the rim both ways, which leaves 8 units of pink on each
    // side. Its corner radius of 26 is the rim's 34 less those 8, so the two curves stay parallel.
    platform::Image& track =
        style::Plate(root, HudBuilder::SCORE_SLIDER, RectPlacement::At(TOP_LEFT, {STYLE_X, -140}, {444, 52}),
                     Color{1, 0.93f, 0.97f, 1}, 26);
    platform::Slider& slider = track.GetGameObject().AddComponent<platform::Slider>();
    slider.MinValue = 0;
    slider.MaxValue = 10;
    slider.WholeNumbers = true;
    // A display, not a control: the drag underneath steers the doll.
    slider.Interactable = false;
    // A slider that is not interactable shows its disabled colour, and white leaves the gauge
    // untinted.
    slider.Colors.DisabledColor = Color::White();
    // Stretched over the track but 12 units smaller both ways: 432 by 40 inside 444 by 52, a
    // margin of 6 all round the fill.
    const RectPlacement area{{0, 0}, {1, 1}, {}, {-12, -12}, {0.5f, 0.5f}};
    platform::RectTransform& fillArea = style::Element(track.GetTransform(), "FillArea", area);
    platform::Image& fill = style::GradientPlate(fillArea.GetTransform(), "Fill", RectPlacement::Stretch(),
                                                 style::PINK, style::PINK_DEEP, 24);
    // The fill has to be assigned before the visuals are updated, or the update has nothing to
    // size.
    slider.FillRect = &fill.GetRectTransform();
    slider.UpdateVisuals();
    style::SceneLabel(root, "ScoreLabel", RectPlacement::At(TOP_LEFT, {STYLE_X, -72}, {400, 60}), "STYLE", 46);
    return slider;
}

platform::GameObject& Guide(Transform& root, const char* name, const char* text, Vector2 sway, bool loop) {
    // Below her feet as the run camera sees her, above the banner.
    platform::RectTransform& guide =
        style::Element(root, name, RectPlacement::At(CENTRE, {0, -560}, {800, 360}));
    Transform& at = guide.GetTransform();
    style::Plate(at, "Track", RectPlacement::At(CENTRE, {0, 40}, {600, 26}), Color{1, 1, 1, 0.6f}, 13);
    // Starts half the sway left of the middle: for 360 that is x = -180, so a full stroke ends at
    // 180, within the track's -300 to 300.
    platform::Image& hand = style::Icon(at, "Hand", RectPlacement::At(CENTRE, {-sway.x / 2, -20}, {200, 200}),
                                        InterfaceIcon::Hand);
    style::Sway(hand.GetRectTransform(), sway, 0.8f);
    // A second sway across at twice the pace traces a loop with the first.
    if (loop) style::Sway(hand.GetRectTransform(), {0, 120}, 0.4f);
    style::SceneLabel(at, "GuideText", RectPlacement::At(CENTRE, {0, 160}, {800, 90}), text, 64);
    return guide.GetGameObject();
}

void MoneyIcons(Transform& root, HudPanel& hud) {
    for (int i = 0; i < HudBuilder::MONEY_ICONS; ++i) {
        platform::Image& icon = style::Icon(root, "FlyingMoney" + std::to_string(i),
                                            RectPlacement::At({0, 0}, {}, {90, 90}), InterfaceIcon::Coin);
        // Disabling the image hides the coin while its object stays in place, ready in the list.
        icon.SetEnabled(false);
        hud.MoneyList.push_back(&icon);
    }
}

void Offer(Transform& root, HudPanel& hud) {
    hud.OfferValueBG = &style::Plate(root, "OfferValueBG", RectPlacement::At(CENTRE, {0, 200}, {420, 130}),
                                     style::PURPLE_DARK, 65);
    hud.OfferValueText =
        &style::SceneLabel(root, "OfferValueText", RectPlacement::At(CENTRE, {0, 200}, {420, 130}), "$0", 72);
    hud.ButtonOfferAccept =
        &style::Button(root, "ButtonOfferAccept", RectPlacement::At(CENTRE, {-150, 20}, {260, 120}),
                       style::GREEN, style::GREEN_DEEP, 60);
    style::SceneLabel(hud.ButtonOfferAccept->GetTransform(), "Text", RectPlacement::Stretch(), "TAKE", 52);
    // With centres at -150 and 150 and widths of 260, the two buttons end at -20 and 20, a gap of
    // 40.
    hud.ButtonOfferDecline =
        &style::Button(root, "ButtonOfferDecline", RectPlacement::At(CENTRE, {150, 20}, {260, 120}),
                       style::GREY, Color{0.55f, 0.52f, 0.58f, 1}, 60);
    style::SceneLabel(hud.ButtonOfferDecline->GetTransform(), "Text", RectPlacement::Stretch(), "NO", 52);
}

}  // namespace

HudPanel& HudBuilder::Build(Transform& canvas) {
    platform::GameObject& object = style::PanelObject(canvas, PANEL, true);
    Transform& root = object.GetTransform();
    HudPanel& hud = object.AddComponent<HudPanel>();
    Transform& amount = MainMenuBuilder::MoneyBadge(root, MONEY_BADGE);
    hud.TotalCoinText = amount.GetGameObject().GetComponent<platform::Text>();
    // MoneyBadge returns the amount, so the coin is looked up through the amount's parent. If it
    // is not found, the target keeps its default.
    if (Transform* coin = amount.Parent()->Find(MainMenuBuilder::MONEY_ICON))
        hud.MoneyTargetTransform = coin->GetGameObject().GetComponent<platform::RectTransform>();
    hud.ScoreSlider = &ScoreSlider(root, hud);
    hud.GuideType = GuideTypes::Swipe;
    // The third entry is an empty element, not a null, so the list can be handled alike
    // throughout.
    hud.SwipeGuides = {&Guide(root, SWIPE_GUIDE, GUIDE_TEXT, {360, 0}, false),
                       &Guide(root, INFINITY_GUIDE, "SWIPE LEFT AND RIGHT", {360, 0}, true),
                       &style::Element(root, NO_GUIDE, RectPlacement::Stretch()).GetGameObject()};
    Offer(root, hud);
    MoneyIcons(root, hud);
    return hud;
}
