/*
 * Keeps the options even when they hold no game manager; only the base initialisation is skipped
 * then.
 */
#include "input/GameMechanic.h"

#include "core/GameOptions.h"

void GameMechanic::Initialize(::GameOptions& gameOptions) {
    mGameOptions = &gameOptions;
    if (::GameManager* gameManager = gameOptions.GetGameManager()) CustomBehaviour::Initialize(*gameManager);
}
