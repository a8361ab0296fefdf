/*
 * Latches on the overdog's first entry in the idle club, raises IdleExit, then calls LeaveClub if
 * set, or else starts a delayed exit when there is no camera manager.
 */
#include "club/ClubExitTrigger.h"

#include "core/GameManager.h"
#include "core/Tags.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

void ClubExitTrigger::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    gameManager.OnStartGame.Subscribe(this, &ClubExitTrigger::OnStartGame);
}

void ClubExitTrigger::UnsubscribeEvents(::GameManager& gameManager) {
    gameManager.OnStartGame.Unsubscribe(this, &ClubExitTrigger::OnStartGame);
}

void ClubExitTrigger::OnTriggerEnter(platform::Collider& other) {
    ::GameManager* gameManager = GetGameManager();
    if (mTriggered || !gameManager || gameManager->GameType != GameTypes::Idle) return;
    if (!other.GetGameObject().CompareTag(TAGS::OVERDOG)) return;
    // Set before IdleExit so that entries during the event or the delay are ignored.
    mTriggered = true;
    gameManager->IdleExit();
    if (LeaveClub) {
        LeaveClub();
    } else if (!gameManager->CameraManager) {
        // The game manager is fetched again when the delay ends, as it may be gone by then.
        Invoke("LeaveClub", LEAVE_DELAY_SECONDS, [this] {
            if (::GameManager* game = GetGameManager()) {
                game->ResetToMainMenu();
                game->StartGame();
            }
        });
    }
}
