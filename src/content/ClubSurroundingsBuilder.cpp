/*
 * Builds the scenery round the club out of plain shapes, all under one root object, from the sizes
 * in the layout. Each step works out the entrance as the floor's low-z edge where it needs it, and
 * smaller z leads away from the club. Repeated pieces share one mesh. Palms, hedges, lounges and
 * lamp posts are measured from x 0, so they line up with the walls only while the floor is centred
 * there.
 */
#include "content/ClubSurroundingsBuilder.h"

#include <cmath>
#include <memory>

#include "content/ClubBuilder.h"
#include "content/ClubLayout.h"
#include "content/ClubShapes.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextureFactory.h"
#include "platform/scene/GameObject.h"

using platform::Color;
using platform::GameObject;
using platform::MeshFactory;
using platform::Transform;
using platform::Vector3;

namespace {

using Shapes = ClubShapes;
using MeshPtr = std::shared_ptr<platform::Mesh>;

constexpr Color TERRACE{0.22f, 0.13f, 0.30f, 1};
constexpr Color TERRACE_LINE{0.30f, 0.19f, 0.40f, 1};
constexpr Color CARPET{0.86f, 0.14f, 0.36f, 1};
constexpr Color GOLD{1.0f, 0.80f, 0.30f, 1};
constexpr Color ROPE{0.72f, 0.06f, 0.22f, 1};
constexpr Color POT{0.95f, 0.55f, 0.75f, 1};
constexpr Color TRUNK{0.55f, 0.38f, 0.25f, 1};
constexpr Color LEAVES{0.28f, 0.74f, 0.46f, 1};
constexpr Color BULBS[] = {{1.0f, 0.85f, 0.35f, 1}, {1.0f, 0.45f, 0.80f, 1}, {0.45f, 0.90f, 1.0f, 1}};

// Stops the object casting a shadow and hands it back, so it can wrap the call that makes it. The
// object must have a MeshRenderer.
GameObject& Flat(GameObject& object) {
    object.GetComponent<platform::MeshRenderer>()->ShadowCasting = false;
    return object;
}

// The slab is 0.1 thick and centred 0.08 down, so its top lies 0.03 below the floor's centre and
// does not share a plane with a floor at that height. The tile count comes from the width alone: a
// floor 12 wide makes a terrace of 32 and 16 tiles.
void BuildTerrace(Transform& root, const ClubLayout& layout) {
    const float m = ClubSurroundingsBuilder::TERRACE_MARGIN;
    const float w = layout.FloorWidth + 2 * m, d = layout.FloorDepth + 2 * m;
    GameObject& terrace =
        Flat(Shapes::Shape(root, "Terrace", MeshFactory::Box({w, 0.1f, d}), Color::White(),
                           layout.FloorCenter + Vector3{0, -0.08f, 0}));
    // Tiles of about two metres.
    terrace.GetComponent<platform::MeshRenderer>()->GetMaterial().SetTexture(
        platform::Material::BASE_MAP,
        platform::TextureFactory::Grid(TERRACE, TERRACE_LINE, static_cast<int>(w / 2.0f), 256));
}

// A carpet from the entrance out over the terrace, between two rows of gold posts and red ropes.
void BuildCarpet(Transform& root, const ClubLayout& layout) {
    const Vector3 exit = layout.ExitPosition;
    const float entrance = layout.FloorCenter.z - layout.FloorDepth / 2;
    // With a margin of 10 the carpet is 9 metres long and ends one metre short of the terrace's
    // edge.
    const float length = ClubSurroundingsBuilder::TERRACE_MARGIN - 1.0f;
    // Centred at -0.015 and 0.03 thick, it has its top at height 0 and its underside at -0.03,
    // level with the terrace's top when the floor's centre is at height 0.
    Flat(Shapes::Shape(root, "Carpet", MeshFactory::Box({2.4f, 0.03f, length}), CARPET,
                       {exit.x, -0.015f, entrance - length / 2}));
    const MeshPtr post = MeshFactory::Cylinder(0.07f, 0.9f, 8);
    const MeshPtr knob = MeshFactory::Sphere(0.11f, 8, 4);
    const MeshPtr rope = MeshFactory::Cylinder(0.035f, 2.0f, 5);
    for (float side : {-1.6f, 1.6f}) {
        for (int i = 0; i < 4; ++i) {
            // The posts stand 1.4, 3.4, 5.4 and 7.4 metres out, all within the carpet's length and
            // 0.4 metres off its edge.
            const float z = entrance - 1.4f - 2.0f * static_cast<float>(i);
            Shapes::Shape(root, "RopePost", post, GOLD, {exit.x + side, 0.45f, z});
            Shapes::Shape(root, "RopeKnob", knob, GOLD, {exit.x + side, 0.95f, z});
            // Four posts leave three gaps, so the last post gets no rope. Each rope is 2 metres
            // long and centred one metre past its post, which makes it reach the next one; a
            // change to the spacing must change the rope's mesh too.
            if (i == 3) break;
            GameObject& piece = Shapes::Shape(root, "Rope", rope, ROPE, {exit.x + side, 0.72f, z - 1.0f});
            // The cylinder is made upright, and a quarter turn about x lays it along z.
            piece.GetTransform().SetLocalEulerAngles({90, 0, 0});
        }
    }
}

// The trunk runs from 0.4 to 2.0, starting inside the pot, whose top is at 0.5, and ending where
// the fronds are set. The caller passes the meshes in, so all the palms share them.
void BuildPalm(Transform& root, const Vector3& at, const MeshPtr& pot, const MeshPtr& trunk, const MeshPtr& leaf) {
    GameObject& palm = Shapes::Empty(root, "Palm", at);
    Transform& t = palm.GetTransform();
    Shapes::Shape(t, "Pot", pot, POT, {0, 0.25f, 0});
    Shapes::Shape(t, "Trunk", trunk, TRUNK, {0, 1.2f, 0});
    for (int i = 0; i < 6; ++i) {
        // The same angle, in radians, places the frond round the trunk and, in degrees, turns it,
        // so each one points outwards: the first towards +z, the next 60 degrees round.
        const float angle = 60.0f * static_cast<float>(i), radians = angle * 0.01745f;
        GameObject& frond = Shapes::Shape(t, "Frond", leaf, LEAVES, {0.5f * std::sin(radians), 2.0f, 0.5f * std::cos(radians)});
        frond.GetTransform().SetLocalEulerAngles({28, angle, 0});
        frond.GetTransform().SetLocalScale({0.32f, 0.1f, 1.25f});
        frond.GetComponent<platform::MeshRenderer>()->ShadowCasting = false;
    }
}

void BuildPalms(Transform& root, const ClubLayout& layout) {
    const MeshPtr pot = MeshFactory::Cylinder(0.32f, 0.5f, 10);
    const MeshPtr trunk = MeshFactory::Cylinder(0.1f, 1.6f, 8);
    const MeshPtr leaf = MeshFactory::Sphere(0.6f, 6, 4);
    const float halfWidth = layout.FloorWidth / 2, entrance = layout.FloorCenter.z - layout.FloorDepth / 2;
    const float exitX = layout.ExitPosition.x;
    for (float side : {-1.0f, 1.0f}) {
        BuildPalm(root, {exitX + side * 4.2f, 0, entrance - 1.3f}, pot, trunk, leaf);
        // Fractions of the depth measured from the entrance: on a floor 20 deep the palms stand 3,
        // 11 and 18 metres in. At 2.6 metres outside the wall they clear the hedge, which ends
        // 1.35 metres out.
        for (float z : {0.15f, 0.55f, 0.9f})
            BuildPalm(root, {side * (halfWidth + 2.6f), 0, entrance + z * layout.FloorDepth}, pot, trunk, leaf);
    }
}

// A clipped hedge along the outside of each side wall and, at the entrance's corners, a lounge: a
// sofa and a small round table.
void BuildHedgesAndLounges(Transform& root, const ClubLayout& layout) {
    const float halfWidth = layout.FloorWidth / 2, d = layout.FloorDepth;
    const float entrance = layout.FloorCenter.z - d / 2;
    // One metre shorter than the floor, so the hedge stops half a metre before each corner.
    const MeshPtr hedge = MeshFactory::RoundedBox({0.9f, 0.9f, d - 1.0f}, 0.35f, 2);
    const MeshPtr seat = MeshFactory::RoundedBox({2.2f, 0.45f, 0.9f}, 0.18f, 2);
    const MeshPtr back = MeshFactory::RoundedBox({2.2f, 0.7f, 0.28f}, 0.12f, 2);
    const MeshPtr table = MeshFactory::Cylinder(0.4f, 0.5f, 12);
    for (float side : {-1.0f, 1.0f}) {
        Shapes::Shape(root, "Hedge", hedge, Color{0.18f, 0.55f, 0.34f, 1},
                      {side * (halfWidth + 0.9f), 0.45f, layout.FloorCenter.z});
        // The lounge lies outside the entrance wall. The back is on the side away from the club
        // and the table on the near side, so the sofa faces the entrance.
        const float x = side * (halfWidth - 2.0f), z = entrance - 2.6f;
        Shapes::Shape(root, "Sofa", seat, Color{0.95f, 0.40f, 0.70f, 1}, {x, 0.22f, z});
        Shapes::Shape(root, "SofaBack", back, Color{0.85f, 0.30f, 0.60f, 1}, {x, 0.6f, z - 0.45f});
        Shapes::Shape(root, "Table", table, GOLD, {x, 0.25f, z + 1.2f});
    }
}

void BuildLampPosts(Transform& root, const ClubLayout& layout) {
    const MeshPtr pole = MeshFactory::Cylinder(0.08f, 3.0f, 8);
    const MeshPtr globe = MeshFactory::Sphere(0.3f, 8, 6);
    const float halfWidth = layout.FloorWidth / 2, entrance = layout.FloorCenter.z - layout.FloorDepth / 2;
    for (float x : {-(halfWidth + 2.5f), -5.0f, 5.0f, halfWidth + 2.5f}) {
        // Posts beyond the side walls stand half a metre out from the entrance line, the others
        // 6.5 metres out. On a floor narrower than 10 metres the posts at 5 and -5 count as beyond
        // the walls as well.
        const float z = std::fabs(x) > halfWidth ? entrance - 0.5f : entrance - 6.5f;
        Shapes::Shape(root, "LampPost", pole, Color{0.18f, 0.12f, 0.24f, 1}, {x, 1.5f, z});
        Shapes::Shape(root, "LampGlobe", globe, Color{1.0f, 0.92f, 0.70f, 1}, {x, 3.15f, z}, true);
    }
}

// Bulbs in three colours along the tops of the walls, about every 2.25 m.
void BuildBulbs(Transform& root, const ClubLayout& layout) {
    const MeshPtr bulb = MeshFactory::Sphere(0.13f, 6, 4);
    const float w = layout.FloorWidth, d = layout.FloorDepth, y = ClubBuilder::WALL_HEIGHT + 0.12f;
    const Vector3 c = layout.FloorCenter;
    // One count runs through all the walls, so the three colours go on in turn from one wall to
    // the next.
    int n = 0;
    auto put = [&](float x, float z) {
        Shapes::Shape(root, "Bulb", bulb, BULBS[n++ % 3], {x, y, z}, true).GetComponent<platform::MeshRenderer>()
            ->ShadowCasting = false;
    };
    // Rounding down makes the gaps 2.25 metres or a little more: a width of 20 gives 8 gaps of
    // 2.5. Both counts are divisors below, so the floor must measure at least 2.25 each way.
    const int along = static_cast<int>(w / 2.25f), across = static_cast<int>(d / 2.25f);
    for (int i = 0; i <= along; ++i) put(c.x - w / 2 + w * static_cast<float>(i) / along, c.z + d / 2);
    // Skips both ends, because the corner bulbs belong to the runs along the back and entrance
    // walls.
    for (int i = 1; i < across; ++i) {
        const float z = c.z - d / 2 + d * static_cast<float>(i) / across;
        put(c.x - w / 2, z);
        put(c.x + w / 2, z);
    }
    // The entrance wall, leaving out the gap of the way out.
    for (int i = 0; i <= along; ++i) {
        const float x = c.x - w / 2 + w * static_cast<float>(i) / along;
        // Leaves a gap of 1.6 metres to each side of the exit. On a floor 20 wide with the exit in
        // the middle, the bulb at 0 is dropped and those at 2.5 and -2.5 stay.
        if (std::fabs(x - layout.ExitPosition.x) > 1.6f) put(x, c.z - d / 2);
    }
}

}  // namespace

void ClubSurroundingsBuilder::Build(Transform& clubRoot, const ClubLayout& layout) {
    Transform& root = Shapes::Empty(clubRoot, ROOT).GetTransform();
    BuildTerrace(root, layout);
    BuildCarpet(root, layout);
    BuildPalms(root, layout);
    BuildHedgesAndLounges(root, layout);
    BuildLampPosts(root, layout);
    BuildBulbs(root, layout);
}
