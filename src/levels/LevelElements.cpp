/*
 * Flattens a level into a plain list of footprints on the track plane. List walks the level's
 * groups in a fixed order and feeds a Collector that lives only for that call: single elements go
 * through Add, rows through Doors, which adds one element per door and marks each with its row.
 * Sizes come from the builders' constants or from small literals for thin bodies and props, and
 * are passed as half extents around the centre. The level is only read, and nothing is kept
 * between calls. Name and IsDoor sort the resulting kinds for those who read the list.
 */
#include "levels/LevelElements.h"

#include "content/GateTemplates.h"
#include "content/TrackHazardsBuilder.h"
#include "content/TrackPickupsBuilder.h"
#include "track/GateRowTools.h"

namespace {

using B = TrackHazardsBuilder;
using P = TrackPickupsBuilder;

// Gives the path form the file reader uses in its problems: "pipes" and 2 become "pipes[2]".
std::string Index(const std::string& group, std::size_t i) {
    return group + "[" + std::to_string(i) + "]";
}

// Keeps elements in the order they are added, so the order of calls in List is the order of the
// result.
class Collector {
public:
    std::vector<PlacedElement> Out;

    // Takes a level-space position and drops its height. Callers pass half sizes, so a full width
    // has to be divided by 2 first. Row and RowDoors keep their defaults here; Doors fills them in
    // afterwards.
    void Add(ElementKind kind, std::string path, const platform::Vector3& at, float halfWidth,
             float halfDepth, bool onTrack = true) {
        PlacedElement e;
        e.Kind = kind;
        e.Path = std::move(path);
        e.X = at.x;
        e.Z = at.z;
        e.HalfWidth = halfWidth;
        e.HalfDepth = halfDepth;
        e.OnTrack = onTrack;
        Out.push_back(std::move(e));
    }

    // One element per door, `width` wide, placed from the row's anchor.
    template <typename Row>
    void Doors(ElementKind kind, const char* group, const std::vector<Row>& rows,
               const std::vector<LevelAnchor> Row::*anchors, const char* anchorName, bool refitWidth) {
        // The anchors are reached through a pointer to member, so one loop serves row types that
        // name the list differently (DoorAnchors, AnchorPoints). A row without anchors adds
        // nothing.
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const Row& row = rows[r];
            const auto& list = row.*anchors;
            // A refitted row gets its door width from the number of doors that share it; the other
            // rows keep the template's width however many doors they have.
            const float width =
                refitWidth ? GateRowTools::RowDoorWidth(list.size()) : GateTemplates::TEMPLATE_WIDTH;
            for (std::size_t d = 0; d < list.size(); ++d) {
                // Door anchors are relative to their row, so the two positions are summed: a row
                // at x 0, z 20 with a door at x -1.5, z 0 gives an element at x -1.5, z 20. The
                // row's rotation does not enter into it.
                Add(kind, Index(group, r) + "." + anchorName + "[" + std::to_string(d) + "]",
                    row.At.Position + list[d].Position, width / 2, GateTemplates::TRIGGER_DEPTH / 2);
                // back() is the door added just above, so nothing may be added in between. Doors
                // of one row share the same Row text, which lets a reader of the list group them
                // again.
                Out.back().Row = Index(group, r);
                Out.back().RowDoors = static_cast<int>(list.size());
            }
        }
    }
};

}  // namespace

// The ground, the doll's start and the finish are not part of the list. An element added here
// needs a path that matches its member in the file, because that path is how it is traced back.
std::vector<PlacedElement> LevelElements::List(const LevelData& level) {
    Collector c;
    for (std::size_t i = 0; i < level.CollectibleBags.size(); ++i)
        c.Add(ElementKind::Bag, Index("collectibleBags", i), level.CollectibleBags[i].At.Position,
              P::BAG_TRIGGER / 2, P::BAG_TRIGGER / 2);
    for (std::size_t i = 0; i < level.CollectibleMoneys.size(); ++i) {
        const MoneyLineData& line = level.CollectibleMoneys[i];
        // The first coin stands on the line's anchor: at z 10 with Count 3 and Spacing 1.5 the
        // coins are at 10, 11.5 and 13. The coins of a line share one path, so a path alone does
        // not identify a coin.
        for (int coin = 0; coin < line.Count; ++coin)
            c.Add(ElementKind::Money, Index("collectibleMoneys", i),
                  line.At.Position + platform::Vector3{0, 0, line.Spacing * static_cast<float>(coin)},
                  P::COIN_TRIGGER / 2, P::COIN_TRIGGER / 2);
    }
    // The index in the file is used instead of the one in Lasers, since lasers and saws share one
    // array there. For a laser, a saw and a laser, the second laser is Lasers[1] but its path is
    // "obstacles[2]".
    for (const LaserData& laser : level.Lasers)
        c.Add(ElementKind::Laser, Index("obstacles", laser.FileIndex), laser.At.Position, B::LASER_SPAN / 2,
              0.07f);
    // A saw is thin across the track and reaches its radius forward and back along it.
    for (const SawData& saw : level.Saws)
        c.Add(ElementKind::Saw, Index("obstacles", saw.FileIndex), saw.At.Position, 0.1f, B::SAW_RADIUS);
    for (std::size_t i = 0; i < level.Pipes.size(); ++i)
        c.Add(level.Pipes[i].PipeType == PipeType::Mud ? ElementKind::MudPipe : ElementKind::WaterPipe,
              Index("pipes", i), level.Pipes[i].At.Position, B::PIPE_TRIGGER_WIDTH / 2, 0.5f);
    for (std::size_t i = 0; i < level.SparePartDoors.size(); ++i)
        c.Add(ElementKind::SparePartPress, Index("sparePartDoors", i), level.SparePartDoors[i].At.Position,
              GateTemplates::TEMPLATE_WIDTH / 2, GateTemplates::TRIGGER_DEPTH / 2);
    c.Doors(ElementKind::SkillDoor, "skillSelectors", level.SkillSelectors,
            &SkillSelectorRowData::DoorAnchors, "doorAnchors", false);
    c.Doors(ElementKind::ResizerDoor, "bodyResizerDoors", level.BodyResizerDoors,
            &BodyResizerRowData::DoorAnchors, "doorAnchors", false);
    c.Doors(ElementKind::HairDoor, "hairSelectorDoors", level.HairSelectorDoors,
            &HairSelectorRowData::DoorAnchors, "doorAnchors", true);
    c.Doors(ElementKind::SkinToneDoor, "skinToneSelectors", level.SkinToneSelectors,
            &SkinToneSelectorRowData::DoorAnchors, "doorAnchors", true);
    c.Doors(ElementKind::HairColorDoor, "hairColorSelectorDoors", level.HairColorSelectorDoors,
            &HairColorSelectorRowData::DoorAnchors, "doorAnchors", false);
    for (std::size_t i = 0; i < level.SelectionPools.size(); ++i) {
        const SelectionPoolData& pool = level.SelectionPools[i];
        // Lane anchors are relative to the pool, so its position is added. A type other than
        // WaterPool is listed as a road lane.
        const auto lane = [&](SelectorType type, const LevelAnchor& at, const char* side) {
            c.Add(type == SelectorType::WaterPool ? ElementKind::WaterLane : ElementKind::RoadLane,
                  Index("selectionPools", i) + "." + side, pool.At.Position + at.Position, B::LANE_WIDTH / 2,
                  B::LANE_LENGTH / 2);
        };
        lane(pool.LeftSelectorType, pool.LeftAnchor, "leftAnchor");
        lane(pool.RightSelectorType, pool.RightAnchor, "rightAnchor");
    }
    for (std::size_t i = 0; i < level.SkinPools.size(); ++i)
        c.Add(ElementKind::SkinPool, Index("skinPools", i), level.SkinPools[i].At.Position,
              B::SKIN_POOL_SIZE / 2, B::SKIN_POOL_SIZE / 2);
    for (std::size_t i = 0; i < level.WaterFullPools.size(); ++i)
        c.Add(ElementKind::WaterFullPool, Index("waterFullPools", i), level.WaterFullPools[i].At.Position,
              B::FULL_POOL_WIDTH / 2, B::FULL_POOL_LENGTH / 2);
    // The arm is optional, and a level without one adds no element.
    if (level.StampArm) c.Add(ElementKind::StampArm, "stampArm", level.StampArm->Position, 0.3f, 0.3f, false);
    c.Doors(ElementKind::ClothesDoor, "clothesChangerDoors", level.ClothesChangerDoors,
            &ClothesChangerRowData::AnchorPoints, "anchorPoints", true);
    // Scientists, chairs, boxes and billboards share the kind Prop; only the path tells them
    // apart.
    for (std::size_t i = 0; i < level.Scientists.size(); ++i)
        c.Add(ElementKind::Prop, Index("scientists", i), level.Scientists[i].At.Position, 0.3f, 0.3f, false);
    for (std::size_t i = 0; i < level.Chairs.size(); ++i)
        c.Add(ElementKind::Prop, Index("chairs", i), level.Chairs[i].At.Position, 0.3f, 0.3f, false);
    for (std::size_t i = 0; i < level.Boxes.size(); ++i)
        c.Add(ElementKind::Prop, Index("boxes", i), level.Boxes[i].At.Position, 0.55f, 0.55f, false);
    for (std::size_t i = 0; i < level.Billboards.size(); ++i)
        c.Add(ElementKind::Prop, Index("billboards", i), level.Billboards[i].At.Position, 0.7f, 0.1f, false);
    return c.Out;
}

// COUNT and values outside the enumeration end at "element", so the result is never null.
const char* LevelElements::Name(ElementKind kind) {
    switch (kind) {
        case ElementKind::HairDoor:
            return "hair door";
        case ElementKind::HairColorDoor:
            return "hair colour door";
        case ElementKind::SkinToneDoor:
            return "skin tone door";
        case ElementKind::ClothesDoor:
            return "clothes door";
        case ElementKind::SkillDoor:
            return "skill door";
        case ElementKind::ResizerDoor:
            return "resizer door";
        case ElementKind::SparePartPress:
            return "spare-part press";
        case ElementKind::Laser:
            return "laser";
        case ElementKind::Saw:
            return "saw";
        case ElementKind::MudPipe:
            return "mud pipe";
        case ElementKind::WaterPipe:
            return "water pipe";
        case ElementKind::WaterLane:
            return "water lane";
        case ElementKind::RoadLane:
            return "road lane";
        case ElementKind::SkinPool:
            return "skin pool";
        case ElementKind::WaterFullPool:
            return "bubble bath";
        case ElementKind::Money:
            return "money";
        case ElementKind::Bag:
            return "repair bag";
        case ElementKind::StampArm:
            return "stamp arm";
        case ElementKind::Prop:
            return "prop";
        case ElementKind::COUNT:
            break;
    }
    return "element";
}

// These are the kinds List passes to Doors, so an element for which this is true has Row and
// RowDoors filled. A new kind of door row must be added here too, or the default answers false.
bool LevelElements::IsDoor(ElementKind kind) {
    switch (kind) {
        case ElementKind::HairDoor:
        case ElementKind::HairColorDoor:
        case ElementKind::SkinToneDoor:
        case ElementKind::ClothesDoor:
        case ElementKind::SkillDoor:
        case ElementKind::ResizerDoor:
            return true;
        default:
            return false;
    }
}
