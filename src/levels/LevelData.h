#pragma once
// What one level file describes, as plain data: the track's ground, the doll's start, every group
// of track elements with their anchors and parameters, and the finish's skill doors. Read and
// checked by LevelFileReader; turned into scene objects by the content builders (src/content/).
//
// Space: the level root's own space, metres; x to the right, y up, z forward along the track.
// Rotations are Euler angles in degrees. A row's or group's own anchors (door anchors, lifts,
// lanes) are in the space of that row (its Position and Rotation), so a row moves as one.
//
// Every enumeration value here is a member usable as a list index (never MAX or a negative
// member): the reader refuses the others.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "platform/math/Vector3.h"

// A place and an orientation.
struct LevelAnchor {
    platform::Vector3 Position;
    platform::Vector3 Rotation;  // Euler degrees
};

// One piece of the track's floor, a box Width wide, Length long and THICKNESS thick. Its anchor is
// the middle of its far edge on its top surface, so the largest forward position among the pieces
// is where the track ends (the finish platform is placed from it).
struct GroundPiece {
    static constexpr float THICKNESS = 0.5f;
    LevelAnchor At;
    float Length = 10.0f;
    float Width = 5.0f;
};

// --- appearance gates: one row of doors across the track, one property per door
struct HairSelectorRowData {
    LevelAnchor At;
    std::vector<LevelAnchor> DoorAnchors;
    std::vector<HairType> HairTypes;
    std::optional<LevelAnchor> Chair;  // a prop of the row
    std::optional<LevelAnchor> Lift;
};
struct HairColorSelectorRowData {
    LevelAnchor At;
    std::vector<LevelAnchor> DoorAnchors;
    std::vector<::HairColors> HairColors;
};
struct SkinToneSelectorRowData {
    LevelAnchor At;
    std::vector<LevelAnchor> DoorAnchors;
    std::vector<SkinTone> SkinTones;
};
struct ClothesChangerRowData {
    LevelAnchor At;
    std::vector<LevelAnchor> AnchorPoints;
    std::vector<ClothType> ClothTypes;
};
// A spare-part press: a single door giving back a lost body part.
struct SparePartDoorData {
    LevelAnchor At;
};

// --- skill and body-resizer gates
struct SkillSelectorRowData {
    LevelAnchor At;
    std::vector<LevelAnchor> DoorAnchors;
    std::vector<PlayerSkills> SkillType;
    LevelAnchor Lift;       // raised while the doll performs
    LevelAnchor PlayerPos;  // where the doll performs
    LevelAnchor CameraPos;
    std::string DoorText;
};
struct BodyResizerRowData {
    LevelAnchor At;
    ::SizableArea SizableArea = SizableArea::Breasts;
    std::vector<LevelAnchor> DoorAnchors;
    std::vector<BodyPartSize> BodyPartSizes;
};

// --- obstacles, pipes and pools
struct LaserData {
    LevelAnchor At;
    std::size_t FileIndex = 0;  // its entry in the file's "obstacles" (lasers and saws share it)
    bool IsLeftRightEnabled = false;
    float LeftRightAngle = 0.0f;  // degrees about the sweeping part's local z
    float LeftRightTime = 1.0f;   // seconds per sweep
    bool IsUpDownEnabled = false;
    float UpDownAngle = 0.0f;  // degrees about the tilting part's local x
    float UpDownTime = 1.0f;
};
struct SawData {
    LevelAnchor At;
    std::size_t FileIndex = 0;  // its entry in the file's "obstacles"
};
struct PipeData {
    LevelAnchor At;
    ::PipeType PipeType = PipeType::Mud;
};
// Splits the track into a left and a right lane, each a water pool or plain road.
struct SelectionPoolData {
    LevelAnchor At;
    LevelAnchor LeftAnchor;
    LevelAnchor RightAnchor;
    SelectorType LeftSelectorType = SelectorType::Road;
    SelectorType RightSelectorType = SelectorType::WaterPool;
};
struct SkinPoolData {
    LevelAnchor At;
    ::SkinTone SkinTone = SkinTone::Light;
};
// A pool across the whole track that gives the doll a bubble bath.
struct WaterFullPoolData {
    LevelAnchor At;
};

// --- collectibles and props
// A straight line of Count money pieces along the group's forward axis, Spacing apart.
struct MoneyLineData {
    LevelAnchor At;
    int Count = 1;
    float Spacing = 1.5f;
};
struct CollectibleBagData {
    LevelAnchor At;
};
struct ScientistData {
    LevelAnchor At;
    ::ScientistState ScientistState = ScientistState::Idle1;
};
struct ChairData {
    LevelAnchor At;
};
struct BoxData {
    LevelAnchor At;
    ::DressType DressType = DressType::Police;
};
struct BillboardData {
    LevelAnchor At;
};

// The skill doors on the finish platform: one skill per door anchor of the platform.
struct LevelFinishData {
    bool IsSkillDoorActive = false;
    std::vector<PlayerSkills> SkillType;
};

struct LevelData {
    std::string Name;  // shown by `dollclub levels list`; may be empty
    std::vector<GroundPiece> Ground;
    LevelAnchor DollStart;
    LevelFinishData Finish;

    std::vector<CollectibleBagData> CollectibleBags;
    std::vector<MoneyLineData> CollectibleMoneys;
    std::vector<LaserData> Lasers;
    std::vector<SawData> Saws;
    std::vector<PipeData> Pipes;
    std::vector<SparePartDoorData> SparePartDoors;
    std::vector<SkillSelectorRowData> SkillSelectors;
    std::vector<BodyResizerRowData> BodyResizerDoors;
    std::vector<HairSelectorRowData> HairSelectorDoors;
    std::vector<SkinToneSelectorRowData> SkinToneSelectors;
    std::vector<HairColorSelectorRowData> HairColorSelectorDoors;
    std::vector<SelectionPoolData> SelectionPools;
    std::vector<SkinPoolData> SkinPools;
    std::vector<WaterFullPoolData> WaterFullPools;
    std::optional<LevelAnchor> StampArm;
    std::vector<ClothesChangerRowData> ClothesChangerDoors;
    std::vector<ScientistData> Scientists;
    std::vector<ChairData> Chairs;
    std::vector<BoxData> Boxes;
    std::vector<BillboardData> Billboards;

    // The forward position where the track ends: the largest z among the ground pieces' anchors.
    float TrackEndZ() const;
    // The track's length from the doll's start to its end.
    float TrackLength() const { return TrackEndZ() - DollStart.Position.z; }
    // Money pieces over every line.
    int MoneyCount() const;
    // Gate rows of every family, and spare-part presses.
    int GateRowCount() const;
};

using LevelDataPtr = std::shared_ptr<const LevelData>;
