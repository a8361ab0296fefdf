/*
 * Creates the two idle panels as trees of styled elements under a given canvas. Each builder
 * follows the same path: make the panel object, add its panel component, build the children, and
 * store pointers to the children in that component before returning it. Decorations such as the
 * coin, the title and the icons are not recorded, so the panel component gets no handle to them
 * from here.
 */
#include "content/IdlePanelsBuilder.h"

#include "content/InterfaceStyle.h"
#include "panels/IdlePanel.h"
#include "panels/TipBoxRewardPanel.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/CustomButton.h"

namespace style = InterfaceStyle;
using platform::RectPlacement;
using platform::Transform;
using platform::Vector2;

namespace {

constexpr Vector2 CENTRE{0.5f, 0.5f};
constexpr Vector2 TOP{0.5f, 1.0f};
constexpr Vector2 TOP_RIGHT{1.0f, 1.0f};

}  // namespace

IdlePanel& IdlePanelsBuilder::BuildIdle(Transform& canvas) {
    // The false argument leaves out the full-screen touch image, so this overlay does not take the
    // pointer across the whole screen.
    platform::GameObject& object = style::PanelObject(canvas, IDLE, false);
    IdlePanel& panel = object.AddComponent<IdlePanel>();
    Transform& at = object.GetTransform();
    // In the room left of the money badge, wide enough for a level in the hundreds.
    panel.LevelNumberText =
        &style::SceneLabel(at, "LevelNumber", RectPlacement::At(TOP, {-220, -120}, {600, 110}), "LEVEL 1", 80);
    // Radius 50 is half the height of 100, which rounds the ends into a pill.
    platform::Image& badge = style::Plate(
        at, "CoinBadge", RectPlacement::At(TOP_RIGHT, {-200, -120}, {330, 100}), style::COIN_BADGE, 50);
    style::Icon(badge.GetTransform(), "Coin", RectPlacement::At({0, 0.5f}, {55, 0}, {86, 86}),
                InterfaceIcon::Coin);
    // Shifted 35 to the right of the badge's centre to leave room for the coin at the left edge.
    panel.TotalCoinText = &style::SceneLabel(badge.GetTransform(), "TotalCoin",
                                             RectPlacement::At(CENTRE, {35, 0}, {230, 90}), "0", 64);
    return panel;
}

TipBoxRewardPanel& IdlePanelsBuilder::BuildTipBoxReward(Transform& canvas) {
    platform::GameObject& object = style::PanelObject(canvas, TIP_BOX_REWARD, false);
    TipBoxRewardPanel& panel = object.AddComponent<TipBoxRewardPanel>();
    // The title, the value and both buttons are children of this card, so moving PopUpT carries
    // them all along. The card is created at HIDDEN_Y, not at its shown position.
    platform::Image& card = style::Plate(
        object.GetTransform(), "PopUp",
        RectPlacement::At(CENTRE, {0, TipBoxRewardPanel::HIDDEN_Y}, {860, 620}), style::CARD, 60);
    panel.PopUpT = &card.GetRectTransform();
    Transform& at = card.GetTransform();
    style::Label(at, "Title", RectPlacement::At(TOP, {0, -90}, {760, 100}), "TIP BOX", 76, style::PURPLE);
    panel.TipValueText = &style::Label(at, "TipValue", RectPlacement::At(CENTRE, {0, 40}, {700, 150}), "$0",
                                       120, style::GREEN_DEEP);
    panel.ButtonClaim = &style::Button(at, "ButtonClaim", RectPlacement::At({0.5f, 0}, {0, 120}, {560, 160}),
                                       style::GREEN, style::GREEN_DEEP, 80);
    // The mark and the caption hang on the button's own transform and so follow it. The caption
    // sits 40 right of the centre because the mark takes the left side.
    Transform& claim = panel.ButtonClaim->GetTransform();
    style::Icon(claim, "Video", RectPlacement::At({0, 0.5f}, {80, 0}, {90, 90}), InterfaceIcon::Play);
    style::SceneLabel(claim, "Text", RectPlacement::At(CENTRE, {40, 0}, {380, 140}), "CLAIM", 80);
    panel.ButtonClose =
        &style::Button(at, "ButtonClose", RectPlacement::At(TOP_RIGHT, {-30, -30}, {110, 110}), style::PINK,
                       style::PINK_DEEP, 55);
    style::Icon(panel.ButtonClose->GetTransform(), "Cross", RectPlacement::At(CENTRE, {}, {70, 70}),
                InterfaceIcon::Cross);
    return panel;
}
