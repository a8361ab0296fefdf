/*
 * Gives the general pipe its water splash sizes and its effect on the doll.
 */
#include "track/WaterPipe.h"

#include "doll/Player.h"
#include "track/TrackTouch.h"

void WaterPipe::Initialize(::GameManager& gameManager) {
    Pipe::Initialize(gameManager);
    // The sizes are set after the base set-up and before ShowDefaultSplash, so that the first
    // splash can use the water values.
    mInteractionSplashActiveSize = ACTIVE_SPLASH;
    mInteractionSplashDefaultSize = DEFAULT_SPLASH;
    ShowDefaultSplash();
}

void WaterPipe::CleanPlayer() {
    if (Player* doll = TrackTouch::Doll(GetGameManager())) doll->Clean();
}
