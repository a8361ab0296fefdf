/*
 * Carries a money piece from pick-up to payment. The trigger callback only marks the piece and
 * switches its volume off; Update then moves it towards the overdog frame by frame and pays on
 * arrival. The triggered flag drives the flight, while the collected flag outlives the payment
 * until ResetProperties clears it.
 */
#include "club/CollectibleIdleMoney.h"

#include <algorithm>

#include "club/Overdog.h"
#include "club/OverdogManager.h"
#include "club/OverdogMoneyFlight.h"
#include "club/UnitBase.h"
#include "core/GameManager.h"
#include "core/Tags.h"
#include "doll/PlayerManager.h"
#include "platform/audio/HapticKind.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "services/RemoteConfigManager.h"
#include "services/VibrationsManager.h"

// The local position is stored here as the place ResetProperties returns to, so this must run
// before the piece first flies. Without a remote configuration manager the amount stays at its
// default of 10.
void CollectibleIdleMoney::Initialize(::GameManager& gameManager, UnitBase& unit) {
    CustomBehaviour::Initialize(gameManager);
    mUnit = &unit;
    mInitialPosition = GetTransform().LocalPosition();
    if (gameManager.RemoteConfigManager)
        AmountToPay = gameManager.RemoteConfigManager->GetIdleCollectableMoneyValue();
}

// This does not show the piece; ActivateMoney does that separately.
void CollectibleIdleMoney::ResetProperties() {
    mIsTriggered = false;
    GetTransform().SetLocalPosition(mInitialPosition);
    SetVolume(true);
    mIsCollected = false;
}

void CollectibleIdleMoney::ActivateMoney() {
    GetGameObject().SetActive(true);
}

bool CollectibleIdleMoney::IsShown() const {
    return GetGameObject().ActiveSelf();
}

void CollectibleIdleMoney::SetVolume(bool on) {
    if (platform::Collider* volume = GetGameObject().GetComponent<platform::Collider>())
        volume->SetEnabled(on);
}

void CollectibleIdleMoney::OnTriggerEnter(platform::Collider& other) {
    if (!other.GetGameObject().CompareTag(TAGS::OVERDOG)) return;
    SetVolume(false);
    if (mIsTriggered) return;
    mIsTriggered = true;
    if (::GameManager* gameManager = GetGameManager(); gameManager && gameManager->VibrationsManager)
        gameManager->VibrationsManager->PlayVibration(platform::HapticKind::LightImpact);
}

void CollectibleIdleMoney::Update() {
    if (!mIsTriggered) return;
    ::GameManager* gameManager = GetGameManager();
    const Overdog* overdog = OverdogMoneyFlight::Target(gameManager);
    // With no overdog to fly to, or while still on the way, the piece stays triggered and tries
    // again next frame.
    if (!overdog ||
        !OverdogMoneyFlight::Step(GetTransform(), *overdog, GetEngine().GetTime().DeltaTime(), EXTRA_FLIGHT_SPEED,
                                  PAY_DISTANCE))
        return;
    // Set before the payment, so the piece already reads as collected while PayOutPiece runs.
    mIsCollected = true;
    // The unit pays the piece, saving the life a finished cycle costs in the same save.
    if (mUnit)
        mUnit->PayOutPiece(AmountToPay);
    else if (gameManager->PlayerManager)
        gameManager->PlayerManager->CoinCountUpdated(AmountToPay);
    GetGameObject().SetActive(false);
    mIsTriggered = false;
}
