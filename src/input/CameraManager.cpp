/*
 * Drives the main camera from one live set-up, which the follow methods read in late update and
 * which blends, the main-menu reset and club entry write. The game manager's character type picks
 * the follow, and each follow has its own enabling flag. A flight tweens the camera's transform
 * directly, so the matching flag has to be off or the follow would overwrite it. Leaving the club
 * chains a flight, a delayed reset to the main menu and the start of the next game.
 */
#include "input/CameraManager.h"

#include <algorithm>

#include "core/GameManager.h"
#include "input/CurrentDoll.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/TweenManager.h"
#include "platform/util/DebugLog.h"
#include "services/RemoteConfigManager.h"

using platform::Vector3;

void CameraManager::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    mCurrentCameraOption = StartingCameraOption;
    mOptionName = "Starting";
    // This only fills InGameCameraOption; the live set-up stays the starting one until a blend or
    // an event changes it.
    ChooseInGameOption();
    gameManager.OnResetToMainMenu.Subscribe(this, &CameraManager::OnResetToMainMenu);
    gameManager.OnIdleEntered.Subscribe(this, &CameraManager::OnIdleStarted);
    gameManager.OnIdleExit.Subscribe(this, &CameraManager::OnIdleExit);
}

void CameraManager::UnsubscribeEvents(::GameManager& gameManager) {
    gameManager.OnResetToMainMenu.Unsubscribe(this, &CameraManager::OnResetToMainMenu);
    gameManager.OnIdleEntered.Unsubscribe(this, &CameraManager::OnIdleStarted);
    gameManager.OnIdleExit.Unsubscribe(this, &CameraManager::OnIdleExit);
}

void CameraManager::ChooseInGameOption() {
    if (InGameCameraOptions.empty()) {
        // A scene without candidates runs with its starting set-up rather than reading past the list.
        platform::DebugLog::Log("CameraManager: no in-game camera set-ups; the run keeps the starting one");
        InGameCameraOption = StartingCameraOption;
        return;
    }
    const ::GameManager* gameManager = GetGameManager();
    const int k = gameManager && gameManager->RemoteConfigManager
                      ? gameManager->RemoteConfigManager->GetInGameCameraOption()
                      : Brevan::RemoteConfig::DefaultConfigValues::IN_GAME_CAMERA_OPTION;
    // With three entries, 0 to 2 are used as they are, while 3 or -1 falls back to entry 0, which
    // exists because the empty list has already returned.
    const bool valid = k >= 0 && static_cast<std::size_t>(k) < InGameCameraOptions.size();
    InGameCameraOption = InGameCameraOptions[valid ? static_cast<std::size_t>(k) : 0];
}

void CameraManager::LateUpdate() {
    const ::GameManager* gameManager = GetGameManager();
    if (!gameManager) return;
    if (gameManager->CharacterType == CharacterTypes::Overdog)
        FollowOverdog();
    else
        FollowDoll();
}

void CameraManager::FollowDoll() {
    ::GameManager* gameManager = GetGameManager();
    platform::Transform* anchor = CurrentDollFollowTarget(gameManager ? gameManager->PlayerManager : nullptr);
    platform::Camera* camera = GetMainCamera();
    if (!anchor || !camera || !CanFollowPlayer) return;
    CameraOption& live = mCurrentCameraOption;
    platform::Transform& view = camera->GetTransform();
    view.SetEulerAngles(live.Rotation);
    camera->FieldOfView = live.Fov;
    const Vector3 target = anchor->Position();
    // A 0.02 s frame gives a factor of 0.1, so a camera at x = 0 with the doll at x = 2 moves to
    // 0.2. The clamp matters for frames longer than 0.2 s: 0.3 s would give 1.5 and throw the
    // camera past the doll.
    const float factor = std::clamp(GetEngine().GetTime().DeltaTime() * FOLLOW_LAG_PER_SECOND, 0.0f, 1.0f);
    const float x = view.Position().x + (target.x - view.Position().x) * factor;
    // Neither follow method reads Position back; the easing starts from the camera's own x, so
    // blending Position does not steer the camera.
    live.Position.x = x;
    // Height and depth are not eased. With Offsets (0, 5, 8), height following off and the doll at
    // z = 20, the camera sits at y = 5, z = 12. Offsets.x plays no part here.
    const float y = live.Offsets.y + (CanFollowPlayerHeight ? target.y : 0.0f);
    // The anchor stands in for the doll's root too: the pelvis runs with the root along z.
    view.SetPosition({x, y, target.z - live.Offsets.z});
}

void CameraManager::FollowOverdog() {
    // The function is tested first because calling an empty std::function throws.
    platform::Transform* overdog = CurrentOverdog ? CurrentOverdog() : nullptr;
    platform::Camera* camera = GetMainCamera();
    if (!overdog || !camera || !CanFollowOverdog) return;
    const CameraOption& live = mCurrentCameraOption;
    camera->GetTransform().SetEulerAngles(live.Rotation);
    camera->FieldOfView = live.Fov;
    const Vector3 at = overdog->Position();
    // The overdog follow adds Offsets.z; the doll follow subtracts it.
    camera->GetTransform().SetPosition({at.x + live.Offsets.x, live.Offsets.y, at.z + live.Offsets.z});
}

// The tweens write into the live set-up, not the camera, so a blend shows only while a follow is
// applying it. The name changes at once, before the blend has finished.
void CameraManager::TranslateCamera(const CameraOption& option, float time) {
    mOptionName = NameOf(option);
    platform::TweenManager& tweens = GetEngine().Tweens();
    tweens.To(Watch(), &mCurrentCameraOption.Position, option.Position, time);
    tweens.To(Watch(), &mCurrentCameraOption.Rotation, option.Rotation, time);
    tweens.To(Watch(), &mCurrentCameraOption.Fov, option.Fov, time);
    tweens.To(Watch(), &mCurrentCameraOption.Offsets, option.Offsets, time);
}

void CameraManager::MoveCamera(platform::Transform& target, float time) {
    // Cleared before the camera check, so the doll follow stops even when there is no camera to
    // fly.
    CanFollowPlayer = false;
    mOptionName = "Finish";
    platform::Camera* camera = GetMainCamera();
    if (!camera) return;
    platform::Transform& view = camera->GetTransform();
    namespace tt = platform::TransformTween;
    // For a time of 2 s, the move lasts the whole 2 s, the view tilts to 40 degrees during the
    // first second, and the inserted rotation brings it to the target's angles during the last.
    GetEngine()
        .Tweens()
        .Sequence()
        .Append(tt::Jump(view, target.Position(), 2.0f, 1, time).SetEase(platform::Ease::Linear))
        .Join(tt::Rotate(view, {40, 0, 0}, time / 2))
        .Insert(time / 2, tt::Rotate(view, target.EulerAngles(), time / 2).SetEase(platform::Ease::Linear));
}

void CameraManager::MoveCamera(const CameraOption& option, float time) {
    mOptionName = NameOf(option);
    platform::Camera* camera = GetMainCamera();
    if (!camera || !LevelEndIdleExitCameraPosition) return;
    platform::Transform& view = camera->GetTransform();
    // The destination comes from the exit point and only the rotation from the option; its Offsets
    // and Fov are not applied here.
    platform::TransformTween::Move(view, LevelEndIdleExitCameraPosition->Position(), time);
    platform::TransformTween::Rotate(view, option.Rotation, time);
}

void CameraManager::CameraShake(float /*delay*/, float /*duration*/) {}

void CameraManager::OnResetToMainMenu() {
    CanFollowPlayerHeight = false;
    // Undoes the level-end flight's block; without it the camera would not follow the doll in the
    // next run.
    CanFollowPlayer = true;
    mCurrentCameraOption = StartingCameraOption;
    mOptionName = "Starting";
}

void CameraManager::OnIdleStarted() {
    // The previous exit cleared this flag, so without this line a second visit would not follow
    // the overdog.
    CanFollowOverdog = true;
    // Copying first makes the blend below start at its end: the club's set-up is taken at once.
    mCurrentCameraOption = IdleEnterCameraOption;
    TranslateCamera(IdleEnterCameraOption, 1.0f);
}

void CameraManager::OnIdleExit() {
    // Must come before the flight, or FollowOverdog would write over the tweened pose in late
    // update.
    CanFollowOverdog = false;
    MoveCamera(IdleExitCameraOption, 1.0f);
    // The 1.1 s delay outlasts the 1 s flight, leaving 0.1 s before the reset takes the camera
    // back.
    Invoke("InvokeResetMainMenu", IDLE_EXIT_SECONDS, [this] { InvokeResetMainMenu(); });
}

void CameraManager::InvokeResetMainMenu() {
    ::GameManager* gameManager = GetGameManager();
    if (!gameManager) return;
    gameManager->ResetToMainMenu();
    gameManager->StartGame();
}

std::string CameraManager::NameOf(const CameraOption& option) const {
    const std::pair<const CameraOption*, const char*> named[] = {
        {&InGameCameraOption, "InGame"},         {&StartingCameraOption, "Starting"},
        {&BodyResizeCameraOption, "BodyResize"}, {&HairChangeCameraOption, "HairChange"},
        {&SkillDoorCameraOption, "SkillDoor"},   {&IdleEnterCameraOption, "IdleEnter"},
        {&IdleExitCameraOption, "IdleExit"},
    };
    // Compares by value and the first match wins, so a copy of a set-up still gets its name and
    // equal set-ups share the earlier one. When the in-game set-up equals the starting one, the
    // answer is "InGame".
    for (const auto& [candidate, name] : named)
        if (*candidate == option) return name;
    return "Custom";
}
