#pragma once
// Builds the level's pick-ups and props from its file: money lines (CollectibleMoneys), repair
// bags (CollectibleBags), the stamp arm, and the standing props (scientists, chairs, dressing
// boxes, billboards) under a PropGroup that initialises the ones that need the game manager. Each
// group sits under its own object; its container is set on the LevelPrefab.
//
// Looks: money pieces are turning gold coins; a bag is a red bag with a white cross and a handle;
// the stamp arm a striped barrier with a stamp over the track on a post that shows the level
// number; scientists are figures in white coats, chairs salon chairs, a box a cardboard box with
// its outfit icon, a billboard a sign on a pole.
//
// Call once per level build, before the LevelPrefab is initialised.
#include "levels/LevelData.h"

class LevelPrefab;
class TrackKit;
namespace platform {
class Transform;
}

class TrackPickupsBuilder {
public:
    static constexpr const char* MONEYS = "CollectibleMoneys";
    static constexpr const char* BAGS = "CollectibleBags";
    static constexpr const char* STAMP_ARM = "StampArm";
    static constexpr const char* PROPS = "Props";

    static constexpr float COIN_RADIUS = 0.28f;
    static constexpr float COIN_TRIGGER = 0.6f;  // edge of a coin's trigger cube
    static constexpr float BAG_TRIGGER = 0.8f;
    static constexpr float STAMP_ARM_LENGTH = 3.4f;

    static void Build(TrackKit& kit, platform::Transform& root, const LevelData& level, LevelPrefab& prefab);
};
