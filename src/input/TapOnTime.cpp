/*
 * Builds the scale or target once the options initialise the mechanic, then passes the input
 * manager's touches on to it as clicks. The build comes before the subscription, so the first
 * touch already finds its receiver. Two life tokens guard the raw pointers: one for the built
 * copy, one for the input manager.
 */
#include "input/TapOnTime.h"

#include "core/GameManager.h"
#include "finish/TapOnTimeController.h"
#include "finish/Target.h"
#include "input/InputManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/util/DebugLog.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

void TapOnTime::Initialize(::GameOptions& gameOptions) {
    GameMechanic::Initialize(gameOptions);
    ++mTimesInitialized;
    InitializeCustomOptions();
    ::GameManager* gameManager = GetGameManager();
    // The flag keeps a repeated Initialize from subscribing twice, which would turn one touch into
    // two clicks.
    if (gameManager && gameManager->InputManager && !mSubscribed) {
        gameManager->InputManager->OnTouched.Subscribe(this, &TapOnTime::OnTouched);
        mInputLife = gameManager->InputManager->Watch();
        mSubscribed = true;
    }
}

void TapOnTime::InitializeCustomOptions() {
    GameMechanic::InitializeCustomOptions();
    Deactivate();
    ::GameManager* gameManager = GetGameManager();
    if (!gameManager) return;
    platform::GameObject* built = nullptr;
    if (Type == TapOnTimeTypes::Type2D) {
        // The 2D scale is an interface element and needs the HUD as its parent, so without that
        // panel nothing is built.
        UIPanel* hud = gameManager->UIManager ? gameManager->UIManager->GetPanel(Panels::Hud) : nullptr;
        const std::string name = GetTapOnTime();
        if (!hud || name.empty()) {
            platform::DebugLog::Log("TapOnTime: no HUD or no scale template; taps report nothing");
            return;
        }
        built = GetScene().Instantiate(name, &hud->GetTransform());
        // The controller is looked up on the copy's root object, whereas the 3D branch also
        // searches the children for its target.
        mCurrentTapOnTimeController = built ? built->GetComponent<::TapOnTimeController>() : nullptr;
        if (mCurrentTapOnTimeController) mCurrentTapOnTimeController->Initialize(*gameManager);
    } else {
        built = Target3D.empty()
                    ? nullptr
                    : GetScene().Instantiate(Target3D, TargetPosition, platform::Quaternion::Identity());
        mCurrentTarget = built ? built->GetComponentInChildren<::Target>() : nullptr;
        if (mCurrentTarget) mCurrentTarget->Initialize(*gameManager);
    }
    // One token covers both kinds, since the controller or target belongs to the built object and
    // goes with it.
    if (built) mBuiltLife = built->Watch();
    if (!mCurrentTapOnTimeController && !mCurrentTarget)
        platform::DebugLog::Log("TapOnTime: the template built no scale or target; taps report nothing");
}

void TapOnTime::Deactivate() {
    GameMechanic::Deactivate();
}

std::string TapOnTime::GetTapOnTime() const {
    const auto index = static_cast<std::size_t>(Alignment);
    // With a single entry in the list, an alignment numbered 1 gives an empty name, and the 2D
    // build then stops with a log line.
    return index < TapOnTimeControllerList.size() ? TapOnTimeControllerList[index] : std::string{};
}

void TapOnTime::OnTouched() {
    // The copy can be destroyed while the input manager still raises touches; the stored pointers
    // would then dangle without being null.
    if (mBuiltLife.expired()) return;
    // Type is read again on each tap. If it changed after the build, the pointer for the new type
    // is null and the tap does nothing.
    if (Type == TapOnTimeTypes::Type2D) {
        if (mCurrentTapOnTimeController) mCurrentTapOnTimeController->Clicked();
    } else if (mCurrentTarget) {
        mCurrentTarget->Clicked();
    }
}

void TapOnTime::UnsubscribeEvents(::GameManager& gameManager) {
    // The input manager may have gone first while the scene unloads.
    if (mSubscribed && !mInputLife.expired() && gameManager.InputManager)
        gameManager.InputManager->OnTouched.Unsubscribe(this, &TapOnTime::OnTouched);
}
