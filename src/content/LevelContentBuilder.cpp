/*
 * Turns a level's data into scene objects under one root that carries a LevelPrefab. Build lays
 * the ground pieces with their rails and the strip at the end, then passes the root and the prefab
 * to the gate, pickup and hazard builders, and sets the doll last. Positions in the data are
 * relative to the root, so the level can stand under any parent. Parts lets pieces of one build
 * share meshes and materials, and a new build starts with an empty store.
 */
#include "content/LevelContentBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "content/GateBuilder.h"
#include "content/TrackHazardsBuilder.h"
#include "content/TrackKit.h"
#include "content/TrackPickupsBuilder.h"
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


// Meshes and materials shared by the pieces of one build: a level has many tiles of a few sizes.
class Parts {
public:
    explicit Parts(platform::Scene& scene) : mScene(scene) {}

    // Sizes are compared exactly, so only identical sizes share a mesh. The map entry starts empty
    // and is filled through the reference.
    std::shared_ptr<Mesh> Box(const Vector3& size) {
        auto key = std::make_tuple(size.x, size.y, size.z);
        auto& mesh = mBoxes[key];
        if (!mesh) mesh = platform::MeshFactory::Box(size);
        return mesh;
    }
    // Every piece of the same colour gets this one material, so a change to it would show on all
    // of them.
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

// Both values are local to the parent, so the object must already hang in its place.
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
    // Puts the floor's top at height 0 of the piece and runs it from the far edge at z = 0 back to
    // -Length.
    floor.SetCenter({0, -thickness / 2, -piece.Length / 2});
    floor.SetSize({piece.Width, thickness, piece.Length});

    // Rounds to whole tiles and then stretches them to fill the piece without a gap: a piece of
    // 2.6 tile lengths gets three slightly shorter tiles. A piece under half a tile still gets
    // one, which also keeps the next division from being by zero.
    const int tiles =
        std::max(1, static_cast<int>(std::lround(piece.Length / LevelContentBuilder::TILE_LENGTH)));
    const float tileLength = piece.Length / static_cast<float>(tiles);
    auto tileMesh = parts.Box({piece.Width, thickness, tileLength});
    for (int t = 0; t < tiles; ++t) {
        // Colours alternate along the whole track, so the stripes read as distance.
        const bool light = (index * 31 + t) % 2 == 0;
        // t counts from the far edge backwards: with a tile length of 4 the centres lie at z -2,
        // -6, -10. The tiles are only visible, as the single floor collider spans them all.
        parts.Shape("Tile", object.GetTransform(), tileMesh,
                    parts.Paint(light ? LevelContentBuilder::TRACK_LIGHT : LevelContentBuilder::TRACK_PINK),
                    {0, -thickness / 2, -tileLength * (static_cast<float>(t) + 0.5f)});
    }
    auto railMesh =
        parts.Box({LevelContentBuilder::RAIL_WIDTH, LevelContentBuilder::RAIL_HEIGHT, piece.Length});
    // Each rail stands just outside the floor, its inner face on the floor's edge and its
    // underside at floor height.
    for (float side : {-1.0f, 1.0f}) {
        GameObject& rail =
            parts.Shape("Rail", object.GetTransform(), railMesh, parts.Paint(LevelContentBuilder::RAIL_COLOR),
                        {side * (piece.Width + LevelContentBuilder::RAIL_WIDTH) / 2,
                         LevelContentBuilder::RAIL_HEIGHT / 2, -piece.Length / 2});
        // The wall's inner face is the rail's; it grows outwards and upwards from there.
        using B = LevelContentBuilder;
        auto& wall = rail.AddComponent<platform::BoxCollider>();
        // Relative to the rail's centre. With a rail 0.2 wide and a wall 1.0 thick the centre
        // moves 0.4 outwards, so the wall spans -0.1 to 0.9 and starts where the rail does.
        wall.SetCenter(
            {side * (B::WALL_THICKNESS - B::RAIL_WIDTH) / 2, (B::WALL_HEIGHT - B::RAIL_HEIGHT) / 2, 0});
        wall.SetSize({B::WALL_THICKNESS, B::WALL_HEIGHT, piece.Length});
    }
}

void BuildTrackEnd(Parts& parts, Transform& root, const LevelData& level) {
    // The piece whose far edge has the largest z, whatever its place in the list. A level without
    // ground has none and gets no strip.
    const auto last =
        std::max_element(level.Ground.begin(), level.Ground.end(),
                         [](const auto& a, const auto& b) { return a.At.Position.z < b.At.Position.z; });
    if (last == level.Ground.end()) return;
    // One unit long and 0.04 high, the strip lies on the floor and ends flush with the piece's far
    // edge. It has a material of its own because it takes a texture, which on a Paint material
    // would appear on other pieces too.
    GameObject& strip =
        parts.Shape(LevelContentBuilder::TRACK_END, root, parts.Box({last->Width, 0.04f, 1.0f}),
                    std::make_shared<Material>("TrackEndMaterial", Color::White()),
                    last->At.Position + Vector3{0, 0.02f, -0.5f});
    strip.GetComponent<platform::MeshRenderer>()->GetMaterial().SetTexture(
        Material::BASE_MAP,
        platform::TextureFactory::Checker(Color{0.12f, 0.10f, 0.16f}, Color::White(), 8, 64));
}

void PlaceDoll(platform::Scene& scene, Transform& root, const LevelData& level, LevelPrefab& prefab) {
    // Without a registered template the level is still built, and prefab.DollObject is not set
    // here.
    if (!scene.GetEngine().Templates().Has(LevelContentBuilder::DOLL_TEMPLATE)) return;
    // The doll's start is given relative to the root, so position and rotation are both carried
    // over into world space before the copy is made.
    prefab.DollObject =
        scene.Instantiate(LevelContentBuilder::DOLL_TEMPLATE, root.TransformPoint(level.DollStart.Position),
                          root.Rotation() * Quaternion::Euler(level.DollStart.Rotation), &root);
}

}  // namespace

// `level` must not be null. The prefab keeps the pointer itself, while the two skill values are
// copied and do not follow later changes to the data.
LevelPrefab& LevelContentBuilder::Build(platform::Scene& scene, Transform& parent, LevelDataPtr level) {
    GameObject& rootObject = scene.CreateObject(ROOT, &parent);
    LevelPrefab& prefab = rootObject.AddComponent<LevelPrefab>();
    prefab.Data = level;
    prefab.IsSkillDoorActive = level->Finish.IsSkillDoorActive;
    prefab.SkillType = level->Finish.SkillType;

    Parts parts(scene);
    Transform& root = rootObject.GetTransform();
    // The group keeps its default place under the root, so ground positions and the root's own
    // coordinates agree, which BuildTrackEnd relies on.
    Transform& ground = parts.Group(GROUND, root).GetTransform();
    for (std::size_t i = 0; i < level->Ground.size(); ++i)
        BuildGroundPiece(parts, ground, level->Ground[i], static_cast<int>(i));
    BuildTrackEnd(parts, root, *level);
    GateBuilder::Build(scene, root, *level, prefab);
    TrackKit kit(scene);
    TrackPickupsBuilder::Build(kit, root, *level, prefab);
    TrackHazardsBuilder::Build(kit, root, *level, prefab);
    PlaceDoll(scene, root, *level, prefab);
    return prefab;
}
