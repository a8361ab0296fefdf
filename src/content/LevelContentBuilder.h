#pragma once
// Turns a level file (LevelData) into the level's content under its slot: the root object with the
// LevelPrefab component, the ground pieces drawn as a readable track (tiles in two colours between
// rails, each piece tagged "Ground" with a solid box so the doll can stand on it, the rails
// keeping her on the track), a chequered strip where the track ends, the doll (a copy of the
// "Doll" template at the doll's start, when that template is registered), the gate rows
// (GateBuilder) and small flat markers where each other track element stands.
//
// The markers only show the layout: they have no colliders and no logic, and the builders of the
// track elements replace them family by family. Names and colours are public so checks can find
// the pieces on a screenshot.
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
    static constexpr const char* MARKERS = "Markers";
    static constexpr const char* DOLL_TEMPLATE = "Doll";
    static constexpr float TILE_LENGTH = 5.0f;
    static constexpr float RAIL_WIDTH = 0.25f;
    static constexpr float RAIL_HEIGHT = 0.3f;

    static constexpr platform::Color TRACK_LIGHT{0.97f, 0.93f, 0.96f, 1};
    static constexpr platform::Color TRACK_PINK{0.99f, 0.76f, 0.86f, 1};
    static constexpr platform::Color RAIL_COLOR{0.96f, 0.45f, 0.70f, 1};
    static constexpr platform::Color GATE_MARK{0.35f, 0.55f, 1.0f, 1};
    static constexpr platform::Color MONEY_MARK{1.0f, 0.78f, 0.15f, 1};
    static constexpr platform::Color HAZARD_MARK{0.92f, 0.20f, 0.22f, 1};
    static constexpr platform::Color WATER_MARK{0.30f, 0.75f, 0.95f, 1};
    static constexpr platform::Color MUD_MARK{0.50f, 0.34f, 0.20f, 1};
    static constexpr platform::Color PROP_MARK{0.62f, 0.58f, 0.66f, 1};

    // Builds the content under `parent` and returns its LevelPrefab (not yet initialised).
    static LevelPrefab& Build(platform::Scene& scene, platform::Transform& parent, LevelDataPtr level);
};
