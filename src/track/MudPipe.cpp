/*
 * Gives a mud pipe its splash sizes and its effect on the doll.
 */
#include "track/MudPipe.h"

#include "doll/Player.h"
#include "track/TrackTouch.h"

void MudPipe::Initialize(::GameManager& gameManager) {
    Pipe::Initialize(gameManager);
    mInteractionSplashActiveSize = ACTIVE_SPLASH;
    mInteractionSplashDefaultSize = DEFAULT_SPLASH;
    // Comes after both assignments, because it applies the default size just stored.
    ShowDefaultSplash();
}

void MudPipe::SetDirtOnPlayer() {
    if (Player* doll = TrackTouch::Doll(GetGameManager())) doll->SetDirt();
    TrackTouch::Haptic(GetGameManager(), platform::HapticKind::LightImpact);
}
