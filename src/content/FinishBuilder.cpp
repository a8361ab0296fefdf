/*
 * Builds the end of a level from code: the walkway and round stage, the finish line, door frames,
 * lift, camera place, bystanders and number board, plus the label and confetti that go with them.
 * Build has to run first: it registers the object templates, hangs the pieces under one root and
 * stores pointers to them in the root's LevelFinishPlatform. BuildSign and BuildConfetti then take
 * that platform, the first looking up the board by name among its children, the second adding
 * spawn points to it. Confetti travels as template names: a kind and a colour index pick a name
 * from one shared table, used for registering, for the Confetti lists and for
 * ConfettiTemplateName.
 */
#include "content/FinishBuilder.h"

#include <array>
#include <memory>
#include <string>

#include "content/FinishCameraFit.h"
#include "content/GateTemplates.h"
#include "content/InterfaceStyle.h"
#include "content/ResultPanelBuilder.h"
#include "content/StageBuilder.h"
#include "core/Tags.h"
#include "finish/Confetti.h"
#include "finish/FinishDoorLayout.h"
#include "finish/FinishLine.h"
#include "finish/LevelEndClient.h"
#include "finish/LevelFinishPlatform.h"
#include "finish/NextLevelTrigger.h"
#include "finish/WorldAnchoredLabel.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using platform::Color;
using platform::GameObject;
using platform::Material;
using platform::MeshFactory;
using platform::Scene;
using platform::Transform;
using platform::Vector3;

namespace {

// Creates a visible object at a position local to its parent. It adds no collider, so whatever
// must be stood on or touched gets one from the caller.
GameObject& Shape(Scene& scene, const std::string& name, Transform* parent,
                  std::shared_ptr<platform::Mesh> mesh, const Color& color, const Vector3& at) {
    GameObject& object = scene.CreateObject(name, parent);
    object.GetTransform().SetLocalPosition(at);
    // A fresh material for each call, so a change to one object's material, such as Build making
    // the number board unlit, leaves the others alone.
    object.AddComponent<platform::MeshRenderer>(std::move(mesh),
                                                std::make_shared<Material>(name + "Material", color));
    return object;
}

// An object with a place and a turn in degrees but no mesh, used both as a marker for other code
// to read and as a parent that moves its children as a group.
GameObject& Anchor(Scene& scene, const std::string& name, Transform& parent, const Vector3& at,
                   const Vector3& euler = {}) {
    GameObject& object = scene.CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition(at);
    object.GetTransform().SetLocalEulerAngles(euler);
    return object;
}

// The size is the full extent in each direction: a box 2 high on an object at y = 1 reaches from
// the floor at 0 up to 2.
platform::BoxCollider& Trigger(GameObject& object, const Vector3& size) {
    auto& box = object.AddComponent<platform::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    return box;
}

constexpr Color FRAME_COLOR{0.97f, 0.35f, 0.62f, 1};
// The column's mesh, the rim and the doll's stand are all placed from this height, so changing it
// keeps them together; the camera's place is set separately.
constexpr float LIFT_HEIGHT = 6.0f;

// A door frame: two posts and a lintel, `width` between the posts.
GameObject& Frame(Scene& scene, const std::string& name, Transform& parent, float width, float z) {
    // The floor is y = 0 of this frame, and the posts are centred at half the width to each side.
    // With width 3 they stand at -1.5 and 1.5, and being 0.25 thick they leave 2.75 clear.
    GameObject& frame = Anchor(scene, name, parent, {0, 0, z});
    Transform& at = frame.GetTransform();
    for (float x : {-width / 2, width / 2})
        Shape(scene, "Post", &at, MeshFactory::Box({0.25f, 3.0f, 0.25f}), FRAME_COLOR, {x, 1.5f, 0});
    // The extra 0.25 brings the lintel out to the posts' outer faces. It spans 2.9 to 3.3 in
    // height, so it overlaps the tops of the posts at 3.0 and no gap shows.
    Shape(scene, "Lintel", &at, MeshFactory::RoundedBox({width + 0.25f, 0.4f, 0.35f}, 0.1f), FRAME_COLOR,
          {0, 3.1f, 0});
    return frame;
}

// The order matters: BuildConfettiBurst branches on this index, and BuildConfetti reads rows 0, 1
// and 2 as directional, explosion and fountain.
constexpr std::array<const char*, 3> KINDS{"Directional", "Explosion", "Fountain"};
constexpr std::array<const char*, 6> COLOURS{"Green", "Halloween", "Magic", "Purple", "Rainbow", "Romantic"};
// One row for each entry of COLOURS, in the same order; the two colours of a row go to the two
// emitters of a burst.
const std::array<std::array<Color, 2>, 6> PALETTES{{
    {{{0.30f, 0.85f, 0.40f, 1}, {0.75f, 1.0f, 0.55f, 1}}},
    {{{1.0f, 0.55f, 0.10f, 1}, {0.35f, 0.10f, 0.45f, 1}}},
    {{{0.55f, 0.35f, 1.0f, 1}, {0.35f, 0.90f, 1.0f, 1}}},
    {{{0.60f, 0.20f, 0.85f, 1}, {0.85f, 0.55f, 1.0f, 1}}},
    {{{1.0f, 0.25f, 0.35f, 1}, {0.25f, 0.70f, 1.0f, 1}}},
    {{{1.0f, 0.45f, 0.65f, 1}, {1.0f, 0.85f, 0.90f, 1}}},
}};

// Names are joined as kind then colour, so [1][4] is "ConfettiExplosionRainbow".
std::array<std::array<std::string, 6>, 3> ConfettiNames() {
    std::array<std::array<std::string, 6>, 3> names;
    for (std::size_t k = 0; k < KINDS.size(); ++k)
        for (std::size_t c = 0; c < COLOURS.size(); ++c)
            names[k][c] = std::string("Confetti") + KINDS[k] + COLOURS[c];
    return names;
}
// Built on first use and kept until the program ends, so the pointers ConfettiTemplateName hands
// out stay valid.
const std::array<std::array<std::string, 6>, 3>& Names() {
    static const auto names = ConfettiNames();
    return names;
}

// One burst: two emitters of paper squares in the colour set's two colours.
void BuildConfettiBurst(GameObject& root, std::size_t kind, std::size_t colour) {
    for (std::size_t i = 0; i < 2; ++i) {
        GameObject& emitter =
            root.GetScene().CreateObject("Emitter" + std::to_string(i), &root.GetTransform());
        auto& burst = emitter.AddComponent<platform::ParticleSystem>();
        burst.Looping = false;
        burst.Duration = 1.5f;
        burst.StartLifetime = 2.5f;
        burst.StartColor = PALETTES[colour][i];
        burst.SetStartSize(0.14f);
        burst.StartSizeVariation = 0.4f;
        burst.GravityModifier = 0.35f;
        burst.RenderMode = platform::ParticleRenderMode::Cube;
        burst.MaxSpinSpeed = 360;
        // Seeds 7 and 8, so the two colours do not fly in the same pattern.
        burst.RandomSeed = 7 + i;
        // Room to spare for each kind: the bursts throw 50 or 60, and the fountain makes about 40
        // * 1.5 = 60, all of which can be alive together because a piece outlives the emission.
        burst.MaxParticles = 120;
        // Pieces already thrown keep their own path if the emitter moves.
        burst.SimulationSpace = platform::ParticleSpace::World;
        if (kind == 0) {  // a cone shot up and inwards
            burst.Shape = platform::ParticleShape::Cone;
            burst.ConeAngle = 20;
            burst.StartSpeed = 9;
            burst.BurstCount = 50;
            burst.RateOverTime = 0;
            // Straight up is -90, as the fountain has it, so this cone leans 20 degrees from the
            // vertical.
            emitter.GetTransform().SetLocalEulerAngles({-70, 0, 0});
        } else if (kind == 1) {  // everywhere at once
            burst.Shape = platform::ParticleShape::Sphere;
            burst.StartSpeed = 6;
            burst.BurstCount = 60;
            burst.RateOverTime = 0;
        } else {  // a steady fountain
            burst.Shape = platform::ParticleShape::Cone;
            burst.ConeAngle = 15;
            burst.StartSpeed = 7;
            burst.RateOverTime = 40;
            emitter.GetTransform().SetLocalEulerAngles({-90, 0, 0});
        }
    }
}

void RegisterTemplates(platform::Engine& engine) {
    // The end-of-level doors are the track's skill doors.
    GateTemplates::RegisterIfMissing(engine.Templates());
    // The builders capture k and c by value, because they run when a template is instantiated,
    // long after these loops have ended. That makes 3 * 6 = 18 confetti templates.
    for (std::size_t k = 0; k < KINDS.size(); ++k)
        for (std::size_t c = 0; c < COLOURS.size(); ++c)
            engine.Templates().Register(Names()[k][c],
                                        [k, c](GameObject& root) { BuildConfettiBurst(root, k, c); });
}

LevelEndClient& Bystander(Scene& scene, Transform& parent, const std::string& name, const Vector3& at,
                          const Color& shirt) {
    // A person watching the show: legs, a shirt, arms, a head with hair, facing down the track;
    // coarse meshes, as they are seen small and the software renderer pays per triangle.
    GameObject& object = Anchor(scene, name, parent, at, {0, 180, 0});
    Transform& t = object.GetTransform();
    constexpr Color SKIN{0.93f, 0.74f, 0.60f, 1};
    constexpr Color TROUSERS{0.2f, 0.2f, 0.28f, 1};
    // Hair follows the shirt so the two bystanders differ: the orange shirt (red 0.95 over blue
    // 0.30) gets brown hair, the blue one nearly black.
    const Color hair = shirt.r > shirt.b ? Color{0.45f, 0.22f, 0.10f, 1} : Color{0.12f, 0.10f, 0.08f, 1};
    for (float side : {-1.0f, 1.0f}) {
        Shape(scene, "Leg", &t, MeshFactory::Capsule(0.11f, 0.85f, 10, 3), TROUSERS,
              {side * 0.13f, 0.43f, 0});
        GameObject& arm = Shape(scene, "Arm", &t, MeshFactory::Capsule(0.085f, 0.66f, 10, 3), SKIN,
                                {side * 0.36f, 1.12f, 0});
        arm.GetTransform().SetLocalEulerAngles({0, 0, side * 8.0f});
    }
    Shape(scene, "Body", &t, MeshFactory::Capsule(0.28f, 0.9f, 14, 4), shirt, {0, 1.2f, 0});
    Shape(scene, "Head", &t, MeshFactory::Sphere(0.21f, 14, 9), SKIN, {0, 1.82f, 0});
    // Slightly larger than the head but flattened, raised and set back, so it covers the crown and
    // the back while the face still shows in front.
    Shape(scene, "Hair", &t, MeshFactory::Sphere(0.22f, 14, 9), hair, {0, 1.88f, -0.04f})
        .GetTransform()
        .SetLocalScale({1.0f, 0.75f, 1.0f});
    object.AddComponent<platform::Animator>();
    return object.AddComponent<LevelEndClient>();
}

}  // namespace

const char* FinishBuilder::ConfettiTemplateName(int type, int colour) {
    // The limits repeat the sizes of KINDS and COLOURS and must grow with them. Anything outside
    // gives an empty name instead of reading past the table.
    if (type < 0 || type >= 3 || colour < 0 || colour >= 6) return "";
    return Names()[static_cast<std::size_t>(type)][static_cast<std::size_t>(colour)].c_str();
}

LevelFinishPlatform& FinishBuilder::Build(Scene& scene) {
    RegisterTemplates(scene.GetEngine());
    GameObject& root = scene.CreateObject(PLATFORM);
    // Until a level places it, it waits where the shortest track would end.
    root.GetTransform().SetPosition({0, 0, 60});
    // Everything below is placed relative to this transform, so moving the root moves the whole
    // finish.
    Transform& at = root.GetTransform();
    LevelFinishPlatform& finish = root.AddComponent<LevelFinishPlatform>();

    // The walkway and the stage are floors the doll runs on after the track's last piece.
    GameObject& walkway = Shape(scene, "Walkway", &at, MeshFactory::Box({5, 0.5f, 9}),
                                StageBuilder::PLATFORM_COLOR, {0, -0.25f, -9});
    walkway.SetTag(TAGS::GROUND);
    walkway.AddComponent<platform::BoxCollider>().SetSize({5, 0.5f, 9});
    GameObject& stage = Shape(scene, "Platform", &at, MeshFactory::Cylinder(4.5f, 0.6f, 40),
                              StageBuilder::PLATFORM_COLOR, {0, -0.3f, 0});
    stage.SetTag(TAGS::GROUND);
    // The collider is a square around the round stage. Its front edge at z = -4.5 meets the
    // walkway's end (-9 + 4.5) over the full width, whereas the disc touches it only in the
    // middle.
    stage.AddComponent<platform::BoxCollider>().SetSize({9, 0.6f, 9});
    Shape(scene, "FinishStripe", &at, MeshFactory::Box({5, 0.04f, 0.6f}), Color::White(),
          {0, 0.02f, FINISH_LINE_Z});

    GameObject& line = Anchor(scene, "FinishLine", at, {0, 1, FINISH_LINE_Z});
    Trigger(line, {5, 2, 0.5f});
    finish.FinishLine = &line.AddComponent<FinishLine>();

    finish.SingleDoor = &Frame(scene, "SingleDoor", at, 3.0f, SINGLE_DOOR_Z);
    // The frame around the row of skill doors; each door brings its own frame, so no divider stands
    // between them. The platform spreads the anchors it uses for the number of doors it builds.
    GameObject& doubleDoor = Frame(scene, "DoubleDoor", at, FinishDoorLayout::FRAME_WIDTH, DOORS_Z);
    finish.DoubleDoor = &doubleDoor;
    // Only the single door's frame shows at first. The anchors made next are children of this
    // frame, so they are inactive with it, but their transforms can still be placed.
    doubleDoor.SetActive(false);
    for (std::size_t i = 0; i < FinishDoorLayout::MOST_DOORS; ++i)
        finish.DoorAnchors.push_back(&Anchor(scene, "DoorAnchor", doubleDoor.GetTransform(),
                                             {FinishDoorLayout::X(i, FinishDoorLayout::MOST_DOORS), 0, 0})
                                          .GetTransform());

    // The lift rises from below the stage; the doll's stand is on its top, facing back down the track.
    // Down, its top is a podium on the stage; up, it holds her high enough that the camera behind
    // her shows her in the top part of the screen, above the result panel.
    GameObject& lift = Anchor(scene, "Lift", at, {0, LevelFinishPlatform::LIFT_DOWN_Y, 0});
    // Raised by 0.02, the column's top is at 6.02. The rim ends just above it at 6.03 and the
    // doll's stand is at 6.05, so no two of these surfaces coincide and flicker.
    Shape(scene, "LiftColumn", &lift.GetTransform(), MeshFactory::Cylinder(1.2f, LIFT_HEIGHT, 32),
          Color{1.0f, 0.95f, 0.80f, 1}, {0, LIFT_HEIGHT / 2 + 0.02f, 0});
    Shape(scene, "LiftRim", &lift.GetTransform(), MeshFactory::Cylinder(1.3f, 0.12f, 32), FRAME_COLOR,
          {0, LIFT_HEIGHT - 0.03f, 0});
    // Column, rim and PlayerPos are children of the lift, so moving this one transform carries the
    // doll's stand along.
    finish.Lift = &lift.GetTransform();
    finish.PlayerPos =
        &Anchor(scene, "PlayerPos", lift.GetTransform(), {0, LIFT_HEIGHT + 0.05f, 0}, {0, 180, 0})
             .GetTransform();
    // Hung on the root and not on the lift, so the view stays still while the lift moves.
    GameObject& cameraPlace = Anchor(scene, "CameraFinalPos", at, {0, 4.6f, -4.6f}, {13, 0, 0});
    cameraPlace.AddComponent<FinishCameraFit>();
    finish.CameraFinalPos = &cameraPlace.GetTransform();

    // The two stand mirrored at x = -3 and 3, about 3.2 from the centre, which is on the stage
    // (radius 4.5) and clear of the lift.
    finish.levelEndClients.push_back(
        &Bystander(scene, at, "LevelEndClient0", {-3.0f, 0, 1.0f}, {0.35f, 0.55f, 0.95f, 1}));
    finish.levelEndClients.push_back(
        &Bystander(scene, at, "LevelEndClient1", {3.0f, 0, 1.0f}, {0.95f, 0.55f, 0.30f, 1}));

    // Lies across z = -3.5 to -2.5, past the walkway's end and before the lift's column, so it is
    // reached from the walkway first.
    GameObject& next = Anchor(scene, "NextLevelTrigger", at, {0, 1, -3.0f});
    Trigger(next, {3, 2, 1});
    finish.NextLevelTrigger = &next.AddComponent<NextLevelTrigger>();
    finish.CustomerSpawnPos = &Anchor(scene, "CustomerSpawnPos", at, {5.5f, 0, 6}).GetTransform();
    finish.Target = &Anchor(scene, "Target", at, {0, 0, 8}).GetTransform();
    finish.ClubRoot = &Anchor(scene, CLUB_ROOT, at, {0, 0, 0}).GetTransform();
    // The sign board at the back of the stage, beside her raised lift so its number never covers
    // her; the number is an interface label (BuildSign).
    GameObject& board =
        Shape(scene, "LevelNumberBoard", &at, MeshFactory::RoundedBox({2.6f, 1.5f, 0.2f}, 0.2f),
              Color{0.42f, 0.12f, 0.46f, 1}, {-3.2f, 6.6f, 3.6f});
    // Unlit, the board keeps its flat colour whatever the scene's light.
    board.GetComponent<platform::MeshRenderer>()->GetMaterial().SetFloat(Material::UNLIT, 1);
    return finish;
}

// Call it after Build, which makes the board, and after the result panel is on the canvas: without
// the panel, CoveredBy stays empty and the label has nothing to give way to.
platform::Text& FinishBuilder::BuildSign(Transform& canvas, LevelFinishPlatform& finish) {
    GameObject* board = nullptr;
    // Only direct children are searched, by the name Build gives the board. If that name changes
    // in one place alone, nothing fails loudly: the label just follows the platform's origin.
    for (Transform* child : finish.GetTransform().Children())
        if (child->GetGameObject().Name() == "LevelNumberBoard") board = &child->GetGameObject();
    // The text starts empty; the platform gets a pointer to the label below, through which the
    // number can be set.
    platform::Text& label = InterfaceStyle::SceneLabel(
        canvas, "LevelNumber", platform::RectPlacement::At({0, 0}, {0, 0}, {300, 150}), "", 90);
    label.GetTransform().SetAsFirstSibling();  // under every panel
    auto& follow = label.GetGameObject().AddComponent<WorldAnchoredLabel>();
    follow.Anchor = board ? &board->GetTransform() : &finish.GetTransform();
    follow.Canvas = canvas.GetGameObject().GetComponent<platform::RectTransform>();
    // The result page stands in front of the finish, where the sign is in view.
    if (Transform* result = canvas.Find(ResultPanelBuilder::PANEL))
        follow.CoveredBy.push_back(result->GetGameObject().GetComponent<platform::CanvasGroup>());
    finish.LevelNumber = &label;
    return label;
}

// The component's object goes under the given parent, but its spawn points go under the finish, so
// they move with it when a level places it.
Confetti& FinishBuilder::BuildConfetti(Scene& scene, Transform& parent, LevelFinishPlatform& finish) {
    Confetti& confetti = scene.CreateObject("Confetti", &parent).AddComponent<Confetti>();
    confetti.ConfettiType = ConfettiTypes::Explosion;
    confetti.ConfettiColor = ConfettiColors::Rainbow;
    // The three lists are filled in the order of COLOURS, so one colour index fits all of them.
    for (std::size_t c = 0; c < COLOURS.size(); ++c) {
        confetti.Directional.push_back(Names()[0][c]);
        confetti.Explosion.push_back(Names()[1][c]);
        confetti.Fountain.push_back(Names()[2][c]);
    }
    // The spawn points end up at x = -2.275 and 2.275 (3.5 * 0.65), one on each side of the stage
    // and 4.6 above it.
    for (float x : {-3.5f, 3.5f})
        confetti.SpawnPointList.push_back(
            &Anchor(scene, "ConfettiSpawnPoint", finish.GetTransform(), {x * 0.65f, 4.6f, -0.6f})
                 .GetTransform());
    return confetti;
}
