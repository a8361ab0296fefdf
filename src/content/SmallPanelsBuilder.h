#pragma once
// Builds the small panels: loading (a full-screen gradient with "LOADING..."), the message
// broadcast (a big outlined label in the middle of the screen, over the track; it takes no touches) and
// the banner background (a strip along the bottom edge, as high as the banner it lies behind).
class BannerBackgroundPanel;
class LoadingPanel;
class MessageBroadcastPanel;

namespace platform {
class Transform;
}

class SmallPanelsBuilder {
public:
    static constexpr const char* LOADING_PANEL = "Loading";
    static constexpr const char* MESSAGE_PANEL = "MessageBroadcast";
    static constexpr const char* MESSAGE_LABEL = "TextMessage";
    static constexpr const char* BANNER_PANEL = "BannerBG";
    static constexpr float BANNER_DEFAULT_HEIGHT = 150;

    static LoadingPanel& BuildLoading(platform::Transform& canvas);
    static MessageBroadcastPanel& BuildMessage(platform::Transform& canvas);
    static BannerBackgroundPanel& BuildBanner(platform::Transform& canvas);
};
