#include "app/PortraitHost.h"

#include "content/DollBuilder.h"
#include "doll/Player.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/scene/Scene.h"

namespace app {

namespace {

using platform::Color;

// Head and shoulders, a little from above, the way a portrait of a doll in a box is taken.
constexpr platform::Vector3 CAMERA_POSITION{0.0f, 1.86f, 2.4f};
constexpr platform::Vector3 CAMERA_ANGLES{8.0f, 180.0f, 0.0f};
constexpr float CAMERA_FOV = 25.0f;

void BuildCameraAndLight(platform::Scene& scene) {
    platform::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag(platform::Camera::MAIN_CAMERA_TAG);
    cameraObject.GetTransform().SetPosition(CAMERA_POSITION);
    cameraObject.GetTransform().SetEulerAngles(CAMERA_ANGLES);
    platform::Camera& camera = cameraObject.AddComponent<platform::Camera>();
    camera.FieldOfView = CAMERA_FOV;
    camera.BackgroundColor = PortraitHost::BACKDROP;

    // A key light from the front left and above, so the face is lit and the hair has a side in shade.
    platform::GameObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({35.0f, 150.0f, 0.0f});
    sun.AddComponent<platform::Light>().LightColor = Color{1.0f, 0.97f, 0.94f};
}

// Her look for the picture: long hair in the game's brown, a dress, a pose held still.
bool BuildDoll(platform::Scene& scene) {
    platform::GameObject* doll = scene.Instantiate(DollBuilder::TEMPLATE);
    if (!doll) return false;
    if (Player* player = doll->GetComponent<Player>()) {
        player->SetHair(HairType::orta_uzun_sac);
        player->SetHairColor(HairColors::Brown);
        player->SetSkin(SkinTone::Light);
        player->SetDress(ClothType::PinkDress);
        player->SetDollAnim(DollAnim::Sing);
    }
    return true;
}

}  // namespace

void PortraitHost::Start(platform::Engine& engine, const HostContext& context) {
    engine.GetTime().SetTargetFrameRate(60);
    engine.Assets().SetContentRoot(context.ContentFolder);
    DollBuilder::RegisterGameTemplate(engine);
    engine.RegisterSceneBuilder(SCENE_NAME, [this](platform::Scene& scene) {
        BuildCameraAndLight(scene);
        mDollBuilt = BuildDoll(scene);
    });
    engine.LoadSceneAdditiveAsync(SCENE_NAME);
}

void PortraitHost::DumpState(platform::Engine&, nlohmann::ordered_json& dump) {
    dump["portrait"] = {{"doll", mDollBuilt}};
}

}  // namespace app
