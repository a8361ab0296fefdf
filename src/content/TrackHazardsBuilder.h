#pragma once
// Builds the level's hazards and washing stations from its file: lasers and saws (Obstacles),
// mud and water pipes (Pipes), lane forks, skin pools and full water pools (SelectionPools), each
// group under its own object with its container component, set on the LevelPrefab.
//
// Looks: a laser is a glowing red beam between two posts, carried by a sweeping and a tilting
// joint; a saw a toothed steel disc spinning in a yellow and black slot; a pipe an elbow over the track with a
// looping splash under its mouth; pools are walled basins with ripples, of water (blue), dye (the skin tone's
// colour) or a plain road lane. Trigger sizes are public so tests and benchmarks can aim at them.
//
// The lane templates of the selection pools ("WaterPoolLane", "RoadLane") are registered with the
// engine on first use. Call once per level build, before the LevelPrefab is initialised.
#include "levels/LevelData.h"

class LevelPrefab;
class TrackKit;
namespace platform {
class Transform;
class TemplateRegistry;
}  // namespace platform

class TrackHazardsBuilder {
public:
    static constexpr const char* OBSTACLES = "Obstacles";
    static constexpr const char* PIPES = "Pipes";
    static constexpr const char* SELECTION_POOLS = "SelectionPools";
    static constexpr const char* WATER_POOL_LANE = "WaterPoolLane";
    static constexpr const char* ROAD_LANE = "RoadLane";

    static constexpr float LASER_SPAN = 5.4f;     // between the posts
    static constexpr float LASER_HEIGHT = 0.95f;  // of the beam over the track
    static constexpr float SAW_RADIUS = 0.7f;
    static constexpr float SAW_FACE_TURN_DEGREES = 35.0f;  // the blade's face towards the run camera
    static constexpr float PIPE_TRIGGER_WIDTH = 1.4f;  // under the pipe, across the track
    static constexpr float LANE_WIDTH = 2.2f;
    static constexpr float LANE_LENGTH = 3.0f;
    static constexpr float FULL_POOL_WIDTH = 4.8f;
    static constexpr float FULL_POOL_LENGTH = 3.0f;
    static constexpr float SKIN_POOL_SIZE = 3.0f;
    static constexpr float POOL_WALL = 0.14f;          // thickness of a basin's wall
    static constexpr float POOL_WALL_HEIGHT = 0.24f;

    static void Build(TrackKit& kit, platform::Transform& root, const LevelData& level, LevelPrefab& prefab);
    // The lane templates, registered once per registry.
    static void RegisterLaneTemplates(platform::TemplateRegistry& templates);
};
