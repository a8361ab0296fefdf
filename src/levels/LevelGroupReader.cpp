/*
 * Reads the groups of a level file from JSON into LevelData, reporting what is wrong to the shared
 * field reader instead of returning errors. ReadTrackGroups asks for each track group by name;
 * most go through Group, which reads the anchor of an entry, lets a callback read the entry's own
 * members and then reports unknown ones. DoorRow and Properties read the two parallel lists of a
 * gate row and must run in that order. Partly read elements are still stored, so the data may be
 * used only when the reader has no problems. ReadTrackGroups does not call Finish on the fields it
 * is given, which leaves that to its caller.
 */
#include "levels/LevelGroupReader.h"

#include "levels/LevelFileReader.h"

using Fields = JsonFieldReader::Fields;
using Json = JsonFieldReader::Json;

namespace {

// Upper limits that are themselves allowed. They are used with NumberAbove and a minimum of 0, so
// a ground length of 1000 passes while 0 and 1000.5 are refused.
constexpr float MAX_SIZE = 1000.0f;
constexpr float MAX_SECONDS = 60.0f;
constexpr float MAX_SPACING = 50.0f;

}  // namespace

// Reads an optional array of objects that each carry an anchor. `read` asks for the members
// particular to T; it must not call Finish, which is done here once it returns. A group left out
// of the file, or an empty array, adds nothing to `out`.
template <typename T, typename Read>
void LevelGroupReader::Group(Fields& fields, const char* name, std::vector<T>& out, Read read) {
    fields.Optional(name, [&](const Json& v, const std::string& p) {
        mReader.Array(v, p, 0, LevelFileReader::MAX_GROUP_ENTRIES,
                      [&](const Json& entry, const std::string& at) {
                          // Each entry starts from the defaults of T, so an optional member left
                          // out keeps the value its struct declares, such as 1.5 for a money
                          // line's Spacing.
                          T element;
                          Fields members(mReader, entry, at);
                          // Position and rotation sit directly among the entry's other members,
                          // not in an object of their own, so they are read through the same
                          // Fields.
                          mReader.AnchorMembers(members, element.At);
                          read(members, element);
                          // Has to come after the anchor and `read`: a member not yet asked for by
                          // then is reported as unknown.
                          members.Finish();
                          // Stored even when a member was refused. Positions in `out` therefore
                          // follow those in the file, which the paths built by LevelElements::List
                          // count on.
                          out.push_back(std::move(element));
                      });
    });
}

// A row needs at least one door. The member's name is passed in because clothes rows call it
// "anchorPoints".
void LevelGroupReader::DoorRow(Fields& fields, std::vector<LevelAnchor>& anchors, const char* anchorName) {
    fields.Required(anchorName, [&](const Json& v, const std::string& p) {
        mReader.AnchorList(v, p, 1, LevelFileReader::MAX_DOORS_PER_ROW, anchors);
    });
}

// Reads the list that runs parallel to a row's door anchors, entry i belonging to door i. Call it
// after DoorRow has filled `anchors`; with an empty list the comparison below is skipped and a
// mismatch would go unnoticed.
template <typename E>
void LevelGroupReader::Properties(Fields& fields, const char* name, const std::vector<LevelAnchor>& anchors,
                                  std::vector<E>& out) {
    fields.Required(name, [&](const Json& v, const std::string& p) {
        if (!mReader.EnumList(v, p, 1, LevelFileReader::MAX_DOORS_PER_ROW, out)) return;
        // Without anchors there is nothing to compare with, and DoorRow has reported that already.
        // The entries in the file are counted, not those in `out`, because EnumList leaves out
        // refused names and one misspelt name would otherwise look like a wrong count too. Three
        // anchors with two entries fail here.
        if (!anchors.empty() && v.size() != anchors.size())
            mReader.Fail(p, "needs one entry per door anchor (" + std::to_string(anchors.size()) +
                                " door anchors, " + std::to_string(v.size()) + " entries)");
    });
}

// Hands back a piece whatever was found; a problem shows only in the reader, not in the returned
// value.
GroundPiece LevelGroupReader::Ground(const Json& value, const std::string& path) {
    GroundPiece piece;
    Fields fields(mReader, value, path);
    mReader.AnchorMembers(fields, piece.At);
    fields.Required("length", [&](const Json& v, const std::string& p) {
        mReader.NumberAbove(v, p, 0, MAX_SIZE, piece.Length);
    });
    fields.Required("width", [&](const Json& v, const std::string& p) {
        mReader.NumberAbove(v, p, 0, MAX_SIZE, piece.Width);
    });
    fields.Finish();
    return piece;
}

LevelFinishData LevelGroupReader::Finish(const Json& value, const std::string& path) {
    LevelFinishData finish;
    Fields fields(mReader, value, path);
    fields.Required("isSkillDoorActive", [&](const Json& v, const std::string& p) {
        mReader.Bool(v, p, finish.IsSkillDoorActive);
    });
    // Remembers that the list itself was refused, so that the check after Finish does not add a
    // second problem for the same member.
    bool skillsReported = false;
    fields.Optional("skillType", [&](const Json& v, const std::string& p) {
        skillsReported = !mReader.EnumList(v, p, 0, LevelFileReader::MAX_FINISH_DOORS, finish.SkillType);
    });
    fields.Finish();
    // This rule spans two members, so it waits until both have been read, whatever their order in
    // the file. An empty "skillType" passes the reading above, which accepts 0 entries, and is
    // refused here only when the doors are active.
    if (fields.Ok() && finish.IsSkillDoorActive && finish.SkillType.empty() && !skillsReported)
        mReader.Fail(JsonFieldReader::Member(path, "skillType"),
                     "a finish with skill doors needs one skill per door (1 to " +
                         std::to_string(LevelFileReader::MAX_FINISH_DOORS) + ")");
    return finish;
}

// Splits one array of the file into two lists of the level, by each entry's type. Group does not
// fit, because the type must be known before the struct to fill can be chosen.
void LevelGroupReader::Obstacle(Fields& fields, LevelData& level) {
    fields.Optional("obstacles", [&](const Json& v, const std::string& p) {
        std::size_t index = 0;
        mReader.Array(
            v, p, 0, LevelFileReader::MAX_GROUP_ENTRIES, [&](const Json& entry, const std::string& at) {
                // Counted before anything is checked, so a refused entry still uses up its number:
                // with a laser, an unusable entry and a saw, the saw gets FileIndex 2.
                const std::size_t fileIndex = index++;
                Fields members(mReader, entry, at);
                // Saw is only a starting value. `typed` tells whether the file really named a
                // type, and nothing is stored without it.
                ObstacleType type = ObstacleType::Saw;
                bool typed = false;
                members.Required(
                    "type", [&](const Json& t, const std::string& tp) { typed = mReader.Enum(t, tp, type); });
                // Read into a local first, and also when the type was refused, so problems in the
                // anchor are still reported.
                LevelAnchor anchor;
                mReader.AnchorMembers(members, anchor);
                // The sweep members are asked for on lasers only, so on a saw Finish reports them
                // as unknown. Those left out keep LaserData's defaults: both sweeps off, angles 0
                // and times 1.
                if (typed && type == ObstacleType::Laser) {
                    LaserData laser;
                    laser.At = anchor;
                    laser.FileIndex = fileIndex;
                    members.Optional("isLeftRightEnabled", [&](const Json& x, const std::string& xp) {
                        mReader.Bool(x, xp, laser.IsLeftRightEnabled);
                    });
                    members.Optional("leftRightAngle", [&](const Json& x, const std::string& xp) {
                        // Angles may be negative and include both ends of the range, while the
                        // times below must be greater than 0.
                        mReader.Number(x, xp, -360, 360, laser.LeftRightAngle);
                    });
                    members.Optional("leftRightTime", [&](const Json& x, const std::string& xp) {
                        mReader.NumberAbove(x, xp, 0, MAX_SECONDS, laser.LeftRightTime);
                    });
                    members.Optional("isUpDownEnabled", [&](const Json& x, const std::string& xp) {
                        mReader.Bool(x, xp, laser.IsUpDownEnabled);
                    });
                    members.Optional("upDownAngle", [&](const Json& x, const std::string& xp) {
                        mReader.Number(x, xp, -360, 360, laser.UpDownAngle);
                    });
                    members.Optional("upDownTime", [&](const Json& x, const std::string& xp) {
                        mReader.NumberAbove(x, xp, 0, MAX_SECONDS, laser.UpDownTime);
                    });
                    level.Lasers.push_back(laser);
                } else if (typed) {
                    // A usable type other than Laser is stored as a saw, so a new obstacle type
                    // needs its own branch before this one.
                    level.Saws.push_back(SawData{anchor, fileIndex});
                }
                // An entry without a usable type is reported already; its other members are not checked.
                if (typed) members.Finish();
            });
    });
}

// The groups in the order the level's content initialises them.
void LevelGroupReader::ReadTrackGroups(Fields& fields, LevelData& level) {
    // A bag has nothing beyond its anchor, so the callback is empty and any further member is
    // reported as unknown. The other groups with an empty callback work the same way.
    Group(fields, "collectibleBags", level.CollectibleBags, [](Fields&, CollectibleBagData&) {});
    Group(fields, "collectibleMoneys", level.CollectibleMoneys, [&](Fields& f, MoneyLineData& line) {
        // Left out, the count stays 1, which makes the line a single coin on its anchor.
        f.Optional("count", [&](const Json& v, const std::string& p) {
            mReader.Integer(v, p, 1, LevelFileReader::MAX_MONEY_PER_LINE, line.Count);
        });
        f.Optional("spacing", [&](const Json& v, const std::string& p) {
            mReader.NumberAbove(v, p, 0, MAX_SPACING, line.Spacing);
        });
    });
    Obstacle(fields, level);
    Group(fields, "pipes", level.Pipes, [&](Fields& f, PipeData& pipe) {
        f.Required("type", [&](const Json& v, const std::string& p) { mReader.Enum(v, p, pipe.PipeType); });
    });
    Group(fields, "sparePartDoors", level.SparePartDoors, [](Fields&, SparePartDoorData&) {});
    Group(fields, "skillSelectors", level.SkillSelectors, [&](Fields& f, SkillSelectorRowData& row) {
        DoorRow(f, row.DoorAnchors, "doorAnchors");
        // Follows DoorRow because it compares its length with the anchors just read; the same
        // holds for the other gate rows below.
        Properties(f, "skillType", row.DoorAnchors, row.SkillType);
        // Unlike the row's own anchor, these are objects of their own with a position inside.
        // "cameraPos" may be left out and then keeps a default LevelAnchor.
        f.Required("lift", [&](const Json& v, const std::string& p) { mReader.Anchor(v, p, row.Lift); });
        f.Required("playerPos",
                   [&](const Json& v, const std::string& p) { mReader.Anchor(v, p, row.PlayerPos); });
        f.Optional("cameraPos",
                   [&](const Json& v, const std::string& p) { mReader.Anchor(v, p, row.CameraPos); });
        f.Optional("doorText", [&](const Json& v, const std::string& p) {
            mReader.String(v, p, LevelFileReader::MAX_NAME_LENGTH, row.DoorText);
        });
    });
    Group(fields, "bodyResizerDoors", level.BodyResizerDoors, [&](Fields& f, BodyResizerRowData& row) {
        f.Required("sizableArea",
                   [&](const Json& v, const std::string& p) { mReader.Enum(v, p, row.SizableArea); });
        DoorRow(f, row.DoorAnchors, "doorAnchors");
        Properties(f, "bodyPartSizes", row.DoorAnchors, row.BodyPartSizes);
    });
    Group(fields, "hairSelectorDoors", level.HairSelectorDoors, [&](Fields& f, HairSelectorRowData& row) {
        DoorRow(f, row.DoorAnchors, "doorAnchors");
        Properties(f, "hairTypes", row.DoorAnchors, row.HairTypes);
        f.Optional("chair", [&](const Json& v, const std::string& p) {
            // Read into a local and stored only on success, so the optional stays empty both when
            // the member is absent and when it is refused.
            LevelAnchor chair;
            if (mReader.Anchor(v, p, chair)) row.Chair = chair;
        });
        f.Optional("lift", [&](const Json& v, const std::string& p) {
            LevelAnchor lift;
            if (mReader.Anchor(v, p, lift)) row.Lift = lift;
        });
    });
    Group(fields, "skinToneSelectors", level.SkinToneSelectors, [&](Fields& f, SkinToneSelectorRowData& row) {
        DoorRow(f, row.DoorAnchors, "doorAnchors");
        Properties(f, "skinTones", row.DoorAnchors, row.SkinTones);
    });
    Group(fields, "hairColorSelectorDoors", level.HairColorSelectorDoors,
          [&](Fields& f, HairColorSelectorRowData& row) {
              DoorRow(f, row.DoorAnchors, "doorAnchors");
              Properties(f, "hairColors", row.DoorAnchors, row.HairColors);
          });
    Group(fields, "selectionPools", level.SelectionPools, [&](Fields& f, SelectionPoolData& pool) {
        // Both lanes must be spelled out in full: SelectionPoolData has default selector types,
        // but leaving one out of the file is a problem, not a choice of the default.
        f.Required("leftAnchor",
                   [&](const Json& v, const std::string& p) { mReader.Anchor(v, p, pool.LeftAnchor); });
        f.Required("rightAnchor",
                   [&](const Json& v, const std::string& p) { mReader.Anchor(v, p, pool.RightAnchor); });
        f.Required("leftSelectorType",
                   [&](const Json& v, const std::string& p) { mReader.Enum(v, p, pool.LeftSelectorType); });
        f.Required("rightSelectorType",
                   [&](const Json& v, const std::string& p) { mReader.Enum(v, p, pool.RightSelectorType); });
    });
    Group(fields, "skinPools", level.SkinPools, [&](Fields& f, SkinPoolData& pool) {
        f.Required("skinTone",
                   [&](const Json& v, const std::string& p) { mReader.Enum(v, p, pool.SkinTone); });
    });
    Group(fields, "waterFullPools", level.WaterFullPools, [](Fields&, WaterFullPoolData&) {});
    // A single anchor object and not an array, so a level has at most one arm and Group is not
    // used.
    fields.Optional("stampArm", [&](const Json& v, const std::string& p) {
        LevelAnchor arm;
        if (mReader.Anchor(v, p, arm)) level.StampArm = arm;
    });
    Group(fields, "clothesChangerDoors", level.ClothesChangerDoors,
          [&](Fields& f, ClothesChangerRowData& row) {
              // The same pair of lists as in the other gate rows, under this group's own member
              // names.
              DoorRow(f, row.AnchorPoints, "anchorPoints");
              Properties(f, "clothTypes", row.AnchorPoints, row.ClothTypes);
          });
    Group(fields, "scientists", level.Scientists, [&](Fields& f, ScientistData& scientist) {
        // Required, so the Idle1 in ScientistData never quietly stands in for a missing state;
        // "dressType" of the boxes is handled alike.
        f.Required("scientistState", [&](const Json& v, const std::string& p) {
            mReader.Enum(v, p, scientist.ScientistState);
        });
    });
    Group(fields, "chairs", level.Chairs, [](Fields&, ChairData&) {});
    Group(fields, "boxes", level.Boxes, [&](Fields& f, BoxData& box) {
        f.Required("dressType",
                   [&](const Json& v, const std::string& p) { mReader.Enum(v, p, box.DressType); });
    });
    Group(fields, "billboards", level.Billboards, [](Fields&, BillboardData&) {});
}
