#pragma once
// Builds the game scene's stage until the levels, the doll and the club bring their own: the main
// camera behind the start of the run, a sun, the ground, and procedural shapes of a run track (a
// runway of tiles between rails, a doll stand-in at the start, a row of two gates, spinning coins,
// a saw, the finish line and platform) with the club's building beyond it.
//
// The shapes only look the part: they have no colliders and no game logic. Names and colours are
// public so checks can find them on a screenshot.
#include "platform/math/Color.h"

namespace platform {
class Scene;
}

class StageBuilder {
public:
    static constexpr const char* CAMERA = "Main Camera";
    static constexpr const char* SUN = "Directional Light";
    static constexpr const char* GROUND = "Ground";
    static constexpr const char* TRACK = "Track";
    static constexpr const char* DOLL = "DollStandIn";
    static constexpr const char* GATES = "GateRow";
    static constexpr const char* COINS = "Coins";
    static constexpr const char* SAW = "Saw";
    static constexpr const char* FINISH = "FinishPlatform";
    static constexpr const char* CLUB = "Club";

    static constexpr platform::Color SKY_COLOR{0.70f, 0.84f, 0.98f, 1};
    static constexpr platform::Color GROUND_COLOR{0.56f, 0.84f, 0.78f, 1};
    static constexpr platform::Color TRACK_LIGHT{0.97f, 0.93f, 0.96f, 1};
    static constexpr platform::Color TRACK_PINK{0.99f, 0.76f, 0.86f, 1};
    static constexpr platform::Color RAIL_COLOR{0.96f, 0.45f, 0.70f, 1};
    static constexpr platform::Color DRESS_COLOR{0.93f, 0.22f, 0.55f, 1};
    static constexpr platform::Color SKIN_COLOR{1.0f, 0.80f, 0.70f, 1};
    static constexpr platform::Color HAIR_COLOR{0.45f, 0.20f, 0.12f, 1};
    static constexpr platform::Color COIN_COLOR{1.0f, 0.78f, 0.15f, 1};
    static constexpr platform::Color CLUB_COLOR{0.55f, 0.30f, 0.78f, 1};

    // Builds the stage into `scene`.
    static void Build(platform::Scene& scene);
};
