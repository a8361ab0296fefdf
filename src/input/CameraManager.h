#pragma once
// Places the main camera.
//
// Run mode (late update): behind the doll at L.Offsets (L = the live set-up): rotation L.Rotation,
// field of view L.Fov, x eased towards the doll's x by (frame time × 5, at most 1) per frame (about
// 8 % of the gap at 60 frames a second), height L.Offsets.y (plus the doll's height with
// CanFollowPlayerHeight), z = the doll's z − L.Offsets.z. Idle mode: rigidly at the overdog +
// L.Offsets (x and z; y is L.Offsets.y). Without a doll (or overdog) the camera keeps its pose.
//
// TranslateCamera blends the live set-up to another one over a time (four tweens: position,
// rotation angle by angle as numbers, field of view, offsets; the default ease; earlier blends are
// not stopped). MoveCamera(target) is the level-end flight (the follow stops until the next return
// to the main menu); MoveCamera(option) the flight out of the club. On OnIdleExit the camera flies
// out and 1.1 s later calls ResetToMainMenu and then StartGame, so the next run starts at once.
//
// The in-game set-up is InGameCameraOptions[k], k the remote value "InGameCameraOption", or the first
// entry when k is not an index of the list. Set-ups and the exit point are scene values.
// Initialised by the game manager after the rewards manager. Main loop only.
#include <functional>
#include <string>
#include <vector>

#include "core/CustomBehaviour.h"
#include "input/CameraOption.h"

namespace platform {
class Transform;
}

class CameraManager : public CustomBehaviour {
public:
    static constexpr float FOLLOW_LAG_PER_SECOND = 5.0f;
    static constexpr float IDLE_EXIT_SECONDS = 1.1f;

    CameraOption StartingCameraOption;
    std::vector<CameraOption> InGameCameraOptions;
    CameraOption BodyResizeCameraOption;
    CameraOption HairChangeCameraOption;
    CameraOption SkillDoorCameraOption;
    CameraOption IdleEnterCameraOption;
    CameraOption IdleExitCameraOption;
    CameraOption InGameCameraOption;
    bool CanFollowPlayerHeight = false;
    bool CanFollowPlayer = true;
    bool CanFollowOverdog = true;
    platform::Transform* LevelEndIdleExitCameraPosition = nullptr;
    // The idle club's seam: the overdog to follow (nullptr, or unset, while there is none).
    std::function<platform::Transform*()> CurrentOverdog;

    void Initialize(::GameManager& gameManager) override;
    void LateUpdate() override;

    void TranslateCamera(const CameraOption& option, float time);
    void MoveCamera(platform::Transform& target, float time);
    void MoveCamera(const CameraOption& option, float time);
    // Left without effect: the game plays no camera shake.
    void CameraShake(float delay, float duration);

    // The live set-up the follow applies (the blends write into it).
    const CameraOption& CurrentCameraOption() const { return mCurrentCameraOption; }
    // The name of the set-up asked for last ("Starting", "InGame", "BodyResize", "HairChange",
    // "SkillDoor", "IdleEnter", "IdleExit", "Finish"; "Custom" for any other).
    const std::string& CurrentOptionName() const { return mOptionName; }

protected:
    void UnsubscribeEvents(::GameManager& gameManager) override;

private:
    void ChooseInGameOption();
    void FollowDoll();
    void FollowOverdog();
    std::string NameOf(const CameraOption& option) const;

    void OnResetToMainMenu();
    void OnIdleStarted();
    void OnIdleExit();
    void InvokeResetMainMenu();

    CameraOption mCurrentCameraOption;
    std::string mOptionName = "Starting";
};
