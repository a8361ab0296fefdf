#pragma once
// Turns a level file (LevelData) into the level's content under its slot: the root object with the
// LevelPrefab component, the ground pieces drawn as a readable track (tiles in two colours between
// rails, each piece tagged "Ground" with a solid box so the doll can stand on it, the rails
// keeping her on the track), a chequered strip where the track ends, the doll (a copy of the
// "Doll" template at the doll's start, when that template is registered), the gate rows
// (GateBuilder), the hazards and washing stations (TrackHazardsBuilder), and the pick-ups and props
// (TrackPickupsBuilder).
//
// Names and colours are public so checks can find the pieces on a screenshot.
#include "levels/LevelData.h"
#include "platform/math/Color.h"

class LevelPrefab;

namespace platform {
class Scene;
class Transform;
}  // namespace platform

class LevelContentBuilder {
public:
    static constexpr const char* ROOT = "LevelContent";
    static constexpr const char* GROUND = "Ground";
    static constexpr const char* TRACK_END = "TrackEnd";
    static constexpr const char* DOLL_TEMPLATE = "Doll";
    static constexpr float TILE_LENGTH = 5.0f;
    static constexpr float RAIL_WIDTH = 0.25f;
    static constexpr float RAIL_HEIGHT = 0.3f;
    // Each rail's collider is an unseen wall, taller than the doll and thick enough that a fast
    // steer cannot pass it in one physics step: she stays on the track.
    static constexpr float WALL_HEIGHT = 2.5f;
    static constexpr float WALL_THICKNESS = 1.0f;

    static constexpr platform::Color TRACK_LIGHT{0.97f, 0.93f, 0.96f, 1};
    static constexpr platform::Color TRACK_PINK{0.99f, 0.76f, 0.86f, 1};
    static constexpr platform::Color RAIL_COLOR{0.96f, 0.45f, 0.70f, 1};

    // Builds the content under `parent` and returns its LevelPrefab (not yet initialised).
    static LevelPrefab& Build(platform::Scene& scene, platform::Transform& parent, LevelDataPtr level);
};
