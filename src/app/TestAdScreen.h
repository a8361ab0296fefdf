#pragma once
// What the test ad network puts on the screen, drawn with the interface toolkit on a canvas of its
// own above every other (SORT_ORDER), in the surviving scene so it outlives scene changes:
//   - the banner: a strip across the bottom of the screen, its own height (50 units at the screen's
//     dots per inch) above the safe area's bottom inset: a light face in a thin border with a small
//     "Test ad" label in its middle, all inside that height; a picture only, taps go through it;
//   - a full-screen ad (interstitial or rewarded video): a dark overlay that takes the pointer while
//     it is open, a title, the seconds left and a close button. On the 1080 × 1920 reference screen
//     the close button's centre is CLOSE_BUTTON_CENTRE (x right, y up from the bottom-left), so a
//     script closes the ad with "tap 990 1830".
// The canvas is active only while something is shown. The picture follows the network once a frame
// (late update); the close button calls TestAdNetwork::CloseFullScreenAd.
//
// Lifetime: Create once per engine (the game's host does); it lives with the surviving scene.
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/ui/ComponentLink.h"

namespace platform {
class Canvas;
class Engine;
class GameObject;
class Image;
class Text;
}  // namespace platform

namespace app {

class TestAdScreen final : public platform::Component {
public:
    static constexpr const char* OBJECT_NAME = "TestAdScreen";
    static constexpr const char* CANVAS = "AdNetworkCanvas";
    static constexpr const char* BANNER = "AdBanner";
    static constexpr const char* BANNER_LABEL = "AdBannerLabel";
    static constexpr const char* BANNER_TEXT = "Test ad";
    static constexpr const char* FULL_SCREEN = "AdFullScreen";
    static constexpr const char* TITLE = "AdTitle";
    static constexpr const char* COUNTDOWN = "AdCountdown";
    static constexpr const char* CLOSE_BUTTON = "AdCloseButton";
    static constexpr const char* INTERSTITIAL_TITLE = "TEST INTERSTITIAL";
    static constexpr const char* REWARDED_TITLE = "TEST REWARDED VIDEO";
    static constexpr int SORT_ORDER = 1000;
    static constexpr platform::Vector2 CLOSE_BUTTON_CENTRE{990, 1830};

    static constexpr platform::Color BANNER_COLOR{0.96f, 0.96f, 0.98f, 1};
    static constexpr platform::Color BANNER_BORDER_COLOR{0.55f, 0.60f, 0.70f, 1};
    static constexpr platform::Color BANNER_LABEL_COLOR{0.25f, 0.30f, 0.40f, 1};
    // The border's width and the label's largest size, in canvas units.
    static constexpr float BANNER_BORDER = 6.0f;
    static constexpr float BANNER_LABEL_MAX_SIZE = 40.0f;
    static constexpr platform::Color OVERLAY_COLOR{0.06f, 0.07f, 0.12f, 1};
    static constexpr platform::Color CLOSE_COLOR{0.85f, 0.85f, 0.88f, 1};

    static TestAdScreen& Create(platform::Engine& engine);

    void LateUpdate() override;

private:
    void Build();
    void PlaceBanner(int pixelHeight) const;

    platform::ComponentLink<platform::Canvas> mCanvas;
    platform::ComponentLink<platform::Image> mBanner;
    platform::ComponentLink<platform::Text> mBannerLabel;
    platform::ComponentLink<platform::Image> mFullScreen;
    platform::ComponentLink<platform::Text> mTitle;
    platform::ComponentLink<platform::Text> mCountdown;
};

}  // namespace app
