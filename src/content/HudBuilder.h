#pragma once
// Builds the run's HUD panel: a transparent drag area over the whole screen, the money badge (its
// coin is where collected money flies to), the skin score slider at the top, the input guides (a
// hand swaying over a track with "SWIPE TO STEER", a hand tracing a loop, and an empty one), eight
// coin icons for the money flights and the offer display (hidden; the game never opens it).
//
// Names are public so checks can find the pieces.
class HudPanel;

namespace platform {
class Transform;
}

class HudBuilder {
public:
    static constexpr const char* PANEL = "Hud";
    static constexpr const char* MONEY_BADGE = "HudMoneyBadge";
    static constexpr const char* SCORE_SLIDER = "ScoreSlider";
    static constexpr const char* STYLE_BAR = "StyleBar";  // the gauge and its label
    static constexpr const char* SWIPE_GUIDE = "SwipeGuide";
    static constexpr const char* INFINITY_GUIDE = "InfinityGuide";
    static constexpr const char* NO_GUIDE = "NoGuide";
    static constexpr const char* GUIDE_TEXT = "SWIPE TO STEER";
    static constexpr int MONEY_ICONS = 8;

    static HudPanel& Build(platform::Transform& canvas);
};
