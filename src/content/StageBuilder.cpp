/*
 * Fills the game scene with scenery in two separate steps. Build makes the camera, the sun and the
 * backdrop; BuildFinishPlatform gets the platform from FinishBuilder and then hangs the club's
 * building beneath it. The visible pieces made here go through Shape, which gives each one an
 * object, a local position and a renderer with a material of its own. Because the club's pieces
 * are children, moving their parent carries the building along.
 */
#include "content/StageBuilder.h"

#include <memory>
#include <string>

#include "content/FinishBuilder.h"
#include "core/CustomBehaviour.h"
#include "finish/LevelFinishPlatform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextureFactory.h"
#include "platform/scene/Scene.h"

using platform::Color;
using platform::GameObject;
using platform::Material;
using platform::MeshFactory;
using platform::Scene;
using platform::Transform;
using platform::Vector3;

namespace {

// A shape under `parent` at a local position; `texture` may be null.
GameObject& Shape(Scene& scene, const std::string& name, Transform* parent,
                  std::shared_ptr<platform::Mesh> mesh, const Color& color, const Vector3& at,
                  std::shared_ptr<platform::Texture> texture = nullptr) {
    GameObject& object = scene.CreateObject(name, parent);
    object.GetTransform().SetLocalPosition(at);
    // A new material for each shape lets a caller change one piece, as BuildClub does with the
    // sign, without affecting the others.
    auto material = std::make_shared<Material>(name + "Material", color);
    if (texture) material->SetTexture(Material::BASE_MAP, std::move(texture));
    object.AddComponent<platform::MeshRenderer>(std::move(mesh), std::move(material));
    return object;
}

void BuildCameraAndSun(Scene& scene) {
    GameObject& cameraObject = scene.CreateObject(StageBuilder::CAMERA);
    cameraObject.SetTag(platform::Camera::MAIN_CAMERA_TAG);
    // From a height of 5.6 with a pitch of 21 degrees, the centre of the view meets height 0 about
    // 14.6 units ahead (5.6 / tan 21), near z 7.
    cameraObject.GetTransform().SetPosition({0, 5.6f, -7.5f});
    cameraObject.GetTransform().SetEulerAngles({21, 0, 0});
    platform::Camera& camera = cameraObject.AddComponent<platform::Camera>();
    camera.FieldOfView = 60;
    camera.FarClipPlane = 300;
    camera.BackgroundColor = StageBuilder::SKY_COLOR;

    GameObject& sun = scene.CreateObject(StageBuilder::SUN);
    sun.GetTransform().SetEulerAngles({50, -35, 0});
    sun.AddComponent<platform::Light>().LightColor = Color{1.0f, 0.97f, 0.93f};
}

// Long enough for the longest track, its finish platform and the club behind it.
void BuildBackdrop(Scene& scene) {
    // Centred at z 150 with a length of 420, the plane runs from z -60 to 360, so it also lies
    // under the camera at z -7.5. Its height of -0.6 keeps it below shapes that stand at height 0.
    GameObject& backdrop =
        Shape(scene, StageBuilder::BACKDROP, nullptr, MeshFactory::Plane(200, 420, 12), Color::White(),
              {0, -0.6f, 150}, platform::TextureFactory::Noise(StageBuilder::GROUND_COLOR, 0.06f, 11));
    // The plane lies beneath the rest of the scenery, so a shadow cast by it would have nothing to
    // fall on.
    backdrop.GetComponent<platform::MeshRenderer>()->ShadowCasting = false;
}

void BuildClub(Scene& scene, Transform& finish) {
    Transform& club = scene.CreateObject(StageBuilder::CLUB, &finish).GetTransform();
    club.SetLocalPosition({0, 0, 26});  // a backdrop behind the club floor
    Shape(scene, "Building", &club, MeshFactory::RoundedBox({18, 7, 8}, 0.6f), StageBuilder::CLUB_COLOR,
          {0, 3.5f, 0});
    // The building is 8 deep, so its front face is at z -4. The sign is 0.4 deep and centred at
    // -4.2, which puts its back exactly on that face; the door at -4.05 sinks in slightly and
    // stands out by 0.15.
    GameObject& sign = Shape(scene, "Sign", &club, MeshFactory::RoundedBox({9, 1.8f, 0.4f}, 0.3f),
                             Color{1.0f, 0.45f, 0.75f}, {0, 5.2f, -4.2f});
    // Unlit keeps the sign at its full colour whatever the sun's direction.
    sign.GetComponent<platform::MeshRenderer>()->GetMaterial().SetFloat(Material::UNLIT, 1);
    Shape(scene, "Door", &club, MeshFactory::Box({3, 3.4f, 0.2f}), Color{0.25f, 0.10f, 0.32f},
          {0, 1.7f, -4.05f});
    for (float x : {-6.0f, 6.0f}) {
        // A trunk 4 high centred at 2 stands on the ground, and its top ends inside the leaves
        // centred at 4.3.
        Shape(scene, "Palm", &club, MeshFactory::Cylinder(0.25f, 4.0f), Color{0.55f, 0.38f, 0.25f},
              {x, 2, -5.5f});
        Shape(scene, "Leaves", &club, MeshFactory::Sphere(1.6f), Color{0.30f, 0.72f, 0.42f},
              {x, 4.3f, -5.5f});
    }
}

}  // namespace

void StageBuilder::Build(Scene& scene) {
    BuildCameraAndSun(scene);
    BuildBackdrop(scene);
}

CustomBehaviour& StageBuilder::BuildFinishPlatform(Scene& scene) {
    // The platform has to exist first, because the building needs a parent. When ClubRoot is null,
    // the building goes under the platform's own transform and still moves with it.
    LevelFinishPlatform& finish = FinishBuilder::Build(scene);
    // The club's building stands behind the stage, under the club's root.
    BuildClub(scene, finish.ClubRoot ? *finish.ClubRoot : finish.GetTransform());
    return finish;
}
