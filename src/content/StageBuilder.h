#pragma once
// Builds the scenery of the game scene around the levels: the main camera behind the start of the
// run, a sun, the wide backdrop plane under everything, and the finish platform (FinishBuilder) with
// the club's building beyond it, which the level manager moves behind the end of each level's track.
//
// The shapes have no colliders and no game logic; the backdrop is not tagged "Ground" (only a
// level's own pieces are). Names and colours are public so checks can find them on a screenshot.
#include "platform/math/Color.h"

class CustomBehaviour;

namespace platform {
class Scene;
}

class StageBuilder {
public:
    static constexpr const char* CAMERA = "Main Camera";
    static constexpr const char* SUN = "Directional Light";
    static constexpr const char* BACKDROP = "Backdrop";
    static constexpr const char* FINISH = "LevelFinishPlatform";
    static constexpr const char* CLUB = "Club";

    static constexpr platform::Color SKY_COLOR{0.70f, 0.84f, 0.98f, 1};
    static constexpr platform::Color GROUND_COLOR{0.56f, 0.84f, 0.78f, 1};
    static constexpr platform::Color PLATFORM_COLOR{1.0f, 0.84f, 0.40f, 1};
    static constexpr platform::Color CLUB_COLOR{0.55f, 0.30f, 0.78f, 1};

    // Builds the camera, the sun and the backdrop into `scene`.
    static void Build(platform::Scene& scene);
    // Builds the finish platform; its component is the level manager's LevelFinishPlatform.
    static CustomBehaviour& BuildFinishPlatform(platform::Scene& scene);
};
