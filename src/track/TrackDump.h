#pragma once
// The track of the active level as the state dump shows it: one ordered JSON object with a member
// per element group present, each {count, fired} (elements, and those that have reacted to the
// doll), and moneyCollected (money pieces the doll took on this run, one unit each):
//   {obstacles, pipes, selectionPools, skinPools, collectibleMoneys, collectibleBags,
//    stampArm: {count, fired (opened)}, boxes, moneyCollected}
// Groups the level does not have are left out. Each group has its own small function, so more
// groups are added beside them.
#include <nlohmann/json.hpp>

class LevelPrefab;

class TrackDump {
public:
    static nlohmann::ordered_json Describe(const LevelPrefab& level);

    // One group's figures.
    static nlohmann::ordered_json Group(int count, int fired);
    static void AddHazards(nlohmann::ordered_json& track, const LevelPrefab& level);
    static void AddPools(nlohmann::ordered_json& track, const LevelPrefab& level);
    static void AddPickups(nlohmann::ordered_json& track, const LevelPrefab& level);
    static void AddProps(nlohmann::ordered_json& track, const LevelPrefab& level);
};
