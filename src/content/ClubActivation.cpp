/*
 * Turns the game manager's events into switching two groups of objects in opposite directions.
 * Start finds the manager, subscribes, initialises the exit and tip box, and only then applies the
 * first Show. From then on entering idle calls Show(true) and a reset calls Show(false).
 */
#include "content/ClubActivation.h"

#include "club/TipBox.h"
#include "core/GameManager.h"
#include "finish/NextLevelTrigger.h"
#include "input/CameraManager.h"
#include "platform/engine/Engine.h"

void ClubActivation::Start() {
    mGameManager = GetEngine().FindObjectOfType<GameManager>(true);
    if (mGameManager) {
        mGameManagerLife = mGameManager->Watch();
        mGameManager->OnIdleEntered.Subscribe(this, &ClubActivation::OnIdleEntered);
        mGameManager->OnResetToMainMenu.Subscribe(this, &ClubActivation::OnResetToMainMenu);
        mGameManager->OnIdleExit.Subscribe(this, &ClubActivation::OnIdleExit);
        if (Exit) Exit->Initialize(*mGameManager);
        if (TipBox) TipBox->Initialize(*mGameManager);
    }
    Show(mGameManager && mGameManager->GameType == GameTypes::Idle);
}

void ClubActivation::OnDestroy() {
    // The manager may be destroyed before this component; its watch has then expired and the
    // pointer must not be used.
    if (!mGameManager || mGameManagerLife.expired()) return;
    mGameManager->OnIdleEntered.Unsubscribe(this, &ClubActivation::OnIdleEntered);
    mGameManager->OnResetToMainMenu.Unsubscribe(this, &ClubActivation::OnResetToMainMenu);
    mGameManager->OnIdleExit.Unsubscribe(this, &ClubActivation::OnIdleExit);
}

void ClubActivation::OnIdleExit() {
    if (!mGameManager || mGameManager->CameraManager) return;  // the camera leaves the club
    Invoke("LeaveClub", CameraManager::IDLE_EXIT_SECONDS, [this] {
        if (!mGameManager || mGameManagerLife.expired()) return;
        mGameManager->ResetToMainMenu();
        mGameManager->StartGame();
    });
}

void ClubActivation::Show(bool shown) {
    for (platform::GameObject* object : Shown)
        if (object && object->ActiveSelf() != shown) object->SetActive(shown);
    if (shown) {
        for (platform::GameObject* object : HiddenWhileShown) {
            // An object that is already off is not recorded, so a second Show(true) adds no
            // duplicates and Show(false) does not switch it on.
            if (!object || !object->ActiveSelf()) continue;
            object->SetActive(false);
            mHidden.emplace_back(object, object->Watch());
        }
        return;
    }
    // The watch guards against objects destroyed while the club was shown.
    for (auto& [object, life] : mHidden)
        if (!life.expired()) object->SetActive(true);
    mHidden.clear();
}
