#pragma once
// How a navigation surface is built: the agents it is for and how finely it samples the world.
// All lengths are world units, angles degrees.
namespace platform {

struct NavMeshBuildSettings {
    float AgentRadius = 0.3f;    // the surface keeps this far from walls and obstacles
    float AgentHeight = 1.8f;    // headroom needed to walk under something
    float MaxClimb = 0.3f;       // steps up to this high are walked over
    float MaxSlope = 45.0f;      // steeper surfaces are not walkable
    float CellSize = 0.1f;       // horizontal sampling
    float CellHeight = 0.05f;    // vertical sampling
    float MinRegionArea = 0.5f;  // walkable islands smaller than this (square units) are dropped
};

}  // namespace platform
