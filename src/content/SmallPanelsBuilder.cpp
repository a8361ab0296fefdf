/*
 * Creates three independent panels, each with its own object under the canvas, and returns the
 * component that drives it. The message and banner components receive a pointer to the label or
 * strip they work with, while the loading component has no field set here. The methods share no
 * state and can be called in any order.
 */
#include "content/SmallPanelsBuilder.h"

#include "content/InterfaceStyle.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/BannerBackgroundPanel.h"
#include "ui/LoadingPanel.h"
#include "ui/MessageBroadcastPanel.h"

namespace style = InterfaceStyle;
using platform::RectPlacement;
using platform::Transform;

LoadingPanel& SmallPanelsBuilder::BuildLoading(Transform& canvas) {
    platform::GameObject& object = style::PanelObject(canvas, LOADING_PANEL, true);
    style::GradientPlate(object.GetTransform(), "Background", RectPlacement::Stretch(), style::PINK,
                         style::PURPLE, 0);
    style::SceneLabel(object.GetTransform(), "LoadingText", RectPlacement::At({0.5f, 0.5f}, {}, {900, 160}),
                      "LOADING...", 96);
    // The component goes on last, when the background and the text are already children of its
    // object.
    return object.AddComponent<LoadingPanel>();
}

MessageBroadcastPanel& SmallPanelsBuilder::BuildMessage(Transform& canvas) {
    platform::GameObject& object = style::PanelObject(canvas, MESSAGE_PANEL, false);
    MessageBroadcastPanel& panel = object.AddComponent<MessageBroadcastPanel>();
    platform::Text& label = style::SceneLabel(object.GetTransform(), MESSAGE_LABEL,
                                              RectPlacement::At({0.5f, 0.5f}, {0, -80}, {1000, 200}), "", 96);
    // Text wider than the label's 1000 units breaks onto another line instead of running past the
    // sides.
    label.Wrap = true;
    panel.TextMessage = &label;
    return panel;
}

BannerBackgroundPanel& SmallPanelsBuilder::BuildBanner(Transform& canvas) {
    platform::GameObject& object = style::PanelObject(canvas, BANNER_PANEL, false);
    BannerBackgroundPanel& panel = object.AddComponent<BannerBackgroundPanel>();
    // The anchors span the parent's bottom edge from x 0 to 1, so a width of 0 means no difference
    // from the parent's width. The pivot at the bottom centre makes a change of height grow the
    // strip upwards, with its lower edge staying in place.
    const RectPlacement strip{{0, 0}, {1, 0}, {}, {0, BANNER_DEFAULT_HEIGHT}, {0.5f, 0}};
    panel.BannerBg = &style::Plate(object.GetTransform(), "BannerStrip", strip, style::PURPLE_DARK, 0);
    panel.BannerBg->RaycastTarget = true;  // taps on the strip do not reach the game below it
    return panel;
}
