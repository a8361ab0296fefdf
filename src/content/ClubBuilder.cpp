/*
 * Assembles the club from a ClubLayout and wires its parts together. Build makes the root and the
 * overlay first, then the managers, the floor and the areas with their units and price tags, and
 * after them what refers to those: the unlock tiers, the exit and the floor pointer that leads to
 * it. The helpers in the unnamed namespace add the pieces and pass raw pointers on to the managers
 * and to ClubActivation, which initialises the exit and tip box when it starts.
 * UseNextLevelTrigger is an optional last step that changes the Result of a finished Build.
 */
#include "content/ClubBuilder.h"

#include "club/AreaManager.h"
#include "club/BarArea.h"
#include "club/DanceArea.h"
#include "club/HotTubArea.h"
#include "club/Overdog.h"
#include "club/OverdogManager.h"
#include "club/StageArea.h"
#include "club/StandInDollBridge.h"
#include "club/UnitBase.h"
#include "content/ClubActivation.h"
#include "content/ClubCustomerBuilder.h"
#include "content/ClubLayoutReader.h"
#include "content/ClubOverdogBuilder.h"
#include "content/ClubLabelBand.h"
#include "content/ClubPointer.h"
#include "content/ClubPriceTag.h"
#include "content/ClubShapes.h"
#include "content/ClubSurroundingsBuilder.h"
#include "content/ClubTipBoxBuilder.h"
#include "content/ClubUnitBuilder.h"
#include "core/GameManager.h"
#include "finish/NextLevelTrigger.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextureFactory.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/util/EnumTraits.h"

using platform::Color;
using platform::GameObject;
using platform::MeshFactory;
using platform::Transform;
using platform::Vector3;

namespace {

using Shapes = ClubShapes;

// The kind decides which AreaBase subclass is attached. Dance is also the fallback, so a new
// AreaTypes value behaves as a dance area until it gets its own case here.
AreaBase& AddAreaOfKind(GameObject& object, AreaTypes type) {
    switch (type) {
        case AreaTypes::Stage:
            return object.AddComponent<StageArea>();
        case AreaTypes::Bar:
            return object.AddComponent<BarArea>();
        case AreaTypes::HotTub:
            return object.AddComponent<HotTubArea>();
        default:
            return object.AddComponent<DanceArea>();
    }
}

// The area's own colour is the first colour of each pattern. The default case draws the hot tub's
// tiles, unlike AddAreaOfKind and AreaColor, where the default is the dance area.
std::shared_ptr<platform::Texture> AreaTexture(AreaTypes type) {
    const Color colour = ClubBuilder::AreaColor(type);
    switch (type) {
        case AreaTypes::Dance:
            return platform::TextureFactory::Checker(colour, Color{0.55f, 0.25f, 0.75f}, 6, 64);
        case AreaTypes::Stage:
            return platform::TextureFactory::Stripes(colour, Color{0.65f, 0.40f, 0.20f}, 8);
        case AreaTypes::Bar:
            return platform::TextureFactory::Grid(colour, Color{0.08f, 0.30f, 0.32f}, 6);
        default:
            return platform::TextureFactory::Grid(colour, Color::White(), 6);
    }
}

// A solid box: walls and the floor stop the overdog's capsule.
void Solid(GameObject& object, const Vector3& size) {
    object.AddComponent<platform::BoxCollider>().SetSize(size);
}

void BuildFloor(Transform& root, const ClubLayout& layout) {
    GameObject& floor = Shapes::Empty(root, ClubBuilder::FLOOR, layout.FloorCenter);
    const float w = layout.FloorWidth, d = layout.FloorDepth;
    // The slab is 0.4 thick and centred 0.2 below the floor object, which puts its top at the
    // floor's local y = 0. The collider gets the same size, so what is seen is what is walked on.
    GameObject& slab =
        Shapes::Shape(floor.GetTransform(), "Slab", MeshFactory::RoundedBox({w, 0.4f, d}, 0.15f),
                      ClubBuilder::FLOOR_COLOR, {0, -0.2f, 0});
    slab.GetComponent<platform::MeshRenderer>()->ShadowCasting = false;
    Solid(slab, {w, 0.4f, d});
    const float h = ClubBuilder::WALL_HEIGHT, t = 0.3f;
    // The walls are children of the floor object, so the exit has to be taken relative to the
    // floor's centre before the gap is worked out.
    const Vector3 exit = layout.ExitPosition - layout.FloorCenter;
    // Each wall is drawn with rounded edges but collides as a plain box of the same size.
    auto wall = [&](const Vector3& at, const Vector3& size) {
        GameObject& piece = Shapes::Shape(floor.GetTransform(), "Wall", MeshFactory::RoundedBox(size, 0.1f),
                                          ClubBuilder::WALL_COLOR, at);
        piece.GetComponent<platform::MeshRenderer>()->ShadowCasting = false;
        Solid(piece, size);
    };
    wall({-w / 2, h / 2, 0}, {t, h, d});
    wall({w / 2, h / 2, 0}, {t, h, d});
    wall({0, h / 2, d / 2}, {w, h, t});
    // The entrance wall leaves a gap of 3 m where the exit is.
    const float gapLeft = exit.x - 1.5f, gapRight = exit.x + 1.5f;
    // Each piece runs from a corner to the edge of the gap. With w = 16 and exit.x = 2 the gap is
    // 0.5 to 3.5: the left piece is 8.5 wide centred at -3.75, the right one 4.5 wide centred at
    // 5.75. A gap that reaches a corner leaves no piece on that side, which avoids a box of zero
    // or negative width.
    if (gapLeft > -w / 2) wall({(-w / 2 + gapLeft) / 2, h / 2, -d / 2}, {gapLeft + w / 2, h, t});
    if (gapRight < w / 2) wall({(gapRight + w / 2) / 2, h / 2, -d / 2}, {w / 2 - gapRight, h, t});
}

// The way out: an arch over the entrance gap and, under it, the trigger volume that only the overdog
// fires (the club's own until the level finish platform hands it its next-level trigger).
NextLevelTrigger& BuildExit(Transform& root, const ClubLayout& layout, ClubActivation& activation) {
    // Raised by 1 because the volume is 2 high and centred on this object, so it reaches from the
    // exit position up to 2 above it.
    GameObject& exit = Shapes::Empty(root, ClubBuilder::EXIT, layout.ExitPosition + Vector3{0, 1, 0});
    // The trigger gets an object of its own under the arch, so that UseNextLevelTrigger can
    // destroy it and leave the arch standing.
    GameObject& volume = Shapes::Empty(exit.GetTransform(), ClubBuilder::EXIT_VOLUME);
    auto& box = volume.AddComponent<platform::BoxCollider>();
    box.SetSize(ClubBuilder::EXIT_VOLUME_SIZE);
    // A trigger volume reports contact without blocking, so the overdog can walk into the gap.
    box.SetIsTrigger(true);
    activation.Exit = &volume.AddComponent<NextLevelTrigger>();
    GameObject& arch = Shapes::Shape(exit.GetTransform(), "Arch", MeshFactory::Torus(1.5f, 0.12f, 40),
                                     Color{0.45f, 1.0f, 0.55f}, {0, 0.2f, 0}, true);
    arch.GetTransform().SetLocalScale({1, 1, 0.4f});
    return *activation.Exit;
}

// Builds one unit's tag as three nested elements: the tag that is moved, its dark backing and the
// text. The text starts empty and is handed to the unit through PriceText.
void AddPriceTag(platform::Canvas& overlay, UnitBase& unit) {
    Transform& parent = overlay.GetTransform();
    // The tag stands on its point (its bottom edge there), clear of the overdog's head below it.
    platform::RectPlacement placement = platform::RectPlacement::At({0.5f, 0.5f}, {}, ClubBuilder::PRICE_TAG_SIZE);
    placement.Pivot = {0.5f, 0};
    platform::RectTransform& tag =
        platform::UiBuilder::CreateElement(parent, "PriceTag" + std::to_string(unit.ID), placement);
    platform::Image& back = platform::UiBuilder::CreateImage(
        tag.GetTransform(), "Back", platform::RectPlacement::Stretch(), Color{0.12f, 0.08f, 0.18f, 0.85f});
    platform::Text& text = platform::UiBuilder::CreateText(
        back.GetTransform(), "Price", platform::RectPlacement::Stretch(), "", ClubBuilder::PRICE_FONT_SIZE);
    text.Color = ClubUnitBuilder::OFFER_COLOR;
    unit.PriceText = &text;
    auto& follower = tag.GetGameObject().AddComponent<ClubPriceTag>();
    follower.Unit = &unit;
    // The anchor is a child that ClubUnitBuilder names PRICE_POINT, so the unit must be fully
    // built before its tag is.
    follower.Anchor = unit.GetTransform().Find(ClubUnitBuilder::PRICE_POINT);
    // The label is the backing, not the tag that carries the follower; switching the label off
    // therefore leaves the follower itself active.
    follower.Label = &back.GetGameObject();
    // The limit depends on the tag's height, so a change to PRICE_TAG_SIZE carries through to it.
    follower.HighestViewportY = ClubLabelBand::HighestY(ClubBuilder::PRICE_TAG_SIZE.y);
}

// Goes through the layout in order, and that order becomes the order of AreaList and of each
// UnitList.
void BuildAreas(Transform& root, const ClubLayout& layout, AreaManager& areas, platform::Canvas& overlay) {
    for (const ClubAreaLayout& areaLayout : layout.Areas) {
        GameObject& object = Shapes::Empty(root, std::string(platform::EnumName(areaLayout.Type)) + "Area");
        AreaBase& area = AddAreaOfKind(object, areaLayout.Type);
        area.Type = areaLayout.Type;
        // The tiles are 0.04 thick and raised by half of that, so they lie on the slab instead of
        // sharing its surface. They have no collider; the slab below stays the ground. White
        // leaves the texture's colours untinted.
        GameObject& tiles = Shapes::Shape(object.GetTransform(), "AreaFloor",
                                          MeshFactory::Box({areaLayout.Width, 0.04f, areaLayout.Depth}),
                                          Color::White(), areaLayout.Center + Vector3{0, 0.02f, 0});
        tiles.GetComponent<platform::MeshRenderer>()->GetMaterial().SetTexture(platform::Material::BASE_MAP,
                                                                               AreaTexture(areaLayout.Type));
        tiles.GetComponent<platform::MeshRenderer>()->ShadowCasting = false;
        for (const ClubUnitLayout& unitLayout : areaLayout.Units) {
            UnitBase& unit = ClubUnitBuilder::Build(object.GetTransform(), areaLayout.Type, unitLayout);
            // Saved units are stored by position in this list (see UnitsData), so reordering the
            // units of an area in the layout would match old records to other units.
            area.UnitList.push_back(&unit);
            AddPriceTag(overlay, unit);
        }
        areas.AreaList.push_back(&area);
    }
}

// Searches the units of all areas, since ids in the layout's tiers carry no area. The first match
// wins if an id occurs twice, and an unknown id gives null, which SetHierarchy skips.
UnitBase* FindUnit(const AreaManager& areas, int id) {
    for (UnitBase* unit : areas.AllUnits())
        if (unit->ID == id) return unit;
    return nullptr;
}

// Turns the layout's ids into unit pointers, so it can run only after BuildAreas has filled the
// areas.
void SetHierarchy(const ClubLayout& layout, AreaManager& areas) {
    for (int id : layout.InitialUnits)
        if (UnitBase* unit = FindUnit(areas, id)) areas.InitialUnlockedUnitBases.push_back(unit);
    for (const std::vector<int>& tier : layout.Tiers) {
        UnlockHierarchy hierarchy;
        for (int id : tier)
            if (UnitBase* unit = FindUnit(areas, id)) hierarchy.PurchasableUnitBases.push_back(unit);
        // The tier is added even when none of its ids was found, so tier numbers stay the same as
        // in the layout.
        areas.UnlockHierarchies.push_back(std::move(hierarchy));
    }
}

// Registers a recipe under a name; the bill is built only when the template is used. AreaManager
// refers to it by the same name through MoneyPrefab.
void RegisterFlyingMoney(platform::Engine& engine) {
    engine.Templates().Register(ClubBuilder::FLYING_MONEY, [](GameObject& root) {
        Shapes::Shape(root.GetTransform(), "Bill", MeshFactory::RoundedBox({0.5f, 0.06f, 0.28f}, 0.02f),
                      Color{0.35f, 0.80f, 0.35f}, {});
        // The band is 0.01 thicker and deeper than the bill, so it stands out by 0.005 on each
        // face and is not hidden inside it.
        Shapes::Shape(root.GetTransform(), "Band", MeshFactory::Box({0.1f, 0.07f, 0.29f}),
                      Color{1.0f, 0.9f, 0.4f}, {});
    });
}

// A flat arrowhead lying on the floor, pointing along its parent's forward (+z).
GameObject& FlatArrowhead(Transform& parent, const std::string& name, float size, const Vector3& at) {
    GameObject& tip = Shapes::Shape(parent, name, MeshFactory::Cone(size * 0.6f, size, 3),
                                    ClubBuilder::POINTER_RING_COLOR, at, true);
    // The quarter turn lays the cone's axis along +z. The scale below applies to the cone's own
    // axes, where z is now the vertical one, so 0.15 flattens the arrowhead without shortening it.
    tip.GetTransform().SetLocalEulerAngles({90, 0, 0});
    tip.GetTransform().SetLocalScale({1, 1, 0.15f});
    return tip;
}

// Swings between the current scale and the given one for ever, 0.6 s each way, so a full breath
// takes 1.2 s.
platform::TweenHandle Breathe(Transform& transform, const Vector3& to) {
    return platform::TransformTween::Scale(transform, to, 0.6f)
        .SetEase(platform::Ease::InOutQuad)
        .SetLoops(-1, platform::LoopType::Yoyo);
}

// The floor glow that shows where to go next: a soft white glow, a ring wider than a unit's own
// ring and four arrowheads round it pointing in, breathing together; drawn without light so they
// read on any floor. (An arrow standing over it reads as a blob from the high camera.)
void BuildPointer(Transform& root, Transform& exit) {
    GameObject& object = Shapes::Empty(root, ClubBuilder::POINTER);
    auto& pointer = object.AddComponent<ClubPointer>();
    pointer.ExitPoint = &exit;
    GameObject& look = Shapes::Empty(object.GetTransform(), "Look");
    pointer.Look = &look;
    Transform& at = look.GetTransform();
    // The glow lies at 0.05, just above the area tiles, whose top is at 0.04, and the ring and
    // arrowheads at 0.08 lie above the glow.
    GameObject& glow = Shapes::Shape(at, "Glow", MeshFactory::Plane(3.6f, 3.6f), ClubBuilder::POINTER_COLOR,
                                     {0, 0.05f, 0}, true);
    glow.GetComponent<platform::MeshRenderer>()->GetMaterial().SetTexture(platform::Material::BASE_MAP,
                                                                         platform::TextureFactory::SoftDisc(64));
    GameObject& ring = Shapes::Shape(at, "Ring", MeshFactory::Torus(1.45f, 0.09f, 40, 6),
                                     ClubBuilder::POINTER_RING_COLOR, {0, 0.08f, 0}, true);
    ring.GetTransform().SetLocalScale({1, 0.2f, 1});
    GameObject& arrows = Shapes::Empty(at, "Arrowheads");
    for (int i = 0; i < 4; ++i) {
        GameObject& turn = Shapes::Empty(arrows.GetTransform(), "Turn");
        // Every arrowhead has the same local place and direction; the turns of 0, 90, 180 and 270
        // degrees spread them round the middle.
        turn.GetTransform().SetLocalEulerAngles({0, 90.0f * static_cast<float>(i), 0});
        // Outside the ring, pointing in at the place.
        FlatArrowhead(turn.GetTransform(), "Arrowhead", 0.6f, {0, 0.08f, -2.1f});
    }
    // The target keeps y at 0.2, the flattening set above, so the ring changes its width but not
    // its thickness.
    Breathe(ring.GetTransform(), {0.88f, 0.2f, 0.88f});
    // Scaling the shared parent also moves the arrowheads: their distance from the middle goes
    // from 2.1 to about 1.72 and back.
    Breathe(arrows.GetTransform(), {0.82f, 1, 0.82f});
    Breathe(glow.GetTransform(), {1.15f, 1, 1.15f});
    // The way to it: a larger arrowhead on the floor beside the overdog (placed by the pointer).
    GameObject& heading = Shapes::Empty(root, "ClubPointerHeading");
    FlatArrowhead(heading.GetTransform(), "Tip", 0.9f, {0, 0.08f, 0});
    heading.SetActive(false);
    pointer.Heading = &heading;
    // The search has to include inactive objects, because the heading was switched off just above.
    for (GameObject* part : {&object, &heading})
        for (auto* renderer : part->GetComponentsInChildren<platform::MeshRenderer>(true))
            renderer->ShadowCasting = false;
}

platform::Canvas& BuildOverlay(platform::Scene& scene) {
    platform::Canvas& overlay = platform::UiBuilder::CreateCanvas(scene, ClubBuilder::OVERLAY, ClubBuilder::OVERLAY_ORDER);
    // Anchored to both bottom corners, so the joystick's area follows the width of the screen.
    platform::Joystick& stick =
        platform::UiBuilder::CreateJoystick(overlay.GetTransform(), ClubBuilder::JOYSTICK,
                                            {{0, 0}, {1, 0}, {0, 380}, {0, 760}, {0.5f, 0.5f}}, 300);
    stick.Mode = platform::JoystickMode::Floating;
    return overlay;
}

}  // namespace

platform::Color ClubBuilder::AreaColor(AreaTypes type) {
    switch (type) {
        case AreaTypes::Stage:
            return STAGE_COLOR;
        case AreaTypes::Bar:
            return BAR_COLOR;
        case AreaTypes::HotTub:
            return HOT_TUB_COLOR;
        default:
            return DANCE_COLOR;
    }
}

// Reads the layout file from the engine's content root and leaves the work to the overload below.
ClubBuilder::Result ClubBuilder::Build(platform::Scene& scene, GameManager& gameManager,
                                       std::shared_ptr<DollBridge> dolls) {
    const std::filesystem::path& content = scene.GetEngine().Assets().ContentRoot();
    return Build(scene, gameManager, ClubLayoutReader::Read(ClubLayoutReader::ClubLayoutFile(content)),
                 std::move(dolls));
}

ClubBuilder::Result ClubBuilder::Build(platform::Scene& scene, GameManager& gameManager,
                                       const ClubLayout& layout, std::shared_ptr<DollBridge> dolls) {
    // Both managers share this one bridge, so a missing one is replaced before either of them gets
    // it.
    if (!dolls) dolls = std::make_shared<StandInDollBridge>();
    RegisterFlyingMoney(scene.GetEngine());
    Result result;
    GameObject& root = scene.CreateObject(ROOT);
    root.GetTransform().SetPosition(PLACE);
    result.Root = &root;
    platform::Canvas& overlay = BuildOverlay(scene);
    result.Overlay = &overlay;

    // The managers stand under the game manager and not under the club's root, so they stay active
    // when ClubActivation switches the root off.
    Transform& managers = gameManager.GetTransform();
    AreaManager& areas = scene.CreateObject("AreaManager", &managers).AddComponent<AreaManager>();
    areas.MoneyPrefab = FLYING_MONEY;
    areas.SetDollBridge(dolls);
    OverdogManager& overdogs = scene.CreateObject("OverdogManager", &managers).AddComponent<OverdogManager>();
    overdogs.SetDollBridge(dolls);

    ClubSurroundingsBuilder::Build(root.GetTransform(), layout);
    BuildFloor(root.GetTransform(), layout);
    BuildAreas(root.GetTransform(), layout, areas, overlay);
    SetHierarchy(layout, areas);
    overdogs.Overdog =
        &ClubOverdogBuilder::Build(root.GetTransform(), layout.OverdogStart, layout.CarryPlaces);

    ClubActivation& activation = scene.CreateObject("ClubActivation").AddComponent<ClubActivation>();
    activation.Shown = {&root, &overlay.GetGameObject()};
    result.Activation = &activation;
    result.Exit = &BuildExit(root.GetTransform(), layout, activation);
    // The pointer gets the arch, the trigger's parent, and not the trigger itself:
    // UseNextLevelTrigger may destroy the trigger later, while the arch stays.
    BuildPointer(root.GetTransform(), *result.Exit->GetTransform().Parent());
    // The tip box stands in the entrance row's left corner, out of the customers' way.
    activation.TipBox = &ClubTipBoxBuilder::Build(root.GetTransform(), overlay, TIP_BOX_PLACE);
    result.TipBox = activation.TipBox;
    // Customers come in just inside the entrance, on the floor.
    result.PoolManager = &ClubCustomerBuilder::Build(scene, gameManager, root.GetTransform(),
                                                     layout.ExitPosition + Vector3{0, 0, 1.2f});

    // The game manager gets plain pointers; the objects belong to the scene.
    gameManager.AreaManager = &areas;
    gameManager.OverdogManager = &overdogs;
    // The function may be called after the area manager is gone, so it carries a watch on it and
    // answers 0 once that has expired, before the captured reference is touched.
    gameManager.SetClubMoneySource(
        [&areas, life = areas.Watch()] { return life.expired() ? 0 : areas.GetTotalMoney(); });
    result.AreaManager = &areas;
    result.OverdogManager = &overdogs;
    return result;
}

void ClubBuilder::UseNextLevelTrigger(Result& club, NextLevelTrigger& trigger) {
    // With no exit, or with this trigger already in place, nothing changes; going on in the second
    // case would destroy the very trigger being installed.
    if (!club.Exit || club.Exit == &trigger) return;
    // The arch is reached through the old trigger, so it has to be fetched before that is
    // destroyed.
    Transform& arch = *club.Exit->GetTransform().Parent();
    club.Exit->GetScene().DestroyImmediate(club.Exit->GetGameObject());
    // The trigger takes the arch as its parent, and the zeroed position and angles then put it
    // exactly where the old volume stood.
    trigger.GetTransform().SetParent(&arch, false);
    trigger.GetTransform().SetLocalPosition({});
    trigger.GetTransform().SetLocalEulerAngles({});
    if (auto* box = trigger.GetGameObject().GetComponent<platform::BoxCollider>())
        box->SetSize(EXIT_VOLUME_SIZE);
    // The Result must follow the swap, as its old pointer refers to a destroyed component. The
    // same holds for the activation's pointer, which is cleared next so that Start skips it.
    club.Exit = &trigger;
    if (club.Activation) club.Activation->Exit = nullptr;  // the platform initialises its own
}
