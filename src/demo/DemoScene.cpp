/*
 * Builds the demo scene in code, in two passes: first the world of camera, sun, shapes and
 * particle systems, then the canvas over it. The first pass returns the confetti system and the
 * second links it to the button, so their order is fixed. Shape and Element do the set-up that
 * objects share, and the callers then add whatever spins, morphs or reacts to clicks.
 */
#include "demo/DemoScene.h"

#include <algorithm>
#include <cmath>

#include "demo/DemoBurstButton.h"
#include "demo/DemoMorph.h"
#include "demo/DemoSpinner.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TextureFactory.h"
#include "platform/render/UiTextureRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace app {

using namespace platform;

namespace {

Color Lighter(const Color& c, float amount) {
    return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}
// Scales each channel towards 0 and keeps alpha: the box's red of 0.90 with amount 0.25 becomes
// 0.675.
Color Darker(const Color& c, float amount) {
    return {c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a};
}

// Each call makes its own material, so changing one shape's material leaves the others alone.
// Callers pass white together with a texture, or a plain colour with nullptr for the texture.
GameObject& Shape(Scene& scene, const char* name, std::shared_ptr<Mesh> mesh, const Color& color,
                  std::shared_ptr<Texture> texture, const Vector3& at) {
    GameObject& o = scene.CreateObject(name);
    o.GetTransform().SetPosition(at);
    auto material = std::make_shared<Material>(std::string(name) + "Material", color);
    material->SetTexture(Material::BASE_MAP, std::move(texture));
    o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}

// A ball whose blend shape 0 ("Cube") pushes every point out to the box around it.
std::shared_ptr<Mesh> MorphingBall() {
    auto mesh = MeshFactory::Sphere(0.6f, 32, 20);
    // Starting from a copy keeps the count and order of the points, so each target entry belongs
    // to the vertex at the same index.
    std::vector<Vector3> cube = mesh->Positions();
    for (Vector3& p : cube) {
        const float m = std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
        // Scaling by the largest coordinate puts the point on a cube with faces at ±0.5: (0.6, 0,
        // 0) goes to (0.5, 0, 0), and (0.3, 0.3, 0.3) to the corner (0.5, 0.5, 0.5). The test
        // avoids dividing by zero for a point at the centre.
        if (m > 1e-6f) p = p * (0.5f / m);
    }
    mesh->AddBlendShapeFromTarget("Cube", cube);
    return mesh;
}

// Returns the confetti system because the interface's button needs it; the sparkle fountain runs
// without any link.
ParticleSystem& BuildWorld(Scene& scene) {
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag(Camera::MAIN_CAMERA_TAG);
    // From height 5, looking down 31 degrees, the view's centre meets the floor about 8.3 ahead,
    // near z = 1.5, among the shapes.
    cameraObject.GetTransform().SetPosition({0, 5.0f, -6.8f});
    cameraObject.GetTransform().SetEulerAngles({31, 0, 0});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.FieldOfView = 55;
    camera.BackgroundColor = DemoScene::BACKGROUND;

    GameObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<Light>().LightColor = Color{1.0f, 0.97f, 0.92f};

    GameObject& floor =
        Shape(scene, DemoScene::FLOOR, MeshFactory::Plane(9, 20, 4), Color::White(),
              TextureFactory::Checker(Color{0.90f, 0.78f, 0.86f}, Color{0.78f, 0.68f, 0.84f}, 8), {0, 0, 5});
    floor.GetComponent<MeshRenderer>()->ShadowCasting = false;

    // The shapes' y is half their height, so that they stand on the floor at y = 0: here 0.5 for a
    // box 1 high. Change the size and the position together.
    Shape(scene, DemoScene::BOX, MeshFactory::Box({1, 1, 1}), Color::White(),
          TextureFactory::Stripes(DemoScene::BOX_COLOR, Darker(DemoScene::BOX_COLOR, 0.25f), 3),
          {-1.45f, 0.5f, 0})
        .AddComponent<DemoSpinner>()
        .DegreesPerSecond = 40;
    Shape(scene, DemoScene::BALL, MeshFactory::Sphere(0.55f), Color::White(),
          TextureFactory::Dots(DemoScene::BALL_COLOR, Lighter(DemoScene::BALL_COLOR, 0.5f), 4, 0.22f),
          {1.45f, 0.55f, 0});

    GameObject& morph = scene.CreateObject(DemoScene::MORPH);
    morph.GetTransform().SetPosition({0, 0.6f, 0.4f});
    morph.AddComponent<SkinnedMeshRenderer>(MorphingBall(),
                                            std::make_shared<Material>("Morph", DemoScene::MORPH_COLOR));
    morph.AddComponent<DemoMorph>();
    // The negative speed turns it against the box and the rounded box, one turn in 14.4 seconds.
    morph.AddComponent<DemoSpinner>().DegreesPerSecond = -25;

    Shape(scene, DemoScene::CAPSULE, MeshFactory::Capsule(0.4f, 1.6f), DemoScene::CAPSULE_COLOR, nullptr,
          {-1.8f, 0.8f, 3.2f});
    Shape(scene, DemoScene::CYLINDER, MeshFactory::Cylinder(0.45f, 1.4f), Color::White(),
          TextureFactory::Gradient(DemoScene::CYLINDER_COLOR, Lighter(DemoScene::CYLINDER_COLOR, 0.4f)),
          {1.8f, 0.7f, 3.2f});
    Shape(scene, DemoScene::ROUNDED_BOX, MeshFactory::RoundedBox({1.1f, 0.9f, 1.1f}, 0.2f), Color::White(),
          TextureFactory::Noise(Color{0.62f, 0.38f, 0.85f}, 0.25f, 7), {0, 0.45f, 3.6f})
        .AddComponent<DemoSpinner>()
        .DegreesPerSecond = 20;
    // The tube's radius is 0.18, so a y of 0.19 holds the ring just clear of the floor.
    GameObject& ring = Shape(scene, DemoScene::RING, MeshFactory::Torus(0.55f, 0.18f),
                             Color{0.98f, 0.60f, 0.15f}, nullptr, {-1.1f, 0.19f, 6.5f});
    ring.GetComponent<MeshRenderer>()->GetMaterial().SetFloat(Material::SMOOTHNESS, 0.8f);
    Shape(scene, DemoScene::CONE, MeshFactory::Cone(0.5f, 1.1f), Color{0.10f, 0.70f, 0.70f}, nullptr,
          {1.2f, 0.55f, 6.5f});

    GameObject& confetti = scene.CreateObject(DemoScene::CONFETTI);
    confetti.GetTransform().SetPosition({0, 2.4f, 1.8f});
    ParticleSystem& burst = confetti.AddComponent<ParticleSystem>();
    burst.RenderMode = ParticleRenderMode::Cube;
    burst.Shape = ParticleShape::Sphere;
    burst.ShapeRadius = 0.2f;
    burst.Duration = 2.0f;
    burst.Looping = true;
    // No steady stream: the particles come from the 40 of each two-second loop, plus those a
    // button click emits. A lifetime of 1.8 seconds lets one burst fade before the next.
    burst.RateOverTime = 0;
    burst.BurstCount = 40;
    burst.StartSpeed = 3.5f;
    burst.StartLifetime = 1.8f;
    burst.GravityModifier = 0.6f;
    burst.StartSize3D = {0.14f, 0.07f, 0.1f};
    burst.MaxSpinSpeed = 360;
    burst.StartColor = Color{1.0f, 0.85f, 0.30f};
    burst.SimulationSpace = ParticleSpace::World;

    GameObject& sparkles = scene.CreateObject(DemoScene::SPARKLES);
    sparkles.GetTransform().SetPosition({0, 0.2f, 5.5f});
    ParticleSystem& fountain = sparkles.AddComponent<ParticleSystem>();
    fountain.ConeAngle = 18;
    // With a lifetime of 1.3 seconds, this keeps about 39 sparkles alive at once.
    fountain.RateOverTime = 30;
    fountain.StartSpeed = 2.6f;
    fountain.StartLifetime = 1.3f;
    fountain.GravityModifier = 0.3f;
    fountain.SetStartSize(0.25f);
    fountain.StartSizeVariation = 0.5f;
    fountain.EndSizeScale = 0.3f;
    fountain.StartColor = Color{0.55f, 0.85f, 1.0f, 0.9f};
    return burst;
}

RectTransform& Element(Scene& scene, const char* name, Transform& parent, Vector2 anchor, Vector2 position,
                       Vector2 size) {
    GameObject& o = scene.CreateObject(name, &parent);
    RectTransform& rect = o.AddComponent<RectTransform>();
    // Both anchors sit on one point of the parent, so the size is fixed and does not stretch with
    // it. The position counts from that point: the title's y of -150 is below the top edge, the
    // button's 200 above the bottom edge.
    rect.AnchorMin = rect.AnchorMax = anchor;
    rect.SizeDelta = size;
    rect.SetAnchoredPosition(position);
    return rect;
}

void BuildInterface(Scene& scene, ParticleSystem& confetti) {
    GameObject& canvasObject = scene.CreateObject("DemoCanvas");
    canvasObject.AddComponent<Canvas>();
    Transform& root = canvasObject.GetTransform();

    Text& title = Element(scene, DemoScene::TITLE, root, {0.5f, 1}, {0, -150}, {1000, 160})
                      .GetGameObject()
                      .AddComponent<Text>();
    title.SetText(DemoScene::TITLE_TEXT);
    title.FontSize = 110;
    title.Style = FontStyle::Bold;
    title.Color = Color{0.25f, 0.15f, 0.40f};
    title.RaycastTarget = false;

    Image& icon = Element(scene, DemoScene::ICON, root, {0, 1}, {110, -330}, {160, 160})
                      .GetGameObject()
                      .AddComponent<Image>();
    // The image refers to its texture by id, so the texture has to be registered with this engine
    // first.
    icon.TextureId = UiTextureRegistry::Of(scene.GetEngine())
                         .Add(TextureFactory::Checker(DemoScene::ICON_LIGHT, DemoScene::ICON_DARK, 4, 32));
    icon.RaycastTarget = false;

    RectTransform& buttonRect =
        Element(scene, DemoScene::BURST_BUTTON, root, {0.5f, 0}, {0, 200}, {460, 150});
    Image& face = buttonRect.GetGameObject().AddComponent<Image>();
    face.Color = DemoScene::BUTTON_COLOR;
    face.CornerRadius = 60;
    // The Button goes on before DemoBurstButton, whose Awake looks for it on this object and
    // subscribes only if it finds one.
    buttonRect.GetGameObject().AddComponent<Button>();
    // Effect is set after the component is added, which works because it is read at a click and
    // not in Awake.
    buttonRect.GetGameObject().AddComponent<DemoBurstButton>().Effect = &confetti;
    Text& label = Element(scene, "Label", buttonRect.GetTransform(), {0.5f, 0.5f}, {0, 0}, {440, 140})
                      .GetGameObject()
                      .AddComponent<Text>();
    label.SetText(DemoScene::BUTTON_TEXT);
    label.FontSize = 72;
    label.Color = Color::White();
    // The label covers nearly the whole face, so it is kept out of pointer hits and presses land
    // on the button's image.
    label.RaycastTarget = false;
}

}  // namespace

void DemoScene::Build(Scene& scene) {
    ParticleSystem& confetti = BuildWorld(scene);
    BuildInterface(scene, confetti);
}

}  // namespace app
