#include "content/GateBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/GateTemplates.h"
#include "content/LevelContentBuilder.h"
#include "content/LevelLookupsBuilder.h"
#include "levels/LevelData.h"
#include "levels/LevelPrefab.h"
#include "platform/engine/Engine.h"
#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "track/BodyResizerDoors.h"
#include "track/ClothesChangerDoors.h"
#include "track/GateLabel.h"
#include "track/GateRowTools.h"
#include "track/HairColorSelectorDoors.h"
#include "track/HairSelectorDoors.h"
#include "track/SkillSelectors.h"
#include "track/SkinToneSelectors.h"
#include "track/SparePartDoors.h"

using platform::GameObject;
using platform::Transform;

namespace {

// Both values are local, so they count from the parent: moving a row carries its anchors, chair
// and lift along. Scale is left alone.
void Place(Transform& transform, const LevelAnchor& at) {
    transform.SetLocalPosition(at.Position);
    transform.SetLocalEulerAngles(at.Rotation);
}

GameObject& Child(platform::Scene& scene, Transform& parent, const std::string& name, const LevelAnchor& at) {
    GameObject& object = scene.CreateObject(name, &parent);
    Place(object.GetTransform(), at);
    return object;
}

// The group object keeps its default placement, so the positions of the rows under it are in
// effect relative to the level's root.
template <typename Container>
Container& Group(platform::Scene& scene, Transform& root, const char* name) {
    return scene.CreateObject(name, &root).AddComponent<Container>();
}

// Order is kept: entry i of the result belongs to entry i of the data. All the objects share one
// name, so the index is the only way to tell the doors of a row apart.
std::vector<Transform*> Anchors(platform::Scene& scene, Transform& row,
                                const std::vector<LevelAnchor>& anchors) {
    std::vector<Transform*> out;
    for (const LevelAnchor& at : anchors) out.push_back(&Child(scene, row, "DoorAnchor", at).GetTransform());
    return out;
}

// A sign `height` high at `at` (local to parent), its width following its text.
GateLabel& Label(platform::Scene& scene, Transform& parent, const std::string& name,
                 const platform::Vector3& at, const std::string& text) {
    GameObject& object = scene.CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition(at);
    // The box is one unit wide and high so that scaling can give the sign its final size; only the
    // thickness of 0.04 is a real measure.
    object.AddComponent<platform::MeshRenderer>(platform::MeshFactory::Box({1, 1, 0.04f}),
                                                std::make_shared<platform::Material>(name));
    auto& label = object.AddComponent<GateLabel>();
    // The height is set before the text so that it is already in place when SetText runs.
    label.Height = GateBuilder::LABEL_HEIGHT;
    label.SetText(text);
    return label;
}

// The ground piece under level z (the widest where pieces meet), or nullptr.
const GroundPiece* GroundAt(const LevelData& level, float z) {
    const GroundPiece* found = nullptr;
    for (const GroundPiece& piece : level.Ground)
        if (z >= piece.At.Position.z - piece.Length && z <= piece.At.Position.z &&
            (!found || piece.Width > found->Width))
            found = &piece;
    return found;
}

// A row of doors is narrower than the track: on each side a low wall runs at a slant from the
// rail to the outer door's post, so a doll running beside the row is led into its outer door
// instead of passing it by. A single door is a choice to take or leave and gets none.
void BuildRowWings(platform::Scene& scene, Transform& row, const LevelData& level, const LevelAnchor& at,
                   const std::vector<LevelAnchor>& doors, float doorWidth) {
    const GroundPiece* ground = GroundAt(level, at.Position.z);
    if (!ground || doors.size() < 2) return;
    float left = doors.front().Position.x, right = left;
    for (const LevelAnchor& door : doors) {
        left = std::min(left, door.Position.x);
        right = std::max(right, door.Position.x);
    }
    // In the row's own space (the row stands square across the track).
    const float railLeft = ground->At.Position.x - ground->Width / 2 - at.Position.x;
    const float railRight = ground->At.Position.x + ground->Width / 2 - at.Position.x;
    // `side` is -1 for the left wing, 1 for the right one.
    const auto wing = [&](float side, float railX, float toX) {
        if ((railX - toX) * side < 0.05f) return;  // the row reaches the rail: nothing to close
        const float fromX = railX + side * GateBuilder::WING_INTO_RAIL;
        const float gap = std::fabs(toX - fromX);
        const float depth = gap * GateBuilder::WING_SLANT;
        const float length = std::sqrt(gap * gap + depth * depth);
        GameObject& wall = scene.CreateObject("RowWing", &row);
        wall.GetTransform().SetLocalPosition(
            {(fromX + toX) / 2, GateBuilder::WING_HEIGHT / 2, -GateBuilder::WING_BEFORE_DOOR - depth / 2});
        // Its length runs from the rail, back along the track, towards the post.
        const float yaw = std::atan2(toX - fromX, depth) * platform::Mathf::RAD2DEG;
        wall.GetTransform().SetLocalEulerAngles({0, yaw, 0});
        // No round shadow: under a long thin wall it reads as a smudge of dirt on the track.
        wall.AddComponent<platform::MeshRenderer>(
                platform::MeshFactory::Box({0.12f, GateBuilder::WING_HEIGHT, length}),
                std::make_shared<platform::Material>("RowWing", LevelContentBuilder::RAIL_COLOR))
            .ShadowCasting = false;
        // The solid part is thick and tall, as the rails' walls are, so a doll pressed on by her run
        // can neither slip through nor find a top to stand on; it grows from the drawn face away
        // from the dolls that meet it.
        auto& solid = wall.AddComponent<platform::BoxCollider>();
        const float away = side;
        const float height = LevelContentBuilder::WALL_HEIGHT;
        solid.SetCenter(
            {away * (GateBuilder::WING_THICKNESS - 0.12f) / 2, (height - GateBuilder::WING_HEIGHT) / 2, 0});
        solid.SetSize({GateBuilder::WING_THICKNESS, height, length});
    };
    // Each wing starts inside the rail's wall (an arm pressed against the rail is inside it too)
    // and ends just before the row at its outer door's edge: the doll it led runs on into that
    // door clear of the wall, so nothing holds her when the door lines her up under it.
    wing(-1.0f, railLeft, left - doorWidth / 2);
    wing(1.0f, railRight, right + doorWidth / 2);
}

void BuildHairRows(platform::Scene& scene, Transform& root, const LevelData& level, LevelPrefab& prefab) {
    if (level.HairSelectorDoors.empty()) return;
    auto& group = Group<HairSelectorDoors>(scene, root, "HairSelectorDoors");
    for (const auto& data : level.HairSelectorDoors) {
        GameObject& object = Child(scene, group.GetTransform(), "HairSelectorDoor", data.At);
        auto& row = object.AddComponent<HairSelectorDoor>();
        row.DoorAnchors = Anchors(scene, object.GetTransform(), data.DoorAnchors);
        row.HairTypes = data.HairTypes;
        BuildRowWings(scene, object.GetTransform(), level, data.At, data.DoorAnchors,
                      GateRowTools::RowDoorWidth(data.DoorAnchors.size()));
        if (data.Chair) row.Chair = &Child(scene, object.GetTransform(), "Chair", *data.Chair).GetTransform();
        if (data.Lift) row.Lift = &Child(scene, object.GetTransform(), "Lift", *data.Lift).GetTransform();
    }
    prefab.HairSelectorDoors = &group;
}

void BuildHairColorRows(platform::Scene& scene, Transform& root, const LevelData& level,
                        LevelPrefab& prefab) {
    if (level.HairColorSelectorDoors.empty()) return;
    auto& group = Group<HairColorSelectorDoors>(scene, root, "HairColorSelectorDoors");
    for (const auto& data : level.HairColorSelectorDoors) {
        GameObject& object = Child(scene, group.GetTransform(), "HairColorSelectorDoor", data.At);
        auto& row = object.AddComponent<HairColorSelectorDoor>();
        row.DoorAnchors = Anchors(scene, object.GetTransform(), data.DoorAnchors);
        row.HairColors = data.HairColors;
        BuildRowWings(scene, object.GetTransform(), level, data.At, data.DoorAnchors,
                      GateTemplates::TEMPLATE_WIDTH);
    }
    prefab.HairColorSelectorDoors = &group;
}

// A round swatch of the tone a door gives, rimmed in white, high in the door where the run
// camera sees it over the doll's head: the three panes of a row read as three skins.
void ToneSwatch(platform::Scene& scene, Transform& anchor, SkinTone tone) {
    const auto index = static_cast<std::size_t>(tone);
    if (index >= std::size(LevelLookupsBuilder::SKIN_TONES)) return;
    GameObject& swatch = scene.CreateObject("ToneSwatch", &anchor);
    swatch.GetTransform().SetLocalPosition({0, GateTemplates::FRAME_HEIGHT * 0.7f, -0.06f});
    swatch.GetTransform().SetLocalEulerAngles({90, 0, 0});
    auto& disc = swatch.AddComponent<platform::MeshRenderer>(
        platform::MeshFactory::Cylinder(0.36f, 0.05f, 28),
        std::make_shared<platform::Material>("ToneSwatch", LevelLookupsBuilder::SKIN_TONES[index]));
    disc.ShadowCasting = false;
    GameObject& rim = scene.CreateObject("ToneSwatchRim", &swatch.GetTransform());
    rim.AddComponent<platform::MeshRenderer>(
           platform::MeshFactory::Torus(0.37f, 0.045f, 28, 8),
           std::make_shared<platform::Material>("ToneSwatchRim", platform::Color::White()))
        .ShadowCasting = false;
}

void BuildSkinToneRows(platform::Scene& scene, Transform& root, const LevelData& level, LevelPrefab& prefab) {
    if (level.SkinToneSelectors.empty()) return;
    auto& group = Group<SkinToneSelectors>(scene, root, "SkinToneSelectors");
    auto paneMesh = platform::MeshFactory::Box({1, 1, 0.03f});
    for (const auto& data : level.SkinToneSelectors) {
        GameObject& object = Child(scene, group.GetTransform(), "SkinToneSelector", data.At);
        auto& row = object.AddComponent<SkinToneSelector>();
        row.DoorAnchors = Anchors(scene, object.GetTransform(), data.DoorAnchors);
        row.SkinTones = data.SkinTones;
        BuildRowWings(scene, object.GetTransform(), level, data.At, data.DoorAnchors,
                      GateRowTools::RowDoorWidth(data.DoorAnchors.size()));
        const float width = GateRowTools::RowDoorWidth(data.DoorAnchors.size());
        for (std::size_t i = 0; i < row.DoorAnchors.size(); ++i) {
            Transform* anchor = row.DoorAnchors[i];
            if (i < data.SkinTones.size()) ToneSwatch(scene, *anchor, data.SkinTones[i]);
            GameObject& pane = scene.CreateObject("FilterPane", anchor);
            pane.GetTransform().SetLocalPosition({0, GateTemplates::FRAME_HEIGHT / 2, 0});
            pane.GetTransform().SetLocalScale({width - 0.14f, GateTemplates::FRAME_HEIGHT - 0.1f, 1});
            auto& renderer = pane.AddComponent<platform::MeshRenderer>(
                paneMesh, std::make_shared<platform::Material>("FilterPane", platform::Color{1, 1, 1, 0.6f}));
            renderer.ShadowCasting = false;
            row.FilterRenderers.push_back(&renderer);
        }
    }
    prefab.SkinToneSelectors = &group;
}

void BuildClothesRows(platform::Scene& scene, Transform& root, const LevelData& level, LevelPrefab& prefab) {
    if (level.ClothesChangerDoors.empty()) return;
    auto& group = Group<ClothesChangerDoors>(scene, root, "ClothesChangerDoors");
    for (const auto& data : level.ClothesChangerDoors) {
        GameObject& object = Child(scene, group.GetTransform(), "ClothesChangerDoor", data.At);
        auto& row = object.AddComponent<ClothesChangerDoor>();
        for (const LevelAnchor& at : data.AnchorPoints)
            row.AnchorPoints.push_back(&Child(scene, object.GetTransform(), "AnchorPoint", at));
        row.ClothTypes = data.ClothTypes;
        BuildRowWings(scene, object.GetTransform(), level, data.At, data.AnchorPoints,
                      GateRowTools::RowDoorWidth(data.AnchorPoints.size()));
    }
    prefab.ClothesChangerDoors = &group;
}

void BuildSparePartDoors(platform::Scene& scene, Transform& root, const LevelData& level,
                         LevelPrefab& prefab) {
    if (level.SparePartDoors.empty()) return;
    auto& group = Group<SparePartDoors>(scene, root, "SparePartDoors");
    for (const auto& data : level.SparePartDoors) {
        GameObject* press = scene.Instantiate(GateTemplates::SPARE_PART_DOOR, &group.GetTransform());
        // Instantiate can return null, in which case this entry is skipped and the rest are still
        // built. The group is recorded in the prefab even if no door could be made, so a set
        // pointer does not prove that the group has children.
        if (press) Place(press->GetTransform(), data.At);
    }
    prefab.SparePartDoors = &group;
}

void BuildSkillRows(platform::Scene& scene, Transform& root, const LevelData& level, LevelPrefab& prefab) {
    if (level.SkillSelectors.empty()) return;
    auto& group = Group<SkillSelectors>(scene, root, "SkillSelectors");
    for (const auto& data : level.SkillSelectors) {
        GameObject& object = Child(scene, group.GetTransform(), "SkillSelector", data.At);
        auto& row = object.AddComponent<SkillSelector>();
        row.DoorAnchors = Anchors(scene, object.GetTransform(), data.DoorAnchors);
        row.SkillType = data.SkillType;
        BuildRowWings(scene, object.GetTransform(), level, data.At, data.DoorAnchors,
                      GateTemplates::TEMPLATE_WIDTH);
        GameObject& lift = Child(scene, object.GetTransform(), "Lift", data.Lift);
        lift.AddComponent<platform::MeshRenderer>(
            platform::MeshFactory::Cylinder(0.9f, 0.2f, 24),
            std::make_shared<platform::Material>("Lift", platform::Color{0.98f, 0.78f, 0.22f, 1}));
        row.Lift = &lift.GetTransform();
        row.PlayerPos = &Child(scene, object.GetTransform(), "PlayerPos", data.PlayerPos).GetTransform();
        row.CameraPos = &Child(scene, object.GetTransform(), "CameraPos", data.CameraPos).GetTransform();
        row.DoorText = data.DoorText;
        // The row's title hangs behind the lift and above where it raises her, so the risen doll
        // stands in front of it instead of behind it.
        if (!data.DoorText.empty())
            Label(scene, object.GetTransform(), "DoorText",
                  {0, GateTemplates::FRAME_HEIGHT + 1.5f, data.Lift.Position.z + 1.2f}, data.DoorText);
    }
    prefab.SkillSelectors = &group;
}

void BuildResizerRows(platform::Scene& scene, Transform& root, const LevelData& level, LevelPrefab& prefab) {
    if (level.BodyResizerDoors.empty()) return;
    auto& group = Group<BodyResizerDoors>(scene, root, "BodyResizerDoors");
    for (const auto& data : level.BodyResizerDoors) {
        GameObject& object = Child(scene, group.GetTransform(), "BodyResizerDoor", data.At);
        auto& row = object.AddComponent<BodyResizerDoor>();
        row.SizableArea = data.SizableArea;
        row.DoorAnchors = Anchors(scene, object.GetTransform(), data.DoorAnchors);
        row.bodyPartSizes = data.BodyPartSizes;
        BuildRowWings(scene, object.GetTransform(), level, data.At, data.DoorAnchors,
                      GateTemplates::TEMPLATE_WIDTH);
        // The row's doors write the title and the size labels when they are made.
        row.DoorText =
            &Label(scene, object.GetTransform(), "DoorText", {0, GateTemplates::FRAME_HEIGHT + 0.9f, 0}, "");
        for (Transform* anchor : row.DoorAnchors)
            row.SizeTexts.push_back(
                &Label(scene, *anchor, "SizeText", {0, GateTemplates::FRAME_HEIGHT + 0.35f, 0}, ""));
    }
    prefab.BodyResizerDoors = &group;
}

}  // namespace

// Registration comes first because the spare-part doors are instantiated from a template straight
// after it, and it can be repeated for every level since it adds only what is missing. The
// builders after it do not depend on each other: each reads its own list and sets its own prefab
// pointer, so their order affects only the order of the groups under the root.
void GateBuilder::Build(platform::Scene& scene, Transform& root, const LevelData& level,
                        LevelPrefab& prefab) {
    GateTemplates::RegisterIfMissing(scene.GetEngine().Templates());
    BuildSparePartDoors(scene, root, level, prefab);
    BuildSkillRows(scene, root, level, prefab);
    BuildResizerRows(scene, root, level, prefab);
    BuildHairRows(scene, root, level, prefab);
    BuildSkinToneRows(scene, root, level, prefab);
    BuildHairColorRows(scene, root, level, prefab);
    BuildClothesRows(scene, root, level, prefab);
}
