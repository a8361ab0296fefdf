#pragma once
// Builds the game scene's overlay: a canvas with the level number at the top left, the money with
// a coin at the top right (both kept up to date by LevelAndMoneyLabels), the big countdown
// label in the middle, hidden until a countdown shows it, and below the badges a notice that shows
// only while progress cannot be saved.
//
// It stands in for the HUD until the interface manager and its panels arrive. Laid out on the
// 1080 × 1920 reference; the badges stick to the top corners of any screen. Names and colours are
// public so checks can find the pieces on a screenshot.
#include "platform/math/Color.h"

class GameManager;

namespace platform {
class Scene;
class Text;
}  // namespace platform

class GameOverlayBuilder {
public:
    static constexpr const char* CANVAS = "GameOverlay";
    static constexpr const char* LEVEL_BADGE = "LevelBadge";
    static constexpr const char* LEVEL_LABEL = "LevelLabel";
    static constexpr const char* MONEY_BADGE = "MoneyBadge";
    static constexpr const char* MONEY_ICON = "MoneyIcon";
    static constexpr const char* MONEY_LABEL = "MoneyLabel";
    static constexpr const char* COUNTDOWN_LABEL = "CountdownText";
    // Shown only while progress cannot be saved (SaveProblemNotice).
    static constexpr const char* SAVE_PROBLEM_PANEL = "SaveProblemPanel";
    static constexpr const char* SAVE_PROBLEM_LABEL = "SaveProblemText";

    static constexpr platform::Color LEVEL_BADGE_COLOR{1.0f, 1.0f, 1.0f, 0.92f};
    static constexpr platform::Color LEVEL_TEXT_COLOR{0.42f, 0.12f, 0.46f, 1};
    static constexpr platform::Color MONEY_BADGE_COLOR{0.24f, 0.08f, 0.30f, 0.82f};
    static constexpr platform::Color COIN_COLOR{1.0f, 0.80f, 0.18f, 1};
    static constexpr platform::Color COIN_SHADE{0.95f, 0.58f, 0.10f, 1};
    static constexpr platform::Color SAVE_PROBLEM_COLOR{0.70f, 0.10f, 0.14f, 0.90f};

    // Builds the overlay into `scene`; its labels read `gameManager` once the game has started up.
    // Returns the countdown label (on an inactive object) for the countdown controller.
    static platform::Text& Build(platform::Scene& scene, GameManager& gameManager);
};
