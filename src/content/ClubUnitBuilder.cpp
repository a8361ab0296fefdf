/*
 * Puts one club unit together as a tree of simple shapes under a new object, and hands the parts
 * to the unit component that will run it. The component is added first, because the later steps
 * write pointers into its fields. The furniture comes next, since the height it returns places the
 * doll's anchor, the marker and the pool of light. The looks for the purchase states go into one
 * list and are switched off, so none shows until other code turns one on. The real furniture and
 * its grey preview share one routine and differ only in the tint function passed to it.
 */
#include "content/ClubUnitBuilder.h"

#include "club/CollectibleIdleMoney.h"
#include "club/BarUnit.h"
#include "club/DanceUnit.h"
#include "club/HotTubUnit.h"
#include "club/StageUnit.h"
#include "content/ClubShapes.h"
#include "core/Tags.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextureFactory.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTween.h"

using platform::Color;
using platform::GameObject;
using platform::MeshFactory;
using platform::Transform;
using platform::Vector3;

namespace {

using Shapes = ClubShapes;

// A type without a case becomes a dance unit here and a dance podium in BuildFurniture. The two
// switches must keep the same cases, or a unit gets the behaviour of one kind and the furniture of
// another.
UnitBase& AddUnitOfKind(GameObject& object, AreaTypes type) {
    switch (type) {
        case AreaTypes::Stage:
            return object.AddComponent<StageUnit>();
        case AreaTypes::Bar:
            return object.AddComponent<BarUnit>();
        case AreaTypes::HotTub:
            return object.AddComponent<HotTubUnit>();
        default:
            return object.AddComponent<DanceUnit>();
    }
}

// Turns slowly for ever, so the eye finds it.
void Spin(Transform& transform, float seconds) {
    // A turn of 360 degrees ends where it began, so the mode has to keep the full angle instead of
    // taking the shortest way round. Linear easing keeps the speed even, so no pause shows between
    // loops.
    platform::TransformTween::LocalRotate(transform, {0, 360, 0}, seconds,
                                          platform::RotateMode::FastBeyond360)
        .SetEase(platform::Ease::Linear)
        .SetLoops(-1, platform::LoopType::Incremental);
}

// Flat and floating things cast no blob shadow: a disc under a ring or a padlock reads as a hole.
void NoShadows(GameObject& object) {
    // Reaches only renderers that exist by now, so call it after the shapes are added. The
    // argument true takes in inactive objects too: the marker and the light pool are built under
    // furniture that is already switched off.
    for (auto* renderer : object.GetComponentsInChildren<platform::MeshRenderer>(true))
        renderer->ShadowCasting = false;
}

GameObject& BuildOffer(Transform& unit) {
    GameObject& look = Shapes::Empty(unit, ClubUnitBuilder::OFFER);
    GameObject& ring = Shapes::Shape(look.GetTransform(), "Ring", MeshFactory::Torus(0.95f, 0.08f, 40),
                                     ClubUnitBuilder::OFFER_COLOR, {0, 0.06f, 0}, true);
    // Flattens the ring to 30 % of its height, so that it lies on the floor as a low band.
    ring.GetTransform().SetLocalScale({1, 0.3f, 1});
    Shapes::Shape(look.GetTransform(), "Pad", MeshFactory::Cylinder(0.9f, 0.05f, 32),
                  Color{1.0f, 0.93f, 0.70f}, {0, 0.025f, 0});
    GameObject& coin = Shapes::Empty(look.GetTransform(), "Coin", {0, 1.1f, 0});
    GameObject& face = Shapes::Shape(coin.GetTransform(), "Face", MeshFactory::Cylinder(0.35f, 0.08f),
                                     ClubUnitBuilder::OFFER_COLOR, {});
    // Tips the disc on its edge. The spin goes on the parent "Coin" instead, so this tilt stays as
    // it is while the coin turns about the upright axis and shows its face and edge in turn.
    face.GetTransform().SetLocalEulerAngles({90, 0, 0});
    Spin(coin.GetTransform(), 2.0f);
    NoShadows(look);
    return look;
}

// Colours as they are, or faded to the lock's grey for a unit not yet on offer.
Color AsBuilt(const Color& colour) { return colour; }
Color Faded(const Color& colour) {
    // A weighted brightness. For the curtain's red (0.80, 0.10, 0.22) it is 0.24 + 0.059 + 0.024 =
    // 0.323.
    const float grey = 0.3f * colour.r + 0.59f * colour.g + 0.11f * colour.b;
    const Color& lock = ClubUnitBuilder::LOCK_COLOR;
    // The weights add up to 1, so channels between 0 and 1 stay in that range. The curtain's red
    // channel becomes 0.25 * 0.80 + 0.35 * 0.323 + 0.4 * 0.55 = 0.533, and its green 0.358: a
    // trace of the own colour is left.
    auto mix = [&](float own, float lockPart) { return 0.25f * own + 0.35f * grey + 0.4f * lockPart; };
    return Color{mix(colour.r, lock.r), mix(colour.g, lock.g), mix(colour.b, lock.b), 1};
}

// The furniture; returns the height at which a placed doll stands.
float BuildFurniture(Transform& look, AreaTypes type, Color (*tint)(const Color&) = AsBuilt) {
    // Sends each piece's colour through the tint. A piece added with Shapes::Shape directly would
    // stand in full colour in the locked preview.
    auto Shape = [tint](Transform& parent, const std::string& name, std::shared_ptr<platform::Mesh> mesh,
                        const Color& colour, const Vector3& at, bool unlit = false) -> GameObject& {
        return Shapes::Shape(parent, name, std::move(mesh), tint(colour), at, unlit);
    };
    switch (type) {
        case AreaTypes::Stage:
            Shape(look, "Stage", MeshFactory::RoundedBox({2.2f, 0.5f, 1.6f}, 0.1f),
                          Color{0.85f, 0.45f, 0.20f}, {0, 0.25f, 0});
            Shape(look, "Curtain", MeshFactory::RoundedBox({2.4f, 2.6f, 0.15f}, 0.07f),
                          Color{0.80f, 0.10f, 0.22f}, {0, 1.3f, 0.85f});
            Shape(look, "Spotlight", MeshFactory::Cone(0.25f, 0.4f), Color{1.0f, 0.95f, 0.6f},
                          {0.9f, 2.9f, 0.6f}, true);
            // The top of the stage: its centre at 0.25 plus half its height of 0.5.
            return 0.5f;
        case AreaTypes::Bar:
            Shape(look, "Counter", MeshFactory::RoundedBox({2.4f, 1.1f, 0.8f}, 0.12f),
                          Color{0.50f, 0.28f, 0.14f}, {0, 0.55f, 0});
            // The slab spans 1.07 to 1.17 and so sinks 0.03 into the counter, which ends at 1.1;
            // no gap shows between them.
            Shape(look, "CounterTop", MeshFactory::RoundedBox({2.6f, 0.1f, 1.0f}, 0.05f),
                          Color{0.95f, 0.85f, 0.55f}, {0, 1.12f, 0});
            for (float x : {-0.7f, 0.7f}) {
                Shape(look, "Stool", MeshFactory::Cylinder(0.25f, 0.7f), Color{0.20f, 0.75f, 0.75f},
                              {x, 0.35f, -1.5f});
                Shape(look, "Bottle", MeshFactory::Capsule(0.08f, 0.35f), Color{0.2f, 0.8f, 0.3f},
                              {x * 0.6f, 1.35f, 0.2f});
            }
            // The upper face of the counter top, 1.12 + 0.05: the doll stands on the bar, not
            // behind it.
            return 1.17f;
        case AreaTypes::HotTub:
            Shape(look, "Tub", MeshFactory::Cylinder(1.2f, 0.7f, 40), Color{0.96f, 0.96f, 1.0f},
                          {0, 0.35f, 0});
            // The water's surface lies at 0.68 + 0.025 = 0.705, just over the tub's top at 0.7, so
            // the two faces don't flicker through each other.
            Shape(look, "Water", MeshFactory::Cylinder(1.05f, 0.05f, 40), Color{0.25f, 0.75f, 1.0f},
                          {0, 0.68f, 0}, true);
            for (float x : {-0.5f, 0.4f})
                Shape(look, "Bubble", MeshFactory::Sphere(0.1f), Color{0.85f, 0.97f, 1.0f},
                              {x, 0.74f, 0.3f}, true);
            // Below the water's surface at 0.705, so the doll stands in the tub with her legs
            // under water.
            return 0.3f;
        default:
            Shape(look, "Podium", MeshFactory::Cylinder(0.9f, 0.25f, 32), Color{0.95f, 0.30f, 0.65f},
                          {0, 0.125f, 0});
            // Runs from 0.25, the podium's top, to 3.45, where the ball sits. A change to the
            // podium's height has to move the pole and the returned height with it.
            Shape(look, "Pole", MeshFactory::Cylinder(0.05f, 3.2f), Color{0.90f, 0.90f, 0.95f},
                          {0, 1.85f, 0});
            Shape(look, "PoleTop", MeshFactory::Sphere(0.12f), Color{1.0f, 0.8f, 0.2f}, {0, 3.45f, 0},
                          true);
            return 0.25f;
    }
}

// Grey furniture of the unit's kind, so that every area shows what it will hold, with a padlock
// in front of it.
GameObject& BuildLock(Transform& unit, AreaTypes type) {
    GameObject& look = Shapes::Empty(unit, ClubUnitBuilder::LOCK);
    NoShadows(Shapes::Shape(look.GetTransform(), "Pad", MeshFactory::Cylinder(1.0f, 0.08f, 32),
                            ClubUnitBuilder::LOCK_COLOR, {0, 0.04f, 0}));
    // The returned height is dropped, as no doll stands on a locked unit. The preview keeps its
    // shadows; only the pad and the padlock lose theirs.
    BuildFurniture(Shapes::Empty(look.GetTransform(), "Preview").GetTransform(), type, Faded);
    GameObject& padlock = Shapes::Empty(look.GetTransform(), "Padlock", {0, 1.45f, -0.9f});
    Shapes::Shape(padlock.GetTransform(), "Body", MeshFactory::RoundedBox({0.7f, 0.55f, 0.3f}, 0.1f),
                  Color{0.35f, 0.35f, 0.42f}, {0, 0, 0});
    GameObject& shackle = Shapes::Shape(padlock.GetTransform(), "Shackle", MeshFactory::Torus(0.22f, 0.06f),
                                        Color{0.75f, 0.75f, 0.80f}, {0, 0.3f, 0});
    // Stands the ring upright. Its centre at 0.3 is just above the body's top at 0.275, so the
    // lower half is hidden in the body and the rest reads as a bow.
    shackle.GetTransform().SetLocalEulerAngles({90, 0, 0});
    Shapes::Shape(padlock.GetTransform(), "Keyhole", MeshFactory::Sphere(0.07f), Color{0.1f, 0.1f, 0.12f},
                  {0, 0, -0.16f}, true);
    NoShadows(padlock);
    return look;
}

// The height is that of the furniture's standing surface. The marker is left switched on, but it
// hangs under the furniture and so is hidden together with it.
GameObject& BuildMarker(Transform& parent, float height) {
    GameObject& marker = Shapes::Empty(parent, ClubUnitBuilder::MARKER, {0, height, 0});
    GameObject& ring = Shapes::Shape(marker.GetTransform(), "Glow", MeshFactory::Torus(0.5f, 0.06f, 32),
                                     Color{0.45f, 1.0f, 0.55f}, {0, 0.05f, 0}, true);
    ring.GetTransform().SetLocalScale({1, 0.3f, 1});
    GameObject& arrow = Shapes::Shape(marker.GetTransform(), "Arrow", MeshFactory::Cone(0.3f, 0.5f),
                                      Color{0.45f, 1.0f, 0.55f}, {0, 1.6f, 0}, true);
    arrow.GetTransform().SetLocalEulerAngles({180, 0, 0});
    NoShadows(marker);
    // Moves from the arrow's starting height of 1.6 up to 1.9 in 0.6 seconds and back again,
    // without end.
    platform::TransformTween::LocalMoveY(arrow.GetTransform(), 1.9f, 0.6f)
        .SetEase(platform::Ease::InOutQuad)
        .SetLoops(-1, platform::LoopType::Yoyo);
    return marker;
}

// A pool of warm light where the doll performs, as from a spotlight over her: she stands out from
// the club's floor from the high camera.
void BuildSpotlightPool(Transform& furniture, float height) {
    // Raised 0.02 over the standing surface, because two faces at the same height would flicker.
    GameObject& pool = Shapes::Shape(furniture, "SpotlightPool", MeshFactory::Plane(2.2f, 2.2f),
                                     Color{1.0f, 0.95f, 0.75f, 0.55f}, {0, height + 0.02f, 0}, true);
    // The soft disc turns the square plane into a round pool that fades out at its edge.
    pool.GetComponent<platform::MeshRenderer>()->GetMaterial().SetTexture(platform::Material::BASE_MAP,
                                                                         platform::TextureFactory::SoftDisc(64));
    NoShadows(pool);
}

void BuildSparkle(UnitBase& unit, Transform& parent) {
    GameObject& object = Shapes::Empty(parent, "PuttingDollParticle", {0, 0.5f, 0});
    // One short burst of small gold and pink sparks that fall back: a flash as the doll arrives,
    // not the default slow white puffs that drift over the club for seconds.
    auto& particles = object.AddComponent<platform::ParticleSystem>();
    // The burst has to wait for a doll to be placed; the unit's pointer to this system is there to
    // start it.
    particles.PlayOnAwake = false;
    particles.Looping = false;
    particles.Duration = 0.5f;
    particles.StartLifetime = 0.9f;
    particles.StartSpeed = 3.5f;
    particles.StartColor = Color{1.0f, 0.78f, 0.30f, 1};
    particles.StartSize3D = Vector3::One() * 0.22f;
    particles.StartSizeVariation = 0.5f;
    particles.EndSizeScale = 0.3f;
    particles.GravityModifier = 0.7f;
    // With no steady rate, the 28 sparks of the burst are the whole effect.
    particles.RateOverTime = 0;
    particles.BurstCount = 28;
    particles.Shape = platform::ParticleShape::Sphere;
    particles.ShapeRadius = 0.3f;
    unit.PuttingDollParticle = &particles;
}

// The unit's money: a small pile of notes on each side of its place, outside its own trigger volume,
// shown while customers watch.
void BuildIdleMoney(UnitBase& unit, Transform& root) {
    int index = 0;
    // The unit's trigger reaches 0.9 to each side, and a pile's volume reaches in to 1.25 - 0.35 =
    // 0.9. They just meet, so widening either one makes them overlap.
    for (const Vector3& at : {Vector3{-1.25f, 0.1f, -0.5f}, Vector3{1.25f, 0.1f, -0.5f}}) {
        GameObject& piece = Shapes::Empty(root, "IdleMoney" + std::to_string(++index), at);
        auto& volume = piece.AddComponent<platform::BoxCollider>();
        volume.SetSize({0.7f, 1.0f, 0.7f});
        volume.SetIsTrigger(true);
        // Notes 0.06 thick are stacked 0.07 apart and turned by 0, 25 and 50 degrees, so the pile
        // looks loosely dropped.
        for (int note = 0; note < 3; ++note)
            Shapes::Shape(piece.GetTransform(), "Bill", MeshFactory::RoundedBox({0.5f, 0.06f, 0.28f}, 0.02f),
                          Color{0.35f, 0.80f, 0.35f}, {0, 0.07f * static_cast<float>(note), 0})
                .GetTransform()
                .SetLocalEulerAngles({0, 25.0f * static_cast<float>(note), 0});
        unit.CollectibleIdleMoneyList.push_back(&piece.AddComponent<CollectibleIdleMoney>());
        piece.SetActive(false);
    }
}

}  // namespace

UnitBase& ClubUnitBuilder::Build(Transform& area, AreaTypes type, const ClubUnitLayout& layout) {
    GameObject& object = Shapes::Empty(area, "Unit" + std::to_string(layout.Id), layout.Position);
    UnitBase& unit = AddUnitOfKind(object, type);
    Transform& root = object.GetTransform();
    unit.ID = layout.Id;
    unit.DollAnim = layout.Anim;
    unit.DollHpRotation = layout.HpRotation;

    GameObject& furniture = Shapes::Empty(root, FURNITURE);
    const float dollHeight = BuildFurniture(furniture.GetTransform(), type);
    // The list holds bare pointers, so a look is known only by its place: lock, offer, an empty
    // object for a part-paid unit, furniture. Keep this order.
    unit.StateObjects = {&BuildLock(root, type), &BuildOffer(root), &Shapes::Empty(root, "PartlyBought"),
                         &furniture};
    for (GameObject* look : unit.StateObjects) look->SetActive(false);

    // Hangs under the root and not the furniture, so switching looks leaves the anchor alone.
    unit.DollPosition = &Shapes::Empty(root, "DollPosition", {0, dollHeight, 0}).GetTransform();
    unit.DollPosition->SetLocalScale(platform::Vector3::One() * DOLL_SCALE);
    // She performs to the front of her unit (-z), where its customers sit and the club is watched from.
    unit.DollPosition->SetLocalEulerAngles({0, 180, 0});
    unit.MoneyPosition = &Shapes::Empty(root, "MoneyPosition", {0, 1.0f, 0}).GetTransform();
    unit.MoneyTarget = &Shapes::Empty(root, "MoneyTarget", {0, 0.6f, 0}).GetTransform();
    // Not stored in the unit: code that needs this point has to find it by name.
    Shapes::Empty(root, PRICE_POINT, {0, PRICE_HEIGHT, 0});
    unit.PlaceDollGraphic = &BuildMarker(furniture.GetTransform(), dollHeight);
    BuildSpotlightPool(furniture.GetTransform(), dollHeight);
    BuildSparkle(unit, root);
    int seat = 0;
    for (const Vector3& at : layout.Seats)
        unit.CustomerPositionList.push_back(
            &Shapes::Empty(root, "Seat" + std::to_string(++seat), at).GetTransform());

    BuildIdleMoney(unit, root);

    // The volume is 2 high around a centre at 1, so it stands on the floor. The tag is on this
    // child and not on the unit's own object, so from a contact the unit is found through the
    // parent.
    GameObject& trigger = Shapes::Empty(root, TRIGGER, {0, 1.0f, 0});
    trigger.SetTag(TAGS::UNIT);
    auto& volume = trigger.AddComponent<platform::BoxCollider>();
    volume.SetSize({TRIGGER_SIZE, 2.0f, TRIGGER_SIZE});
    volume.SetIsTrigger(true);
    return unit;
}
