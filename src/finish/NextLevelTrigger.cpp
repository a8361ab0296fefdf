/*
 * Turns an overdog's trigger contact into a single IdleExit call, latched by a flag that the
 * start-of-game event clears.
 */
#include "finish/NextLevelTrigger.h"

#include "core/GameManager.h"
#include "core/Tags.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

void NextLevelTrigger::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    gameManager.OnStartGame.Subscribe(this, &NextLevelTrigger::OnStartGame);
}

void NextLevelTrigger::UnsubscribeEvents(::GameManager& gameManager) {
    gameManager.OnStartGame.Unsubscribe(this, &NextLevelTrigger::OnStartGame);
}

void NextLevelTrigger::OnTriggerEnter(platform::Collider& other) {
    if (mTriggered || !other.GetGameObject().CompareTag(TAGS::OVERDOG)) return;
    // Set before the call, so another overdog contact during or after IdleExit is ignored until
    // OnStartGame clears the flag.
    mTriggered = true;
    if (::GameManager* gameManager = GetGameManager()) gameManager->IdleExit();
}
