#pragma once
// Builds the game scene's overlay: a canvas drawn above the interface with the big countdown label
// in the middle (hidden until a countdown shows it) and, at the top, the notice area: a place for
// short notices over everything (the store review notice lives there; other notices, such as a
// problem with the saved game, belong in NOTICE_AREA too).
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
