/*
 * Checks the remote switch during initialisation and latches the console flag; without a
 * RemoteConfigManager the console stays off.
 */
#include "core/DebuggingManager.h"

#include "core/GameManager.h"
#include "services/RemoteConfigManager.h"

void DebuggingManager::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    if (gameManager.RemoteConfigManager && gameManager.RemoteConfigManager->IsVorpexOn())
        InitializeDebugConsole();
}

void DebuggingManager::InitializeDebugConsole() {
    if (mDebugConsoleOn) return;
    // Set before raising, so listeners already read the console as on.
    mDebugConsoleOn = true;
    OnDebugConsoleEnabled.Raise();
}
