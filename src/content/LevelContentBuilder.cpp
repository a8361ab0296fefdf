#include "content/LevelContentBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "content/GateBuilder.h"
#include "core/Tags.h"
#include "levels/LevelPrefab.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextureFactory.h"
#include "platform/scene/Scene.h"

using platform::Color;
using platform::GameObject;
using platform::Material;
using platform::Mesh;
using platform::Quaternion;
using platform::Transform;
using platform::Vector3;

namespace {

constexpr float MARKER_HEIGHT = 0.03f;

// Meshes and materials shared by the pieces of one build: a level has many tiles of a few sizes.
class Parts {
public:
    explicit Parts(platform::Scene& scene) : mScene(scene) {}

    std::shared_ptr<Mesh> Box(const Vector3& size) {
        auto key = std::make_tuple(size.x, size.y, size.z);
        auto& mesh = mBoxes[key];
        if (!mesh) mesh = platform::MeshFactory::Box(size);
        return mesh;
    }
    std::shared_ptr<Material> Paint(const Color& color) {
        auto key = std::make_tuple(color.r, color.g, color.b, color.a);
        auto& material = mPaints[key];
        if (!material) material = std::make_shared<Material>("LevelPaint", color);
        return material;
    }

    GameObject& Shape(const std::string& name, Transform& parent, std::shared_ptr<Mesh> mesh,
                      std::shared_ptr<Material> material, const Vector3& at, bool shadow = false) {
        GameObject& object = mScene.CreateObject(name, &parent);
        object.GetTransform().SetLocalPosition(at);
        auto& renderer = object.AddComponent<platform::MeshRenderer>(std::move(mesh));
        renderer.SetSharedMaterial(std::move(material));
        renderer.ShadowCasting = shadow;
        return object;
    }

    GameObject& Group(const std::string& name, Transform& parent) {
        return mScene.CreateObject(name, &parent);
    }

    platform::Scene& GetScene() { return mScene; }

private:
    platform::Scene& mScene;
    std::map<std::tuple<float, float, float>, std::shared_ptr<Mesh>> mBoxes;
    std::map<std::tuple<float, float, float, float>, std::shared_ptr<Material>> mPaints;
};

void Place(Transform& transform, const LevelAnchor& at) {
    transform.SetLocalPosition(at.Position);
    transform.SetLocalEulerAngles(at.Rotation);
}

// A piece: its object sits on the far edge, its box reaches back by its length.
void BuildGroundPiece(Parts& parts, Transform& ground, const GroundPiece& piece, int index) {
    GameObject& object = parts.Group("Ground" + std::to_string(index + 1), ground);
    object.SetTag(TAGS::GROUND);
    Place(object.GetTransform(), piece.At);
    const float thickness = GroundPiece::THICKNESS;
    auto& floor = object.AddComponent<platform::BoxCollider>();
    floor.SetCenter({0, -thickness / 2, -piece.Length / 2});
    floor.SetSize({piece.Width, thickness, piece.Length});

    const int tiles =
        std::max(1, static_cast<int>(std::lround(piece.Length / LevelContentBuilder::TILE_LENGTH)));
    const float tileLength = piece.Length / static_cast<float>(tiles);
    auto tileMesh = parts.Box({piece.Width, thickness, tileLength});
    for (int t = 0; t < tiles; ++t) {
        // Colours alternate along the whole track, so the stripes read as distance.
        const bool light = (index * 31 + t) % 2 == 0;
        parts.Shape("Tile", object.GetTransform(), tileMesh,
                    parts.Paint(light ? LevelContentBuilder::TRACK_LIGHT : LevelContentBuilder::TRACK_PINK),
                    {0, -thickness / 2, -tileLength * (static_cast<float>(t) + 0.5f)});
    }
    auto railMesh =
        parts.Box({LevelContentBuilder::RAIL_WIDTH, LevelContentBuilder::RAIL_HEIGHT, piece.Length});
    for (float side : {-1.0f, 1.0f}) {
        GameObject& rail =
            parts.Shape("Rail", object.GetTransform(), railMesh, parts.Paint(LevelContentBuilder::RAIL_COLOR),
                        {side * (piece.Width + LevelContentBuilder::RAIL_WIDTH) / 2,
                         LevelContentBuilder::RAIL_HEIGHT / 2, -piece.Length / 2});
        rail.AddComponent<platform::BoxCollider>().SetSize(
            {LevelContentBuilder::RAIL_WIDTH, LevelContentBuilder::RAIL_HEIGHT, piece.Length});
    }
}

void BuildTrackEnd(Parts& parts, Transform& root, const LevelData& level) {
    const auto last =
        std::max_element(level.Ground.begin(), level.Ground.end(),
                         [](const auto& a, const auto& b) { return a.At.Position.z < b.At.Position.z; });
    if (last == level.Ground.end()) return;
    GameObject& strip =
        parts.Shape(LevelContentBuilder::TRACK_END, root, parts.Box({last->Width, 0.04f, 1.0f}),
                    std::make_shared<Material>("TrackEndMaterial", Color::White()),
                    last->At.Position + Vector3{0, 0.02f, -0.5f});
    strip.GetComponent<platform::MeshRenderer>()->GetMaterial().SetTexture(
        Material::BASE_MAP,
        platform::TextureFactory::Checker(Color{0.12f, 0.10f, 0.16f}, Color::White(), 8, 64));
}

// A flat plate on the ground at an anchor of `parent`'s space.
void Marker(Parts& parts, Transform& parent, const std::string& name, const LevelAnchor& at,
            const Vector3& size, const Color& color) {
    GameObject& plate = parts.Shape(name, parent, parts.Box({1, 1, 1}), parts.Paint(color), Vector3::Zero());
    Place(plate.GetTransform(), at);
    plate.GetTransform().SetLocalScale({size.x, MARKER_HEIGHT, size.z});
}

void BuildMarkers(Parts& parts, Transform& root, const LevelData& level) {
    Transform& markers = parts.Group(LevelContentBuilder::MARKERS, root).GetTransform();
    using B = LevelContentBuilder;
    for (const auto& line : level.CollectibleMoneys) {
        GameObject& space = parts.Group("CollectibleMoneys", markers);
        Place(space.GetTransform(), line.At);
        for (int i = 0; i < line.Count; ++i)
            Marker(parts, space.GetTransform(), "CollectibleMoney",
                   {{0, 0, line.Spacing * static_cast<float>(i)}, {}}, {0.4f, 0, 0.4f}, B::MONEY_MARK);
    }
    for (const auto& bag : level.CollectibleBags)
        Marker(parts, markers, "CollectibleBag", bag.At, {0.6f, 0, 0.6f}, B::MONEY_MARK);
    for (const auto& laser : level.Lasers)
        Marker(parts, markers, "Laser", laser.At, {4.0f, 0, 0.3f}, B::HAZARD_MARK);
    for (const auto& saw : level.Saws) Marker(parts, markers, "Saw", saw.At, {1.6f, 0, 0.3f}, B::HAZARD_MARK);
    for (const auto& pipe : level.Pipes)
        Marker(parts, markers, pipe.PipeType == PipeType::Mud ? "MudPipe" : "WaterPipe",
               {{pipe.At.Position.x, 0, pipe.At.Position.z}, pipe.At.Rotation}, {1.4f, 0, 1.4f},
               pipe.PipeType == PipeType::Mud ? B::MUD_MARK : B::WATER_MARK);
    for (const auto& pool : level.SelectionPools) {
        GameObject& space = parts.Group("SelectionPool", markers);
        Place(space.GetTransform(), pool.At);
        Marker(parts, space.GetTransform(), "LeftLane", pool.LeftAnchor, {2.0f, 0, 3.0f},
               pool.LeftSelectorType == SelectorType::WaterPool ? B::WATER_MARK : B::PROP_MARK);
        Marker(parts, space.GetTransform(), "RightLane", pool.RightAnchor, {2.0f, 0, 3.0f},
               pool.RightSelectorType == SelectorType::WaterPool ? B::WATER_MARK : B::PROP_MARK);
    }
    for (const auto& pool : level.SkinPools)
        Marker(parts, markers, "SkinPool", pool.At, {3.0f, 0, 3.0f}, B::MUD_MARK);
    for (const auto& pool : level.WaterFullPools)
        Marker(parts, markers, "WaterFullPool", pool.At, {4.0f, 0, 3.0f}, B::WATER_MARK);
    if (level.StampArm) Marker(parts, markers, "StampArm", *level.StampArm, {1.0f, 0, 1.0f}, B::PROP_MARK);
    for (const auto& prop : level.Scientists)
        Marker(parts, markers, "Scientist", prop.At, {0.8f, 0, 0.8f}, B::PROP_MARK);
    for (const auto& prop : level.Chairs)
        Marker(parts, markers, "Chair", prop.At, {0.8f, 0, 0.8f}, B::PROP_MARK);
    for (const auto& prop : level.Boxes)
        Marker(parts, markers, "Box", prop.At, {1.2f, 0, 1.2f}, B::PROP_MARK);
    for (const auto& prop : level.Billboards)
        Marker(parts, markers, "Billboard", prop.At, {0.8f, 0, 0.8f}, B::PROP_MARK);
}

void PlaceDoll(platform::Scene& scene, Transform& root, const LevelData& level, LevelPrefab& prefab) {
    if (!scene.GetEngine().Templates().Has(LevelContentBuilder::DOLL_TEMPLATE)) return;
    prefab.DollObject =
        scene.Instantiate(LevelContentBuilder::DOLL_TEMPLATE, root.TransformPoint(level.DollStart.Position),
                          root.Rotation() * Quaternion::Euler(level.DollStart.Rotation), &root);
}

}  // namespace

LevelPrefab& LevelContentBuilder::Build(platform::Scene& scene, Transform& parent, LevelDataPtr level) {
    GameObject& rootObject = scene.CreateObject(ROOT, &parent);
    LevelPrefab& prefab = rootObject.AddComponent<LevelPrefab>();
    prefab.Data = level;
    prefab.IsSkillDoorActive = level->Finish.IsSkillDoorActive;
    prefab.SkillType = level->Finish.SkillType;

    Parts parts(scene);
    Transform& root = rootObject.GetTransform();
    Transform& ground = parts.Group(GROUND, root).GetTransform();
    for (std::size_t i = 0; i < level->Ground.size(); ++i)
        BuildGroundPiece(parts, ground, level->Ground[i], static_cast<int>(i));
    BuildTrackEnd(parts, root, *level);
    BuildMarkers(parts, root, *level);
    GateBuilder::Build(scene, root, *level, prefab);
    PlaceDoll(scene, root, *level, prefab);
    return prefab;
}
