/*
 * Spins the coin until a body part takes the piece, then credits it through the HUD. The taken
 * flag is set before any side effect, so later contacts return early. Without a game, UI manager
 * or HUD panel the piece still disappears, but no money is sent.
 */
#include "track/CollectibleMoney.h"

#include "core/GameManager.h"
#include "input/HudPanel.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTween.h"
#include "track/TrackTouch.h"
#include "ui/UIManager.h"

void CollectibleMoney::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    mTurn.Kill();
    // Linear easing and incremental loops join the turns without a pause: 360 degrees in 1.6 s is
    // a steady 225 degrees per second.
    if (Coin)
        mTurn = platform::TransformTween::LocalRotate(*Coin, {0, 360, 0}, TURN_SECONDS,
                                                      platform::RotateMode::FastBeyond360)
                    .SetEase(platform::Ease::Linear)
                    .SetLoops(-1, platform::LoopType::Incremental);
}

void CollectibleMoney::OnDestroy() {
    mTurn.Kill();
    CustomBehaviour::OnDestroy();
}

void CollectibleMoney::OnTriggerEnter(platform::Collider& other) {
    if (mTriggered || !TrackTouch::IsBodyPart(other)) return;
    mTriggered = true;
    if (platform::BoxCollider* box = GetBoxCollider()) box->SetEnabled(false);
    mTurn.Kill();
    GetGameObject().SetActive(false);
    ::GameManager* game = GetGameManager();
    TrackTouch::Haptic(game, platform::HapticKind::LightImpact);
    if (game && game->UIManager)
        if (HudPanel* hud = game->UIManager->GetPanelAs<HudPanel>(Panels::Hud))
            hud->CollectInGameMoney(VALUE);
}
