/*
 * Turns the level's element groups into one JSON object for the state dump. Describe creates the
 * object and passes it through the Add functions, each of which writes only the groups the level
 * has. Since the JSON type keeps insertion order, the order of those calls is the order of the
 * members in the output.
 */
#include "track/TrackDump.h"

#include "levels/LevelPrefab.h"
#include "track/CollectibleBags.h"
#include "track/CollectibleMoneys.h"
#include "track/Obstacles.h"
#include "track/Pipes.h"
#include "track/PropGroup.h"
#include "track/SelectionPools.h"
#include "track/StampArm.h"

nlohmann::ordered_json TrackDump::Group(int count, int fired) {
    // A list of pairs that each begin with a string becomes a JSON object: Group(3, 1) gives
    // {"count": 3, "fired": 1}.
    return {{"count", count}, {"fired", fired}};
}

void TrackDump::AddHazards(nlohmann::ordered_json& track, const LevelPrefab& level) {
    if (level.Obstacles) track["obstacles"] = Group(level.Obstacles->Count(), level.Obstacles->FiredCount());
    if (level.Pipes) track["pipes"] = Group(level.Pipes->Count(), level.Pipes->FiredCount());
}

void TrackDump::AddPools(nlohmann::ordered_json& track, const LevelPrefab& level) {
    if (!level.SelectionPools) return;
    // Both members come from the same container, so they appear together or not at all.
    track["selectionPools"] = Group(level.SelectionPools->Count(), level.SelectionPools->FiredCount());
    track["skinPools"] =
        Group(level.SelectionPools->SkinPoolCount(), level.SelectionPools->SkinPoolFiredCount());
}

void TrackDump::AddPickups(nlohmann::ordered_json& track, const LevelPrefab& level) {
    if (level.CollectibleMoneys)
        track["collectibleMoneys"] =
            Group(level.CollectibleMoneys->Count(), level.CollectibleMoneys->FiredCount());
    if (level.CollectibleSkins)
        track["collectibleBags"] =
            Group(level.CollectibleSkins->Count(), level.CollectibleSkins->FiredCount());
}

void TrackDump::AddProps(nlohmann::ordered_json& track, const LevelPrefab& level) {
    // A level holds a single arm, so the count is fixed at 1 and fired is 1 once it has opened.
    if (level.StampArm) track["stampArm"] = Group(1, level.StampArm->Opened() ? 1 : 0);
    if (level.Props)
        track["boxes"] = Group(static_cast<int>(level.Props->Boxes.size()), level.Props->BoxesTriggered());
}

nlohmann::ordered_json TrackDump::Describe(const LevelPrefab& level) {
    nlohmann::ordered_json track = nlohmann::ordered_json::object();
    AddHazards(track, level);
    AddPools(track, level);
    AddPickups(track, level);
    AddProps(track, level);
    // Written even when the level has no money group, so a level without any groups still gives
    // {"moneyCollected": 0}.
    track["moneyCollected"] = level.CollectibleMoneys ? level.CollectibleMoneys->MoneyCollected() : 0;
    return track;
}
