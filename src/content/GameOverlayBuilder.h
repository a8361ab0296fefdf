#pragma once
// Builds the game scene's overlay: a canvas drawn above the interface with the big countdown label
// in the middle (hidden until a countdown shows it) and, below the menu's title, the notice area
// (NOTICE_AREA): the place for short notices over everything. The store review notice (a dark plate
// with a line, shown for a few seconds) lives there; other notices, such as a problem with the saved
// game, belong there too.
//
// Laid out on the 1080 × 1920 reference. Names are public so checks can find the pieces.
class GameManager;

namespace platform {
class Scene;
class Text;
}  // namespace platform

class GameOverlayBuilder {
public:
    static constexpr const char* CANVAS = "GameOverlay";
    static constexpr const char* COUNTDOWN_LABEL = "CountdownText";
    static constexpr const char* NOTICE_AREA = "NoticeArea";
    static constexpr const char* REVIEW_NOTICE = "ReviewNotice";
    static constexpr int SORT_ORDER = 10;

    // Builds the overlay into `scene`. Returns the countdown label (on an inactive object) for the
    // countdown controller.
    static platform::Text& Build(platform::Scene& scene, GameManager& gameManager);
};
