// Gate templates. Index: shared pieces (frame, trigger, effects) · hair style · hair colour ·
// skin tone · clothes · skill · body resizer · spare-part press · registration.
#include "content/GateTemplates.h"

#include <memory>
#include <string>

#include "content/LevelLookupsBuilder.h"
#include "core/Enums.h"
#include "platform/animation/Animator.h"
#include "platform/math/Color.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateRegistry.h"
#include "track/BodyResizer.h"
#include "track/ClothesChanger.h"
#include "track/GateLabel.h"
#include "track/HairBrush.h"
#include "track/HairColorDoor.h"
#include "track/HairSelector.h"
#include "track/SkillDoor.h"
#include "track/SkinToneDoor.h"
#include "track/SparePartDoor.h"
#include "track/Syringe.h"
#include "track/SyringeLiquid.h"

using platform::Color;
using platform::GameObject;
using platform::Material;
using platform::MeshFactory;
using platform::Vector3;

namespace {

// --- shared pieces

GameObject& Piece(GameObject& parent, const std::string& name, std::shared_ptr<platform::Mesh> mesh,
                  const Color& color, const Vector3& at) {
    // The new object goes into the parent's own scene and `at` is local to that parent, so a piece
    // moves, scales and hides with it. The mesh may be shared between pieces, but each call makes
    // its own material, so recolouring one piece leaves its twin alone. The reference returned
    // lets callers scale the piece, hang more on it or add components.
    GameObject& piece = parent.GetScene().CreateObject(name, &parent.GetTransform());
    piece.GetTransform().SetLocalPosition(at);
    piece.AddComponent<platform::MeshRenderer>(std::move(mesh), std::make_shared<Material>(name, color));
    return piece;
}

// A node with no renderer of its own: it gives a group of pieces one pivot to place, tilt or scale
// them by, and one switch to hide them together.
GameObject& Empty(GameObject& parent, const std::string& name, const Vector3& at = Vector3::Zero()) {
    GameObject& object = parent.GetScene().CreateObject(name, &parent.GetTransform());
    object.GetTransform().SetLocalPosition(at);
    return object;
}

// Posts and lintel in the family colour; the lintel mesh is 1 wide and scaled to the door width.
// Two steps per rounded edge look the same as more on a post this thin, at a third of the
// triangles (a level shows dozens of posts, and the software renderer pays per triangle).
void Frame(GameObject& door, const Color& color, float width) {
    // The door's origin is on the ground midway between the posts. Box meshes are centred, so a
    // post needs y = h / 2 to stand on the ground. The posts are centred on ±width / 2, so each
    // reaches 0.07 beyond the nominal width and 0.07 into the opening.
    const float h = GateTemplates::FRAME_HEIGHT;
    auto post = MeshFactory::RoundedBox({0.14f, h, 0.2f}, 0.05f, 2);
    Piece(door, "PostLeft", post, color, {-width / 2, h / 2, 0});
    Piece(door, "PostRight", post, color, {width / 2, h / 2, 0});
    // The lintel is centred on h, so half of its 0.18 height covers the post tops and half rises
    // above them. Only x is scaled, which keeps its height and depth the same at every door width.
    GameObject& lintel = Piece(door, "Lintel", MeshFactory::Box({1.0f, 0.18f, 0.22f}), color, {0, h, 0});
    lintel.GetTransform().SetLocalScale({width, 1, 1});
}

// The volume spans the opening from post centre to post centre, and its centre is raised by half
// its height so that it starts at the ground. It must be a trigger: a solid box here would close
// the doorway.
void Trigger(GameObject& door, float width) {
    auto& box = door.AddComponent<platform::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetCenter({0, GateTemplates::TRIGGER_HEIGHT / 2, 0});
    box.SetSize({width, GateTemplates::TRIGGER_HEIGHT, GateTemplates::TRIGGER_DEPTH});
}

// A one-shot burst of `count` particles, played by the door.
platform::ParticleSystem& Burst(GameObject& parent, const std::string& name, const Vector3& at, int count,
                                const Color& color, float size) {
    GameObject& object = Empty(parent, name, at);
    auto& effect = object.AddComponent<platform::ParticleSystem>();
    // With no play on awake, no looping and a zero rate, the effect stays quiet until something
    // plays it, and then gives only its burst. Particles live 0.8 s, longer than the 0.3 s
    // duration, so the cloud outlasts the emission. Callers may change the returned system, as the
    // resizer's drops do.
    effect.PlayOnAwake = false;
    effect.Looping = false;
    effect.Duration = 0.3f;
    effect.RateOverTime = 0.0f;
    effect.BurstCount = count;
    effect.StartLifetime = 0.8f;
    effect.StartSpeed = 2.2f;
    effect.Shape = platform::ParticleShape::Sphere;
    effect.ShapeRadius = 0.3f;
    effect.StartColor = color;
    effect.SetStartSize(size);
    effect.StartSizeVariation = 0.5f;
    effect.EndSizeScale = 1.6f;
    return effect;
}

// --- hair style: one model per style, a shared cap with the style's own pieces
void HairModel(GameObject& model, HairType type, const Color& hair) {
    // The front of the model is -z. The face sphere is smaller than the cap but pushed forward, so
    // it reaches z = -0.30 while the cap ends at -0.26 and the face shows. At the back the cap
    // reaches 0.26 and the face only 0.14, so hair covers it; tails and buns therefore sit at
    // positive z.
    auto cap = MeshFactory::Sphere(0.26f, 16, 10);
    Piece(model, "Cap", cap, hair, {0, 0.05f, 0});
    Piece(model, "Face", MeshFactory::Sphere(0.22f, 16, 10), {1.0f, 0.86f, 0.76f, 1}, {0, 0, -0.08f});
    switch (type) {
        case HairType::bagli_sac:
            Piece(model, "Tail", MeshFactory::Capsule(0.09f, 0.5f), hair, {0, -0.05f, 0.28f});
            break;
        case HairType::kakul_bagli_sac:
            Piece(model, "Fringe", MeshFactory::Box({0.42f, 0.1f, 0.1f}), hair, {0, 0.16f, -0.22f});
            Piece(model, "Tail", MeshFactory::Capsule(0.08f, 0.4f), hair, {0, 0.0f, 0.28f});
            break;
        case HairType::kisa_bagli_sac:
            Piece(model, "Bun", MeshFactory::Sphere(0.11f, 12, 8), hair, {0, 0.02f, 0.28f});
            break;
        case HairType::kisa_dalgali_sac:
            Piece(model, "Waves", MeshFactory::Torus(0.24f, 0.07f, 20, 8), hair, {0, -0.06f, 0});
            break;
        // This style is the bare cap. A type without a case ends up the same way through the
        // default, so it still gets a visible model.
        case HairType::kisa_sac:
            break;
        case HairType::orta_uzun_sac:
            Piece(model, "Back", MeshFactory::Box({0.46f, 0.5f, 0.12f}), hair, {0, -0.2f, 0.2f});
            break;
        case HairType::sac:
            Piece(model, "SideLeft", MeshFactory::Capsule(0.08f, 0.55f), hair, {-0.24f, -0.2f, 0.02f});
            Piece(model, "SideRight", MeshFactory::Capsule(0.08f, 0.55f), hair, {0.24f, -0.2f, 0.02f});
            break;
        case HairType::topuz_sac:
            Piece(model, "TopBun", MeshFactory::Sphere(0.14f, 12, 8), hair, {0, 0.32f, 0.04f});
            break;
        default:
            break;
    }
}

void BuildHairSelector(GameObject& door) {
    constexpr Color FRAME{0.96f, 0.38f, 0.66f, 1};
    constexpr Color HAIR{0.42f, 0.24f, 0.12f, 1};
    const float w = GateTemplates::TEMPLATE_WIDTH;
    Frame(door, FRAME, w);
    Trigger(door, w);
    auto& selector = door.AddComponent<HairSelector>();
    // One model is made for every value below MAX, in enum order, so Hairs[i] is the model of the
    // HairType whose value is i. Skipping a type or changing the order of the pushes would break
    // that match. All start inactive, otherwise every style would show at once in the same spot.
    for (int i = 0; i < static_cast<int>(HairType::MAX); ++i) {
        GameObject& model = Empty(door, "Hair" + std::to_string(i), {0, 1.45f, 0});
        model.GetTransform().SetLocalScale({1.3f, 1.3f, 1.3f});
        HairModel(model, static_cast<HairType>(i), HAIR);
        model.SetActive(false);
        selector.Hairs.push_back(&model);
    }
}

// --- hair colour: a brush per colour, bristles in the colour, and a paint splash
void BuildHairColorDoor(GameObject& door) {
    constexpr Color FRAME{0.62f, 0.40f, 0.92f, 1};
    const float w = GateTemplates::TEMPLATE_WIDTH;
    Frame(door, FRAME, w);
    Trigger(door, w);
    auto& colorDoor = door.AddComponent<HairColorDoor>();
    // These two meshes are the same for every brush and are built once outside the loop; only the
    // bristles' material differs between colours.
    auto handle = MeshFactory::Cylinder(0.07f, 0.8f, 12);
    auto bristles = MeshFactory::RoundedBox({0.5f, 0.32f, 0.22f}, 0.08f);
    // The loop index serves both as the HairColors value and as the index into HAIR_COLORS, so
    // that table needs an entry for every value below MAX, in enum order.
    for (int i = 0; i < static_cast<int>(HairColors::MAX); ++i) {
        GameObject& brush = Empty(door, "Brush" + std::to_string(i), {0, 1.3f, 0});
        // The tilt is on the brush's pivot, so all three parts lean as one. Along the brush they
        // overlap slightly and leave no gap: the handle starts at 0.05, the ferrule spans -0.03 to
        // 0.07 and the bristles end at -0.02.
        brush.GetTransform().SetLocalEulerAngles({0, 0, 25});
        Piece(brush, "Handle", handle, {0.80f, 0.62f, 0.40f, 1}, {0, 0.45f, 0});
        Piece(brush, "Ferrule", MeshFactory::Box({0.52f, 0.1f, 0.24f}), {0.80f, 0.80f, 0.84f, 1},
              {0, 0.02f, 0});
        Piece(brush, "Bristles", bristles, LevelLookupsBuilder::HAIR_COLORS[i], {0, -0.18f, 0});
        brush.AddComponent<HairBrush>();
        brush.SetActive(false);
        // The list holds the HairBrush components, not the objects as HairSelector's does, so the
        // component has to be added before this lookup.
        colorDoor.HairBrushes.push_back(brush.GetComponent<HairBrush>());
    }
    colorDoor.PaintSplash.push_back(&Burst(door, "PaintSplash", {0, 1.5f, 0}, 40, Color::White(), 0.18f));
}

// --- skin tone: a gentle sparkle in the tone and the smoke puffed on entry (the tinted pane
// belongs to the row)
void BuildSkinToneDoor(GameObject& door) {
    constexpr Color FRAME{0.98f, 0.72f, 0.55f, 1};
    const float w = GateTemplates::TEMPLATE_WIDTH;
    Frame(door, FRAME, w);
    Trigger(door, w);
    auto& skinDoor = door.AddComponent<SkinToneDoor>();
    // Unlike the effects made by Burst, this one emits at a steady rate. At 6 particles a second
    // living 1.2 s each, about 7 are alive at a time, well under the limit of 16.
    GameObject& sparkleObject = Empty(door, "Sparkle", {0, 1.2f, 0});
    auto& sparkle = sparkleObject.AddComponent<platform::ParticleSystem>();
    sparkle.RateOverTime = 6.0f;
    sparkle.StartLifetime = 1.2f;
    sparkle.StartSpeed = 0.4f;
    sparkle.Shape = platform::ParticleShape::Sphere;
    sparkle.ShapeRadius = 0.6f;
    sparkle.SetStartSize(0.08f);
    sparkle.MaxParticles = 16;
    skinDoor.particleSystems.push_back(&sparkle);
    // The smoke is kept apart from the particleSystems list, so the door can play it on its own
    // without touching the sparkle.
    skinDoor.TriggerSmoke = &Burst(door, "TriggerSmoke", {0, 1.1f, 0}, 36, Color::White(), 0.35f);
}

// --- clothes: a stand with one garment per type, each in its own colour and cut
Color ClothColor(ClothType type) {
    // Types that share a colour are grouped whatever their cut. A type not named here, such as
    // Heeled, takes the default magenta, so a new garment still gets a colour.
    switch (type) {
        case ClothType::StrapRed:
        case ClothType::SkirtRed:
        case ClothType::RedDress:
            return {0.90f, 0.15f, 0.20f, 1};
        case ClothType::StrapYellow:
            return {0.98f, 0.85f, 0.25f, 1};
        case ClothType::Boots1:
            return {0.45f, 0.28f, 0.15f, 1};
        case ClothType::Boots2:
        case ClothType::BustierBlack:
            return {0.12f, 0.11f, 0.14f, 1};
        case ClothType::BunnyBlue:
        case ClothType::TShirtBlue:
        case ClothType::ShortsBlue:
            return {0.25f, 0.45f, 0.95f, 1};
        case ClothType::BunnyPurple:
            return {0.58f, 0.30f, 0.85f, 1};
        case ClothType::BunnyPink:
        case ClothType::SkirtPink:
        case ClothType::PinkDress:
            return {0.98f, 0.50f, 0.75f, 1};
        case ClothType::BustierOrange:
            return {0.98f, 0.55f, 0.18f, 1};
        case ClothType::TShirtGreen:
        case ClothType::ShortsGreen:
            return {0.25f, 0.78f, 0.40f, 1};
        case ClothType::Panths:
            return {0.30f, 0.38f, 0.60f, 1};
        default:
            return {0.85f, 0.20f, 0.65f, 1};
    }
}

void ClothModel(GameObject& model, ClothType type) {
    const Color color = ClothColor(type);
    // The numeric value is needed for the range test that gives the bunny suits their ears.
    const int kind = static_cast<int>(type);
    if (type == ClothType::Boots1 || type == ClothType::Boots2 || type == ClothType::Heeled) {
        // Both feet share this mesh. The pair is centred at y = -0.3 for either height, so boots
        // span -0.55 to -0.05 and the heeled shoes -0.425 to -0.175.
        auto boot = MeshFactory::RoundedBox({0.16f, type == ClothType::Heeled ? 0.25f : 0.5f, 0.24f}, 0.05f);
        Piece(model, "Left", boot, color, {-0.13f, -0.3f, 0});
        Piece(model, "Right", boot, color, {0.13f, -0.3f, 0});
    } else if (type == ClothType::Panths || type == ClothType::ShortsBlue || type == ClothType::ShortsGreen) {
        // Leg length changes only the lower end. The centre at 0.07 - legs / 2 keeps the top at
        // 0.07, which is the underside of the waist (0.15 - 0.08), so the legs always meet it.
        // With 0.7 they end at -0.63, with 0.3 at -0.23.
        const float legs = type == ClothType::Panths ? 0.7f : 0.3f;
        Piece(model, "Waist", MeshFactory::Box({0.5f, 0.16f, 0.24f}), color, {0, 0.15f, 0});
        Piece(model, "Left", MeshFactory::Box({0.22f, legs, 0.22f}), color, {-0.13f, 0.07f - legs / 2, 0});
        Piece(model, "Right", MeshFactory::Box({0.22f, legs, 0.22f}), color, {0.13f, 0.07f - legs / 2, 0});
    } else if (type == ClothType::SkirtRed || type == ClothType::SkirtPink || type == ClothType::RedDress ||
               type == ClothType::PinkDress) {
        const bool dress = type == ClothType::RedDress || type == ClothType::PinkDress;
        // A dress is the same skirt with a bodice added above it, so a change to the Skirt piece
        // below alters both kinds.
        if (dress)
            Piece(model, "Top", MeshFactory::RoundedBox({0.42f, 0.4f, 0.22f}, 0.08f), color, {0, 0.3f, 0});
        Piece(model, "Skirt", MeshFactory::Cone(0.38f, 0.55f, 20), color, {0, -0.2f, 0});
    } else {
        // Tops: straps, bunny suits, bustiers and T-shirts.
        const bool sleeves = type == ClothType::TShirtBlue || type == ClothType::TShirtGreen;
        // This branch takes every type the earlier ones did not name, so a new garment appears as
        // a top until it gets a branch. The body's sides are at ±0.23 and the sleeves start at
        // ±0.22, so they join without a gap.
        Piece(model, "Body", MeshFactory::RoundedBox({0.46f, 0.55f, 0.24f}, 0.08f), color, {0, 0.05f, 0});
        if (sleeves) {
            Piece(model, "SleeveLeft", MeshFactory::Box({0.2f, 0.18f, 0.2f}), color, {-0.32f, 0.22f, 0});
            Piece(model, "SleeveRight", MeshFactory::Box({0.2f, 0.18f, 0.2f}), color, {0.32f, 0.22f, 0});
        }
        // The test relies on the bunny types standing together in the enum, from BunnyBlue to
        // BunnyPink. Any type placed between those two would get ears as well.
        if (kind >= static_cast<int>(ClothType::BunnyBlue) &&
            kind <= static_cast<int>(ClothType::BunnyPink)) {
            Piece(model, "EarLeft", MeshFactory::Capsule(0.05f, 0.3f), color, {-0.1f, 0.6f, 0});
            Piece(model, "EarRight", MeshFactory::Capsule(0.05f, 0.3f), color, {0.1f, 0.6f, 0});
        }
    }
}

void BuildClothesChanger(GameObject& door) {
    constexpr Color FRAME{0.20f, 0.72f, 0.70f, 1};
    const float w = GateTemplates::TEMPLATE_WIDTH;
    Frame(door, FRAME, w);
    Trigger(door, w);
    auto& changer = door.AddComponent<ClothesChanger>();
    // As with the hair models, Clothes[i] belongs to the ClothType whose value is i, so each type
    // needs its model even if no level offers it.
    for (int i = 0; i < static_cast<int>(ClothType::MAX); ++i) {
        // The garment's offsets are scaled by 1.5 along with its pieces. The lowest one, the long
        // trousers, ends at 1.35 - 0.63 * 1.5 = 0.405 above the ground, so this height and the
        // scale have to be changed together.
        GameObject& model = Empty(door, "Cloth" + std::to_string(i), {0, 1.35f, 0});
        // Life-sized garments are lost in the gate at phone size; shown larger, as the hair is.
        model.GetTransform().SetLocalScale({1.5f, 1.5f, 1.5f});
        ClothModel(model, static_cast<ClothType>(i));
        // Hidden until chosen, since all the garments hang at the same point.
        model.SetActive(false);
        changer.Clothes.push_back(&model);
    }
}

// --- skill: the skill's picture fills the gate
void BuildSkillDoor(GameObject& door) {
    constexpr Color FRAME{0.98f, 0.78f, 0.22f, 1};
    const float w = GateTemplates::TEMPLATE_WIDTH;
    Frame(door, FRAME, w);
    Trigger(door, w);
    auto& skillDoor = door.AddComponent<SkillDoor>();
    // The panel is 0.2 narrower than the door while the posts take 0.07 from each side of the
    // opening, so 0.03 stays free beside each post. It is plain white here; the door keeps its
    // renderer to reach the material.
    GameObject& picture = Piece(door, "SkillDoorPicture", MeshFactory::Box({w - 0.2f, 1.5f, 0.03f}),
                                Color::White(), {0, 1.3f, 0});
    skillDoor.SkillDoorPicture = picture.GetComponent<platform::MeshRenderer>();
    // The box is 1 by 1 because the label sizes it from its Height and its text. It sits at z =
    // -0.05, on the side the dolls come from, so it stands in front of the picture panel and the
    // frame's centre plane.
    GameObject& name =
        Piece(door, "SkillName", MeshFactory::Box({1, 1, 0.04f}), Color::White(), {0, 2.2f, -0.05f});
    auto& label = name.AddComponent<GateLabel>();
    label.Height = 0.22f;
    label.InterfaceFont = true;
    label.Background = {0.55f, 0.36f, 0.05f, 1};
    skillDoor.SkillName = &label;
}

// --- body resizer: a rack under the lintel holding the syringe groups
Syringe& BuildSyringe(GameObject& group, float x) {
    constexpr Color GLASS{0.90f, 0.95f, 1.0f, 0.55f};
    constexpr Color LIQUID{0.98f, 0.30f, 0.62f, 1};
    GameObject& object = Empty(group, "Syringe", {x, 0, 0});
    // The parts are set out around the barrel's centre: the barrel spans ±0.25, the needle starts
    // exactly at its lower end and the plunger sits just above its upper end. Changing the
    // barrel's length means moving the other two.
    Piece(object, "Barrel", MeshFactory::Cylinder(0.09f, 0.5f, 12), GLASS, {0, 0, 0});
    Piece(object, "Needle", MeshFactory::Cylinder(0.015f, 0.22f, 6), {0.75f, 0.75f, 0.8f, 1}, {0, -0.36f, 0});
    GameObject& plunger = Piece(object, "Plunger", MeshFactory::Box({0.16f, 0.04f, 0.16f}),
                                {0.85f, 0.85f, 0.9f, 1}, {0, 0.3f, 0});
    GameObject& liquidObject = Empty(object, "Liquid");
    // The liquid's radius of 0.07 fits inside the barrel's 0.09 and shows through the
    // half-transparent glass. It has its own animator, separate from the one on the whole syringe,
    // so the two can be animated independently.
    auto& liquid = liquidObject.AddComponent<SyringeLiquid>();
    liquidObject.AddComponent<platform::Animator>();
    liquid.MidPart =
        &Piece(liquidObject, "MidPart", MeshFactory::Cylinder(0.07f, 0.2f, 10), LIQUID, {0, -0.1f, 0});
    liquid.TopPart =
        &Piece(liquidObject, "TopPart", MeshFactory::Cylinder(0.07f, 0.18f, 10), LIQUID, {0, 0.1f, 0});
    auto& syringe = object.AddComponent<Syringe>();
    object.AddComponent<platform::Animator>();
    syringe.SyringeLiquid = &liquid;
    syringe.Plunger = &plunger.GetTransform();
    return syringe;
}

void BuildBodyResizer(GameObject& door) {
    constexpr Color FRAME{0.40f, 0.70f, 0.98f, 1};
    const float w = GateTemplates::TEMPLATE_WIDTH;
    Frame(door, FRAME, w);
    Trigger(door, w);
    auto& resizer = door.AddComponent<BodyResizer>();
    GameObject& rack = Empty(door, "Rack", {0, 1.85f, 0});
    Piece(rack, "Bar", MeshFactory::Box({w - 0.2f, 0.08f, 0.12f}), {0.85f, 0.88f, 0.95f, 1}, {0, 0.45f, 0});
    // Both groups start at the raised height that BodyResizer defines, so the template and the
    // component agree on where up is.
    GameObject& mid = Empty(rack, "MidGroup", {0, BodyResizer::GROUP_UP_Y, 0});
    GameObject& big = Empty(rack, "BigGroup", {0, BodyResizer::GROUP_UP_Y, 0});
    // The order of the pushes matters to anything that indexes the list: Syringes[0] and [1]
    // belong to the mid group, [2] to [4] to the big one.
    for (float x : {-0.18f, 0.18f}) resizer.Syringes.push_back(&BuildSyringe(mid, x));
    for (float x : {-0.4f, 0.0f, 0.4f}) resizer.Syringes.push_back(&BuildSyringe(big, x));
    // The groups overlap in the rack, so both start hidden and the door shows the one it needs.
    mid.SetActive(false);
    big.SetActive(false);
    resizer.MidGroup = &mid;
    resizer.BigGroup = &big;
    // Burst is reused for its common settings and then turned into a stream: the burst count is 0,
    // and looping with a rate of 40 a second keeps about 32 drops alive at a lifetime of 0.8 s.
    // PlayOnAwake stays false, so the stream still waits to be played.
    platform::ParticleSystem& drops = Burst(door, "Drops", {0, 1.3f, 0}, 0, {0.98f, 0.40f, 0.70f, 1}, 0.08f);
    drops.Looping = true;
    drops.RateOverTime = 40.0f;
    drops.GravityModifier = 0.6f;
    resizer.particleSystems.push_back(&drops);
}

// --- spare-part press: a ram above the track that stamps down, and a cloud
void BuildSparePartDoor(GameObject& door) {
    constexpr Color FRAME{0.55f, 0.58f, 0.66f, 1};
    // The press has its own width instead of TEMPLATE_WIDTH, and the frame, trigger and ram all
    // follow it. The ram is 1.9 wide between posts whose inner faces are 2.06 apart, which leaves
    // 0.08 on each side.
    const float w = 2.2f;
    Frame(door, FRAME, w);
    Trigger(door, w);
    auto& press = door.AddComponent<SparePartDoor>();
    door.AddComponent<platform::Animator>();
    GameObject& ram = Piece(door, "Ram", MeshFactory::RoundedBox({w - 0.3f, 0.35f, 0.7f}, 0.06f),
                            {0.95f, 0.55f, 0.15f, 1}, {0, 2.05f, 0});
    // The stamp is a child of the ram, so moving the ram carries it along. Its top, at -0.175,
    // touches the ram's underside.
    Piece(ram, "Stamp", MeshFactory::Box({0.5f, 0.05f, 0.5f}), {0.2f, 0.8f, 0.4f, 1}, {0, -0.2f, 0});
    press.Ram = &ram.GetTransform();
    press.CloudParticle = &Burst(door, "CloudParticle", {0, 0.8f, 0}, 30, {0.95f, 0.95f, 1.0f, 1}, 0.4f);
}

}  // namespace

// GateBuilder::Build calls this for each level it builds, so it has to bear repetition: a name
// already present is left as it is, including one registered elsewhere beforehand. It must run
// before the spare-part presses are built, because those are instantiated from their template at
// once.
void GateTemplates::RegisterIfMissing(platform::TemplateRegistry& templates) {
    // Each name is the key a door is instantiated by, so renaming one means changing its users
    // too. The press uses the shared constant because GateBuilder asks for it by the same one.
    const std::pair<const char*, void (*)(GameObject&)> all[] = {
        {"HairSelector", BuildHairSelector},  {"HairColorDoor", BuildHairColorDoor},
        {"SkinToneDoor", BuildSkinToneDoor},  {"ClothesChanger", BuildClothesChanger},
        {"SkillDoor", BuildSkillDoor},        {"BodyResizer", BuildBodyResizer},
        {SPARE_PART_DOOR, BuildSparePartDoor}};
    // What is registered is the build function, not a finished door.
    for (const auto& [name, build] : all)
        if (!templates.Has(name)) templates.Register(name, build);
}
