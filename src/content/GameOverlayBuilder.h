#pragma once
// Builds the game scene's overlay: a canvas drawn above the interface with the big countdown label
// in the middle (hidden until a countdown shows it) and, below the menu's title, the notice area
// (NOTICE_AREA): the place for short notices over everything: the save-problem notice, shown only
// while progress cannot be saved (SaveProblemNotice), and below it the level-watch notice: the
// checker's message for a level file rewritten with a problem (LevelFileWatcher shows and hides it).
// The store review notice (a dark plate with a few lines, shown for a few seconds as a level is
// completed) has the top-left corner to itself (REVIEW_NOTICE_AREA), clear of the finish's and the
// result page's own labels.
//
// Laid out on the 1080 × 1920 reference. Names are public so checks can find the pieces.
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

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
    static constexpr const char* REVIEW_NOTICE_AREA = "ReviewNoticeArea";
    // Narrow enough to keep off her face, which the finish camera holds in the top middle.
    static constexpr platform::Vector2 REVIEW_NOTICE_SIZE{420, 170};
    static constexpr const char* SAVE_PROBLEM_PANEL = "SaveProblemPanel";
    static constexpr const char* SAVE_PROBLEM_LABEL = "SaveProblemText";
    static constexpr platform::Color SAVE_PROBLEM_COLOR{0.70f, 0.10f, 0.14f, 0.90f};
    static constexpr const char* WATCH_PROBLEM_PANEL = "WatchProblemPanel";
    static constexpr const char* WATCH_PROBLEM_LABEL = "WatchProblemText";
    static constexpr platform::Color WATCH_PROBLEM_COLOR{0.55f, 0.32f, 0.05f, 0.92f};
    static constexpr int SORT_ORDER = 10;

    // Builds the overlay into `scene`. Returns the countdown label (on an inactive object) for the
    // countdown controller.
    static platform::Text& Build(platform::Scene& scene, GameManager& gameManager);
};
