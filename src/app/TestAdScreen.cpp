/*
 * Shows the test ad network's state on a canvas of its own: a banner strip at the bottom and a
 * full-screen page with a title, a countdown and a close button. Create places the component in
 * the surviving scene and has Build make the widgets once. From then on LateUpdate reads the
 * network and shows, hides and fills them. The close button only tells the network; the page
 * disappears when LateUpdate next finds no full-screen ad showing.
 */
#include "app/TestAdScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SurvivingScene.h"
#include "platform/services/TestAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

using platform::Color;
using platform::RectPlacement;
using platform::UiBuilder;

namespace app {

namespace {

constexpr float CLOSE_BUTTON_SIZE = 140;

platform::Text& Label(platform::Transform& parent, const char* name, const RectPlacement& placement,
                      float fontSize) {
    platform::Text& label = UiBuilder::CreateText(parent, name, placement, "", fontSize);
    label.Style = platform::FontStyle::Bold;
    label.Wrap = false;
    // Labels take no presses, so one lying over a button or the overlay does not get in its way.
    label.RaycastTarget = false;
    return label;
}

}  // namespace

TestAdScreen& TestAdScreen::Create(platform::Engine& engine) {
    platform::Scene& scene = platform::SurvivingScene::Of(engine);
    TestAdScreen& screen = scene.CreateObject(OBJECT_NAME).AddComponent<TestAdScreen>();
    // The widgets exist only after this call; LateUpdate does nothing while their pointers are
    // null.
    screen.Build();
    return screen;
}

void TestAdScreen::Build() {
    platform::Canvas& canvas = UiBuilder::CreateCanvas(GetScene(), CANVAS, SORT_ORDER);
    mCanvas = &canvas;
    platform::Transform& root = canvas.GetTransform();

    // The strip is the border; the light face covers all of it but a thin edge, and the label sits on
    // the face, so the banner reads as a test placement on screenshots.
    platform::Image& banner =
        UiBuilder::CreateImage(root, BANNER, {{0, 0}, {1, 0}, {}, {0, 100}, {0.5f, 0}}, BANNER_BORDER_COLOR);
    // Neither the strip nor its face takes presses, so the banner does not block the interface
    // beneath it.
    banner.RaycastTarget = false;
    // Anchored to all four corners, the face has a size relative to the strip: taking off twice
    // the border leaves one border width on each side.
    platform::Image& face = UiBuilder::CreateImage(
        banner.GetTransform(), "AdBannerFace",
        {{0, 0}, {1, 1}, {}, {-2 * BANNER_BORDER, -2 * BANNER_BORDER}, {0.5f, 0.5f}}, BANNER_COLOR);
    face.RaycastTarget = false;
    platform::Text& label =
        Label(face.GetTransform(), BANNER_LABEL, RectPlacement::Stretch(), BANNER_LABEL_MAX_SIZE);
    label.SetText(BANNER_TEXT);
    label.Color = BANNER_LABEL_COLOR;
    mBanner = &banner;
    mBannerLabel = &label;

    // The overlay catches every press: nothing below it reacts while an ad is open.
    platform::Image& overlay =
        UiBuilder::CreateImage(root, FULL_SCREEN, RectPlacement::Stretch(), OVERLAY_COLOR);
    mFullScreen = &overlay;
    platform::Transform& page = overlay.GetTransform();
    mTitle = &Label(page, TITLE, RectPlacement::At({0.5f, 0.5f}, {0, 260}, {1000, 120}), 72);
    mCountdown = &Label(page, COUNTDOWN, RectPlacement::At({0.5f, 0.5f}, {0, 0}, {1000, 200}), 120);
    // The centre is given from the bottom-left of the reference canvas, but the button is anchored
    // top right. Subtracting the reference size turns it into an offset from that corner: on a
    // 1080 wide reference, x = 980 becomes -100. The button so keeps its distance from the corner
    // on other screen shapes.
    const platform::Vector2 fromCorner{CLOSE_BUTTON_CENTRE.x - platform::Canvas::REFERENCE_WIDTH,
                                       CLOSE_BUTTON_CENTRE.y - platform::Canvas::REFERENCE_HEIGHT};
    platform::Button& close = UiBuilder::CreateButton(
        page, CLOSE_BUTTON, RectPlacement::At({1, 1}, fromCorner, {CLOSE_BUTTON_SIZE, CLOSE_BUTTON_SIZE}),
        CLOSE_COLOR, "X");
    if (auto* look = close.GetGameObject().GetComponent<platform::Image>())
        look->Shape = platform::ImageShape::Ellipse;
    platform::Engine& engine = GetEngine();
    // Captures the engine rather than this component, so the engine must outlive the button.
    close.OnClick.Subscribe([&engine] { platform::TestAdNetwork::Get(engine).CloseFullScreenAd(); });

    // Starts hidden. This component sits on a separate object, so it still updates and can switch
    // the canvas on.
    canvas.GetGameObject().SetActive(false);
}

void TestAdScreen::PlaceBanner(int pixelHeight) const {
    const float scale = mCanvas->ScaleFactor();
    // The scale is a divisor below, so a canvas without a usable one leaves the banner as it was.
    if (scale <= 0) return;
    platform::RectTransform& rect = *mBanner->GetGameObject().GetComponent<platform::RectTransform>();
    // Turns screen pixels into canvas units: 150 pixels at a scale of 1.5 make 100 units. The safe
    // area's lower edge is converted the same way, so the banner stands on it.
    const float height = static_cast<float>(pixelHeight) / scale;
    rect.SizeDelta = {0, height};
    rect.SetAnchoredPosition({0, GetEngine().Screen().SafeY / scale});
    // The label keeps to the face of a low banner: at most half its height.
    if (mBannerLabel) mBannerLabel->FontSize = std::min(BANNER_LABEL_MAX_SIZE, 0.5f * height);
}

void TestAdScreen::LateUpdate() {
    if (!mCanvas || !mBanner || !mFullScreen) return;
    platform::TestAdNetwork& network = platform::TestAdNetwork::Get(GetEngine());
    const bool banner = network.BannerShown();
    const platform::FullScreenAd showing = network.Showing();
    const bool fullScreen = showing != platform::FullScreenAd::None;
    platform::GameObject& canvas = mCanvas->GetGameObject();
    // The canvas is needed while either kind of ad shows; the two parts are then switched
    // separately.
    if (canvas.ActiveSelf() != (banner || fullScreen)) canvas.SetActive(banner || fullScreen);
    mBanner->GetGameObject().SetActive(banner);
    mFullScreen->GetGameObject().SetActive(fullScreen);
    if (banner) PlaceBanner(network.BannerPixelHeight());
    if (!fullScreen) return;
    const bool rewarded = showing == platform::FullScreenAd::RewardedVideo;
    mTitle->SetText(rewarded ? REWARDED_TITLE : INTERSTITIAL_TITLE);
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only once the time is over.
    const int seconds = static_cast<int>(std::ceil(network.SecondsLeft()));
    mCountdown->SetText(rewarded ? "Reward in " + std::to_string(seconds) : std::to_string(seconds));
}

}  // namespace app
