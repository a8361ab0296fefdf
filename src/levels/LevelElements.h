#pragma once
// Every element of a level laid flat on the track, as the level checker and the level map see it:
// what it is, where it stands (level space, x across and z along the track) and the footprint its
// trigger or body covers. Rows become one element per door, money lines one per coin.
//
// Footprints come from the builders' own sizes (gate widths, laser span, pool sizes), so the map
// and the checker agree with what is built. Rotations are left out: rows, lanes and pools stand
// square across the track.
#include <string>
#include <vector>

#include "levels/LevelData.h"

enum class ElementKind {
    HairDoor,
    HairColorDoor,
    SkinToneDoor,
    ClothesDoor,
    SkillDoor,
    ResizerDoor,
    SparePartPress,
    Laser,
    Saw,
    MudPipe,
    WaterPipe,
    WaterLane,
    RoadLane,
    SkinPool,
    WaterFullPool,
    Money,
    Bag,
    StampArm,
    Prop,
    COUNT
};

struct PlacedElement {
    ElementKind Kind = ElementKind::Prop;
    std::string Path;  // the file member, "hairSelectorDoors[0].doorAnchors[1]"
    float X = 0.0f;
    float Z = 0.0f;
    float HalfWidth = 0.0f;  // across the track
    float HalfDepth = 0.0f;  // along it
    // Standing on the track (props and the stamp arm stand beside it by design).
    bool OnTrack = true;
    // For door rows: the row's path and how many doors it has.
    std::string Row;
    int RowDoors = 0;
};

class LevelElements {
public:
    // Every element, in the file's order of groups.
    static std::vector<PlacedElement> List(const LevelData& level);
    // A short name of a kind for people ("hair door", "laser").
    static const char* Name(ElementKind kind);
    // Door rows the doll takes one door of (and is aligned to), as opposed to a single press.
    static bool IsDoor(ElementKind kind);
    // Cuts a body part off when touched.
    static bool IsHazard(ElementKind kind) { return kind == ElementKind::Laser || kind == ElementKind::Saw; }
    // Gives a lost body part back when touched.
    static bool IsRepair(ElementKind kind) {
        return kind == ElementKind::Bag || kind == ElementKind::SparePartPress;
    }
};
