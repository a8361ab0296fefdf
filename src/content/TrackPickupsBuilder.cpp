/*
 * Assembles a level's coins, bags, start arm and standing props from simple shapes and hands them
 * to the LevelPrefab. Build walks the level data list by list, and a helper for each kind of
 * element makes an object at its anchor, hangs shapes under it and adds the game component,
 * pointing it at the parts it needs. A container component goes on the group object once the
 * group's elements exist, and the prefab gets a pointer to it. All helpers draw through the one
 * TrackKit, so repeated pieces share meshes and paints.
 */
#include "content/TrackPickupsBuilder.h"

#include <string>

#include "content/TrackKit.h"
#include "levels/LevelPrefab.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "track/Billboard.h"
#include "track/Box.h"
#include "track/Chair.h"
#include "track/CollectibleBag.h"
#include "track/CollectibleBags.h"
#include "track/CollectibleMoney.h"
#include "track/CollectibleMoneys.h"
#include "track/PropGroup.h"
#include "track/Scientist.h"
#include "track/StampArm.h"

using platform::Color;
using platform::GameObject;
using platform::Transform;
using platform::Vector3;
using B = TrackPickupsBuilder;

namespace {

const Color GOLD{1.0f, 0.80f, 0.18f, 1};
const Color GOLD_RIM{0.90f, 0.62f, 0.08f, 1};
const Color BAG_RED{0.90f, 0.18f, 0.30f, 1};
const Color WHITE{0.98f, 0.98f, 0.98f, 1};
// Also the scientist's hair and legs, the chair stem and the stamp, so a change here reaches well
// beyond the posts.
const Color POST{0.30f, 0.30f, 0.36f, 1};
const Color STRIPE_PINK{0.98f, 0.40f, 0.65f, 1};
const Color COAT{0.95f, 0.96f, 0.98f, 1};
const Color SKIN{0.96f, 0.80f, 0.68f, 1};
const Color CARDBOARD{0.78f, 0.60f, 0.38f, 1};
const Color CHAIR_PINK{0.93f, 0.45f, 0.62f, 1};
const Color PLINTH{0.94f, 0.90f, 0.97f, 1};
const Color SIGN{0.40f, 0.78f, 0.95f, 1};

// Lays the coins from the anchor along the line's own z: with Count 3 and Spacing 2 they stand at
// 0, 2 and 4. The anchor's rotation therefore turns the whole row. A Count of zero leaves an empty
// MoneyLine object.
void BuildMoneyLine(TrackKit& kit, Transform& group, const MoneyLineData& line, int index) {
    GameObject& space = kit.Group("MoneyLine" + std::to_string(index + 1), group, line.At);
    for (int i = 0; i < line.Count; ++i) {
        GameObject& piece = kit.Group("CollectibleMoney", space.GetTransform());
        piece.GetTransform().SetLocalPosition({0, 0, line.Spacing * static_cast<float>(i)});
        GameObject& coin = kit.Group("Coin", piece.GetTransform());
        // The disc stands up facing along the track; its holder turns about the vertical.
        kit.Cylinder("CoinFace", coin.GetTransform(), B::COIN_RADIUS, 0.07f, Vector3::Zero(), kit.Paint(GOLD))
            .GetTransform()
            .SetLocalEulerAngles({90, 0, 0});
        // Thicker than the face (0.09 against 0.07), so the mark stands out 0.01 on both sides and
        // shows from front and back.
        kit.Cylinder("CoinMark", coin.GetTransform(), B::COIN_RADIUS * 0.55f, 0.09f, Vector3::Zero(),
                     kit.Paint(GOLD_RIM))
            .GetTransform()
            .SetLocalEulerAngles({90, 0, 0});
        // The trigger sits on the piece and not on the coin under it, so turning the coin does not
        // turn the trigger box.
        TrackKit::Trigger(piece, {B::COIN_TRIGGER, B::COIN_TRIGGER, B::COIN_TRIGGER}, Vector3::Zero());
        piece.AddComponent<CollectibleMoney>().Coin = &coin.GetTransform();
    }
}

// The visible bag hangs under SkinMesh, while the trigger, the component and the smoke stay
// outside it. Moving or hiding SkinMesh thus leaves the smoke where it is.
void BuildBag(TrackKit& kit, Transform& group, const CollectibleBagData& data, int index) {
    GameObject& object = kit.Group("CollectibleBag" + std::to_string(index + 1), group, data.At);
    GameObject& mesh = kit.Group("SkinMesh", object.GetTransform());
    Transform& m = mesh.GetTransform();
    kit.Box("BagBody", m, {0.55f, 0.45f, 0.32f}, Vector3::Zero(), kit.Paint(BAG_RED));
    kit.Box("BagHandle", m, {0.3f, 0.08f, 0.08f}, {0, 0.32f, 0}, kit.Paint(BAG_RED));
    // The sides run from 0.20 to 0.32, which joins the body's top at 0.225 to the handle's
    // underside at 0.28.
    for (float side : {-1.0f, 1.0f})
        kit.Box("BagHandleSide", m, {0.06f, 0.12f, 0.06f}, {side * 0.13f, 0.26f, 0}, kit.Paint(BAG_RED));
    // Two crossed bars, 0.34 deep in a body of 0.32, so the cross shows 0.01 proud on both the
    // front and the back.
    kit.Box("BagCross", m, {0.26f, 0.08f, 0.34f}, {0, 0, 0}, kit.Glow(WHITE));
    kit.Box("BagCross", m, {0.08f, 0.26f, 0.34f}, {0, 0, 0}, kit.Glow(WHITE));
    GameObject& smoke = kit.Group("SmokeParticle", object.GetTransform());
    TrackKit::Trigger(object, {B::BAG_TRIGGER, B::BAG_TRIGGER, B::BAG_TRIGGER}, Vector3::Zero());
    auto& bag = object.AddComponent<CollectibleBag>();
    bag.SkinMesh = &m;
    bag.SmokeParticle = &TrackKit::Effect(smoke, {0.95f, 0.95f, 1.0f, 0.9f}, false);
}

// A round plinth from the ground below the track up to the track's top: a prop beside the track
// stands on it instead of floating over the ground; under a prop on the track it is hidden.
void Plinth(TrackKit& kit, Transform& prop, float radius) {
    // A height of 0.64 centred at -0.3 spans -0.62 to 0.02, so the top lies just above the prop's
    // origin. The offsets are in the prop's space and assume its anchor is at track height.
    kit.Cylinder("Plinth", prop, radius, 0.64f, {0, -0.3f, 0}, kit.Paint(PLINTH));
}

// Builds the one element that has no container: it hangs directly under the root and sets its own
// component on the prefab. Post and plate stay fixed, while all that belongs to the arm is a child
// of the hinge and swings with it.
void BuildStampArm(TrackKit& kit, Transform& root, const LevelAnchor& at, LevelPrefab& prefab) {
    GameObject& object = kit.Group(B::STAMP_ARM, root, at);
    Transform& t = object.GetTransform();
    Plinth(kit, t, 0.45f);
    kit.Box("StampPost", t, {0.35f, 1.7f, 0.35f}, {0, 0.85f, 0}, kit.Paint(POST));
    // The lower edge is at 1.7, level with the top of the post, so the whole number stands clear
    // above it.
    GameObject& plate =
        kit.Box("LevelNumberPlate", t, {0.9f, 0.5f, 0.06f}, {0, 1.95f, -0.2f}, kit.Paint(WHITE));
    // The pivot is at the post, 1.45 up. The arm's parts are placed at negative x from here, so a
    // rotation of this object swings the arm about its inner end.
    GameObject& hinge = kit.Group("Arm", t);
    hinge.GetTransform().SetLocalPosition({0, 1.45f, 0});
    // Segment centres fall at 1/8, 3/8, 5/8 and 7/8 of the length, so the four quarters meet
    // without gaps from the hinge to the tip. Even segments are pink and odd ones white.
    for (int segment = 0; segment < 4; ++segment)
        kit.Box("ArmStripe", hinge.GetTransform(), {B::STAMP_ARM_LENGTH / 4, 0.16f, 0.16f},
                {-B::STAMP_ARM_LENGTH * (static_cast<float>(segment) + 0.5f) / 4, 0, 0},
                kit.Paint(segment % 2 ? WHITE : STRIPE_PINK));
    // The stamp hangs two thirds of the way out, so from the camera behind her it stands beside
    // her head, not on it; the striped arm runs on across the track as the start barrier.
    const float stampAt = -B::STAMP_ARM_LENGTH * 0.68f;
    // The stamp spans -0.35 to -0.05 below the hinge line: its top sinks into the arm, whose
    // underside is at -0.08, and its bottom meets the pad. Change one offset and the others must
    // follow.
    kit.Cylinder("Stamp", hinge.GetTransform(), 0.24f, 0.3f, {stampAt, -0.2f, 0}, kit.Paint(POST));
    kit.Cylinder("StampPad", hinge.GetTransform(), 0.27f, 0.06f, {stampAt, -0.38f, 0},
                 kit.Paint(STRIPE_PINK));
    kit.Sphere("ArmTip", hinge.GetTransform(), 0.12f, {-B::STAMP_ARM_LENGTH, 0, 0}, kit.Paint(STRIPE_PINK));
    // Added ahead of StampArm, so the Animator is already on the object when that component
    // arrives. The scientist, the chair and the box keep the same order.
    object.AddComponent<platform::Animator>();
    auto& stamp = object.AddComponent<StampArm>();
    stamp.LevelNumberText = &plate.AddComponent<platform::Text>();
    // The plate came from kit.Box, which puts a MeshRenderer on each shape, so this lookup finds
    // one.
    stamp.NumberPlate = plate.GetComponent<platform::MeshRenderer>();
    stamp.Arm = &hinge.GetTransform();
    prefab.StampArm = &stamp;
}

// The figure faces -z: goggles and notebook are on that side.
void BuildScientist(TrackKit& kit, Transform& group, const ScientistData& data, int index) {
    GameObject& object = kit.Group("Scientist" + std::to_string(index + 1), group, data.At);
    Transform& t = object.GetTransform();
    // A person in a lab coat: coat, sleeves, a head with dark hair and goggles.
    Plinth(kit, t, 0.5f);
    // Spans 0.2 to 1.3, overlapping the legs, which reach 0.3, so no gap shows at the hem.
    kit.Cylinder("Coat", t, 0.24f, 1.1f, {0, 0.75f, 0}, kit.Paint(COAT));
    for (float side : {-1.0f, 1.0f})
        kit.Box("Sleeve", t, {0.1f, 0.55f, 0.12f}, {side * 0.3f, 1.0f, 0}, kit.Paint(COAT));
    kit.Sphere("Head", t, 0.17f, {0, 1.5f, 0}, kit.Paint(SKIN));
    // Slightly larger than the head and shifted up and back, so it covers the crown but leaves the
    // lower front of the face free.
    kit.Sphere("Hair", t, 0.175f, {0, 1.56f, 0.04f}, kit.Paint(POST));
    kit.Box("Goggles", t, {0.28f, 0.07f, 0.05f}, {0, 1.52f, -0.16f}, kit.Paint(SIGN));
    kit.Box("Notebook", t, {0.25f, 0.32f, 0.04f}, {0.15f, 1.05f, -0.24f}, kit.Paint(SIGN));
    for (float side : {-1.0f, 1.0f})
        kit.Box("Leg", t, {0.1f, 0.3f, 0.1f}, {side * 0.1f, 0.15f, 0}, kit.Paint(POST));
    object.AddComponent<platform::Animator>();
    object.AddComponent<Scientist>().ScientistState = data.ScientistState;
}

// The stem stays still, while seat, back and sitting point hang under RotatingPart and turn
// together.
void BuildChair(TrackKit& kit, Transform& group, const ChairData& data, int index) {
    GameObject& object = kit.Group("Chair" + std::to_string(index + 1), group, data.At);
    Transform& t = object.GetTransform();
    Plinth(kit, t, 0.55f);
    kit.Cylinder("ChairStem", t, 0.08f, 0.45f, {0, 0.22f, 0}, kit.Paint(POST));
    GameObject& seat = kit.Group("RotatingPart", t);
    seat.GetTransform().SetLocalPosition({0, 0.45f, 0});
    kit.Box("Seat", seat.GetTransform(), {0.6f, 0.14f, 0.6f}, {0, 0.07f, 0}, kit.Paint(CHAIR_PINK));
    kit.Box("Back", seat.GetTransform(), {0.6f, 0.7f, 0.12f}, {0, 0.45f, 0.26f}, kit.Paint(CHAIR_PINK));
    GameObject& sit = kit.Group("PlayerPos", seat.GetTransform());
    // The cushion's top is at 0.14, so the sitting point lies 0.01 above it, 0.6 over the chair's
    // origin. As a child of the seat it turns with the chair.
    sit.GetTransform().SetLocalPosition({0, 0.15f, 0});
    object.AddComponent<platform::Animator>();
    auto& chair = object.AddComponent<Chair>();
    chair.RotatingPart = &seat.GetTransform();
    chair.PlayerPos = &sit.GetTransform();
}

// The carton stands on the object's origin, with its front at -z, where both the icon and
// PlayerPos are. The trigger has the carton's exact size and centre, so resize the two together.
void BuildBox(TrackKit& kit, Transform& group, const BoxData& data, int index) {
    GameObject& object = kit.Group("Box" + std::to_string(index + 1), group, data.At);
    Transform& t = object.GetTransform();
    Plinth(kit, t, 0.8f);
    kit.Box("Carton", t, {1.1f, 1.0f, 1.1f}, {0, 0.5f, 0}, kit.Paint(CARDBOARD));
    // Slightly longer than the carton (1.12 against 1.1) and half sunk into the lid, so the strip
    // shows on top without sharing a surface with it.
    kit.Box("Tape", t, {0.2f, 0.02f, 1.12f}, {0, 1.0f, 0}, kit.Paint({0.9f, 0.85f, 0.7f, 1}));
    // The icon board has its own paint: the outfit texture is set on this renderer alone.
    GameObject& icon = kit.Box("Icon", t, {0.6f, 0.6f, 0.02f}, {0, 0.55f, -0.56f}, kit.Paint(WHITE));
    GameObject& pos = kit.Group("PlayerPos", t);
    // The carton's front face is at -0.55, so this point is 0.65 in front of it.
    pos.GetTransform().SetLocalPosition({0, 0, -1.2f});
    GameObject& burst = kit.Group("BoxParticle", t);
    burst.GetTransform().SetLocalPosition({0, 1.1f, 0});
    TrackKit::Trigger(object, {1.1f, 1.0f, 1.1f}, {0, 0.5f, 0});
    object.AddComponent<platform::Animator>();
    auto& box = object.AddComponent<Box>();
    box.DressType = data.DressType;
    box.IconMesh = icon.GetComponent<platform::MeshRenderer>();
    box.PlayerPos = &pos.GetTransform();
    box.ParticleSystem = &TrackKit::Effect(burst, STRIPE_PINK, false);
}

// The Billboard component goes on the sign and not on the outer object, so the pole and plinth are
// outside the object it is attached to.
void BuildBillboard(TrackKit& kit, Transform& group, const BillboardData& data, int index) {
    GameObject& object = kit.Group("Billboard" + std::to_string(index + 1), group, data.At);
    Plinth(kit, object.GetTransform(), 0.3f);
    kit.Cylinder("Pole", object.GetTransform(), 0.06f, 2.2f, {0, 1.1f, 0}, kit.Paint(POST));
    GameObject& sign = kit.Group("Sign", object.GetTransform());
    // The board reaches from 2.0 to 2.8 and so overlaps the pole, which ends at 2.2.
    sign.GetTransform().SetLocalPosition({0, 2.4f, 0});
    kit.Box("SignBoard", sign.GetTransform(), {1.4f, 0.8f, 0.06f}, Vector3::Zero(), kit.Paint(SIGN));
    // A square turned by 45 degrees, seen as a diamond. Its half diagonal is about 0.25, inside
    // the board's half height of 0.4, and its extra depth makes it stand out on both faces.
    kit.Box("SignHeart", sign.GetTransform(), {0.35f, 0.35f, 0.08f}, Vector3::Zero(), kit.Glow(STRIPE_PINK))
        .GetTransform()
        .SetLocalEulerAngles({0, 0, 45});
    sign.AddComponent<Billboard>();
}

}  // namespace

// A group is made only when its lists hold something; otherwise no object is created and the
// prefab's field is left as it was. Element names count from 1 within each kind, in the order of
// the level data.
void TrackPickupsBuilder::Build(TrackKit& kit, Transform& root, const LevelData& level, LevelPrefab& prefab) {
    if (!level.CollectibleBags.empty()) {
        GameObject& group = kit.Group(BAGS, root);
        for (std::size_t i = 0; i < level.CollectibleBags.size(); ++i)
            BuildBag(kit, group.GetTransform(), level.CollectibleBags[i], static_cast<int>(i));
        prefab.CollectibleSkins = &group.AddComponent<CollectibleBags>();
    }
    if (!level.CollectibleMoneys.empty()) {
        GameObject& group = kit.Group(MONEYS, root);
        for (std::size_t i = 0; i < level.CollectibleMoneys.size(); ++i)
            BuildMoneyLine(kit, group.GetTransform(), level.CollectibleMoneys[i], static_cast<int>(i));
        prefab.CollectibleMoneys = &group.AddComponent<CollectibleMoneys>();
    }
    // Dereferenced only after this test, so a level without a stamp arm leaves prefab.StampArm
    // untouched.
    if (level.StampArm) BuildStampArm(kit, root, *level.StampArm, prefab);
    // Four kinds share one Props group, so a single non-empty list is enough to create it, and the
    // loops over empty lists do nothing.
    if (!level.Scientists.empty() || !level.Chairs.empty() || !level.Boxes.empty() ||
        !level.Billboards.empty()) {
        GameObject& group = kit.Group(PROPS, root);
        for (std::size_t i = 0; i < level.Scientists.size(); ++i)
            BuildScientist(kit, group.GetTransform(), level.Scientists[i], static_cast<int>(i));
        for (std::size_t i = 0; i < level.Chairs.size(); ++i)
            BuildChair(kit, group.GetTransform(), level.Chairs[i], static_cast<int>(i));
        for (std::size_t i = 0; i < level.Boxes.size(); ++i)
            BuildBox(kit, group.GetTransform(), level.Boxes[i], static_cast<int>(i));
        for (std::size_t i = 0; i < level.Billboards.size(); ++i)
            BuildBillboard(kit, group.GetTransform(), level.Billboards[i], static_cast<int>(i));
        prefab.Props = &group.AddComponent<PropGroup>();
    }
}
