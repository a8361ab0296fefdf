#pragma once
// Builds the how-to-play panel: a black background (its opacity animated by the panel), three white
// cards with an icon and a line each, and a "PLAY" button. Cards and button sit on a sheet scaled
// to fit the tallest layout (their animated positions reach from -3500 to 750), so every card is on
// the screen once the intro has played.
class TutorialPanel;

namespace platform {
class Transform;
}

class TutorialBuilder {
public:
    static constexpr const char* PANEL = "Tutorial";
    static constexpr float SHEET_SCALE = 0.78f;

    static TutorialPanel& Build(platform::Transform& canvas);
};
