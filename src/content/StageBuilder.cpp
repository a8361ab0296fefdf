#include "content/StageBuilder.h"

#include <array>
#include <memory>
#include <string>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextureFactory.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTween.h"

using platform::Color;
using platform::GameObject;
using platform::Material;
using platform::MeshFactory;
using platform::Scene;
using platform::Transform;
using platform::Vector3;

namespace {

constexpr float TRACK_WIDTH = 5.0f;
constexpr float TILE_LENGTH = 5.0f;
constexpr int TILE_COUNT = 10;
constexpr float FINISH_LINE_Z = TILE_LENGTH * TILE_COUNT - 4.0f;

// A shape under `parent` at a local position; `texture` may be null.
GameObject& Shape(Scene& scene, const std::string& name, Transform* parent,
                  std::shared_ptr<platform::Mesh> mesh, const Color& color, const Vector3& at,
                  std::shared_ptr<platform::Texture> texture = nullptr) {
    GameObject& object = scene.CreateObject(name, parent);
    object.GetTransform().SetLocalPosition(at);
    auto material = std::make_shared<Material>(name + "Material", color);
    if (texture) material->SetTexture(Material::BASE_MAP, std::move(texture));
    object.AddComponent<platform::MeshRenderer>(std::move(mesh), std::move(material));
    return object;
}

Transform& Group(Scene& scene, const char* name) {
    return scene.CreateObject(name).GetTransform();
}

void BuildCameraAndSun(Scene& scene) {
    GameObject& cameraObject = scene.CreateObject(StageBuilder::CAMERA);
    cameraObject.SetTag(platform::Camera::MAIN_CAMERA_TAG);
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

void BuildGroundAndTrack(Scene& scene) {
    GameObject& ground =
        Shape(scene, StageBuilder::GROUND, nullptr, MeshFactory::Plane(160, 220, 8), Color::White(),
              {0, -0.6f, 60}, platform::TextureFactory::Noise(StageBuilder::GROUND_COLOR, 0.06f, 11));
    ground.GetComponent<platform::MeshRenderer>()->ShadowCasting = false;

    Transform& track = Group(scene, StageBuilder::TRACK);
    for (int i = 0; i < TILE_COUNT; ++i) {
        const Color& colour = i % 2 == 0 ? StageBuilder::TRACK_LIGHT : StageBuilder::TRACK_PINK;
        GameObject& tile = Shape(scene, "Tile" + std::to_string(i + 1), &track,
                                 MeshFactory::Box({TRACK_WIDTH, 0.5f, TILE_LENGTH}), colour,
                                 {0, -0.25f, (static_cast<float>(i) - 0.5f) * TILE_LENGTH});
        tile.GetComponent<platform::MeshRenderer>()->ShadowCasting = false;
    }
    const float length = TILE_LENGTH * TILE_COUNT, middle = length / 2 - TILE_LENGTH;
    for (float side : {-1.0f, 1.0f}) {
        GameObject& rail = Shape(scene, "Rail", &track, MeshFactory::RoundedBox({0.25f, 0.3f, length}, 0.1f),
                                 StageBuilder::RAIL_COLOR, {side * (TRACK_WIDTH / 2 + 0.12f), 0.1f, middle});
        // A blob shadow is a disc under the whole object: far too big for a long rail.
        rail.GetComponent<platform::MeshRenderer>()->ShadowCasting = false;
    }
    GameObject& finishLine =
        Shape(scene, "FinishLine", &track, MeshFactory::Box({TRACK_WIDTH, 0.04f, 1.0f}), Color::White(),
              {0, 0.02f, FINISH_LINE_Z},
              platform::TextureFactory::Checker(Color{0.12f, 0.10f, 0.16f}, Color::White(), 8, 64));
    finishLine.GetComponent<platform::MeshRenderer>()->ShadowCasting = false;
}

void BuildDoll(Scene& scene) {
    Transform& doll = Group(scene, StageBuilder::DOLL);
    Shape(scene, "Legs", &doll, MeshFactory::Capsule(0.14f, 0.9f), StageBuilder::SKIN_COLOR, {0, 0.45f, 0});
    Shape(scene, "Dress", &doll, MeshFactory::Cone(0.42f, 0.8f), StageBuilder::DRESS_COLOR, {0, 0.95f, 0});
    Shape(scene, "Body", &doll, MeshFactory::Capsule(0.2f, 0.7f), StageBuilder::DRESS_COLOR, {0, 1.35f, 0});
    Shape(scene, "Head", &doll, MeshFactory::Sphere(0.26f), StageBuilder::SKIN_COLOR, {0, 1.92f, 0});
    Shape(scene, "Hair", &doll, MeshFactory::Sphere(0.29f), StageBuilder::HAIR_COLOR, {0, 1.96f, -0.05f});
}

void BuildGates(Scene& scene) {
    Transform& gates = Group(scene, StageBuilder::GATES);
    gates.SetPosition({0, 0, 11});
    const Color post{1.0f, 1.0f, 1.0f};
    for (float x : {-2.4f, 0.0f, 2.4f})
        Shape(scene, "Post", &gates, MeshFactory::Cylinder(0.1f, 2.6f), post, {x, 1.3f, 0});
    Shape(scene, "LeftDoor", &gates, MeshFactory::Box({2.2f, 2.3f, 0.08f}), Color{0.30f, 0.62f, 1.0f, 0.55f},
          {-1.2f, 1.2f, 0});
    Shape(scene, "RightDoor", &gates, MeshFactory::Box({2.2f, 2.3f, 0.08f}), Color{1.0f, 0.40f, 0.72f, 0.55f},
          {1.2f, 1.2f, 0});
}

// Coins standing on edge, each turning about the vertical.
void BuildCoins(Scene& scene) {
    Transform& coins = Group(scene, StageBuilder::COINS);
    constexpr std::array<Vector3, 6> SPOTS{{
        {-1.2f, 0.6f, 4},
        {-1.2f, 0.6f, 5.5f},
        {-1.2f, 0.6f, 7},
        {1.2f, 0.6f, 16},
        {1.2f, 0.6f, 17.5f},
        {1.2f, 0.6f, 19},
    }};
    int index = 0;
    for (const Vector3& at : SPOTS) {
        GameObject& pivot = scene.CreateObject("Coin" + std::to_string(++index), &coins);
        pivot.GetTransform().SetLocalPosition(at);
        GameObject& face = Shape(scene, "Face", &pivot.GetTransform(), MeshFactory::Cylinder(0.32f, 0.08f),
                                 StageBuilder::COIN_COLOR, Vector3::Zero());
        face.GetTransform().SetLocalEulerAngles({90, 0, 0});
        face.GetComponent<platform::MeshRenderer>()->GetMaterial().SetFloat(Material::SMOOTHNESS, 0.8f);
        platform::TransformTween::LocalRotate(pivot.GetTransform(), {0, 360, 0}, 1.6f,
                                              platform::RotateMode::FastBeyond360)
            .SetEase(platform::Ease::Linear)
            .SetLoops(-1, platform::LoopType::Incremental);
    }
}

// A saw blade half sunk into the track, turning.
void BuildSaw(Scene& scene) {
    Transform& saw = Group(scene, StageBuilder::SAW);
    saw.SetPosition({-1.0f, 0, 26});
    GameObject& blade = Shape(scene, "Blade", &saw, MeshFactory::Cylinder(1.0f, 0.08f, 12),
                              Color{0.75f, 0.78f, 0.82f}, Vector3::Zero());
    blade.GetTransform().SetLocalEulerAngles({0, 0, 90});
    Shape(scene, "Hub", &saw, MeshFactory::Sphere(0.22f), Color{0.90f, 0.18f, 0.20f}, Vector3::Zero());
    platform::TransformTween::LocalRotate(saw, {360, 0, 0}, 0.8f, platform::RotateMode::FastBeyond360)
        .SetEase(platform::Ease::Linear)
        .SetLoops(-1, platform::LoopType::Incremental);
}

void BuildFinishAndClub(Scene& scene) {
    Transform& finish = Group(scene, StageBuilder::FINISH);
    finish.SetPosition({0, 0, FINISH_LINE_Z + 8});
    Shape(scene, "Platform", &finish, MeshFactory::Cylinder(4.5f, 0.6f, 40), Color{1.0f, 0.84f, 0.40f},
          {0, -0.3f, 0});
    Shape(scene, "Spotlight", &finish, MeshFactory::Cylinder(2.0f, 0.1f, 32), Color{1.0f, 0.95f, 0.80f},
          {0, 0.05f, 0});

    Transform& club = Group(scene, StageBuilder::CLUB);
    club.SetPosition({0, 0, FINISH_LINE_Z + 26});
    Shape(scene, "Building", &club, MeshFactory::RoundedBox({18, 7, 8}, 0.6f), StageBuilder::CLUB_COLOR,
          {0, 3.5f, 0});
    GameObject& sign = Shape(scene, "Sign", &club, MeshFactory::RoundedBox({9, 1.8f, 0.4f}, 0.3f),
                             Color{1.0f, 0.45f, 0.75f}, {0, 5.2f, -4.2f});
    sign.GetComponent<platform::MeshRenderer>()->GetMaterial().SetFloat(Material::UNLIT, 1);
    Shape(scene, "Door", &club, MeshFactory::Box({3, 3.4f, 0.2f}), Color{0.25f, 0.10f, 0.32f},
          {0, 1.7f, -4.05f});
    for (float x : {-6.0f, 6.0f})
        Shape(scene, "Palm", &club, MeshFactory::Cylinder(0.25f, 4.0f), Color{0.55f, 0.38f, 0.25f},
              {x, 2, -5.5f});
    for (float x : {-6.0f, 6.0f})
        Shape(scene, "Leaves", &club, MeshFactory::Sphere(1.6f), Color{0.30f, 0.72f, 0.42f},
              {x, 4.3f, -5.5f});
}

}  // namespace

void StageBuilder::Build(Scene& scene) {
    BuildCameraAndSun(scene);
    BuildGroundAndTrack(scene);
    BuildDoll(scene);
    BuildGates(scene);
    BuildCoins(scene);
    BuildSaw(scene);
    BuildFinishAndClub(scene);
}
