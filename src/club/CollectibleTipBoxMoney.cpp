/*
 * Throws a bank note out of the tip box and later flies it to the overdog that walks into it.
 * Throw picks a landing point with floor under it, starts the hop and leaves the trigger volume
 * off until the note lands. From then on OnTriggerEnter marks the note, and Update moves it each
 * frame and pays on arrival. Positions are local to the parent, so the landing circle is centred
 * on the parent's origin.
 */
#include "club/CollectibleTipBoxMoney.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "club/Overdog.h"
#include "club/OverdogManager.h"
#include "club/OverdogMoneyFlight.h"
#include "core/GameManager.h"
#include "core/JsonConverter.h"
#include "core/MoneyMath.h"
#include "core/Tags.h"
#include "doll/PlayerManager.h"
#include "platform/audio/HapticKind.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/TweenManager.h"
#include "services/VibrationsManager.h"

// Throw and ResetProperties both return the note to this position, so it has to be read before the
// first throw.
void CollectibleTipBoxMoney::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    mInitialPosition = GetTransform().LocalPosition();
}

void CollectibleTipBoxMoney::Throw(int amount, float delay) {
    Amount = amount;
    mDelay = delay;
    platform::Transform& transform = GetTransform();
    transform.SetLocalPosition(mInitialPosition);
    transform.SetLocalEulerAngles({});
    // The note is visible in the box during the delay and the hop, but cannot be picked up until
    // the landing callback switches the volume on.
    SetVolume(false);
    GetGameObject().SetActive(true);

    platform::Random& random = GetEngine().Rng();
    const float yaw = static_cast<float>(random.Range(-90, 90));
    const float roll = static_cast<float>(random.Range(-30, 31));
    constexpr float TWO_PI = 6.2831853f;
    const float angle = random.Range(0.0f, TWO_PI);
    const float radius = random.Range(MIN_RADIUS, MAX_RADIUS);
    const platform::Vector3 landing = LandingOnTheFloor(angle, radius);

    // An earlier throw still running would go on moving the note and could switch the volume on in
    // the middle of the new hop.
    mThrowSequence.Kill();
    mThrowSequence = GetEngine().Tweens().Sequence();
    mThrowSequence
        .Append(platform::TransformTween::LocalJump(transform, landing, JUMP_HEIGHT, 1, THROW_SECONDS))
        .Join(platform::TransformTween::LocalRotate(transform, {0, yaw, roll}, THROW_SECONDS,
                                                    platform::RotateMode::FastBeyond360))
        .SetDelay(delay)
        .OnComplete([this, life = Watch()] {
            // The callback holds a bare this pointer, so the watch is checked first in case the
            // note was destroyed during the hop.
            if (!life.expired()) SetVolume(true);
        });
}

// Tries the drawn angle, then the opposite side, then a quarter turn each way, all at the same
// radius. For angle 0 and radius 2 the points are (2, 0, 0), (-2, 0, 0), (0, 0, 2) and (0, 0, -2),
// up to rounding, and the first with floor under it wins.
platform::Vector3 CollectibleTipBoxMoney::LandingOnTheFloor(float angle, float radius) {
    constexpr float HALF_TURN = 3.14159265f;
    const platform::Vector3 drawn{std::cos(angle) * radius, 0, std::sin(angle) * radius};
    for (float turn : {0.0f, HALF_TURN, HALF_TURN / 2, -HALF_TURN / 2}) {
        const platform::Vector3 point{std::cos(angle + turn) * radius, 0, std::sin(angle + turn) * radius};
        if (FloorUnder(point)) return point;
    }
    return drawn;  // no floor anywhere round (a box on its own): as drawn
}

bool CollectibleTipBoxMoney::FloorUnder(const platform::Vector3& local) {
    platform::Transform* parent = GetTransform().Parent();
    // Without a parent there is no box level to compare with, so the drawn point is accepted.
    if (!parent) return true;
    // Looked for from a little above the box's floor level, down to a little under it.
    constexpr float ABOVE = 0.5f, SLACK = 0.3f;
    // The ray works in world space, while the landing points are local to the parent.
    const platform::Vector3 at = parent->TransformPoint(local);
    const std::optional<platform::RaycastHit> hit = platform::PhysicsWorld::For(GetScene()).Raycast(
        at + platform::Vector3{0, ABOVE, 0}, {0, -1, 0}, ABOVE + SLACK, false);
    // The ray starts 0.5 above the point and is 0.8 long, so it can also meet things standing on
    // the floor. A surface 0.4 above the level is hit but refused, as it is more than 0.3 away.
    return hit && std::fabs(hit->Point.y - at.y) <= SLACK;
}

void CollectibleTipBoxMoney::ResetProperties() {
    mIsTriggered = false;
    GetTransform().SetLocalPosition(mInitialPosition);
    SetVolume(true);
}

bool CollectibleTipBoxMoney::VolumeOn() const {
    const platform::Collider* volume = GetGameObject().GetComponent<platform::Collider>();
    return volume && volume->Enabled();
}

void CollectibleTipBoxMoney::SetVolume(bool on) {
    if (platform::Collider* volume = GetGameObject().GetComponent<platform::Collider>())
        volume->SetEnabled(on);
}

void CollectibleTipBoxMoney::OnTriggerEnter(platform::Collider& other) {
    if (!other.GetGameObject().CompareTag(TAGS::OVERDOG)) return;
    SetVolume(false);
    if (mIsTriggered) return;
    mIsTriggered = true;
    if (::GameManager* gameManager = GetGameManager(); gameManager && gameManager->VibrationsManager)
        gameManager->VibrationsManager->PlayVibration(platform::HapticKind::LightImpact);
}

void CollectibleTipBoxMoney::Update() {
    if (!mIsTriggered) return;
    ::GameManager* gameManager = GetGameManager();
    const Overdog* overdog = OverdogMoneyFlight::Target(gameManager);
    // Until the note is within 0.75 of the overdog, nothing below runs and the note stays
    // triggered for the next frame.
    if (!overdog ||
        !OverdogMoneyFlight::Step(GetTransform(), *overdog, GetEngine().GetTime().DeltaTime(), EXTRA_FLIGHT_SPEED,
                                  PAY_DISTANCE))
        return;
    // The note leaves the floor's count in the save that pays it.
    if (JsonConverter* converter = gameManager->JsonConverter)
        converter->WriteTipMoneyOnFloor(MoneyMath::Subtract(converter->TipMoneyOnFloor, Amount));
    if (gameManager->PlayerManager) gameManager->PlayerManager->CoinCountUpdated(Amount);
    GetGameObject().SetActive(false);
    // Clearing the flag ends the flight, so the note does not pay again when a later throw
    // switches it back on.
    mIsTriggered = false;
}
