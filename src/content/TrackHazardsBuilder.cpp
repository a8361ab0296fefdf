#include "content/TrackHazardsBuilder.h"

#include <algorithm>
#include <string>

#include "content/TrackKit.h"
#include "levels/LevelPrefab.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateRegistry.h"
#include "track/Laser.h"
#include "track/LaserBeam.h"
#include "track/MudPipe.h"
#include "track/Obstacles.h"
#include "track/Pipes.h"
#include "track/Saw.h"
#include "track/SelectionPool.h"
#include "track/SelectionPools.h"
#include "track/SelectorRoad.h"
#include "track/SkinPool.h"
#include "track/WaterFullPool.h"
#include "track/WaterPipe.h"
#include "track/WaterPool.h"

using platform::Color;
using platform::GameObject;
using platform::Transform;
using platform::Vector3;
using B = TrackHazardsBuilder;

namespace {

// The blade darker than the white track and its teeth in hot orange: a jagged warm arc over a
// grey disc reads as a saw against the track from the run camera.
const Color BLADE_STEEL{0.5f, 0.52f, 0.58f, 1};
const Color SAW_TEETH{1.0f, 0.42f, 0.08f, 1};
const Color HAZARD_YELLOW{0.98f, 0.80f, 0.12f, 1};
const Color DARK_METAL{0.28f, 0.28f, 0.34f, 1};
const Color LASER_RED{1.0f, 0.12f, 0.18f, 1};
// The halo box is 0.2 thick and encloses a core of 0.06, so an opaque colour here would hide the
// core.
const Color LASER_HALO{1.0f, 0.35f, 0.45f, 0.35f};
const Color WATER{0.25f, 0.68f, 0.98f, 0.8f};
const Color WATER_DEEP{0.12f, 0.45f, 0.85f, 1};
const Color MUD{0.42f, 0.27f, 0.14f, 1};
const Color POOL_RIM{0.95f, 0.95f, 0.98f, 1};
const Color ROAD{0.62f, 0.60f, 0.66f, 1};
const Color PIPE_GREEN{0.30f, 0.62f, 0.42f, 1};
const Color PIPE_BLUE{0.30f, 0.52f, 0.85f, 1};
// Splash drops are lighter than the stream and the puddle, so they read against both.
const Color MUD_SPLASH{0.66f, 0.48f, 0.30f, 1};
const Color WATER_SPLASH{0.86f, 0.96f, 1.0f, 1};

// Gives the surface colour for a skin tone. A value outside the three listed tones gets a neutral
// dye, so a pool always has a colour.
Color SkinDye(SkinTone tone) {
    switch (tone) {
        case SkinTone::Light:
            return {0.99f, 0.86f, 0.76f, 0.9f};
        case SkinTone::Mid:
            return {0.86f, 0.62f, 0.42f, 0.9f};
        case SkinTone::Dark:
            return {0.45f, 0.29f, 0.18f, 0.9f};
        default:
            return {0.95f, 0.78f, 0.70f, 0.9f};
    }
}

void BuildLaser(TrackKit& kit, Transform& group, const LaserData& data, int index) {
    GameObject& object = kit.Group("Laser" + std::to_string(index + 1), group, data.At);
    Transform& t = object.GetTransform();
    // Posts in warning yellow banded black, a glowing lamp on each: a danger sign at a glance.
    for (float side : {-1.0f, 1.0f}) {
        kit.Box("LaserPost", t, {0.24f, 1.5f, 0.24f}, {side * B::LASER_SPAN / 2, 0.75f, 0},
                kit.Paint(HAZARD_YELLOW));
        for (int band = 0; band < 3; ++band)
            kit.Box("LaserPostBand", t, {0.26f, 0.14f, 0.26f},
                    {side * B::LASER_SPAN / 2, 0.3f + 0.42f * static_cast<float>(band), 0},
                    kit.Paint(DARK_METAL));
        kit.Sphere("LaserLamp", t, 0.17f, {side * B::LASER_SPAN / 2, 1.58f, 0}, kit.Glow(LASER_RED));
    }
    // The tilting joint stands on the track; the sweeping joint carries the beam at its height.
    GameObject& upDown = kit.Group("UpDownPart", t);
    GameObject& leftRight = kit.Group("LeftRightPart", upDown.GetTransform());
    leftRight.GetTransform().SetLocalPosition({0, B::LASER_HEIGHT, 0});
    GameObject& beam = kit.Group("LaserBeam", leftRight.GetTransform());
    kit.Box("BeamCore", beam.GetTransform(), {B::LASER_SPAN, 0.07f, 0.07f}, Vector3::Zero(),
            kit.Glow(Color{1.0f, 0.85f, 0.85f, 1}));
    kit.Box("BeamColour", beam.GetTransform(), {B::LASER_SPAN, 0.14f, 0.14f}, Vector3::Zero(),
            kit.Glow(Color{1.0f, 0.12f, 0.18f, 0.75f}));
    kit.Box("BeamHalo", beam.GetTransform(), {B::LASER_SPAN, 0.36f, 0.36f}, Vector3::Zero(),
            kit.Glow(LASER_HALO));
    TrackKit::Trigger(beam, {B::LASER_SPAN, 0.14f, 0.14f}, Vector3::Zero());

    auto& laser = object.AddComponent<Laser>();
    laser.LaserBeam = &beam.AddComponent<LaserBeam>();
    laser.LeftRightPart = &leftRight.GetTransform();
    laser.UpDownPart = &upDown.GetTransform();
    laser.isLeftRightEnabled = data.IsLeftRightEnabled;
    laser.LeftRightAngle = data.LeftRightAngle;
    laser.LeftRightTime = data.LeftRightTime;
    laser.isUpDownEnabled = data.IsUpDownEnabled;
    laser.UpDownAngle = data.UpDownAngle;
    laser.UpDownTime = data.UpDownTime;
}

void BuildSaw(TrackKit& kit, Transform& group, const SawData& data, int index) {
    GameObject& object = kit.Group("Saw" + std::to_string(index + 1), group, data.At);
    Transform& t = object.GetTransform();
    // The blade spins in the track's y-z plane, so the run camera sees it nearly edge on: a
    // yellow and black housing, a thick bright disc, dark teeth standing out of it and a red hub
    // make it read as a saw from behind.
    const float slot = 2.0f * B::SAW_RADIUS + 0.4f;
    kit.Box("SawSlot", t, {0.9f, 0.12f, slot}, {0, 0.06f, 0}, kit.Paint(HAZARD_YELLOW));
    for (int stripe = 0; stripe < 4; ++stripe) {
        GameObject& bar =
            kit.Box("SawSlotStripe", t, {0.92f, 0.02f, 0.16f},
                    {0, 0.125f, slot * (static_cast<float>(stripe) - 1.5f) / 4.5f}, kit.Paint(DARK_METAL));
        bar.GetTransform().SetLocalEulerAngles({0, 35, 0});
    }
    GameObject& blade = kit.Group("Blade", t);
    blade.GetTransform().SetLocalPosition({0, 0.35f, 0});
    GameObject& disc = kit.Cylinder("BladeDisc", blade.GetTransform(), B::SAW_RADIUS, 0.12f, Vector3::Zero(),
                                    kit.Paint(BLADE_STEEL));
    disc.GetTransform().SetLocalEulerAngles({0, 0, 90});
    // A red ring just inside the teeth: seen edge on from behind it is a red arc over the track,
    // and it turns with the blade.
    kit.Ring("BladeRing", blade.GetTransform(), B::SAW_RADIUS * 0.78f, 0.08f, Vector3::Zero(),
             kit.Paint(LASER_RED))
        .GetTransform()
        .SetLocalEulerAngles({0, 0, 90});
    // Teeth wider than the blade, so its jagged edge shows from behind and above.
    constexpr int TEETH = 14;
    for (int tooth = 0; tooth < TEETH; ++tooth) {
        GameObject& spike = kit.Group("Tooth", blade.GetTransform());
        spike.GetTransform().SetLocalEulerAngles({360.0f / TEETH * static_cast<float>(tooth), 0, 0});
        kit.Box("ToothTip", spike.GetTransform(), {0.2f, 0.22f, 0.16f}, {0, B::SAW_RADIUS + 0.03f, 0},
                kit.Paint(SAW_TEETH))
            .GetTransform()
            .SetLocalEulerAngles({30, 0, 0});
    }
    kit.Cylinder("BladeHub", blade.GetTransform(), 0.2f, 0.16f, Vector3::Zero(), kit.Paint(LASER_RED))
        .GetTransform()
        .SetLocalEulerAngles({0, 0, 90});
    TrackKit::Trigger(object, {0.2f, 2 * B::SAW_RADIUS * 0.75f, 2 * B::SAW_RADIUS}, {0, 0.55f, 0});
    GameObject& sparks = kit.Group("SawSparks", t);
    sparks.GetTransform().SetLocalPosition({0, 0.6f, 0});
    auto& saw = object.AddComponent<Saw>();
    saw.Blade = &blade.GetTransform();
    saw.ParticleSystem = &TrackKit::Effect(sparks, {1.0f, 0.85f, 0.3f, 1}, false);
}

void BuildPipe(TrackKit& kit, Transform& group, const PipeData& data, int index) {
    const bool mud = data.PipeType == PipeType::Mud;
    GameObject& object =
        kit.Group((mud ? "MudPipe" : "WaterPipe") + std::to_string(index + 1), group, data.At);
    Transform& t = object.GetTransform();
    const float height = data.At.Position.y;
    const auto pipePaint = kit.Paint(mud ? PIPE_GREEN : PIPE_BLUE);
    // An elbow from a stand beside the track over to the middle, pouring down.
    kit.Box("PipeStand", t, {0.3f, height + 0.3f, 0.3f}, {2.9f, (0.3f - height) / 2 + 0.15f, 0}, pipePaint);
    kit.Box("PipeArm", t, {2.9f, 0.34f, 0.34f}, {1.45f, 0.3f, 0}, pipePaint);
    kit.Cylinder("PipeMouth", t, 0.3f, 0.35f, {0, 0.05f, 0}, pipePaint);
    kit.Cylinder("PipeFlow", t, 0.16f, height, {0, -height / 2, 0}, kit.Glow(mud ? MUD : WATER));
    kit.Cylinder("SplashPuddle", t, 0.7f, 0.03f, {0, 0.02f - height, 0}, kit.Paint(mud ? MUD : WATER_DEEP));
    GameObject& splash = kit.Group("InteractionSplash", t);
    splash.GetTransform().SetLocalPosition({0, 0.05f - height, 0});
    auto& effect = TrackKit::Effect(splash, mud ? MUD_SPLASH : WATER_SPLASH, true);
    effect.StartLifetime = 0.5f;
    effect.StartSpeed = 2.5f;
    effect.GravityModifier = 1.0f;
    // Soft splats that shrink as they fly: the pipe sets the splash's size per axis (wide and low
    // at rest, large for a second when she passes), and drawn as blocks of that size the drops
    // looked like boxes.
    effect.StartSizeVariation = 0.6f;
    effect.EndSizeScale = 0.3f;
    // Under the pipe from the track up to the mouth, narrow enough that only the body's middle
    // (head, pelvis) passes through when the doll runs under it.
    TrackKit::Trigger(object, {B::PIPE_TRIGGER_WIDTH, height, 1.0f}, {0, -height / 2, 0});
    Pipe* pipe = nullptr;
    if (mud)
        pipe = &object.AddComponent<MudPipe>();
    else
        pipe = &object.AddComponent<WaterPipe>();
    pipe->InteractionSplash = &effect;
}

// A basin: a low white wall around a water (or dye) surface with a sheen and two ripples, and a
// trigger over it. The wall and the ripples make it read as a pool from the run camera; a flat
// coloured sheet alone looks like a mat on the track.
GameObject& Basin(TrackKit& kit, GameObject& object, float width, float length, const Color& surface) {
    Transform& t = object.GetTransform();
    const auto rim = kit.Paint(POOL_RIM);
    for (float side : {-1.0f, 1.0f}) {
        kit.Box("PoolWall", t, {B::POOL_WALL, B::POOL_WALL_HEIGHT, length + 2 * B::POOL_WALL},
                {side * (width + B::POOL_WALL) / 2, B::POOL_WALL_HEIGHT / 2, 0}, rim);
        kit.Box("PoolWall", t, {width, B::POOL_WALL_HEIGHT, B::POOL_WALL},
                {0, B::POOL_WALL_HEIGHT / 2, side * (length + B::POOL_WALL) / 2}, rim);
    }
    kit.Box("PoolWater", t, {width, 0.05f, length}, {0, B::POOL_WALL_HEIGHT - 0.06f, 0}, kit.Paint(surface));
    const auto shine = kit.Glow({0.92f, 0.97f, 1.0f, 0.55f});
    kit.Box("PoolSheen", t, {width * 0.5f, 0.01f, 0.12f},
            {-width * 0.15f, B::POOL_WALL_HEIGHT - 0.03f, length * 0.3f}, shine);
    const float ripple = std::min(width, length) * 0.16f;
    kit.Ring("PoolRipple", t, ripple, 0.025f, {width * 0.2f, B::POOL_WALL_HEIGHT - 0.03f, -length * 0.15f},
             shine);
    kit.Ring("PoolRipple", t, ripple * 0.55f, 0.025f,
             {width * 0.2f, B::POOL_WALL_HEIGHT - 0.03f, -length * 0.15f}, shine);
    TrackKit::Trigger(object, {width, 0.6f, length}, {0, 0.3f, 0});
    return object;
}

void BuildSelectionPool(TrackKit& kit, Transform& group, const SelectionPoolData& data, int index) {
    GameObject& object = kit.Group("SelectionPool" + std::to_string(index + 1), group, data.At);
    kit.Box("LaneDivider", object.GetTransform(), {0.15f, 0.35f, B::LANE_LENGTH}, {0, 0.175f, 0},
            kit.Paint(POOL_RIM));
    auto& pool = object.AddComponent<SelectionPool>();
    // These names must match the ones used in RegisterLaneTemplates; no lane is built here.
    pool.SelectorParts = {B::WATER_POOL_LANE, B::ROAD_LANE};
    // The anchors are empty objects placed relative to the fork, one for each side.
    pool.LeftAnchor = &kit.Group("LeftAnchor", object.GetTransform(), data.LeftAnchor).GetTransform();
    pool.RightAnchor = &kit.Group("RightAnchor", object.GetTransform(), data.RightAnchor).GetTransform();
    pool.LeftSelectorType = data.LeftSelectorType;
    pool.RightSelectorType = data.RightSelectorType;
}

void BuildSkinPool(TrackKit& kit, Transform& group, const SkinPoolData& data, int index) {
    GameObject& object = kit.Group("SkinPool" + std::to_string(index + 1), group, data.At);
    Basin(kit, object, B::SKIN_POOL_SIZE, B::SKIN_POOL_SIZE, SkinDye(data.SkinTone));
    // The component gets the same tone that chose the dye, so the colour shown and the tone
    // applied stay in step.
    object.AddComponent<SkinPool>().SkinTone = data.SkinTone;
}

void BuildWaterFullPool(TrackKit& kit, Transform& group, const WaterFullPoolData& data, int index) {
    GameObject& object = kit.Group("WaterFullPool" + std::to_string(index + 1), group, data.At);
    Basin(kit, object, B::FULL_POOL_WIDTH, B::FULL_POOL_LENGTH, WATER);
    for (int bubble = 0; bubble < 5; ++bubble)
        kit.Sphere(
            "Bubble", object.GetTransform(), 0.18f,
            {-1.6f + 0.8f * static_cast<float>(bubble), B::POOL_WALL_HEIGHT, bubble % 2 ? 0.6f : -0.5f},
            kit.Glow({0.95f, 0.98f, 1.0f, 0.7f}));
    object.AddComponent<WaterFullPool>();
}

}  // namespace

// Can be called for each level built with the same engine: a name already in the registry is
// skipped, and each lane is checked separately.
void TrackHazardsBuilder::RegisterLaneTemplates(platform::TemplateRegistry& templates) {
    if (!templates.Has(WATER_POOL_LANE))
        templates.Register(WATER_POOL_LANE, [](GameObject& lane) {
            // The template can run long after this call, so it makes its own kit from the lane's
            // scene instead of capturing the one used for the level.
            TrackKit kit(lane.GetScene());
            Basin(kit, lane, LANE_WIDTH, LANE_LENGTH, WATER);
            lane.AddComponent<WaterPool>();
        });
    if (!templates.Has(ROAD_LANE))
        templates.Register(ROAD_LANE, [](GameObject& lane) {
            TrackKit kit(lane.GetScene());
            kit.Box("RoadSurface", lane.GetTransform(), {LANE_WIDTH, 0.04f, LANE_LENGTH}, {0, 0.02f, 0},
                    kit.Paint(ROAD));
            // The stripes are centred at z -1, 0 and 1 and lie on the surface, whose top is at
            // 0.04. The outer ones end at 1.25, inside the lane's half length of 1.5.
            for (int stripe = 0; stripe < 3; ++stripe)
                kit.Box("RoadStripe", lane.GetTransform(), {0.12f, 0.01f, 0.5f},
                        {0, 0.045f, -1.0f + 1.0f * static_cast<float>(stripe)}, kit.Glow(Color::White()));
            lane.AddComponent<SelectorRoad>();
        });
}

void TrackHazardsBuilder::Build(TrackKit& kit, Transform& root, const LevelData& level, LevelPrefab& prefab) {
    // Lasers and saws share one group. If a level has neither, no group is created and the
    // prefab's pointer is left as it was; the other groups follow the same rule.
    if (!level.Lasers.empty() || !level.Saws.empty()) {
        GameObject& group = kit.Group(OBSTACLES, root);
        for (std::size_t i = 0; i < level.Lasers.size(); ++i)
            BuildLaser(kit, group.GetTransform(), level.Lasers[i], static_cast<int>(i));
        for (std::size_t i = 0; i < level.Saws.size(); ++i)
            BuildSaw(kit, group.GetTransform(), level.Saws[i], static_cast<int>(i));
        // The container is added only after the loops, when its hazards are already children of
        // the group.
        prefab.Obstacles = &group.AddComponent<Obstacles>();
    }
    if (!level.Pipes.empty()) {
        GameObject& group = kit.Group(PIPES, root);
        for (std::size_t i = 0; i < level.Pipes.size(); ++i)
            BuildPipe(kit, group.GetTransform(), level.Pipes[i], static_cast<int>(i));
        prefab.Pipes = &group.AddComponent<Pipes>();
    }
    if (!level.SelectionPools.empty() || !level.SkinPools.empty() || !level.WaterFullPools.empty()) {
        // Registration comes before the forks, which refer to the lanes by name. It also runs when
        // the level has only skin or full pools, where it does no more than fill the registry.
        RegisterLaneTemplates(kit.GetScene().GetEngine().Templates());
        GameObject& group = kit.Group(SELECTION_POOLS, root);
        for (std::size_t i = 0; i < level.SelectionPools.size(); ++i)
            BuildSelectionPool(kit, group.GetTransform(), level.SelectionPools[i], static_cast<int>(i));
        for (std::size_t i = 0; i < level.SkinPools.size(); ++i)
            BuildSkinPool(kit, group.GetTransform(), level.SkinPools[i], static_cast<int>(i));
        for (std::size_t i = 0; i < level.WaterFullPools.size(); ++i)
            BuildWaterFullPool(kit, group.GetTransform(), level.WaterFullPools[i], static_cast<int>(i));
        prefab.SelectionPools = &group.AddComponent<SelectionPools>();
    }
}
